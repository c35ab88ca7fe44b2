#pragma once
// The driver that the family case tables of this test program run against, and the records of
// the cases in which it differs from the family.
#include "drivers/kalmetd/u_KalmetD_BGR_KL.h"
#include "drivers/engine/family/tests/family_driver.h"
#include "drivers/engine/family/tests/departments_cases.h"
#include "drivers/engine/family/tests/display_settings_cases.h"
#include "drivers/engine/family/tests/driver_core_cases.h"
#include "drivers/engine/family/tests/receipt_cases.h"
#include "drivers/engine/family/tests/sales_cases.h"

#define KORVEL_FAMILY_MODEL KalmetD
#define KORVEL_FAMILY_METHOD_LIST "u_KalmetD_BGR_KL_method_list.inc"
KORVEL_FAMILY_DRIVER(kalmetd, TKalmetD_BGR_KL)

namespace korvel::engine::family::test {

template <>
inline constexpr ReceiptCases kReceiptCases<kalmetd::TKalmetD_BGR_KL>{.fiscal_text = 38};

template <>
inline constexpr SalesCases kSalesCases<kalmetd::TKalmetD_BGR_KL>{.sale_text = 30, .department_max = 1200};

template <>
inline constexpr DriverCoreCases kDriverCoreCases<kalmetd::TKalmetD_BGR_KL>{.own_bit_texts = kKalmetBitTexts};

template <>
inline constexpr DisplaySettingsCases kDisplaySettingsCases<kalmetd::TKalmetD_BGR_KL>{
    .switches = SwitchesCase::without_data, .feed_option = FeedOption::listed};
template <>
inline constexpr DepartmentsCases kDepartmentsCases<kalmetd::TKalmetD_BGR_KL>{.last_department = 1200,
                                                                              .department_outputs_checked = false};

}  // namespace korvel::engine::family::test
