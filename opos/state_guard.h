#pragma once
// The start of every fiscal method of both service objects, and their refusals: the service open
// and the device claimed and enabled, the locked printer, an earlier lost answer settled, and the
// PrinterState the method needs; a refusal's reason logged and kept in ErrorString.
//
// A service object SO derives from FiscalProperties and from StateGuard<SO>, makes StateGuard<SO>
// a friend and gives these hooks, which are all that differ between the objects:
//   bool serviceOpen() const;                          the service is open
//   int32_t answerCodes(int32_t code, int32_t extended);
//       ResultCode and ResultCodeExtended through the object's status refresh; answers `code`
//   std::optional<int32_t> settleEarlierLoss(const std::string& call);
//       an earlier lost answer settled with the printer; a value is the method's answer
//   void logReason(const std::string& reason);         the reason in the object's log
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "opos/sale_rule.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::opos {

template <class SO>
class StateGuard {
protected:
    // The guard, the locked answer (114 with 208), an earlier lost answer settled, then with
    // `printer_states` the PrinterState the method needs (114 with 207). `call` (call_key) names
    // a call that books: when the earlier lost answer was that same call, carried out, the
    // answer is 0 and nothing is sent again. A value is the method's answer.
    std::optional<int32_t> enter(std::initializer_list<int32_t> printer_states = {}, const std::string& call = {}) {
        if (auto answer = enterState(call)) return answer;
        if (!takenIn(printer_states)) return wrongState();
        return std::nullopt;
    }
    // The same for `method`, whose 114 with 207 says in ErrorString which states take it and
    // what brings the receipt there.
    std::optional<int32_t> enterFor(std::string_view method, std::initializer_list<int32_t> printer_states,
                                    const std::string& call = {}) {
        if (auto answer = enterState(call)) return answer;
        if (takenIn(printer_states)) return std::nullopt;
        keepReason(SaleRule::wrong_state(method, so().PrinterState, printer_states, so().receiptBegun).value_or(""));
        return wrongState();
    }

    // 114 with the wrong-state code (207).
    int32_t wrongState() {
        return so().answerCodes(result_codes::OPOS_E_EXTENDED, result_codes::OPOS_EFPTR_WRONG_STATE);
    }
    // 106 with the reason logged and kept in ErrorString.
    int32_t refuse(const std::string& reason) {
        keepReason(reason);
        return so().answerCodes(result_codes::OPOS_E_ILLEGAL, 0);
    }
    // Logs the reason of a refusal and keeps it in ErrorString.
    void keepReason(const std::string& reason) {
        so().logReason(reason);
        so().ErrorString = rtl::utf8_to_utf16(reason);
    }

private:
    SO& so() { return static_cast<SO&>(*this); }

    std::optional<int32_t> enterState(const std::string& call) {
        if (const int32_t code = so().refuse_unless_enabled(so().serviceOpen()); code != result_codes::OPOS_SUCCESS)
            return code;
        if (so().PrinterState == result_codes::FPTR_PS_LOCKED)
            return so().answerCodes(result_codes::OPOS_E_EXTENDED, result_codes::OPOS_EFPTR_TECHNICAL_ASSISTANCE);
        return so().settleEarlierLoss(call);
    }
    bool takenIn(std::initializer_list<int32_t> printer_states) {
        return printer_states.size() == 0 ||
               std::find(printer_states.begin(), printer_states.end(), so().PrinterState) != printer_states.end();
    }
};

}  // namespace korvel::opos
