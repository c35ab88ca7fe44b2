#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/dovrel/u_Dovrel_BGR_KL.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Dovrel
KORVEL_FAMILY_DRIVER(dovrel, TDovrel_BGR_KL)

#include "drivers/engine/family/tests/receipt_cases.h"
namespace korvel::engine::family::test {
template <>
inline constexpr ReceiptCases kReceiptCases<dovrel::TDovrel_BGR_KL>{.fiscal_text = 30, .currency_payment = false};
}  // namespace korvel::engine::family::test

#include "drivers/engine/family/tests/sales_cases.h"
namespace korvel::engine::family::test {
template <> inline constexpr SalesCases kSalesCases<dovrel::TDovrel_BGR_KL>{.sale_text = 30, .display_sales = false};
}  // namespace korvel::engine::family::test
