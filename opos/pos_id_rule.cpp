/*
 * Words the refusals of SetPOSID: the three checks return nullopt when the call may go on, else
 * the whole reason, while no_password words what its caller has already found. Nothing is stored
 * here, so clearing the selected cashier and till is the caller's part.
 */
#include "opos/pos_id_rule.h"

#include "opos/device_settings.h"

namespace korvel::opos::pos_id {

namespace {

// Ends both range refusals; day_open goes without it.
constexpr const char* kNoneSelected =
    "; no cashier and no till are selected now: call SetPOSID again before the next receipt";

}  // namespace

Refusal day_open(bool day_opened) {
    if (!day_opened) return std::nullopt;
    return "SetPOSID: the day is open (DayOpened is true), and the cashier and till change only between days; "
           "close the day with PrintZReport, then call SetPOSID";
}

Refusal cashier(int32_t cashier_id) {
    // Both ends count: 1 and 16 pass, while 0, 17 and negative numbers are refused.
    if (cashier_id >= 1 && cashier_id <= kMostCashier) return std::nullopt;
    return "SetPOSID: CashierID " + std::to_string(cashier_id) + " names no cashier; the printer takes cashiers 1 to " +
           std::to_string(kMostCashier) + kNoneSelected;
}

Refusal till(int32_t pos_id) {
    if (pos_id >= 1 && pos_id <= kMostTill) return std::nullopt;
    return "SetPOSID: POSID " + std::to_string(pos_id) + " names no till; the printer takes tills 1 to " +
           std::to_string(kMostTill) + kNoneSelected;
}

std::string no_password(int32_t cashier_id) {
    return "SetPOSID: the device key holds no password of cashier " + std::to_string(cashier_id) + " (value \"" +
           device_value::operator_password(cashier_id) + "\"); store it with the configurator, then call SetPOSID "
           "again";
}

}  // namespace korvel::opos::pos_id
