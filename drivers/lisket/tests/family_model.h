#pragma once
// The driver that the family case tables of this test program run against, and the records of
// the cases in which it differs from the family.
#include "drivers/lisket/u_Lisket_BGR_KL.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Lisket
#define KORVEL_FAMILY_METHOD_LIST "u_Lisket_BGR_KL_method_list.inc"
KORVEL_FAMILY_DRIVER(lisket, TLisket_BGR_KL)

namespace korvel::engine::family::test {

KORVEL_FAMILY_CASES(Receipt, .fiscal_text = 38);
KORVEL_FAMILY_CASES(Sales, .sale_text = 30);
KORVEL_FAMILY_CASES(Subtotal, .wide_last_sums = false);
KORVEL_FAMILY_CASES(DriverCore, .own_bit_texts = kUnusedBit26);
KORVEL_FAMILY_CASES(DisplaySettings, .switches = SwitchesCase::without_data, .nonfiscal_text = 38);

}  // namespace korvel::engine::family::test
