#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/dovrel/u_Dovrel_BGR_KL.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Dovrel
KORVEL_FAMILY_DRIVER(dovrel, TDovrel_BGR_KL)

#include "drivers/engine/family/tests/item_reports_cases.h"
namespace korvel::engine::family::test {
template <> inline constexpr ItemReportsCases kItemReportsCases<dovrel::TDovrel_BGR_KL>{.last_item = 999999999};
}
