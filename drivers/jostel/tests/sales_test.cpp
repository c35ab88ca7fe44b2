// The sales with a unit of measure (CMD_49_12_*), which only Jostel has: "#" and the unit after
// the quantity.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::jostel::test {
namespace {

// Compares the bytes sent for sales with a unit, which follows "#" directly after the quantity. A
// last value, where the method has one, comes after "," or ";" depending on the method:
// CMD_49_12_19 ends in "#pc,10" and CMD_49_12_18 in "#pc;0.5". The unit holds at most 8 bytes, so
// the 9-byte "kilogram1" is either cut to "kilogram" or refused with -10502. An empty unit is
// refused with -10500 when checked, otherwise "#" ends the field.
const FieldCase kOwnFields[] = {
    always("CMD_49_12_0", {"Tea", "Green", "A", "1.00", "2", "kg", "5"}, "Tea\nGreen\tA1.00*2#kg,5"),
    always("CMD_49_12_18", {"A", "1", "2", "pc", "0.5"}, "\tA1*2#pc;0.5"),
    always("CMD_49_12_19", {"A", "1", "2", "pc", "10"}, "\tA1*2#pc,10"),
    always("CMD_49_12_23", {"5", "1.00", "2", "kg"}, "\t5\t1.00*2#kg"),
    refused_when_checked("CMD_49_12_17", {"Rice", "5", "1", "2", ""}, "\nRice\t5\t1*2#", "\nRice\t5\t1*2#", -10500),
    refused_when_checked("CMD_49_12_7", {"Tea", "A", "1", "2", "kilogram1"}, "Tea\tA1*2#kilogram",
                         "Tea\tA1*2#kilogram1", -10502),
    refused_when_checked("CMD_49_12_7", {"Tea", "A", "1", "2", ""}, "Tea\tA1*2#", "Tea\tA1*2#", -10500),
    refused_when_checked("CMD_49_12_9", {"Tea", "", "0", "1", "1", "kg", "1"}, "Tea\n\t0\t1*1#kg,1",
                         "Tea\n\t0\t1*1#kg,1", -10500),
};

class JostelSaleFields : public JostelDataField {};
TEST_P(JostelSaleFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Jostel, JostelSaleFields, ::testing::ValuesIn(kOwnFields), case_name);

}  // namespace
}  // namespace korvel::jostel::test
