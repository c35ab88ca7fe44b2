#pragma once
// The driver of the Tessaro fiscal unit, which prints through an attached receipt printer: the
// template-family driver with the Tessaro profile and command table. Every command method is one
// row of the table (rows/<topic>.cpp); the build writes the public methods from the rows
// (u_Tessaro_methods.inc).
#include <string>

#include "drivers/engine/template_driver.h"

namespace korvel::tessaro {

class TFP_Tessaro : public engine::TemplateDriver {
public:
    TFP_Tessaro(int port, int baudrate);

#include "u_Tessaro_methods.inc"
};

// The Tessaro profile and command table (shared by every driver object).
const engine::ModelProfile& tessaro_profile();
const engine::CommandTable& tessaro_table();

}  // namespace korvel::tessaro
