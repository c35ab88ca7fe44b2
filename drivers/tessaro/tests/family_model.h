#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/tessaro/u_Tessaro.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Tessaro
KORVEL_FAMILY_DRIVER(tessaro, TFP_Tessaro)

#include "drivers/engine/family/tests/receipt_cases.h"
namespace korvel::engine::family::test {
template <> inline constexpr ReceiptCases kReceiptCases<tessaro::TFP_Tessaro>{.empty_payment_lines = false};
}  // namespace korvel::engine::family::test
