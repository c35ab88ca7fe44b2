#pragma once
// The driver of the Nostra cash register: the template-family driver with the Nostra profile and
// command table. Every command method is one row of the table (rows/<topic>.cpp); the build
// writes the public methods from the rows (u_QX_BGR_Nostra_KL_methods.inc).
#include <string>

#include "drivers/engine/template_driver.h"

namespace korvel::nostra {

class TQX_BGR_Nostra_KLL : public engine::TemplateDriver {
public:
    TQX_BGR_Nostra_KLL(int port, int baudrate);

#include "u_QX_BGR_Nostra_KL_methods.inc"
};

// The Nostra profile and command table (shared by every driver object).
const engine::ModelProfile& nostra_profile();
const engine::CommandTable& nostra_table();

}  // namespace korvel::nostra
