/*
 * Gives plain int32_t numbers to compare and pass, with no logic or state. Each group is numbered
 * on its own, so a value has a meaning only beside the property or parameter it belongs to: 2 is a
 * printer state, a receipt type, a station and an adjustment type. The compiler accepts a constant
 * of the wrong group without a word.
 */
#pragma once
// OPOS result codes, fiscal-printer extended codes, printer states and the other fiscal-printer
// constants, as the published OPOS headers number them. Shared by both service objects and the
// control object.
#include <cstdint>

namespace korvel::opos {
// Being inline, it lets code in korvel::opos use the names unqualified, while other code can
// import this namespace alone.
inline namespace result_codes {

inline constexpr int32_t OPOS_SUCCESS = 0;
inline constexpr int32_t OPOS_E_CLOSED = 101;
inline constexpr int32_t OPOS_E_CLAIMED = 102;
inline constexpr int32_t OPOS_E_NOTCLAIMED = 103;
inline constexpr int32_t OPOS_E_NOSERVICE = 104;
inline constexpr int32_t OPOS_E_DISABLED = 105;
inline constexpr int32_t OPOS_E_ILLEGAL = 106;
inline constexpr int32_t OPOS_E_NOHARDWARE = 107;
inline constexpr int32_t OPOS_E_OFFLINE = 108;
inline constexpr int32_t OPOS_E_NOEXIST = 109;
// The numbers have gaps (110 and 113 are not defined here), so don't loop over the range or index
// a table by it unchecked.
inline constexpr int32_t OPOS_E_FAILURE = 111;
inline constexpr int32_t OPOS_E_TIMEOUT = 112;
// Says that the actual reason is in ResultCodeExtended, as one of the OPOS_EFPTR_ codes below.
inline constexpr int32_t OPOS_E_EXTENDED = 114;

inline constexpr int32_t OPOS_EFPTR_COVER_OPEN = 201;
inline constexpr int32_t OPOS_EFPTR_JRN_EMPTY = 202;
inline constexpr int32_t OPOS_EFPTR_REC_EMPTY = 203;
inline constexpr int32_t OPOS_EFPTR_WRONG_STATE = 207;
inline constexpr int32_t OPOS_EFPTR_TECHNICAL_ASSISTANCE = 208;
inline constexpr int32_t OPOS_EFPTR_CLOCK_ERROR = 209;
inline constexpr int32_t OPOS_EFPTR_BAD_ITEM_QUANTITY = 213;
inline constexpr int32_t OPOS_EFPTR_BAD_ITEM_DESCRIPTION = 215;
inline constexpr int32_t OPOS_EFPTR_BAD_VAT = 217;

// Device states (State) and power states.
inline constexpr int32_t OPOS_S_CLOSED = 1;
inline constexpr int32_t OPOS_PS_UNKNOWN = 2000;

inline constexpr int32_t FPTR_PS_MONITOR = 1;
inline constexpr int32_t FPTR_PS_FISCAL_RECEIPT = 2;
inline constexpr int32_t FPTR_PS_FISCAL_RECEIPT_TOTAL = 3;
inline constexpr int32_t FPTR_PS_FISCAL_RECEIPT_ENDING = 4;
inline constexpr int32_t FPTR_PS_FISCAL_DOCUMENT = 5;
inline constexpr int32_t FPTR_PS_FIXED_OUTPUT = 6;
// No constant here has the value 7, so the states cannot be counted from first to last.
inline constexpr int32_t FPTR_PS_LOCKED = 8;
inline constexpr int32_t FPTR_PS_NONFISCAL = 9;

// FiscalReceiptType.
inline constexpr int32_t FPTR_RT_CASH_IN = 1;
inline constexpr int32_t FPTR_RT_CASH_OUT = 2;
inline constexpr int32_t FPTR_RT_GENERIC = 3;
inline constexpr int32_t FPTR_RT_SALES = 4;
inline constexpr int32_t FPTR_RT_SERVICE = 5;
inline constexpr int32_t FPTR_RT_SIMPLE_INVOICE = 6;
inline constexpr int32_t FPTR_RT_REFUND = 7;

inline constexpr int32_t FPTR_S_RECEIPT = 2;   // PrintNormal station
// Not interchangeable with the constant above: FPTR_S_RECEIPT is 2, which as a
// FiscalReceiptStation means FPTR_RS_SLIP.
inline constexpr int32_t FPTR_RS_RECEIPT = 1;  // FiscalReceiptStation
inline constexpr int32_t FPTR_RS_SLIP = 2;

// Adjustment types of PrintRecItemAdjustment and PrintRecSubtotalAdjustment.
inline constexpr int32_t FPTR_AT_AMOUNT_DISCOUNT = 1;
inline constexpr int32_t FPTR_AT_AMOUNT_SURCHARGE = 2;
inline constexpr int32_t FPTR_AT_PERCENTAGE_DISCOUNT = 3;
inline constexpr int32_t FPTR_AT_PERCENTAGE_SURCHARGE = 4;
// The order breaks the pattern of the first four: 5 is an amount and 6 a percentage, and both are
// discounts. Neither parity nor a range test tells a discount from a surcharge, so compare by
// name.
inline constexpr int32_t FPTR_AT_COUPON_AMOUNT_DISCOUNT = 5;
inline constexpr int32_t FPTR_AT_COUPON_PERCENTAGE_DISCOUNT = 6;

}  // namespace result_codes
}  // namespace korvel::opos
