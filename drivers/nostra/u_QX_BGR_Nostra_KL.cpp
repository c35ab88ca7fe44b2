/*
 * Joins the shared template driver to the Nostra profile and command table.
 */
#include "drivers/nostra/u_QX_BGR_Nostra_KL.h"

namespace korvel::nostra {

TQX_BGR_Nostra_KLL::TQX_BGR_Nostra_KLL(int port, int baudrate)
    : TemplateDriver(port, baudrate, nostra_profile(), nostra_table()) {}

}  // namespace korvel::nostra
