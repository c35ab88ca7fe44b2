#pragma once
// The four property methods (GetPropertyNumber, GetPropertyString, SetPropertyNumber,
// SetPropertyString) of both service objects, run over opos::FiscalProperties from a table that
// each object writes as literal rows: index, who may use it, the capability it needs, and how
// it is read or written.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "opos/capabilities.h"
#include "opos/fiscal_properties.h"
#include "opos/printer_adapter.h"
#include "platform/opos/result_codes.h"

namespace korvel::opos {

// Who may use a property: anyone, an open object, a claimed one, or an enabled one (open,
// claimed and enabled, refused as the methods' guard refuses).
enum class Access { Any, Open, Claimed, Enabled };

// What a setter answers: ResultCode and ResultCodeExtended.
struct SetAnswer {
    int32_t code = OPOS_SUCCESS;
    int32_t extended = 0;
};
inline constexpr SetAnswer kIllegalValue{OPOS_E_ILLEGAL};
inline constexpr SetAnswer kWrongState{OPOS_E_EXTENDED, OPOS_EFPTR_WRONG_STATE};

// What the runner needs of the object whose properties it runs.
struct PropertyHolder {
    FiscalProperties& properties;
    bool open;
    // The device's capabilities; empty while the object knows no device.
    std::span<const Capability> capabilities;
    // Null while there is none.
    PrinterAdapter* adapter;
    // Enabling a disabled device: the object's own initialisation and its answer.
    std::function<SetAnswer()> enable;

    bool capable(int32_t pidx) const { return capability(capabilities, pidx); }
};

// A number: its value, or nothing when it cannot be given (106).
struct NumberRow {
    int32_t pidx;
    Access access;
    int32_t capability;  // needed after the access; 0: none
    std::optional<int32_t> (*read)(PropertyHolder&);
    bool keeps_result_code = false;  // the read leaves ResultCode as it is
};

struct TextRow {
    int32_t pidx;
    Access access;
    int32_t capability;
    std::optional<std::u16string> (*read)(PropertyHolder&);
    bool keeps_result_code = false;  // the read leaves ResultCode and ResultCodeExtended as they are
};

struct NumberSetting {
    int32_t pidx;
    Access access;
    int32_t capability;
    SetAnswer (*apply)(PropertyHolder&, int32_t);
};

struct TextSetting {
    int32_t pidx;
    Access access;
    int32_t capability;
    std::u16string FiscalProperties::*field;
};

struct PropertyTable {
    std::span<const NumberRow> numbers;
    // The capabilities (501 to 505, 16501 to 16556) read as the device's values on an open
    // object, with ResultCode 0; those listed here in any state, leaving ResultCode as it is.
    std::span<const int32_t> capabilities_in_any_state;
    std::span<const TextRow> texts;
    // A refused text read answers this text.
    std::u16string_view refused_text;
    // An index that is no text property answers refused_text too (else an empty text).
    bool unlisted_text_refused;
    std::span<const NumberSetting> number_settings;
    std::span<const TextSetting> text_settings;
    // A text to store must be shorter than this; 0: any length.
    size_t text_units;
};

int32_t get_number(const PropertyTable& table, PropertyHolder& holder, int32_t pidx);
std::u16string get_text(const PropertyTable& table, PropertyHolder& holder, int32_t pidx);
void set_number(const PropertyTable& table, PropertyHolder& holder, int32_t pidx, int32_t value);
void set_text(const PropertyTable& table, PropertyHolder& holder, int32_t pidx, std::u16string_view text);

// --- the reads and writes the rows are made of ---

template <auto Field>
std::optional<int32_t> stored(PropertyHolder& holder) {
    return static_cast<int32_t>(holder.properties.*Field);
}

template <int32_t Value>
std::optional<int32_t> fixed(PropertyHolder&) {
    return Value;
}

// A sensor read now: the adapter writes the flag, which is the answer; a failed read is 106.
template <int32_t (PrinterAdapter::*Read)(bool&), bool FiscalProperties::*Flag>
std::optional<int32_t> sensor(PropertyHolder& holder) {
    if (!holder.adapter || (holder.adapter->*Read)(holder.properties.*Flag) != 0) return std::nullopt;
    return holder.properties.*Flag ? 1 : 0;
}

// The same, answering the flag as the read left it whatever the read answered.
template <int32_t (PrinterAdapter::*Read)(bool&), bool FiscalProperties::*Flag>
std::optional<int32_t> sensor_as_left(PropertyHolder& holder) {
    if (!holder.adapter) return std::nullopt;
    (holder.adapter->*Read)(holder.properties.*Flag);
    return holder.properties.*Flag ? 1 : 0;
}

template <auto Field>
std::optional<std::u16string> text(PropertyHolder& holder) {
    return holder.properties.*Field;
}

template <auto Field>
SetAnswer store_flag(PropertyHolder& holder, int32_t value) {
    holder.properties.*Field = value != 0;
    return {};
}

template <auto Field>
SetAnswer store_number(PropertyHolder& holder, int32_t value) {
    holder.properties.*Field = value;
    return {};
}

// Stores only `Only`; any other value is 106.
template <auto Field, int32_t Only>
SetAnswer store_only(PropertyHolder& holder, int32_t value) {
    if (value != Only) return kIllegalValue;
    holder.properties.*Field = value;
    return {};
}

// Stores a value from Least to Most; any other is 106.
template <auto Field, int32_t Least, int32_t Most>
SetAnswer store_within(PropertyHolder& holder, int32_t value) {
    if (value < Least || value > Most) return kIllegalValue;
    holder.properties.*Field = value;
    return {};
}

// Stores any value but the two refused ones (106).
template <auto Field, int32_t Refused, int32_t AlsoRefused>
SetAnswer store_but(PropertyHolder& holder, int32_t value) {
    if (value == Refused || value == AlsoRefused) return kIllegalValue;
    holder.properties.*Field = value;
    return {};
}

// A setting taken only while no receipt is open (PrinterState 1): else 114 with 207.
template <SetAnswer (*Store)(PropertyHolder&, int32_t)>
SetAnswer in_monitor_state(PropertyHolder& holder, int32_t value) {
    if (holder.properties.PrinterState != FPTR_PS_MONITOR) return kWrongState;
    return Store(holder, value);
}

// DeviceEnabled: 0 disables; enabling a disabled device runs the object's initialisation.
SetAnswer enable_device(PropertyHolder& holder, int32_t value);

}  // namespace korvel::opos
