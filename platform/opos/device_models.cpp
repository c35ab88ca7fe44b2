/*
 * Describes the known devices in one constant table and names the ProgID of the service object
 * behind each. find_device_model walks the table and returns a pointer into it, which stays valid
 * for the whole run. Null means that no row matches.
 */
#include "platform/opos/device_models.h"

#include <array>

namespace korvel::opos {

namespace {

constexpr int32_t kCountryBulgaria = 128;
constexpr int32_t kCountryOther = 0x40000000;
constexpr int32_t kCurrencyBulgaria = 2;
constexpr int32_t kCurrencyOther = 200;

constexpr std::array<DeviceModel, 4> kModels{{
    {u"KorvelHarvinKL_BGR", ServiceObject::Marlune, u"Korvel fiscal printer Harvin KL Bulgaria", kCurrencyBulgaria,
     kCountryBulgaria, false},
    {u"KorvelHarvin_TZA", ServiceObject::Marlune, u"Korvel fiscal printer Harvin Tanzania", kCurrencyOther,
     kCountryOther, true},
    {u"KorvelHarvin_ZWE", ServiceObject::Marlune, u"Korvel fiscal printer Harvin Tanzania", kCurrencyOther,
     kCountryOther, true},
    {u"KorvelOmbrel_KEN", ServiceObject::Kestova, u" Korvel fiscal printer Ombrel Kenya ", kCurrencyOther,
     kCountryOther, false},
}};

// Folds A to Z alone, so letters outside ASCII must match exactly even when case is ignored.
char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool same_name(std::u16string_view a, std::u16string_view b, NameMatch match) {
    if (match == NameMatch::Exact) return a == b;
    // Equal lengths also keep b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (folded(a[i]) != folded(b[i])) return false;
    return true;
}

}  // namespace

const DeviceModel* find_device_model(std::u16string_view device_name, ServiceObject service, NameMatch match) {
    // Both must match: KorvelOmbrel_KEN asked for with ServiceObject::Marlune gives null.
    for (const DeviceModel& model : kModels)
        if (model.served_by == service && same_name(model.device_name, device_name, match)) return &model;
    return nullptr;
}

std::string_view service_prog_id(ServiceObject service) {
    return service == ServiceObject::Marlune ? "Korvel.Fendra.1" : "Kestova.KENOmbrelSO";
}

}  // namespace korvel::opos
