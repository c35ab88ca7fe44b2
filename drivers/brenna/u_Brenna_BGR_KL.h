#pragma once
// The driver of the Brenna fiscal printer: the template-family driver with the Brenna profile and
// command table. Every command method is one row of the table (rows/<topic>.cpp); the build
// writes the public methods from the rows (u_Brenna_BGR_KL_methods.inc).
#include <string>

#include "drivers/engine/template_driver.h"

namespace korvel::brenna {

class TBrenna_BGR_KL : public engine::TemplateDriver {
public:
    TBrenna_BGR_KL(int port, int baudrate);

#include "u_Brenna_BGR_KL_methods.inc"
};

// The Brenna profile and command table (shared by every driver object).
const engine::ModelProfile& brenna_profile();
const engine::CommandTable& brenna_table();

}  // namespace korvel::brenna
