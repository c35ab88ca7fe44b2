#include "marlune/adapters/adapter_factory.h"

#include "marlune/adapters/HarvinKL_BGR.h"
#include "marlune/adapters/Harvin_TZA.h"

namespace korvel::marlune {

std::unique_ptr<FiscalPrintersWrapper> create_adapter(const std::string& device_name) {
    if (device_name == "KorvelHarvinKL_BGR") return std::make_unique<HarvinKL_BGR>();
    if (device_name == "KorvelHarvin_TZA" || device_name == "KorvelHarvin_ZWE") return std::make_unique<Harvin_TZA>();
    return nullptr;
}

}  // namespace korvel::marlune
