#pragma once
// The automation types. BSTR is UTF-16 text; a null BSTR of the platform is the empty text here.
#include <cstdint>
#include <string>

namespace korvel::com {

using BSTR = std::u16string;
using VARIANT_BOOL = int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;
using DATE = double;  // days since 30 December 1899, time as the fraction
using DISPID = int32_t;
using ULONG = uint32_t;
constexpr DISPID DISPID_UNKNOWN = -1;

// Currency: a count of ten-thousandths.
struct CY {
    int64_t int64 = 0;
    friend constexpr bool operator==(const CY&, const CY&) = default;
};

enum VARENUM : uint16_t {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_INT = 22,
    VT_UINT = 23,
    VT_BYREF = 0x4000,
};
using VARTYPE = uint16_t;

}  // namespace korvel::com
