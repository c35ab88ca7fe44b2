#pragma once
// OPOS result codes, fiscal-printer extended codes and printer states, as the published OPOS
// headers number them.
#include <cstdint>

namespace korvel::marlune {

inline constexpr int32_t OPOS_SUCCESS = 0;
inline constexpr int32_t OPOS_E_CLOSED = 101;
inline constexpr int32_t OPOS_E_CLAIMED = 102;
inline constexpr int32_t OPOS_E_NOTCLAIMED = 103;
inline constexpr int32_t OPOS_E_NOSERVICE = 104;
inline constexpr int32_t OPOS_E_DISABLED = 105;
inline constexpr int32_t OPOS_E_ILLEGAL = 106;
inline constexpr int32_t OPOS_E_NOHARDWARE = 107;
inline constexpr int32_t OPOS_E_OFFLINE = 108;
inline constexpr int32_t OPOS_E_FAILURE = 111;
inline constexpr int32_t OPOS_E_TIMEOUT = 112;
inline constexpr int32_t OPOS_E_EXTENDED = 114;

inline constexpr int32_t OPOS_EFPTR_COVER_OPEN = 201;
inline constexpr int32_t OPOS_EFPTR_JRN_EMPTY = 202;
inline constexpr int32_t OPOS_EFPTR_REC_EMPTY = 203;
inline constexpr int32_t OPOS_EFPTR_WRONG_STATE = 207;
inline constexpr int32_t OPOS_EFPTR_TECHNICAL_ASSISTANCE = 208;
inline constexpr int32_t OPOS_EFPTR_CLOCK_ERROR = 209;
inline constexpr int32_t OPOS_EFPTR_BAD_ITEM_DESCRIPTION = 215;

inline constexpr int32_t OPOS_PS_UNKNOWN = 2000;

inline constexpr int32_t FPTR_PS_MONITOR = 1;
inline constexpr int32_t FPTR_PS_FISCAL_RECEIPT = 2;
inline constexpr int32_t FPTR_PS_FISCAL_RECEIPT_TOTAL = 3;
inline constexpr int32_t FPTR_PS_FISCAL_RECEIPT_ENDING = 4;
inline constexpr int32_t FPTR_PS_FISCAL_DOCUMENT = 5;
inline constexpr int32_t FPTR_PS_FIXED_OUTPUT = 6;
inline constexpr int32_t FPTR_PS_LOCKED = 8;
inline constexpr int32_t FPTR_PS_NONFISCAL = 9;

inline constexpr int32_t FPTR_RT_CASH_IN = 1;
inline constexpr int32_t FPTR_RT_CASH_OUT = 2;
inline constexpr int32_t FPTR_RT_SALES = 4;
inline constexpr int32_t FPTR_RT_SIMPLE_INVOICE = 6;

inline constexpr int32_t FPTR_S_RECEIPT = 2;         // PrintNormal station
inline constexpr int32_t FPTR_RS_RECEIPT = 1;        // FiscalReceiptStation

}  // namespace korvel::marlune
