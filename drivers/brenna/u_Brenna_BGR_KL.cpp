/*
 * Builds the driver by handing the template driver its shared profile and command table.
 */
#include "drivers/brenna/u_Brenna_BGR_KL.h"

namespace korvel::brenna {

TBrenna_BGR_KL::TBrenna_BGR_KL(int port, int baudrate)
    : TemplateDriver(port, baudrate, brenna_profile(), brenna_table()) {}

}  // namespace korvel::brenna
