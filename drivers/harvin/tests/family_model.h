#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/harvin/u_Harvin_BGR_KL.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Harvin
KORVEL_FAMILY_DRIVER(harvin, THarvin_BGR_KL)

#include "drivers/engine/family/tests/driver_core_cases.h"

namespace korvel::engine::family::test {

// A success leaves both error texts empty; the receipt opening reports a byte wait that ran out.
template <>
inline constexpr DriverCoreCases kDriverCoreCases<harvin::THarvin_BGR_KL>{
    .success = {"", ""},
    .timeout = {"Грешка при четене - няма отговор от устройството(timeout).", "Error reading data - exit by timeout."},
    .receipt_opening_reports_timeout = true};
}  // namespace korvel::engine::family::test
