/*
 * Hands the port, baud rate and shared Dovrel tables to TemplateDriver's constructor.
 */
#include "drivers/dovrel/u_Dovrel_BGR_KL.h"

namespace korvel::dovrel {

TDovrel_BGR_KL::TDovrel_BGR_KL(int port, int baudrate)
    : TemplateDriver(port, baudrate, dovrel_profile(), dovrel_table()) {}

}  // namespace korvel::dovrel
