// Brenna in the family's case tables: the tables it runs, and where its cases differ from the
// family's.
#include "drivers/engine/family/tests/family_models.h"
#include "family_model_driver.h"

namespace korvel::engine::family::test {
namespace {

KORVEL_FAMILY_RECORD(
    .topics = every_table(),
    .sales = {.sale_text = 30},
    .driver_core = {.own_bit_texts = kUnusedBit26, .table_methods = 188},
    .display_settings = {.switches = SwitchesCase::at_most_8});

}  // namespace
}  // namespace korvel::engine::family::test
