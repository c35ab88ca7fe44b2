#pragma once
// Automation values in D-Bus messages: BSTR "s", long and int "i", unsigned long "u", short
// "n", byte "y", VARIANT_BOOL "b", double and DATE "d", currency "x" (ten-thousandths).
// In-arguments of a member are its in and in-out parameters in order; out-arguments its in-out
// and out parameters in order, then the retval.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/com/typeinfo.h"
#include "platform/com/variant.h"

struct sd_bus_message;

namespace korvel::com {

// The D-Bus type of an automation type; std::logic_error for a type that cannot travel.
char dbus_type(VARTYPE vt);
bool travels_in(ParamDir d);   // In, InOut
bool travels_out(ParamDir d);  // InOut, Out, Retval
std::string in_signature(const MemberInfo& m);
std::string out_signature(const MemberInfo& m);
// Null-separated names of the in-arguments, then of the out-arguments (sd-bus vtable form).
std::string in_names(const MemberInfo& m);
std::string out_names(const MemberInfo& m);

// value must already be of type vt. Negative errno on failure.
int append_value(sd_bus_message* m, VARTYPE vt, const VARIANT& value);
// A text longer than text_limit bytes is refused (-E2BIG) before it is decoded.
int read_value(sd_bus_message* m, VARTYPE vt, VARIANT& value, size_t text_limit = SIZE_MAX);

// The longest text an argument of a call on a server's object may carry. No member takes more
// than a frame's data field or a path; anything longer is refused before it is decoded.
constexpr size_t kMaxTextArgumentBytes = 64 * 1024;

}  // namespace korvel::com
