// Lisket in the family's case tables: the tables it runs, and where its cases differ from the
// family's.
#include "drivers/engine/family/tests/family_models.h"
#include "family_model_driver.h"

namespace korvel::engine::family::test {
namespace {

KORVEL_FAMILY_RECORD(
    .topics = every_table(),
    .receipt = {.fiscal_text = 38},
    .sales = {.sale_text = 30},
    .subtotal = {.wide_last_sums = false},
    .driver_core = {.own_bit_texts = kUnusedBit26},
    .display_settings = {.switches = SwitchesCase::without_data, .nonfiscal_text = 38});

}  // namespace
}  // namespace korvel::engine::family::test
