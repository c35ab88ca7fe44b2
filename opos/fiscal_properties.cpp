/*
 * Resets the property record at two moments and guards the methods that need the device. The open
 * defaults drop claim and enable and copy the family's lengths and counts; the enable defaults
 * then set country, currency and day state. Both leave ResultCode alone, which only the guard
 * writes here.
 */
#include "opos/fiscal_properties.h"

#include "opos/device_models.h"
#include "platform/opos/result_codes.h"

namespace korvel::opos {

void FiscalProperties::give_open_defaults(const DeviceModel& model) {
    Claimed = DeviceEnabled = false;
    FreezeEvents = AsyncMode = CheckTotal = DuplicateReceipt = FlagWhenIdle = false;
    OutputID = PowerNotify = 0;
    PowerState = OPOS_PS_UNKNOWN;
    CheckHealthText.clear();
    ChangeDue.clear();
    PostLine.clear();
    PreLine.clear();
    const PropertyDefaults& defaults = model.family.defaults;
    DescriptionLength = defaults.description_length;
    MessageLength = defaults.message_length;
    MessageType = defaults.message_type;
    NumHeaderLines = defaults.num_header_lines;
    NumTrailerLines = defaults.num_trailer_lines;
    NumVatRates = defaults.num_vat_rates;
    PredefinedPaymentLines = model.family.payment_lines;
    DeviceDescription = model.description;
}

void FiscalProperties::give_enable_defaults(const DeviceModel& model) {
    ActualCurrency = model.actual_currency;
    AdditionalHeader.clear();
    AdditionalTrailer.clear();
    DayOpened = false;
    ContractorId = model.family.defaults.contractor_id;
    CountryCode = model.country_code;
    DateType = model.family.defaults.date_type;
}

int32_t FiscalProperties::refuse_unless_enabled(bool open) {
    // The order decides the answer: a closed service reports 101 even though it is also unclaimed,
    // and a claimed but disabled one reports 105.
    const int32_t code = !open           ? OPOS_E_CLOSED
                         : !Claimed       ? OPOS_E_NOTCLAIMED
                         : !DeviceEnabled ? OPOS_E_DISABLED
                                          : OPOS_SUCCESS;
    // Success leaves both result properties as they were, so a passing guard does not clear an
    // earlier error.
    if (code == OPOS_SUCCESS) return code;
    ResultCode = code;
    ResultCodeExtended = 0;
    return code;
}

}  // namespace korvel::opos
