// The state guard over an object that gives its hooks plainly: the order of its checks, and that
// a refusal keeps its reason.
#include "opos/state_guard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "opos/fiscal_properties.h"

namespace korvel::opos {
namespace {

class GuardedObject : public FiscalProperties, public StateGuard<GuardedObject> {
public:
    GuardedObject() : FiscalProperties(101, 1) {}

    bool open = true;
    bool receiptBegun = true;
    std::optional<int32_t> settled;     // what settling an earlier lost answer answers
    std::vector<std::string> settling;  // the calls it was asked to settle
    std::vector<std::string> log;

    using StateGuard::enter;
    using StateGuard::enterFor;
    using StateGuard::refuse;

private:
    friend class StateGuard<GuardedObject>;
    bool serviceOpen() const { return open; }
    int32_t answerCodes(int32_t code, int32_t extended) {
        ResultCode = code;
        ResultCodeExtended = extended;
        return code;
    }
    std::optional<int32_t> settleEarlierLoss(const std::string& call) {
        settling.push_back(call);
        if (settled) answerCodes(*settled, 0);
        return settled;
    }
    void logReason(const std::string& reason) { log.push_back(reason); }
};

struct GuardCase {
    const char* what;
    bool open, claimed, enabled;
    int32_t printer_state;
    std::optional<int32_t> settled;
    std::optional<int32_t> answer;  // none: the method goes on
    int32_t extended;
    bool settles;  // the earlier lost answer was asked about
};

// Closed, not claimed, not enabled, locked, a lost answer, a wrong state: the first that holds
// answers, and nothing after it is looked at.
TEST(StateGuard, TheFirstCheckThatFailsAnswers) {
    const GuardCase cases[] = {
        {"closed", false, false, false, 2, std::nullopt, 101, 0, false},
        {"not claimed", true, false, true, 2, std::nullopt, 103, 0, false},
        {"not enabled", true, true, false, 2, std::nullopt, 105, 0, false},
        {"locked", true, true, true, 8, 108, 114, 208, false},
        {"an earlier lost answer the printer cannot tell", true, true, true, 2, 108, 108, 0, true},
        {"the same call found carried out", true, true, true, 1, 0, 0, 0, true},
        {"a wrong state", true, true, true, 1, std::nullopt, 114, 207, true},
        {"a state that takes it", true, true, true, 2, std::nullopt, std::nullopt, 0, true},
        {"the other state that takes it", true, true, true, 3, std::nullopt, std::nullopt, 0, true},
    };
    for (const GuardCase& c : cases) {
        GuardedObject so;
        so.open = c.open;
        so.Claimed = c.claimed;
        so.DeviceEnabled = c.enabled;
        so.PrinterState = c.printer_state;
        so.ResultCode = 0;
        so.settled = c.settled;
        EXPECT_EQ(so.enter({2, 3}, "PrintRecTotal"), c.answer) << c.what;
        if (c.answer) {
            EXPECT_EQ(so.ResultCode, *c.answer) << c.what;
        }
        EXPECT_EQ(so.ResultCodeExtended, c.extended) << c.what;
        EXPECT_EQ(so.settling, c.settles ? std::vector<std::string>{"PrintRecTotal"} : std::vector<std::string>{})
            << c.what;
    }
}

TEST(StateGuard, AnyStateTakesAMethodThatNamesNone) {
    for (const int32_t state : {1, 2, 4, 9}) {
        GuardedObject so;
        so.Claimed = so.DeviceEnabled = true;
        so.PrinterState = state;
        EXPECT_EQ(so.enter(), std::nullopt) << state;
    }
}

// A method named to the guard says which states take it; the reason is logged and kept.
TEST(StateGuard, AWrongStateOfANamedMethodSaysWhy) {
    GuardedObject so;
    so.Claimed = so.DeviceEnabled = true;
    so.PrinterState = 3;
    EXPECT_EQ(so.enterFor("PrintRecVoid", {2}, "PrintRecVoid"), 114);
    EXPECT_EQ(so.ResultCodeExtended, 207);
    const std::string why = "PrintRecVoid is taken in PrinterState 2: an amount is still due (PrinterState 3); pay "
                            "it with PrintRecTotal, or cancel the part-paid receipt with ResetPrinter";
    EXPECT_EQ(rtl::utf16_to_utf8(so.ErrorString), why);
    EXPECT_EQ(so.log, std::vector<std::string>{why});

    so.ErrorString.clear();
    so.PrinterState = 2;
    EXPECT_EQ(so.enterFor("PrintRecVoid", {2}, "PrintRecVoid"), std::nullopt);
    EXPECT_TRUE(so.ErrorString.empty()) << "a call taken keeps no reason";
}

TEST(StateGuard, ARefusalAnswers106WithItsReason) {
    GuardedObject so;
    EXPECT_EQ(so.refuse("SetPOSID: why"), 106);
    EXPECT_EQ(so.ResultCode, 106);
    EXPECT_EQ(so.ResultCodeExtended, 0);
    EXPECT_EQ(so.ErrorString, u"SetPOSID: why");
    EXPECT_EQ(so.log, std::vector<std::string>{"SetPOSID: why"});
}

}  // namespace
}  // namespace korvel::opos
