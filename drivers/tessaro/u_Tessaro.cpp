/*
 * Builds the driver from the port settings and the shared Tessaro tables.
 */
#include "drivers/tessaro/u_Tessaro.h"

namespace korvel::tessaro {

TFP_Tessaro::TFP_Tessaro(int port, int baudrate) : TemplateDriver(port, baudrate, tessaro_profile(), tessaro_table()) {}

}  // namespace korvel::tessaro
