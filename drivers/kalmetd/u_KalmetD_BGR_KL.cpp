/*
 * Builds the driver by handing its port settings, profile and table to TemplateDriver.
 */
#include "drivers/kalmetd/u_KalmetD_BGR_KL.h"

namespace korvel::kalmetd {

TKalmetD_BGR_KL::TKalmetD_BGR_KL(int port, int baudrate)
    : TemplateDriver(port, baudrate, kalmetd_profile(), kalmetd_table()) {}

}  // namespace korvel::kalmetd
