/*
 * Settles ResultCode and ResultCodeExtended after a printer call. refresh_flags first copies the
 * printer's status into the properties, and a flag with an extended code ends the matter;
 * otherwise map_result weighs a failed exchange, then the adapter's result, then the code the
 * status check returned.
 */
#include "opos/result_mapper.h"

#include "opos/adapter_results.h"
#include "platform/opos/result_codes.h"

namespace korvel::opos {

// The order counts: each set row overwrites the extended code, so an open cover together with
// empty receipt paper ends as OPOS_EFPTR_REC_EMPTY. Rows with 0 only update their property.
const std::array<StatusFlagRow, 5> kStatusFlagRows{{
    {0, &FiscalProperties::CoverOpen, OPOS_EFPTR_COVER_OPEN},
    {1, &FiscalProperties::JrnEmpty, OPOS_EFPTR_JRN_EMPTY},
    {2, &FiscalProperties::JrnNearEnd, 0},
    {3, &FiscalProperties::RecEmpty, OPOS_EFPTR_REC_EMPTY},
    {4, &FiscalProperties::RecNearEnd, 0},
}};

FlagRefresh refresh_flags(FiscalProperties& properties, const ResultRules& rules, const StatusSource& source,
                          int32_t code) {
    FlagRefresh refresh;
    if (!source.present && !rules.flags_clear_unasked) return refresh;
    // Without a source the record stays zeroed, which clears all five flags.
    StatusRecord record{};
    if (source.present) refresh.printer_code = source.check_status(record);
    for (const StatusFlagRow& row : kStatusFlagRows) {
        const bool set = record[row.position] == 1;
        properties.*row.flag = set;
        if (!set || row.extended == 0) continue;
        properties.ResultCode = code;
        properties.ResultCodeExtended = row.extended;
        refresh.flagged = true;
    }
    return refresh;
}

MappedResult map_result(FiscalProperties& properties, const ResultRules& rules, const StatusSource& source,
                        int32_t code, int32_t extended, int32_t adapter_result) {
    const FlagRefresh refresh = refresh_flags(properties, rules, source, code);
    // This holds even when the adapter reported success.
    if (refresh.flagged) return {code};
    const auto answer = [&](int32_t result, int32_t result_extended) {
        properties.ResultCode = result;
        properties.ResultCodeExtended = result_extended;
    };
    // A failed exchange tells nothing of the printer: the status bytes are still those of the
    // last good answer, and they are not this call's verdict.
    const bool exchange_failed = adapter_result == kExchangeFailed || adapter_result == kExchangeFailedWithOutputs;
    // With a source present, a failed exchange counts as offline only if the printer cannot be
    // reached; otherwise the checks below decide.
    if (exchange_failed && (source.present ? !source.reachable() : rules.offline_unasked)) {
        answer(OPOS_E_OFFLINE, 0);
        return {OPOS_E_OFFLINE, true};
    }
    if (adapter_result == OPOS_E_ILLEGAL) {
        answer(OPOS_E_ILLEGAL, 0);
        return {OPOS_E_ILLEGAL};
    }
    if (adapter_result == 0) {
        answer(code, code == OPOS_E_EXTENDED ? extended : 0);
        return {code};
    }
    if (refresh.printer_code == OPOS_E_ILLEGAL) {
        answer(OPOS_E_ILLEGAL, 0);
        return {OPOS_E_ILLEGAL};
    }
    // On failure the printer's code takes the place of the caller's `extended`.
    answer(code, code == OPOS_E_EXTENDED ? refresh.printer_code : 0);
    // Locks the state whatever `code` is, even where the extended code was stored as 0.
    if (refresh.printer_code == OPOS_EFPTR_TECHNICAL_ASSISTANCE) properties.PrinterState = FPTR_PS_LOCKED;
    return {code};
}

}  // namespace korvel::opos
