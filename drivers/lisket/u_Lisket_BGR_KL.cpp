/*
 * Constructs the Lisket driver by passing its profile and command table to TemplateDriver.
 */
#include "drivers/lisket/u_Lisket_BGR_KL.h"

namespace korvel::lisket {

TLisket_BGR_KL::TLisket_BGR_KL(int port, int baudrate)
    : TemplateDriver(port, baudrate, lisket_profile(), lisket_table()) {}

}  // namespace korvel::lisket
