/*
 * Constructs the driver by handing the shared profile and table to TemplateDriver.
 */
#include "drivers/jostel/u_Jostel_BGR_KL.h"

namespace korvel::jostel {

TJostel_BGR_KL::TJostel_BGR_KL(int port, int baudrate)
    : TemplateDriver(port, baudrate, jostel_profile(), jostel_table()) {}

}  // namespace korvel::jostel
