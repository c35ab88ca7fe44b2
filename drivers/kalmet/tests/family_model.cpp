// Kalmet in the family's case tables: the tables it runs, and where its cases differ from the
// family's.
#include "drivers/engine/family/tests/family_models.h"
#include "family_model_driver.h"

namespace korvel::engine::family::test {
namespace {

KORVEL_FAMILY_RECORD(
    .topics = every_table_but({Topic::barcode_record}),
    .receipt = {.fiscal_text = 38},
    .sales = {.sale_text = 30},
    .driver_core = {.own_bit_texts = kKalmetBitTexts},
    .display_settings = {.switches = SwitchesCase::without_data, .feed_option = FeedOption::listed},
    .departments = {.department_outputs_checked = false});

}  // namespace
}  // namespace korvel::engine::family::test
