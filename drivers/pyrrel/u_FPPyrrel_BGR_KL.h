#pragma once
// The driver of the Pyrrel fiscal printer: the template-family driver with the Pyrrel profile and
// command table. Every command method is one row of the table (rows/<topic>.cpp); the build
// writes the public methods from the rows (u_FPPyrrel_BGR_KL_methods.inc).
#include <string>

#include "drivers/engine/template_driver.h"

namespace korvel::pyrrel {

class TFP_Pyrrel_BGR_KL : public engine::TemplateDriver {
public:
    TFP_Pyrrel_BGR_KL(int port, int baudrate);

#include "u_FPPyrrel_BGR_KL_methods.inc"
};

// The Pyrrel profile and command table (shared by every driver object).
const engine::ModelProfile& pyrrel_profile();
const engine::CommandTable& pyrrel_table();

}  // namespace korvel::pyrrel
