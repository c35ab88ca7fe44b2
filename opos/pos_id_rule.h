#pragma once
// SetPOSID's rule, the same on every device: the cashier and the till change only while the day
// is closed, the cashier is one of the printer's operators 1 to 16 and the till is 1 to 99999,
// and the cashier's password is in the device key. A refusal is its reason; the call answers 106
// with it.
#include <cstdint>
#include <string>

#include "opos/sale_rule.h"

namespace korvel::opos::pos_id {

inline constexpr int32_t kMostCashier = 16;
inline constexpr int32_t kMostTill = 99999;

// While DayOpened is true.
Refusal day_open(bool day_opened);
// CashierID and POSID as numbers; a refusal leaves no cashier and no till selected.
Refusal cashier(int32_t cashier_id);
Refusal till(int32_t pos_id);
// The device key holds no password of the cashier.
std::string no_password(int32_t cashier_id);

}  // namespace korvel::opos::pos_id
