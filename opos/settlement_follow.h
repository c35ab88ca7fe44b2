#pragma once
// What a service object does after settling a lost answer with the printer, the same on every
// device: its receipt fields follow the printer's receipt, an earlier call of a counted effect
// found carried out leaves what its good answer would have left, and the reason of a 108 is told.
// Each object brings its fields and its own hooks.
#include <functional>
#include <string>

#include "opos/lost_answer.h"

namespace korvel::opos {

// The fields of a service object that follow its printer's receipt (see ReceiptStanding).
struct ReceiptFields {
    int32_t& printer_state;
    bool& receipt_begun;
    bool& receipt_opened;
};

struct FollowHooks {
    std::function<void()> close_day;               // a daily closure was carried out: the day is no longer open
    std::function<void(const std::string&)> tell;  // the reason of a 108: to the log and ErrorString
};

// A call of a counted() effect was carried out: a daily closure closes the day, cash in or out
// ends its cash receipt.
void follow_counted(Effect effect, const ReceiptFields& receipt, const FollowHooks& hooks);
void follow_settlement(const Settlement& settlement, const ReceiptFields& receipt, const FollowHooks& hooks);

}  // namespace korvel::opos
