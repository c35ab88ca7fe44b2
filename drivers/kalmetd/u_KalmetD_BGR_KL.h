#pragma once
// The driver of the KalmetD fiscal printer: the template-family driver with the KalmetD profile
// and command table. Every command method is one row of the table (rows/<topic>.cpp); the build
// writes the public methods from the rows (u_KalmetD_BGR_KL_methods.inc).
#include <string>

#include "drivers/engine/template_driver.h"

namespace korvel::kalmetd {

class TKalmetD_BGR_KL : public engine::TemplateDriver {
public:
    TKalmetD_BGR_KL(int port, int baudrate);

#include "u_KalmetD_BGR_KL_methods.inc"
};

// The KalmetD profile and command table (shared by every driver object).
const engine::ModelProfile& kalmetd_profile();
const engine::CommandTable& kalmetd_table();

}  // namespace korvel::kalmetd
