#pragma once
// The driver of the Harvin fiscal printer: the template-family driver with the Harvin profile and
// command table. Every command method is one row of the table (rows/<topic>.cpp); the build
// writes the public methods from the rows (u_Harvin_BGR_KL_methods.inc).
#include <string>

#include "drivers/engine/template_driver.h"

namespace korvel::harvin {

class THarvin_BGR_KL : public engine::TemplateDriver {
public:
    THarvin_BGR_KL(int port, int baudrate);

#include "u_Harvin_BGR_KL_methods.inc"
};

// The Harvin profile and command table (shared by every driver object).
const engine::ModelProfile& harvin_profile();
const engine::CommandTable& harvin_table();

}  // namespace korvel::harvin
