/*
 * Joins the shared template driver to the Pyrrel profile and command table.
 */
#include "drivers/pyrrel/u_FPPyrrel_BGR_KL.h"

namespace korvel::pyrrel {

TFP_Pyrrel_BGR_KL::TFP_Pyrrel_BGR_KL(int port, int baudrate)
    : TemplateDriver(port, baudrate, pyrrel_profile(), pyrrel_table()) {}

}  // namespace korvel::pyrrel
