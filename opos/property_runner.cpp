/*
 * Runs property reads and writes from the caller's table. Each call finds the row of its index,
 * lets admission check existence, state and capability in that order, and only then runs the row's
 * function or stores the text. The outcome goes into ResultCode of the shared FiscalProperties, so
 * a program learns of a refused read from there and not from the 0 or text it gets back.
 */
#include "opos/property_runner.h"

#include <algorithm>

namespace korvel::opos {

namespace {

// The refusal of an access level (0 when it is met).
int32_t refusal(const PropertyHolder& holder, Access access) {
    // Each level includes the ones before it and the first unmet one gives the code: an object
    // that is neither open nor claimed answers OPOS_E_CLOSED.
    if (access == Access::Any) return OPOS_SUCCESS;
    if (!holder.open) return OPOS_E_CLOSED;
    if (access == Access::Open) return OPOS_SUCCESS;
    if (!holder.properties.Claimed) return OPOS_E_NOTCLAIMED;
    if (access == Access::Claimed) return OPOS_SUCCESS;
    return holder.properties.DeviceEnabled ? OPOS_SUCCESS : OPOS_E_DISABLED;
}

template <class Row>
const Row* find_row(std::span<const Row> rows, int32_t pidx) {
    // The first row with the index wins; the pointer refers into the table's own rows, so it lives
    // as long as they do.
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.pidx == pidx; });
    return it == rows.end() ? nullptr : &*it;
}

// The guard of every property access: the property exists, the object's state allows the
// access and the device has the capability the property needs. OPOS_SUCCESS, or the code to
// answer. A state refusal of an enabled-only property clears ResultCodeExtended, as the
// methods' guard does.
template <class Row>
int32_t admission(PropertyHolder& holder, const Row* row) {
    if (!row) return OPOS_E_ILLEGAL;
    if (const int32_t refused = refusal(holder, row->access)) {
        if (row->access == Access::Enabled) holder.properties.ResultCodeExtended = 0;
        return refused;
    }
    // Asked after the state, so a closed object answers its state code even where the device lacks
    // the capability.
    if (row->capability && !holder.capable(row->capability)) return OPOS_E_ILLEGAL;
    return OPOS_SUCCESS;
}

}  // namespace

int32_t get_number(const PropertyTable& table, PropertyHolder& holder, int32_t pidx) {
    FiscalProperties& p = holder.properties;
    // Every device has the same capability indexes; the values are its record's.
    if (capability_value(kFiscalCapabilities, pidx)) {
        const bool any_state = std::ranges::find(table.capabilities_in_any_state, pidx) !=
                               table.capabilities_in_any_state.end();
        if (!any_state) {
            if (!holder.open) {
                p.ResultCode = OPOS_E_CLOSED;
                return 0;
            }
            p.ResultCode = OPOS_SUCCESS;
        }
        // An index missing from the device's own record reads as 0.
        return capability_value(holder.capabilities, pidx).value_or(0);
    }
    const NumberRow* row = find_row(table.numbers, pidx);
    if (const int32_t refused = admission(holder, row)) {
        p.ResultCode = refused;
        return 0;
    }
    const std::optional<int32_t> value = row->read(holder);
    if (!value) {
        p.ResultCode = OPOS_E_ILLEGAL;
        return 0;
    }
    // The value is already taken, so this write cannot change the answer. Refusals and failed
    // reads set ResultCode even for a row that keeps it.
    if (!row->keeps_result_code) p.ResultCode = OPOS_SUCCESS;
    return *value;
}

std::u16string get_text(const PropertyTable& table, PropertyHolder& holder, int32_t pidx) {
    FiscalProperties& p = holder.properties;
    const TextRow* row = find_row(table.texts, pidx);
    // Must run before ResultCodeExtended is cleared below, or such a row would lose the code it
    // promises to keep. The row's capability is not asked here; a state refusal falls through to
    // the ordinary path.
    if (row && row->keeps_result_code && !refusal(holder, row->access)) return row->read(holder).value_or(u"");
    p.ResultCodeExtended = 0;
    if (const int32_t refused = admission(holder, row)) {
        p.ResultCode = refused;
        return row || table.unlisted_text_refused ? std::u16string(table.refused_text) : std::u16string();
    }
    std::optional<std::u16string> value = row->read(holder);
    p.ResultCode = value ? OPOS_SUCCESS : OPOS_E_ILLEGAL;
    return value ? std::move(*value) : std::u16string(table.refused_text);
}

void set_number(const PropertyTable& table, PropertyHolder& holder, int32_t pidx, int32_t value) {
    FiscalProperties& p = holder.properties;
    p.ResultCodeExtended = 0;
    const NumberSetting* row = find_row(table.number_settings, pidx);
    if (const int32_t refused = admission(holder, row)) {
        p.ResultCode = refused;
        return;
    }
    const SetAnswer answer = row->apply(holder, value);
    // Written after apply, so the setter's answer replaces any codes left behind while it ran, for
    // instance by an initialisation.
    p.ResultCode = answer.code;
    p.ResultCodeExtended = answer.extended;
}

void set_text(const PropertyTable& table, PropertyHolder& holder, int32_t pidx, std::u16string_view text) {
    FiscalProperties& p = holder.properties;
    p.ResultCodeExtended = 0;
    const TextSetting* row = find_row(table.text_settings, pidx);
    if (const int32_t refused = admission(holder, row)) {
        p.ResultCode = refused;
        return;
    }
    // The length counts UTF-16 units: with text_units 10, a text of 9 is stored and one of 10 is
    // refused.
    if (table.text_units != 0 && text.size() >= table.text_units) {
        p.ResultCode = OPOS_E_ILLEGAL;
        return;
    }
    p.*(row->field) = text;
    p.ResultCode = OPOS_SUCCESS;
}

SetAnswer enable_device(PropertyHolder& holder, int32_t value) {
    FiscalProperties& p = holder.properties;
    if (value == 0) {
        p.DeviceEnabled = false;
        return {};
    }
    // Enabling twice succeeds without a second initialisation. DeviceEnabled is not set to true
    // here; that is left to holder.enable().
    if (p.DeviceEnabled) return {};
    return holder.enable();
}

}  // namespace korvel::opos
