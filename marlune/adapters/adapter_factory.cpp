/*
 * Looks an OPOS device name up among the Marlune device records and builds the adapter class that
 * the record asks for; a name without a record gives null.
 */
#include "marlune/adapters/adapter_factory.h"

#include "marlune/adapters/HarvinKL_BGR.h"
#include "marlune/adapters/Harvin_TZA.h"
#include "opos/device_models.h"
#include "platform/rtl/codepage.h"

namespace korvel::marlune {

std::unique_ptr<FiscalPrintersWrapper> create_adapter(const std::string& device_name) {
    const opos::DeviceModel* model = opos::find_device_model(rtl::utf8_to_utf16(device_name),
                                                             opos::ServiceObject::Marlune, opos::NameMatch::Exact);
    if (!model) return nullptr;
    switch (model->adapter) {
        case opos::Adapter::HarvinKL_BGR: return std::make_unique<HarvinKL_BGR>();
        case opos::Adapter::Harvin_TZA: return std::make_unique<Harvin_TZA>();
        // A known model with no adapter class here ends like an unknown name.
        case opos::Adapter::Ombrel_KEN: break;
    }
    return nullptr;
}

}  // namespace korvel::marlune
