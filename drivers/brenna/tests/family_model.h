#pragma once
// The driver that the family case tables of this test program run against, and the records of
// the cases in which it differs from the family.
#include "drivers/brenna/u_Brenna_BGR_KL.h"
#include "drivers/engine/family/tests/family_driver.h"
#include "drivers/engine/family/tests/display_settings_cases.h"
#include "drivers/engine/family/tests/driver_core_cases.h"
#include "drivers/engine/family/tests/sales_cases.h"

#define KORVEL_FAMILY_MODEL Brenna
#define KORVEL_FAMILY_METHOD_LIST "u_Brenna_BGR_KL_method_list.inc"
KORVEL_FAMILY_DRIVER(brenna, TBrenna_BGR_KL)

namespace korvel::engine::family::test {

template <>
inline constexpr SalesCases kSalesCases<brenna::TBrenna_BGR_KL>{.sale_text = 30};

template <>
inline constexpr DriverCoreCases kDriverCoreCases<brenna::TBrenna_BGR_KL>{.own_bit_texts = kUnusedBit26,
                                                                          .table_methods = 188};

template <>
inline constexpr DisplaySettingsCases kDisplaySettingsCases<brenna::TBrenna_BGR_KL>{.switches =
                                                                                        SwitchesCase::at_most_8};

}  // namespace korvel::engine::family::test
