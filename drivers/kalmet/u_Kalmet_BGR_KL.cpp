/*
 * Builds the driver by handing the Kalmet profile and command table to the template driver.
 */
#include "drivers/kalmet/u_Kalmet_BGR_KL.h"

namespace korvel::kalmet {

TKalmet_BGR_KL::TKalmet_BGR_KL(int port, int baudrate)
    : TemplateDriver(port, baudrate, kalmet_profile(), kalmet_table()) {}

}  // namespace korvel::kalmet
