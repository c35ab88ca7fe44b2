#pragma once
// The driver of the Kalmet fiscal printer: the template-family driver with the Kalmet profile and
// command table. Every command method is one row of the table (rows/<topic>.cpp); the build
// writes the public methods from the rows (u_Kalmet_BGR_KL_methods.inc).
#include <string>

#include "drivers/engine/template_driver.h"

namespace korvel::kalmet {

class TKalmet_BGR_KL : public engine::TemplateDriver {
public:
    TKalmet_BGR_KL(int port, int baudrate);

#include "u_Kalmet_BGR_KL_methods.inc"
};

// The Kalmet profile and command table (shared by every driver object).
const engine::ModelProfile& kalmet_profile();
const engine::CommandTable& kalmet_table();

}  // namespace korvel::kalmet
