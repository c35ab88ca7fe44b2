#pragma once
// VARIANT for the automation types, by value and by reference. A by-reference VARIANT points at
// storage of the caller (a BSTR, an int32_t, another VARIANT ...), which a callee writes its
// in-out and out values into.
#include <cstdint>

#include "platform/com/hresult.h"
#include "platform/com/types.h"
#include "platform/com/unknown.h"

namespace korvel::com {

class IDispatch;

class VARIANT {
public:
    VARIANT();
    VARIANT(const VARIANT&);
    VARIANT(VARIANT&&) noexcept;
    VARIANT& operator=(const VARIANT&);
    VARIANT& operator=(VARIANT&&) noexcept;
    ~VARIANT();

    VARIANT(int32_t v);  // VT_I4
    VARIANT(double v);   // VT_R8
    VARIANT(BSTR v);     // VT_BSTR
    VARIANT(const char16_t* v);

    static VARIANT integer(VARTYPE vt, int64_t v);  // VT_I1, VT_I2, VT_I4, VT_INT, VT_UI1, VT_UI2, VT_UI4, VT_UINT, VT_ERROR
    static VARIANT boolean(bool v);                 // VT_BOOL, -1 or 0
    static VARIANT currency(CY v);
    static VARIANT date(DATE v);
    static VARIANT dispatch(ComPtr<IDispatch> v);
    static VARIANT null();
    // vt is the type of the storage: VT_BSTR for a BSTR*, VT_VARIANT for a VARIANT*, ...
    static VARIANT by_ref(VARTYPE vt, void* storage);
    static VARIANT by_ref(BSTR* v) { return by_ref(VT_BSTR, v); }
    static VARIANT by_ref(int32_t* v) { return by_ref(VT_I4, v); }
    static VARIANT by_ref(VARIANT* v) { return by_ref(VT_VARIANT, v); }

    VARTYPE vt() const { return vt_; }
    bool is_by_ref() const { return (vt_ & VT_BYREF) != 0; }

    // Values of the exact type; a VARIANT of another type throws ComError(DISP_E_TYPEMISMATCH).
    int32_t i4() const;   // VT_I4, VT_INT
    uint32_t ui4() const; // VT_UI4, VT_UINT
    int16_t i2() const;
    int8_t i1() const;
    uint8_t ui1() const;
    uint16_t ui2() const;
    bool boolean() const;  // VT_BOOL: any value but 0 is true
    VARIANT_BOOL bool_value() const;
    double r8() const;
    DATE date() const;
    CY cy() const;
    const BSTR& bstr() const;
    IDispatch* dispatch() const;
    HRESULT scode() const;
    void* ref() const;

    friend bool operator==(const VARIANT& a, const VARIANT& b);
    friend HRESULT store_through(const VARIANT& ref, VARIANT&& value);

private:
    VARTYPE vt_ = VT_EMPTY;
    int64_t num_ = 0;   // every integer type, VT_BOOL, VT_CY, VT_ERROR
    double real_ = 0;   // VT_R8, VT_DATE
    BSTR str_;
    IDispatch* disp_ = nullptr;  // counted
    void* ref_ = nullptr;
};

// VariantChangeType: the value of src (a by-reference source is read through) as type vt.
// Numbers and text convert both ways under the process format settings; a Boolean is -1 or 0
// as a number and reads "True" / "False" or a number from text. Failures: DISP_E_TYPEMISMATCH,
// DISP_E_OVERFLOW.
HRESULT change_type(const VARIANT& src, VARTYPE vt, VARIANT& out);
// The same, taking src's text when src is already of type vt.
HRESULT change_type(VARIANT&& src, VARTYPE vt, VARIANT& out);

// The value a by-reference VARIANT points at, as a by-value VARIANT.
VARIANT dereference(const VARIANT& ref);
// Writes value, converted to the storage's type, through a by-reference VARIANT.
HRESULT store_through(const VARIANT& ref, const VARIANT& value);
HRESULT store_through(const VARIANT& ref, VARIANT&& value);

}  // namespace korvel::com
