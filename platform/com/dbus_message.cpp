/*
 * Carries VARIANT values in and out of D-Bus messages, one basic type per parameter. The same type
 * mapping stands in three switches that have to agree: dbus_type for the signatures, append_value
 * for writing and read_value for reading. The signature and name builders walk a member's
 * parameters in declared order, so the nth name belongs to the nth type code.
 */
#include "platform/com/dbus_message.h"

#include <systemd/sd-bus.h>

#include <cstring>
#include <stdexcept>

#include "platform/rtl/codepage.h"

namespace korvel::com {

// Throws for a type outside the table, while append_value and read_value answer -EINVAL for it. A
// type added here needs a case in both of them.
char dbus_type(VARTYPE vt) {
    switch (vt) {
        case VT_BSTR: return 's';
        case VT_I4: case VT_INT: case VT_ERROR: return 'i';
        case VT_UI4: case VT_UINT: return 'u';
        case VT_I1: case VT_I2: return 'n';  // D-Bus has no signed byte
        case VT_UI1: return 'y';
        case VT_UI2: return 'q';
        case VT_BOOL: return 'b';
        case VT_R8: case VT_DATE: return 'd';
        case VT_CY: return 'x';
        default: throw std::logic_error("type " + std::to_string(vt) + " cannot travel over D-Bus");
    }
}

bool travels_in(ParamDir d) { return d == ParamDir::In || d == ParamDir::InOut; }
// Everything but In counts, so an InOut parameter passes both tests and appears in both
// signatures.
bool travels_out(ParamDir d) { return d != ParamDir::In; }

namespace {
// Each type is a single character: an In VT_BSTR followed by an InOut VT_I4 gives "si" for the way
// in and "i" for the way out.
template <class Pred>
std::string signature_of(const MemberInfo& m, Pred pred) {
    std::string s;
    for (const ParamInfo& p : m.params)
        if (pred(p.dir)) s += dbus_type(p.type);
    return s;
}
// Each name is closed by its own NUL, so "a" and "b" give four characters. The length must be
// taken from the string, as strlen would stop after the first name.
template <class Pred>
std::string names_of(const MemberInfo& m, Pred pred) {
    std::string s;
    for (const ParamInfo& p : m.params)
        if (pred(p.dir)) {
            s += p.name;
            s += '\0';
        }
    return s;
}
}  // namespace

std::string in_signature(const MemberInfo& m) { return signature_of(m, travels_in); }
std::string out_signature(const MemberInfo& m) { return signature_of(m, travels_out); }
std::string in_names(const MemberInfo& m) { return names_of(m, travels_in); }
std::string out_names(const MemberInfo& m) { return names_of(m, travels_out); }

// The declared type vt, not the type held in v, picks both the accessor and the wire type.
// Negative is an errno-style failure.
int append_value(sd_bus_message* m, VARTYPE vt, const VARIANT& v) {
    switch (vt) {
        case VT_BSTR: {
            std::string s = rtl::utf16_to_utf8(v.bstr());
            return sd_bus_message_append_basic(m, 's', s.c_str());
        }
        case VT_I4: case VT_INT: {
            int32_t i = v.i4();
            return sd_bus_message_append_basic(m, 'i', &i);
        }
        case VT_ERROR: {
            int32_t i = v.scode();
            return sd_bus_message_append_basic(m, 'i', &i);
        }
        case VT_UI4: case VT_UINT: {
            uint32_t u = v.ui4();
            return sd_bus_message_append_basic(m, 'u', &u);
        }
        case VT_I1: case VT_I2: {
            // A signed byte is widened: -5 travels as the 16-bit -5.
            int16_t n = vt == VT_I1 ? v.i1() : v.i2();
            return sd_bus_message_append_basic(m, 'n', &n);
        }
        case VT_UI1: {
            uint8_t y = v.ui1();
            return sd_bus_message_append_basic(m, 'y', &y);
        }
        case VT_UI2: {
            uint16_t q = v.ui2();
            return sd_bus_message_append_basic(m, 'q', &q);
        }
        case VT_BOOL: {
            // sd-bus reads a boolean through a pointer to int, so the address of a one-byte bool
            // would not do.
            int b = v.boolean();
            return sd_bus_message_append_basic(m, 'b', &b);
        }
        case VT_R8: case VT_DATE: {
            double d = vt == VT_R8 ? v.r8() : v.date();
            return sd_bus_message_append_basic(m, 'd', &d);
        }
        case VT_CY: {
            // Currency travels as its raw integer, scaled by 10000: 1.25 goes out as 12500, with
            // no rounding through a double.
            int64_t x = v.cy().int64;
            return sd_bus_message_append_basic(m, 'x', &x);
        }
        default: return -EINVAL;
    }
}

// Returns 1 with v set, or a negative error with v left as it was. sd-bus answers 0 at the end of
// the message; that becomes -EBADMSG, so callers that test only for negative values also notice a
// missing argument.
int read_value(sd_bus_message* m, VARTYPE vt, VARIANT& v, size_t text_limit) {
    int r;
    switch (vt) {
        case VT_BSTR: {
            const char* s = nullptr;
            if ((r = sd_bus_message_read_basic(m, 's', &s)) <= 0) return r < 0 ? r : -EBADMSG;
            // The limit counts UTF-8 bytes before conversion, so "é" uses two; a text of exactly
            // text_limit bytes still passes. The text belongs to the message, and v gets a
            // converted copy.
            if (std::strlen(s) > text_limit) return -E2BIG;
            v = VARIANT(rtl::utf8_to_utf16(s));
            return 1;
        }
        case VT_I4: case VT_INT: case VT_ERROR: {
            int32_t i = 0;
            if ((r = sd_bus_message_read_basic(m, 'i', &i)) <= 0) return r < 0 ? r : -EBADMSG;
            // Several types share one wire code, so the value is tagged with the declared vt to
            // come back as VT_ERROR or VT_INT rather than plain VT_I4.
            v = VARIANT::integer(vt, i);
            return 1;
        }
        case VT_UI4: case VT_UINT: {
            uint32_t u = 0;
            if ((r = sd_bus_message_read_basic(m, 'u', &u)) <= 0) return r < 0 ? r : -EBADMSG;
            v = VARIANT::integer(vt, u);
            return 1;
        }
        case VT_I1: case VT_I2: {
            int16_t n = 0;
            if ((r = sd_bus_message_read_basic(m, 'n', &n)) <= 0) return r < 0 ? r : -EBADMSG;
            // The wire type is wider than VT_I1: a received 200 is refused here, where narrowing
            // would turn it into -56.
            if (vt == VT_I1 && (n < INT8_MIN || n > INT8_MAX)) return -ERANGE;
            v = VARIANT::integer(vt, n);
            return 1;
        }
        case VT_UI1: {
            uint8_t y = 0;
            if ((r = sd_bus_message_read_basic(m, 'y', &y)) <= 0) return r < 0 ? r : -EBADMSG;
            v = VARIANT::integer(vt, y);
            return 1;
        }
        case VT_UI2: {
            uint16_t q = 0;
            if ((r = sd_bus_message_read_basic(m, 'q', &q)) <= 0) return r < 0 ? r : -EBADMSG;
            v = VARIANT::integer(vt, q);
            return 1;
        }
        case VT_BOOL: {
            int b = 0;
            if ((r = sd_bus_message_read_basic(m, 'b', &b)) <= 0) return r < 0 ? r : -EBADMSG;
            v = VARIANT::boolean(b != 0);
            return 1;
        }
        case VT_R8: case VT_DATE: {
            double d = 0;
            if ((r = sd_bus_message_read_basic(m, 'd', &d)) <= 0) return r < 0 ? r : -EBADMSG;
            v = vt == VT_R8 ? VARIANT(d) : VARIANT::date(d);
            return 1;
        }
        case VT_CY: {
            int64_t x = 0;
            if ((r = sd_bus_message_read_basic(m, 'x', &x)) <= 0) return r < 0 ? r : -EBADMSG;
            v = VARIANT::currency({x});
            return 1;
        }
        default: return -EINVAL;
    }
}

}  // namespace korvel::com
