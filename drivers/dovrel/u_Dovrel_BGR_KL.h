#pragma once
// The driver of the mobile Dovrel fiscal printer: the template-family driver with the Dovrel
// profile and command table. Every command method is one row of the table (rows/<topic>.cpp);
// the build writes the public methods from the rows (u_Dovrel_BGR_KL_methods.inc).
#include <string>

#include "drivers/engine/template_driver.h"

namespace korvel::dovrel {

class TDovrel_BGR_KL : public engine::TemplateDriver {
public:
    TDovrel_BGR_KL(int port, int baudrate);

#include "u_Dovrel_BGR_KL_methods.inc"
};

// The Dovrel profile and command table (shared by every driver object).
const engine::ModelProfile& dovrel_profile();
const engine::CommandTable& dovrel_table();

}  // namespace korvel::dovrel
