#pragma once
// The records of the cases in which this model differs from the family's case tables; the build
// names the driver they run against.
#include "family_model_driver.h"

namespace korvel::engine::family::test {

KORVEL_FAMILY_CASES(Receipt, .fiscal_text = 30, .currency_payment = false);
KORVEL_FAMILY_CASES(Sales, .sale_text = 30, .display_groups = {});

// Bit 1.6 (the tax terminal) fails a command; 1.2, 1.3 and 2.2 do not.
inline constexpr StatusBit kDovrelErrorBits[] = {{0, 5}, {0, 4}, {0, 2}, {0, 1}, {0, 0}, {1, 6}, {1, 4}, {1, 1},
                                                 {1, 0}, {2, 0}, {4, 5}, {4, 4}, {4, 0}, {5, 5}, {5, 2}, {5, 0}};
inline constexpr BitText kDovrelBitTexts[] = {
    {0, 3, kNotUsed},
    {0, 7, kReservedAlwaysOne},
    {1, 3, {"Слаба батерия(Предупр. при напр. под 7.4 V).", "# Low battery (Alert. voltage below 7.4 V)."}},
    {1, 7, kReservedAlwaysOne},
    {2, 6, kNotUsed},
    {3, 7, kReservedAlwaysOne},
    {5, 7, kReservedAlwaysOne},
};
KORVEL_FAMILY_CASES(DriverCore, .error_bits = kDovrelErrorBits, .own_bit_texts = kDovrelBitTexts, .table_methods = 179);
KORVEL_FAMILY_CASES(DisplaySettings, .switches = SwitchesCase::at_most_8, .nonfiscal_text = 30);
KORVEL_FAMILY_CASES(ItemReports, .last_item = 999999999);

}  // namespace korvel::engine::family::test
