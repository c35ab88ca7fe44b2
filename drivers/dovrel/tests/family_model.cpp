// Dovrel in the family's case tables: the tables it runs, and where its cases differ from the
// family's.
#include "drivers/engine/family/tests/family_models.h"
#include "family_model_driver.h"

namespace korvel::engine::family::test {
namespace {

// Bit 1.6 (the tax terminal) fails a command; 1.2, 1.3 and 2.2 do not.
constexpr StatusBit kDovrelErrorBits[] = {{0, 5}, {0, 4}, {0, 2}, {0, 1}, {0, 0}, {1, 6}, {1, 4}, {1, 1},
                                          {1, 0}, {2, 0}, {4, 5}, {4, 4}, {4, 0}, {5, 5}, {5, 2}, {5, 0}};
constexpr BitText kDovrelBitTexts[] = {
    {0, 3, kNotUsed},
    {0, 7, kReservedAlwaysOne},
    {1, 3, {"Слаба батерия(Предупр. при напр. под 7.4 V).", "# Low battery (Alert. voltage below 7.4 V)."}},
    {1, 7, kReservedAlwaysOne},
    {2, 6, kNotUsed},
    {3, 7, kReservedAlwaysOne},
    {5, 7, kReservedAlwaysOne},
};

KORVEL_FAMILY_RECORD(
    .topics = every_table_but(
        {Topic::clock_device, Topic::display_settings, Topic::fiscal_memory_reports, Topic::fiscal_settings}),
    .receipt = {.fiscal_text = 30, .currency_payment = false},
    .sales = {.sale_text = 30, .display_groups = {}},
    .driver_core = {.error_bits = kDovrelErrorBits, .own_bit_texts = kDovrelBitTexts, .table_methods = 179},
    .display_settings = {.switches = SwitchesCase::at_most_8, .nonfiscal_text = 30},
    .item_reports = {.last_item = 999999999});

}  // namespace
}  // namespace korvel::engine::family::test
