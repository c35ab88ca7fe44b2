#pragma once

#include <memory>
#include <string>

#include "marlune/adapters/FiscalPrintersWrapper.h"

namespace korvel::marlune {

// The adapter of the device record that an OPOS device name (exactly as written) names among the
// Harvin devices; null for any other name. The new adapter holds no server object yet (Open
// creates it).
std::unique_ptr<FiscalPrintersWrapper> create_adapter(const std::string& device_name);

}  // namespace korvel::marlune
