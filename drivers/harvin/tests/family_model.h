#pragma once
// The records of the cases in which this model differs from the family's case tables; the build
// names the driver they run against.
#include "family_model_driver.h"

namespace korvel::engine::family::test {

// A success leaves both error texts empty; the receipt opening reports a byte wait that ran out.
KORVEL_FAMILY_CASES(DriverCore, .success = {"", ""},
                    .timeout = {"Грешка при четене - няма отговор от устройството(timeout).",
                                "Error reading data - exit by timeout."},
                    .receipt_opening_reports_timeout = true);

// Sales with a unit of measure, and display sales in five groups.
inline constexpr int kHarvinDisplayGroups[] = {3, 3, 2, 2, 10};
KORVEL_FAMILY_CASES(Sales, .display_groups = kHarvinDisplayGroups, .unit_sales = true);

// A receipt opens with a password of up to 8 bytes, and a payment prints both of its lines; an item
// name read back ends at its first comma; the print of the journal by marked dates ends with ",".
KORVEL_FAMILY_CASES(Receipt, .empty_payment_lines = false, .opening_password_is_text = true);
KORVEL_FAMILY_CASES(ItemDatabase, .name_takes_rest = false);
KORVEL_FAMILY_CASES(JournalReads, .marked_dates_print_ends_with_comma = true);
KORVEL_FAMILY_CASES(FiscalSettings, .payment_name_takes_rest = false);

}  // namespace korvel::engine::family::test
