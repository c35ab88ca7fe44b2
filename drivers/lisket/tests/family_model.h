#pragma once
// The records of the cases in which this model differs from the family's case tables; the build
// names the driver they run against.
#include "family_model_driver.h"

namespace korvel::engine::family::test {

KORVEL_FAMILY_CASES(Receipt, .fiscal_text = 38);
KORVEL_FAMILY_CASES(Sales, .sale_text = 30);
KORVEL_FAMILY_CASES(Subtotal, .wide_last_sums = false);
KORVEL_FAMILY_CASES(DriverCore, .own_bit_texts = kUnusedBit26);
KORVEL_FAMILY_CASES(DisplaySettings, .switches = SwitchesCase::without_data, .nonfiscal_text = 38);

}  // namespace korvel::engine::family::test
