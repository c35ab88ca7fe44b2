// The sale families (commands 49, 52 and 58) where the models of the set agree: sample data
// fields, the cuts under AUTOCUT_ON and the refusals with their codes under WITH_INPCHECK, and a
// refused sale.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::engine::family::test {
namespace {

const std::string k50 = text(50, 'l');
const std::string k42 = text(42, 'l');
const std::string k43 = text(43, 'l');

const FieldCase kFields[] = {
    // Sale registration: the text part by y, the booking and the tail by x.
    always("CMD_49_3_1", {"Milk 1 l", "5", "2.40", "3", "-10"}, "Milk 1 l\t5\t2.40*3,-10"),
    always("CMD_49_7_2", {"Tea", "A", "1.20", "5"}, "\nTea\tA1.20,5"),
    always("CMD_49_9_3", {"7", "3.00"}, "\t7\t3.00"),
    always("CMD_49_0_0", {"Bread", "Rye", "B", "1.20", "2", "-5.5"}, "Bread\nRye\tB1.20*2,-5.5"),
    always("CMD_49_1_3", {"A", "1", "2", "0.30"}, "\tA1*2;0.30"),
    refused_when_checked("CMD_49_6_0", {"", "", "A", "1"}, "\n\tA1", "\n\tA1", -10500),
    always("CMD_49_11_1", {"Fish", "60", "4", "-1"}, "Fish\t60\t4;-1"),
    refused_when_checked("CMD_49_6_1", {k50, "A", "1"}, k42 + "\tA1", k50 + "\tA1", -10502),
    always("CMD_49_6_1", {k42, "A", "1"}, k42 + "\tA1"),
    refused_when_checked("CMD_49_6_1", {k43, "A", "1"}, k42 + "\tA1", k43 + "\tA1", -10502),
    refused_when_checked("CMD_49_6_1", {"", "A", "1"}, "\tA1", "\tA1", -10500),
    refused_when_checked("CMD_49_6_3", {"AB", "1"}, "\tA1", "\tAB1", -10502),
    refused_when_checked("CMD_49_6_3", {"", "1"}, "\t1", "\t1", -10500),
    refused_when_checked("CMD_49_9_3", {"0", "1"}, "\t0\t1", "\t0\t1", -10512),
    refused_when_checked("CMD_49_9_3", {"61", "1"}, "\t61\t1", "\t61\t1", -10511),
    refused_when_checked("CMD_49_9_3", {"1.5", "1"}, "\t1.5\t1", "\t1.5\t1", -10511),
    always("CMD_49_9_3", {"60", "-2"}, "\t60\t-2"),
    always("CMD_49_6_3", {"A", "99999999"}, "\tA99999999"),
    refused_when_checked("CMD_49_6_3", {"A", "99999999.0001"}, "\tA99999999.0001", "\tA99999999.0001", -10506),
    refused_when_checked("CMD_49_6_3", {"A", "price"}, "\tAprice", "\tAprice", -10506),
    always("CMD_49_7_3", {"A", "1", "-99"}, "\tA1,-99"),
    refused_when_checked("CMD_49_7_3", {"A", "1", "99.0001"}, "\tA1,99.0001", "\tA1,99.0001", -10506),
    refused_when_checked("CMD_49_7_3", {"A", "1", "-99.0001"}, "\tA1,-99.0001", "\tA1,-99.0001", -10507),
    refused_when_checked("CMD_49_7_3", {"A", "1", "x"}, "\tA1,x", "\tA1,x", -10506),
    always("CMD_49_2_3", {"A", "1", "0"}, "\tA1*0"),
    refused_when_checked("CMD_49_2_3", {"A", "1", "100000000"}, "\tA1*100000000", "\tA1*100000000", -10508),
    refused_when_checked("CMD_49_2_3", {"A", "1", "many"}, "\tA1*many", "\tA1*many", -10508),
    refused_when_checked("CMD_49_8_3", {"A", "1", "x"}, "\tA1;x", "\tA1;x", -10505),
    // The first failing rule wins.
    refused_when_checked("CMD_49_3_0", {"Tea", "", "0", "1", "1", "1"}, "Tea\n\t0\t1*1,1", "Tea\n\t0\t1*1,1", -10500),
    // The sale shown on the display: one line of 20 bytes.
    always("CMD_52_1_0", {"Soap", "5", "1.00", "2", "5"}, "Soap\t5\t1.00*2,5"),
    always("CMD_52_0_1", {"Soap", "A", "1.00", "2", "-0.10"}, "Soap\tA1.00*2;-0.10"),
    refused_when_checked("CMD_52_0_2", {"", "A", "1", "1"}, "\tA1*1", "\tA1*1", -10500),
    refused_when_checked("CMD_52_0_2", {text(25), "AB", "1", "1"}, text(20) + "\tA1*1", text(25) + "\tAB1*1",
                         -10502),
    always("CMD_52_1_2", {text(20), "1", "1", "1"}, text(20) + "\t1\t1*1"),
    refused_when_checked("CMD_52_1_2", {"Soap", "61", "1", "1"}, "Soap\t61\t1*1", "Soap\t61\t1*1", -10511),
    refused_when_checked("CMD_52_0_0", {"Soap", "A", "1", "1", "-99.01"}, "Soap\tA1*1,-99.01", "Soap\tA1*1,-99.01",
                         -10507),
    // The sale of a programmed item.
    always("CMD_58_3_2", {"", "12", "1.5"}, "12*1.5"),
    always("CMD_58_1_1", {"-", "7", "1", "0.5"}, "D-7*1;0.5"),
    always("CMD_58_2_2", {"", "7", "3", "1"}, "7\t3\t*1"),
    refused_when_checked("CMD_58_3_2", {"--", "1", "2"}, "-1*2", "--1*2", -10502),
    refused_when_checked("CMD_58_3_2", {"", "0", "1"}, "0*1", "0*1", -10512),
    refused_when_checked("CMD_58_3_2", {"", "1000000000", "1"}, "1000000000*1", "1000000000*1", -10511),
    always("CMD_58_3_2", {"", "999999999", "1"}, "999999999*1"),
    refused_when_checked("CMD_58_3_2", {"", "abc", "1"}, "abc*1", "abc*1", -10510),
    refused_when_checked("CMD_58_2_2", {"", "1", "61", "1"}, "1\t61\t*1", "1\t61\t*1", -10511),
    refused_when_checked("CMD_58_0_2", {"", "1", "0", "1"}, "D1\t0\t*1", "D1\t0\t*1", -10512),
    refused_when_checked("CMD_58_3_2", {"", "1", "x"}, "1*x", "1*x", -10505),
    refused_when_checked("CMD_58_3_1", {"", "1", "1", "x"}, "1*1;x", "1*1;x", -10505),
    always("CMD_58_3_0", {"", "1", "1", "-99.00"}, "1*1,-99.00"),
    refused_when_checked("CMD_58_3_0", {"", "1", "1", "99.01"}, "1*1,99.01", "1*1,99.01", -10506),
    refused_when_checked("CMD_58_3_0", {"", "1", "1", "-99.01"}, "1*1,-99.01", "1*1,-99.01", -10507),
    refused_when_checked("CMD_58_3_0", {"", "1", "1", "abc"}, "1*1,abc", "1*1,abc", -10505),
};

class SaleFields : public ModelDataField {};
TEST_P(SaleFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_INSTANTIATE(SaleFields, ::testing::ValuesIn(kFields), case_name);

// A refused sale gives -4 (there are no outputs); a refused check leaves the last exchange's
// outcome alone.
TEST_F(KORVEL_FAMILY_TEST, ARefusedSaleGivesMinusFour) {
    sim.push_for(49, Reply::answer("", with_bits({{1, 1}})));
    EXPECT_EQ(driver->CMD_49_6_3("A", "1.00"), -4);
    EXPECT_EQ(driver->LastErrorCode(), -4);
    EXPECT_EQ(driver->CMD_49_6_3("A", "1.00"), 0);
}

}  // namespace
}  // namespace korvel::engine::family::test
