/*
 * Constructs the driver by handing the shared profile and table to TemplateDriver.
 */
#include "drivers/harvin/u_Harvin_BGR_KL.h"

namespace korvel::harvin {

THarvin_BGR_KL::THarvin_BGR_KL(int port, int baudrate)
    : TemplateDriver(port, baudrate, harvin_profile(), harvin_table()) {}

}  // namespace korvel::harvin
