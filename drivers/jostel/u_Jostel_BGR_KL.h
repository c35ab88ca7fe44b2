#pragma once
// The driver of the Jostel fiscal printer: the template-family driver with the Jostel profile and
// command table. Every command method is one row of the table (rows/<topic>.cpp); the build
// writes the public methods from the rows (u_Jostel_BGR_KL_methods.inc).
#include <string>

#include "drivers/engine/template_driver.h"

namespace korvel::jostel {

class TJostel_BGR_KL : public engine::TemplateDriver {
public:
    TJostel_BGR_KL(int port, int baudrate);

#include "u_Jostel_BGR_KL_methods.inc"
};

// The Jostel profile and command table (shared by every driver object).
const engine::ModelProfile& jostel_profile();
const engine::CommandTable& jostel_table();

}  // namespace korvel::jostel
