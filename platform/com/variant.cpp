/*
 * Holds one automation value under a type tag and converts it to other types. Integers, booleans
 * and currency share num_, reals and dates share real_, text is in str_, an object in disp_ with a
 * reference owned by the VARIANT, and a by-reference value is just a pointer in ref_. change_type
 * resolves a reference first, then convert picks the route by source type, mostly through
 * from_integer, from_real or from_text. store_through converts to the type of the storage before
 * it writes. The getters throw ComError on another type, while conversions report an HRESULT.
 */
#include "platform/com/variant.h"

#include <cmath>
#include <limits>

#include "platform/com/dispatch.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"

namespace korvel::com {

namespace {

[[noreturn]] void mismatch() { throw ComError(DISP_E_TYPEMISMATCH, "Type mismatch"); }

// VT_ERROR counts as an integer, since its code sits in num_ like a VT_I4. VT_BOOL does not,
// because its conversions have rules of their own.
bool is_integer_type(VARTYPE vt) {
    switch (vt) {
        case VT_I1: case VT_I2: case VT_I4: case VT_INT: case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT:
        case VT_ERROR: return true;
        default: return false;
    }
}

bool in_range(VARTYPE vt, int64_t v) {
    switch (vt) {
        case VT_I1: return v >= INT8_MIN && v <= INT8_MAX;
        case VT_I2: return v >= INT16_MIN && v <= INT16_MAX;
        case VT_I4: case VT_INT: case VT_ERROR: return v >= INT32_MIN && v <= INT32_MAX;
        case VT_UI1: return v >= 0 && v <= UINT8_MAX;
        case VT_UI2: return v >= 0 && v <= UINT16_MAX;
        case VT_UI4: case VT_UINT: return v >= 0 && v <= UINT32_MAX;
        default: return false;
    }
}

// Banker's rounding, as the platform rounds a number into an integer or a currency.
std::optional<int64_t> round_even(long double v) {
    // The limit lies a little inside the int64_t range, so the cast below cannot overflow. NaN and
    // the infinities are refused too.
    if (!std::isfinite(v) || v > 9.2e18L || v < -9.2e18L) return std::nullopt;
    // In the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int64_t>(std::nearbyint(v));
}

// out is written only on success; an integer outside the target's range is an overflow and is not
// truncated.
HRESULT from_integer(int64_t v, VARTYPE vt, VARIANT& out) {
    if (is_integer_type(vt)) {
        if (!in_range(vt, v)) return DISP_E_OVERFLOW;
        out = VARIANT::integer(vt, v);
        return S_OK;
    }
    switch (vt) {
        case VT_BOOL: out = VARIANT::boolean(v != 0); return S_OK;
        case VT_R8: out = VARIANT(static_cast<double>(v)); return S_OK;
        case VT_DATE: out = VARIANT::date(static_cast<double>(v)); return S_OK;
        case VT_CY:
            // Tested before the multiplication, because signed overflow is undefined. The largest
            // whole amount that passes is 922337203685477.
            if (v > INT64_MAX / 10000 || v < INT64_MIN / 10000) return DISP_E_OVERFLOW;
            out = VARIANT::currency({v * 10000});
            return S_OK;
        case VT_BSTR: out = VARIANT(rtl::utf8_to_utf16(rtl::int_to_str(v))); return S_OK;
        default: return DISP_E_TYPEMISMATCH;
    }
}

HRESULT from_real(long double v, VARTYPE vt, VARIANT& out) {
    if (is_integer_type(vt) || vt == VT_BOOL) {
        if (vt == VT_BOOL) {
            // Tests the unrounded value, so 0.4 is true although it becomes 0 as a VT_I4.
            out = VARIANT::boolean(v != 0);
            return S_OK;
        }
        auto i = round_even(v);
        if (!i) return DISP_E_OVERFLOW;
        // Range checking is left to from_integer: 300.0 as VT_UI1 rounds to 300 and then
        // overflows.
        return from_integer(*i, vt, out);
    }
    switch (vt) {
        case VT_R8: out = VARIANT(static_cast<double>(v)); return S_OK;
        case VT_DATE: out = VARIANT::date(static_cast<double>(v)); return S_OK;
        case VT_CY: {
            // Scales first and rounds after, which keeps four decimals: 1.23456 becomes 12345.6
            // and is stored as 12346.
            auto c = round_even(v * 10000);
            if (!c) return DISP_E_OVERFLOW;
            out = VARIANT::currency({*c});
            return S_OK;
        }
        case VT_BSTR: out = VARIANT(rtl::utf8_to_utf16(rtl::float_to_str(v))); return S_OK;
        default: return DISP_E_TYPEMISMATCH;
    }
}

HRESULT from_text(const BSTR& text, VARTYPE vt, VARIANT& out) {
    std::string s = rtl::utf16_to_utf8(text);
    if (vt == VT_BSTR) {
        out = VARIANT(text);
        return S_OK;
    }
    // Any other text goes on to the float parse below, where a number other than 0 is true.
    if (vt == VT_BOOL) {
        if (same_name(s, "true")) return out = VARIANT::boolean(true), S_OK;
        if (same_name(s, "false")) return out = VARIANT::boolean(false), S_OK;
    }
    // Currency has its own parser, so the text does not pass through floating point.
    if (vt == VT_CY) {
        auto c = rtl::str_to_curr(s);
        if (!c) return DISP_E_TYPEMISMATCH;
        out = VARIANT::currency({*c});
        return S_OK;
    }
    if (is_integer_type(vt)) {
        // Text that is no integer falls through to the float parse and is rounded. Text that is
        // one but does not fit returns the overflow from here.
        if (auto i = rtl::str_to_int64(s)) return from_integer(*i, vt, out);
    }
    if (vt == VT_DATE) return DISP_E_TYPEMISMATCH;  // dates are not read from text
    auto f = rtl::str_to_float(s);
    if (!f) return DISP_E_TYPEMISMATCH;
    return from_real(*f, vt, out);
}

}  // namespace

VARIANT::VARIANT() = default;
VARIANT::VARIANT(const VARIANT& o)
    : vt_(o.vt_), num_(o.num_), real_(o.real_), str_(o.str_), disp_(o.disp_), ref_(o.ref_) {
    if (disp_) disp_->AddRef();
}
// The reference moves along with the pointer, so no AddRef is needed; the source is left VT_EMPTY
// with a null disp_, and its destructor releases nothing.
VARIANT::VARIANT(VARIANT&& o) noexcept
    : vt_(o.vt_), num_(o.num_), real_(o.real_), str_(std::move(o.str_)), disp_(std::exchange(o.disp_, nullptr)),
      ref_(o.ref_) {
    o.vt_ = VT_EMPTY;
}
VARIANT& VARIANT::operator=(const VARIANT& o) {
    if (this == &o) return *this;
    // The new reference is taken before the old one is dropped, so the count of an object held on
    // both sides does not dip in between.
    if (o.disp_) o.disp_->AddRef();
    if (disp_) disp_->Release();
    vt_ = o.vt_;
    num_ = o.num_;
    real_ = o.real_;
    str_ = o.str_;  // keeps this text's buffer where it is large enough
    disp_ = o.disp_;
    ref_ = o.ref_;
    return *this;
}
VARIANT& VARIANT::operator=(VARIANT&& o) noexcept {
    if (this == &o) return *this;
    // Only the reference held here is released; the one in o is taken over as it is.
    if (disp_) disp_->Release();
    vt_ = std::exchange(o.vt_, VT_EMPTY);
    num_ = o.num_;
    real_ = o.real_;
    str_ = std::move(o.str_);
    disp_ = std::exchange(o.disp_, nullptr);
    ref_ = o.ref_;
    return *this;
}
VARIANT::~VARIANT() {
    if (disp_) disp_->Release();
}

VARIANT::VARIANT(int32_t v) : vt_(VT_I4), num_(v) {}
VARIANT::VARIANT(double v) : vt_(VT_R8), real_(v) {}
VARIANT::VARIANT(BSTR v) : vt_(VT_BSTR), str_(std::move(v)) {}
// A null pointer gives a VT_BSTR with empty text, not VT_EMPTY.
VARIANT::VARIANT(const char16_t* v) : vt_(VT_BSTR), str_(v ? v : u"") {}

// Checks the type but not the range of v; from_integer calls in_range before it comes here.
VARIANT VARIANT::integer(VARTYPE vt, int64_t v) {
    if (!is_integer_type(vt)) mismatch();
    VARIANT r;
    r.vt_ = vt;
    r.num_ = v;
    return r;
}
VARIANT VARIANT::boolean(bool v) {
    VARIANT r;
    r.vt_ = VT_BOOL;
    // True is stored as -1, and that is the number it converts to.
    r.num_ = v ? VARIANT_TRUE : VARIANT_FALSE;
    return r;
}
VARIANT VARIANT::currency(CY v) {
    VARIANT r;
    r.vt_ = VT_CY;
    r.num_ = v.int64;
    return r;
}
VARIANT VARIANT::date(DATE v) {
    VARIANT r;
    r.vt_ = VT_DATE;
    r.real_ = v;
    return r;
}
VARIANT VARIANT::dispatch(ComPtr<IDispatch> v) {
    VARIANT r;
    r.vt_ = VT_DISPATCH;
    // detach hands over the reference that v holds, and the VARIANT's destructor releases it. A
    // null v gives a VT_DISPATCH holding null.
    r.disp_ = v.detach();
    return r;
}
VARIANT VARIANT::null() {
    VARIANT r;
    r.vt_ = VT_NULL;
    return r;
}
// Keeps the bare pointer and owns nothing: storage must outlive each use of the reference and have
// the C++ type that dereference casts to for vt.
VARIANT VARIANT::by_ref(VARTYPE vt, void* storage) {
    VARIANT r;
    r.vt_ = static_cast<VARTYPE>(vt | VT_BYREF);
    r.ref_ = storage;
    return r;
}

// The getters convert nothing. This one takes VT_I4 and VT_INT, which share a representation; a
// VT_I2 throws, so callers needing a conversion use change_type.
int32_t VARIANT::i4() const {
    if (vt_ != VT_I4 && vt_ != VT_INT) mismatch();
    return static_cast<int32_t>(num_);
}
uint32_t VARIANT::ui4() const {
    if (vt_ != VT_UI4 && vt_ != VT_UINT) mismatch();
    return static_cast<uint32_t>(num_);
}
int16_t VARIANT::i2() const {
    if (vt_ != VT_I2) mismatch();
    return static_cast<int16_t>(num_);
}
int8_t VARIANT::i1() const {
    if (vt_ != VT_I1) mismatch();
    return static_cast<int8_t>(num_);
}
uint8_t VARIANT::ui1() const {
    if (vt_ != VT_UI1) mismatch();
    return static_cast<uint8_t>(num_);
}
uint16_t VARIANT::ui2() const {
    if (vt_ != VT_UI2) mismatch();
    return static_cast<uint16_t>(num_);
}
bool VARIANT::boolean() const { return bool_value() != 0; }
VARIANT_BOOL VARIANT::bool_value() const {
    if (vt_ != VT_BOOL) mismatch();
    return static_cast<VARIANT_BOOL>(num_);
}
// A VT_DATE is refused although it lies in the same field.
double VARIANT::r8() const {
    if (vt_ != VT_R8) mismatch();
    return real_;
}
DATE VARIANT::date() const {
    if (vt_ != VT_DATE) mismatch();
    return real_;
}
CY VARIANT::cy() const {
    if (vt_ != VT_CY) mismatch();
    return {num_};
}
const BSTR& VARIANT::bstr() const {
    if (vt_ != VT_BSTR) mismatch();
    return str_;
}
IDispatch* VARIANT::dispatch() const {
    if (vt_ != VT_DISPATCH) mismatch();
    return disp_;
}
HRESULT VARIANT::scode() const {
    if (vt_ != VT_ERROR) mismatch();
    return static_cast<HRESULT>(num_);
}
void* VARIANT::ref() const {
    if (!is_by_ref()) mismatch();
    return ref_;
}

// Compares tag and stored fields without converting: 1 as VT_I2 differs from 1 as VT_I4, and
// objects are equal only as the same pointer.
bool operator==(const VARIANT& a, const VARIANT& b) {
    return a.vt_ == b.vt_ && a.num_ == b.num_ && a.real_ == b.real_ && a.str_ == b.str_ && a.disp_ == b.disp_ &&
           a.ref_ == b.ref_;
}

// Returns a value that is no longer a reference. Throws on null storage and on a type it cannot
// read, so callers that report an HRESULT have to catch ComError.
VARIANT dereference(const VARIANT& v) {
    if (!v.is_by_ref()) return v;
    void* p = v.ref();
    if (!p) throw ComError(E_POINTER, "Null reference");
    VARTYPE vt = static_cast<VARTYPE>(v.vt() & ~VT_BYREF);
    switch (vt) {
        case VT_I1: return VARIANT::integer(vt, *static_cast<int8_t*>(p));
        case VT_I2: return VARIANT::integer(vt, *static_cast<int16_t*>(p));
        case VT_I4: case VT_INT: case VT_ERROR: return VARIANT::integer(vt, *static_cast<int32_t*>(p));
        case VT_UI1: return VARIANT::integer(vt, *static_cast<uint8_t*>(p));
        case VT_UI2: return VARIANT::integer(vt, *static_cast<uint16_t*>(p));
        case VT_UI4: case VT_UINT: return VARIANT::integer(vt, *static_cast<uint32_t*>(p));
        case VT_BOOL: return VARIANT::boolean(*static_cast<VARIANT_BOOL*>(p) != 0);
        case VT_R8: return VARIANT(*static_cast<double*>(p));
        case VT_DATE: return VARIANT::date(*static_cast<double*>(p));
        case VT_CY: return VARIANT::currency(*static_cast<CY*>(p));
        case VT_BSTR: return VARIANT(*static_cast<BSTR*>(p));
        // The VARIANT pointed to may itself be a reference, so this recurses until it reaches a
        // value.
        case VT_VARIANT: return dereference(*static_cast<VARIANT*>(p));
        default: throw ComError(DISP_E_BADVARTYPE, "Unsupported by-reference type");
    }
}

// Works on a copy, since the overload below may move the text or object out of its argument.
HRESULT store_through(const VARIANT& ref, const VARIANT& value) { return store_through(ref, VARIANT(value)); }

HRESULT store_through(const VARIANT& ref, VARIANT&& value) {
    if (!ref.is_by_ref()) return DISP_E_TYPEMISMATCH;
    void* p = ref.ref();
    if (!p) return E_POINTER;
    VARTYPE vt = static_cast<VARTYPE>(ref.vt() & ~VT_BYREF);
    // A VARIANT target takes a value of any type unconverted. A reference is resolved first, so
    // that the target does not hold a pointer into someone else's storage.
    if (vt == VT_VARIANT) {
        VARIANT& target = *static_cast<VARIANT*>(p);
        if (value.is_by_ref())
            target = dereference(value);
        else
            target = std::move(value);
        return S_OK;
    }
    // A by-reference value also differs here, because its tag carries VT_BYREF, and change_type
    // resolves it. If the conversion fails, the storage is left untouched.
    if (value.vt() != vt) {
        VARIANT v;
        if (HRESULT hr = change_type(std::move(value), vt, v); FAILED(hr)) return hr;
        value = std::move(v);
    }
    const VARIANT& v = value;
    // By now the value has exactly the type of the storage, so the getters below do not throw.
    switch (vt) {
        case VT_I1: *static_cast<int8_t*>(p) = v.i1(); break;
        case VT_I2: *static_cast<int16_t*>(p) = v.i2(); break;
        case VT_I4: case VT_INT: *static_cast<int32_t*>(p) = v.i4(); break;
        case VT_ERROR: *static_cast<int32_t*>(p) = v.scode(); break;
        case VT_UI1: *static_cast<uint8_t*>(p) = v.ui1(); break;
        case VT_UI2: *static_cast<uint16_t*>(p) = v.ui2(); break;
        case VT_UI4: case VT_UINT: *static_cast<uint32_t*>(p) = v.ui4(); break;
        case VT_BOOL: *static_cast<VARIANT_BOOL*>(p) = v.bool_value(); break;
        case VT_R8: *static_cast<double*>(p) = v.r8(); break;
        case VT_DATE: *static_cast<double*>(p) = v.date(); break;
        case VT_CY: *static_cast<CY*>(p) = v.cy(); break;
        case VT_BSTR: *static_cast<BSTR*>(p) = std::move(value.str_); break;
        default: return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

namespace {
// src is by value.
HRESULT convert(const VARIANT& src, VARTYPE vt, VARIANT& out) {
    try {
        VARTYPE from = src.vt();
        switch (from) {
            case VT_EMPTY:
                // Empty turns into empty text, but into 0 or false for the other types that
                // from_integer supports.
                if (vt == VT_BSTR) return out = VARIANT(BSTR{}), S_OK;
                return from_integer(0, vt, out);
            case VT_I1: case VT_I2: case VT_I4: case VT_INT: case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT:
                // The getter has to match the source type, as each throws on a foreign one;
                // int64_t holds the values of all these types.
                return from_integer(from == VT_UI4 || from == VT_UINT ? int64_t(src.ui4())
                                    : from == VT_I1                   ? int64_t(src.i1())
                                    : from == VT_I2                   ? int64_t(src.i2())
                                    : from == VT_UI1                  ? int64_t(src.ui1())
                                    : from == VT_UI2                  ? int64_t(src.ui2())
                                                                      : int64_t(src.i4()),
                                    vt, out);
            case VT_BOOL:
                if (vt == VT_BSTR) return out = VARIANT(src.boolean() ? BSTR(u"-1") : BSTR(u"0")), S_OK;
                // True arrives as -1, so a VT_I4 gets -1 while a VT_UI1 gets DISP_E_OVERFLOW.
                return from_integer(src.bool_value(), vt, out);
            case VT_R8: case VT_DATE:
                // A date converts as its day count, so 2.5 days becomes 2 as a VT_I4.
                return from_real(from == VT_R8 ? src.r8() : src.date(), vt, out);
            case VT_CY:
                if (vt == VT_BSTR) return out = VARIANT(rtl::utf8_to_utf16(rtl::curr_to_str(src.cy().int64))), S_OK;
                if (vt == VT_BOOL) return out = VARIANT::boolean(src.cy().int64 != 0), S_OK;
                // Undoes the scale of ten thousand: a count of 35000 is 3.5 and becomes 4 as a
                // VT_I4. Text and boolean are handled above straight from the count.
                return from_real(static_cast<long double>(src.cy().int64) / 10000, vt, out);
            case VT_BSTR: return from_text(src.bstr(), vt, out);
            // VT_NULL, VT_ERROR and VT_DISPATCH sources end here; they pass change_type only when
            // the target is the same type or VT_VARIANT.
            default: return DISP_E_TYPEMISMATCH;
        }
    } catch (const ComError& e) {
        return e.hr();
    }
}
}  // namespace

HRESULT change_type(const VARIANT& src, VARTYPE vt, VARIANT& out) {
    if (src.is_by_ref()) {
        try {
            // The temporary selects the rvalue overload, so fetched text is not copied again. It
            // is no longer a reference, so this branch is not entered twice.
            return change_type(dereference(src), vt, out);
        } catch (const ComError& e) {
            return e.hr();
        }
    }
    // VT_VARIANT as a target means any type, so the value keeps its own tag.
    if (src.vt() == vt || vt == VT_VARIANT) {
        out = src;
        return S_OK;
    }
    return convert(src, vt, out);
}

HRESULT change_type(VARIANT&& src, VARTYPE vt, VARIANT& out) {
    // The value lies in the storage pointed to, not in src, so there is nothing to move. The cast
    // selects the const overload; without it this would still name an lvalue, but the choice is
    // explicit.
    if (src.is_by_ref()) return change_type(static_cast<const VARIANT&>(src), vt, out);
    if (src.vt() == vt || vt == VT_VARIANT) {
        out = std::move(src);
        return S_OK;
    }
    // convert only reads src, so after a failed conversion the caller's value is still intact.
    return convert(src, vt, out);
}

}  // namespace korvel::com
