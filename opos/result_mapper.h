#pragma once
// The OPOS result of a method, for both service objects: from the code the method asks for, the
// adapter's result and the printer's status flags. The flags are rows; what the two objects do
// differently is a row of rules each.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "opos/fiscal_properties.h"

namespace korvel::opos {

// The five flags of an adapter's status record, in its order; a flag is set when it is 1.
using StatusRecord = std::array<int32_t, 5>;

// A status flag: its place in the record, the property it sets, and the extended code that a set
// flag gives the result (0: none, the flag is only kept).
struct StatusFlagRow {
    size_t position;
    bool FiscalProperties::*flag;
    int32_t extended;
};

extern const std::array<StatusFlagRow, 5> kStatusFlagRows;

// Where the result of one service object differs from the other's.
struct ResultRules {
    // When there is no adapter to ask, the flags count as clear (else they keep their values).
    bool flags_clear_unasked;
    // When there is no adapter to ask, a failed exchange answers offline (else it goes on as if
    // the printer were there).
    bool offline_unasked;
};

// What the result needs of the object's adapter.
struct StatusSource {
    // There is an adapter that can be asked.
    bool present = false;
    // Its checkStatus: fills the record and answers the printer code (0, or an OPOS code).
    std::function<int32_t(StatusRecord&)> check_status{};
    // Asked only after a failed exchange: the printer is still reachable (the connection is up
    // and the last answer was not lost).
    std::function<bool()> reachable{};
};

struct FlagRefresh {
    int32_t printer_code = 0;
    // A cover-open, journal-empty or receipt-empty flag set ResultCode to the code asked for
    // and ResultCodeExtended to its extended code (the last set one wins).
    bool flagged = false;
};

// Reads the status into the five flags.
FlagRefresh refresh_flags(FiscalProperties& properties, const ResultRules& rules, const StatusSource& source,
                          int32_t code);

struct MappedResult {
    int32_t result;
    // The exchange failed and the printer is not reachable: 108, which the object explains.
    bool offline = false;
};

// The result of a method that asks for `code` (with `extended` when it is 114) after the adapter
// answered `adapter_result`; sets ResultCode, ResultCodeExtended, the flags and, when the printer
// needs technical assistance, PrinterState locked.
MappedResult map_result(FiscalProperties& properties, const ResultRules& rules, const StatusSource& source,
                        int32_t code, int32_t extended, int32_t adapter_result);

}  // namespace korvel::opos
