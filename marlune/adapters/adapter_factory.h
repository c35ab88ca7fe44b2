#pragma once

#include <memory>
#include <string>

#include "marlune/adapters/FiscalPrintersWrapper.h"

namespace korvel::marlune {

// The adapter for an OPOS device name: KorvelHarvinKL_BGR -> HarvinKL_BGR,
// KorvelHarvin_TZA and KorvelHarvin_ZWE -> Harvin_TZA; null for any other name.
// The new adapter holds no server object yet (Open creates it).
std::unique_ptr<FiscalPrintersWrapper> create_adapter(const std::string& device_name);

}  // namespace korvel::marlune
