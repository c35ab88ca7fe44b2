#pragma once
// The driver of the Lisket fiscal printer: the template-family driver with the Lisket profile and
// command table. Every command method is one row of the table (rows/<topic>.cpp); the build
// writes the public methods from the rows (u_Lisket_BGR_KL_methods.inc).
#include <string>

#include "drivers/engine/template_driver.h"

namespace korvel::lisket {

class TLisket_BGR_KL : public engine::TemplateDriver {
public:
    TLisket_BGR_KL(int port, int baudrate);

#include "u_Lisket_BGR_KL_methods.inc"
};

// The Lisket profile and command table (shared by every driver object).
const engine::ModelProfile& lisket_profile();
const engine::CommandTable& lisket_table();

}  // namespace korvel::lisket
