// Harvin in the family's case tables: the tables it runs, and where its cases differ from the
// family's.
#include "drivers/engine/family/tests/family_models.h"
#include "family_model_driver.h"

namespace korvel::engine::family::test {
namespace {

constexpr int kHarvinDisplayGroups[] = {3, 3, 2, 2, 10};

KORVEL_FAMILY_RECORD(
    .topics = every_table_but({Topic::barcode_record, Topic::departments, Topic::departments_operators_logo,
                               Topic::logo_row_answers, Topic::rot_rec_text_line}),
    // A receipt opens with a password of up to 8 bytes, and a payment prints both of its lines.
    .receipt = {.empty_payment_lines = false, .opening_password_is_text = true},
    // Sales with a unit of measure, and display sales in five groups.
    .sales = {.display_groups = kHarvinDisplayGroups, .unit_sales = true},
    // A success leaves both error texts empty; the receipt opening reports a byte wait that ran out.
    .driver_core = {.success = {"", ""},
                    .timeout = {"Грешка при четене - няма отговор от устройството(timeout).",
                                "Error reading data - exit by timeout."},
                    .receipt_opening_reports_timeout = true},
    // An item name read back ends at its first comma; the print of the journal by marked dates
    // ends with ",".
    .item_database = {.name_takes_rest = false},
    .fiscal_settings = {.payment_name_takes_rest = false},
    .journal_reads = {.marked_dates_print_ends_with_comma = true});

}  // namespace
}  // namespace korvel::engine::family::test
