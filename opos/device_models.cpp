#include "opos/device_models.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace korvel::opos {

namespace {

constexpr int32_t kCountryBulgaria = 128;
constexpr int32_t kCountryOther = 0x40000000;
constexpr int32_t kCurrencyBulgaria = 2;
constexpr int32_t kCurrencyOther = 200;

constexpr int64_t kInt32Most = std::numeric_limits<int32_t>::max();

// The Harvin adapters write an amount's whole part as a 32-bit number: nothing larger can be sent.
constexpr int64_t kHarvinWrittenMost = currency_units(kInt32Most, 99);

// A number written with two decimals keeps 15 significant digits.
constexpr int64_t kFifteenDigits = currency_units(9999999999999, 99);

// Bulgarian Harvin: a sale, refund or amount adjustment up to 99999999.00, a payment up to
// 999999999.00, percentages within 99.00; cash takes any number that can be written.
constexpr AmountLimits kHarvinBulgaria{
    .price = {0, currency_units(99999999)},
    .quantity = {0, kInt32Most},
    .refund = {1, currency_units(99999999)},
    .payment = {0, currency_units(999999999)},
    .cash_in = {0, kHarvinWrittenMost},
    .cash_out = {0, kHarvinWrittenMost},
    .adjustment = {0, currency_units(99999999)},
    .percentage = {0, currency_units(99)},
};

// Tanzania printer (also Zimbabwe): as the Bulgarian one, but the cash sum has 9 characters, so
// with two decimals a cash in reaches 999999.99 and a cash out, with its sign, 99999.99.
constexpr AmountLimits kHarvinTanzania{
    .price = {0, currency_units(99999999)},
    .quantity = {0, kInt32Most},
    .refund = {1, currency_units(99999999)},
    .payment = {0, currency_units(999999999)},
    .cash_in = {0, currency_units(999999, 99)},
    .cash_out = {0, currency_units(99999, 99)},
    .adjustment = {0, currency_units(99999999)},
    .percentage = {0, currency_units(99)},
};

// Kenya printer: a price (of a sale, a refund or an adjustment) of 9 characters with two
// decimals, a quantity of 9 characters with three, a payment of 9 significant digits. The adapter
// holds a percentage within 0 to 99 whatever it is given.
constexpr AmountLimits kOmbrelKenya{
    .price = {0, currency_units(999999, 99)},
    .quantity = {0, 99999999},
    .refund = {1, currency_units(999999, 99)},
    .payment = {0, currency_units(9999999, 99)},
    .cash_in = {0, kFifteenDigits},
    .cash_out = {0, kFifteenDigits},
    .adjustment = {0, currency_units(999999, 99)},
    .percentage = {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()},
};

// Both families give the same defaults (MessageType 24 is "Free Text", DateType 4 the date and time).
constexpr PropertyDefaults kDefaults{
    .description_length = 46,
    .message_length = 46,
    .message_type = 24,
    .num_header_lines = 6,
    .num_trailer_lines = 2,
    .num_vat_rates = 8,
    .contractor_id = 3,
    .date_type = 4,
};

constexpr SaleOrder kHarvinSales{.subtotal_with_adjustment = false, .void_item_text_after_line = false};
constexpr SaleOrder kKenyaSales{.subtotal_with_adjustment = true, .void_item_text_after_line = true};

// Not constexpr: the GetData rows are another file's.
const DeviceFamily kHarvin{
    .served_by = ServiceObject::Marlune,
    .payment_lines = u"1, P, N, C, D, I, J, K, L",
    .capabilities = kFiscalCapabilities,
    .get_data = harvin_data_rows(),
    .defaults = kDefaults,
    .sale_order = kHarvinSales,
};
const DeviceFamily kOmbrel{
    .served_by = ServiceObject::Kestova,
    .payment_lines = u" 1, P, N, C, D, i, j, K, L ",
    .capabilities = kFiscalCapabilities,
    .get_data = kenya_data_rows(),
    .defaults = kDefaults,
    .sale_order = kKenyaSales,
};

constexpr std::u16string_view kTanzaniaDescription = u"Korvel fiscal printer Harvin Tanzania";

// A Harvin country served like Tanzania is one more row of the Tanzania form.
const std::array<DeviceModel, 4> kModels{{
    {
        .device_name = u"KorvelHarvin_TZA",
        .family = kHarvin,
        .label = "(TAN) Harvin",
        .description = kTanzaniaDescription,
        .actual_currency = kCurrencyOther,
        .country_code = kCountryOther,
        .limits = kHarvinTanzania,
        .tax_groups = kHarvinTanzaniaTaxGroups,
        .takes_lan = true,
        .adapter = Adapter::Harvin_TZA,
        .adopts_open_receipt = true,
    },
    {
        .device_name = u"KorvelHarvin_ZWE",
        .family = kHarvin,
        .label = "(ZWE) Harvin",
        .description = kTanzaniaDescription,
        .actual_currency = kCurrencyOther,
        .country_code = kCountryOther,
        .limits = kHarvinTanzania,
        .tax_groups = kHarvinTanzaniaTaxGroups,
        .takes_lan = true,
        .adapter = Adapter::Harvin_TZA,
        .adopts_open_receipt = true,
    },
    {
        .device_name = u"KorvelHarvinKL_BGR",
        .family = kHarvin,
        .label = "(BGR) Harvin",
        .description = u"Korvel fiscal printer Harvin KL Bulgaria",
        .actual_currency = kCurrencyBulgaria,
        .country_code = kCountryBulgaria,
        .limits = kHarvinBulgaria,
        .tax_groups = kHarvinBulgariaTaxGroups,
        .takes_lan = true,
        .adapter = Adapter::HarvinKL_BGR,
        .adopts_open_receipt = false,
    },
    {
        .device_name = u"KorvelOmbrel_KEN",
        .family = kOmbrel,
        .label = "(KEN) Ombrel ",
        .description = u" Korvel fiscal printer Ombrel Kenya ",
        .actual_currency = kCurrencyOther,
        .country_code = kCountryOther,
        .limits = kOmbrelKenya,
        .tax_groups = kOmbrelKenyaTaxGroups,
        .takes_lan = false,
        .adapter = Adapter::Ombrel_KEN,
        .adopts_open_receipt = false,
    },
}};

char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool same_name(std::u16string_view a, std::u16string_view b, NameMatch match) {
    if (match == NameMatch::Exact) return a == b;
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (folded(a[i]) != folded(b[i])) return false;
    return true;
}

}  // namespace

const ServiceClass& service_class(ServiceObject service) {
    return service == ServiceObject::Marlune ? kMarluneClass : kKestovaClass;
}

std::span<const DeviceModel> device_models() { return kModels; }

const DeviceModel* find_device_model(std::u16string_view device_name, ServiceObject service, NameMatch match) {
    for (const DeviceModel& model : kModels)
        if (model.family.served_by == service && same_name(model.device_name, device_name, match)) return &model;
    return nullptr;
}

const DeviceModel* find_any_device_model(std::u16string_view device_name) {
    for (const DeviceModel& model : kModels)
        if (same_name(model.device_name, device_name, NameMatch::IgnoringCase)) return &model;
    return nullptr;
}

const DeviceModel& only_device_of(ServiceObject service) {
    const DeviceModel* found = nullptr;
    for (const DeviceModel& model : kModels) {
        if (model.family.served_by != service) continue;
        if (found) throw std::logic_error("the service object " + std::string(service_class(service).prog_id) +
                                          " serves more than one device");
        found = &model;
    }
    if (!found)
        throw std::logic_error("the service object " + std::string(service_class(service).prog_id) +
                               " serves no device");
    return *found;
}

}  // namespace korvel::opos
