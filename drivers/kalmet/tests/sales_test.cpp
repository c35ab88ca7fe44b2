// The sale families (commands 49, 52 and 58) as Kalmet's limits shape them: the members that
// exist, the data fields of the command descriptions' examples, the cuts under AUTOCUT_ON and
// the refusals with their codes under WITH_INPCHECK.
#include <set>

#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

const std::string k30 = text(30, 'l');
const std::string k31 = text(31, 'l');

const FieldCase kFields[] = {
    // Sale registration: the text part by y, the booking and the tail by x.
    always("CMD_49_3_1", {"Milk", "7", "2.10", "3", "-5"}, "Milk\t7\t2.10*3,-5"),
    always("CMD_49_0_0", {"Bread", "Rye", "B", "1.20", "2", "-5.5"}, "Bread\nRye\tB1.20*2,-5.5"),
    always("CMD_49_0_2", {"Rye", "B", "1.20", "2", "5"}, "\nRye\tB1.20*2,5"),
    always("CMD_49_1_3", {"A", "1", "2", "0.30"}, "\tA1*2;0.30"),
    always("CMD_49_5_3", {"007", "1.5", "2"}, "\t007\t1.5*2"),
    always("CMD_49_7_2", {"Tea", "A", "1.20", "5"}, "\nTea\tA1.20,5"),
    always("CMD_49_9_3", {"7", "3.00"}, "\t7\t3.00"),
    always("CMD_49_11_1", {"Fish", "60", "4", "-1e3"}, "Fish\t60\t4;-1e3"),
    refused_when_checked("CMD_49_6_0", {"Tea", "", "A", "1"}, "Tea\n\tA1", "Tea\n\tA1", -10500),
    refused_when_checked("CMD_49_6_0", {"", "Tea", "A", "1"}, "\nTea\tA1", "\nTea\tA1", -10500),
    always("CMD_49_6_1", {k30, "A", "1"}, k30 + "\tA1"),
    refused_when_checked("CMD_49_6_1", {k31, "A", "1"}, k30 + "\tA1", k31 + "\tA1", -10502),
    refused_when_checked("CMD_49_6_2", {k31, "A", "1"}, "\n" + k30 + "\tA1", "\n" + k31 + "\tA1", -10502),
    refused_when_checked("CMD_49_6_3", {"AB", "1"}, "\tA1", "\tAB1", -10502),
    refused_when_checked("CMD_49_6_3", {"", "1"}, "\t1", "\t1", -10500),
    always("CMD_49_9_3", {"60", "-2"}, "\t60\t-2"),
    always("CMD_49_9_3", {"1", "0"}, "\t1\t0"),
    refused_when_checked("CMD_49_9_3", {"0", "1"}, "\t0\t1", "\t0\t1", -10512),
    refused_when_checked("CMD_49_9_3", {"61", "1"}, "\t61\t1", "\t61\t1", -10511),
    refused_when_checked("CMD_49_9_3", {"x", "1"}, "\tx\t1", "\tx\t1", -10511),
    always("CMD_49_6_3", {"A", "99999999"}, "\tA99999999"),
    refused_when_checked("CMD_49_6_3", {"A", "99999999.01"}, "\tA99999999.01", "\tA99999999.01", -10506),
    refused_when_checked("CMD_49_6_3", {"A", "price"}, "\tAprice", "\tAprice", -10506),
    always("CMD_49_7_3", {"A", "1", "-99"}, "\tA1,-99"),
    always("CMD_49_7_3", {"A", "1", "99"}, "\tA1,99"),
    refused_when_checked("CMD_49_7_3", {"A", "1", "99.01"}, "\tA1,99.01", "\tA1,99.01", -10506),
    refused_when_checked("CMD_49_7_3", {"A", "1", "-99.01"}, "\tA1,-99.01", "\tA1,-99.01", -10507),
    refused_when_checked("CMD_49_7_3", {"A", "1", "x"}, "\tA1,x", "\tA1,x", -10506),
    always("CMD_49_2_3", {"A", "1", "99999999"}, "\tA1*99999999"),
    always("CMD_49_2_3", {"A", "1", "-3"}, "\tA1*-3"),
    refused_when_checked("CMD_49_2_3", {"A", "1", "99999999.5"}, "\tA1*99999999.5", "\tA1*99999999.5", -10508),
    refused_when_checked("CMD_49_2_3", {"A", "1", "many"}, "\tA1*many", "\tA1*many", -10508),
    refused_when_checked("CMD_49_8_3", {"A", "1", "x"}, "\tA1;x", "\tA1;x", -10505),
    // Currency rounds to four decimals, a tie to the even count: 99.00005 is 99, 99.00015 above it.
    always("CMD_49_7_3", {"A", "1", "99.00005"}, "\tA1,99.00005"),
    refused_when_checked("CMD_49_7_3", {"A", "1", "99.00015"}, "\tA1,99.00015", "\tA1,99.00015", -10506),
    always("CMD_49_7_3", {"A", "1", " 12.5 "}, "\tA1, 12.5 "),
    always("CMD_49_2_3", {"A", "1", "1e2"}, "\tA1*1e2"),
    // A full stop alone is 0 under real, quantity and Currency.
    always("CMD_49_8_3", {"A", "1", "."}, "\tA1;."),
    always("CMD_49_2_3", {"A", "1", "."}, "\tA1*."),
    always("CMD_49_6_3", {"A", "."}, "\tA."),
    refused_when_checked("CMD_49_8_3", {"A", "1", ".."}, "\tA1;..", "\tA1;..", -10505),
    // The first failing rule wins.
    refused_when_checked("CMD_49_6_1", {k31, "A", "price"}, k30 + "\tAprice", k31 + "\tAprice", -10502),

    // The sale shown on the display: one line of 20 bytes.
    always("CMD_52_0_0", {"Bread", "B", "1.20", "3", "-10"}, "Bread\tB1.20*3,-10"),
    always("CMD_52_1_0", {"Soap", "5", "1.00", "2", "5"}, "Soap\t5\t1.00*2,5"),
    always("CMD_52_0_1", {"Soap", "A", "1.00", "2", "-0.10"}, "Soap\tA1.00*2;-0.10"),
    refused_when_checked("CMD_52_0_2", {"", "A", "1", "1"}, "\tA1*1", "\tA1*1", -10500),
    refused_when_checked("CMD_52_0_2", {text(25), "AB", "1", "1"}, text(20) + "\tA1*1", text(25) + "\tAB1*1",
                         -10502),
    refused_when_checked("CMD_52_1_2", {"Soap", "61", "1", "1"}, "Soap\t61\t1*1", "Soap\t61\t1*1", -10511),
    refused_when_checked("CMD_52_1_2", {"Soap", "1", "100000000", "1"}, "Soap\t1\t100000000*1",
                         "Soap\t1\t100000000*1", -10506),
    refused_when_checked("CMD_52_0_0", {"Soap", "A", "1", "1", "-99.01"}, "Soap\tA1*1,-99.01", "Soap\tA1*1,-99.01",
                         -10507),
    refused_when_checked("CMD_52_1_1", {"Soap", "1", "1", "1", "x"}, "Soap\t1\t1*1;x", "Soap\t1\t1*1;x", -10505),

    // The sale of a programmed item.
    always("CMD_58_0_0", {"", "125", "3", "2", "-10"}, "D125\t3\t*2,-10"),
    always("CMD_58_2_0", {"", "125", "3", "2", "-10"}, "125\t3\t*2,-10"),
    always("CMD_58_3_2", {"-", "125", "1.5"}, "-125*1.5"),
    always("CMD_58_1_1", {"-", "7", "1", "0.5"}, "D-7*1;0.5"),
    always("CMD_58_3_2", {"", "1", "-1e12"}, "1*-1e12"),
    refused_when_checked("CMD_58_3_2", {"--", "1", "2"}, "-1*2", "--1*2", -10502),
    always("CMD_58_3_2", {"", "999999999", "1"}, "999999999*1"),
    refused_when_checked("CMD_58_3_2", {"", "0", "1"}, "0*1", "0*1", -10512),
    refused_when_checked("CMD_58_3_2", {"", "2147483647", "1"}, "2147483647*1", "2147483647*1", -10511),
    refused_when_checked("CMD_58_3_2", {"", "2147483648", "1"}, "2147483648*1", "2147483648*1", -10510),
    refused_when_checked("CMD_58_3_2", {"", "abc", "1"}, "abc*1", "abc*1", -10510),
    refused_when_checked("CMD_58_3_2", {"", "", "1"}, "*1", "*1", -10500),
    always("CMD_58_2_2", {"", "7", "60", "1"}, "7\t60\t*1"),
    refused_when_checked("CMD_58_2_2", {"", "1", "61", "1"}, "1\t61\t*1", "1\t61\t*1", -10511),
    refused_when_checked("CMD_58_0_2", {"", "1", "0", "1"}, "D1\t0\t*1", "D1\t0\t*1", -10512),
    refused_when_checked("CMD_58_0_2", {"", "1", "x", "1"}, "D1\tx\t*1", "D1\tx\t*1", -10510),
    refused_when_checked("CMD_58_3_2", {"", "1", "x"}, "1*x", "1*x", -10505),
    refused_when_checked("CMD_58_3_1", {"", "1", "1", "x"}, "1*1;x", "1*1;x", -10505),
    always("CMD_58_3_0", {"", "1", "1", "-99"}, "1*1,-99"),
    always("CMD_58_3_0", {"", "1", "1", "99"}, "1*1,99"),
    refused_when_checked("CMD_58_3_0", {"", "1", "1", "99.01"}, "1*1,99.01", "1*1,99.01", -10506),
    refused_when_checked("CMD_58_3_0", {"", "1", "1", "-99.01"}, "1*1,-99.01", "1*1,-99.01", -10507),
    refused_when_checked("CMD_58_3_0", {"", "1", "1", "abc"}, "1*1,abc", "1*1,abc", -10505),
};

class SaleFields : public KalmetDataField {};
TEST_P(SaleFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, SaleFields, ::testing::ValuesIn(kFields), case_name);

TEST(KalmetSales, TheModelHasNoUnitSalesAndTwoGroupsOfDisplaySales) {
    std::set<std::string> expected;
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 4; ++y) expected.insert("CMD_49_" + std::to_string(x) + "_" + std::to_string(y));
    }
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 3; ++y) expected.insert("CMD_52_" + std::to_string(x) + "_" + std::to_string(y));
    }
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) expected.insert("CMD_58_" + std::to_string(x) + "_" + std::to_string(y));
    }
    std::set<std::string> sales;
    for (const auto& command : kalmet_table().commands()) {
        if (command.code == 49 || command.code == 52 || command.code == 58) {
            sales.insert(command.name);
            EXPECT_TRUE(command.outputs.empty()) << command.name;
            EXPECT_EQ(command.input_check_order.size(), command.inputs.size()) << command.name;
        }
    }
    EXPECT_EQ(sales, expected);
}

// A refused sale gives -4 (there are no outputs) and the printer's answer stays unread.
TEST_F(KalmetTest, ARefusedSaleGivesMinusFour) {
    sim.push_for(49, Reply::answer("P", with_bits({{1, 1}})));
    EXPECT_EQ(driver->CMD_49_6_3("A", "1.00"), -4);
    EXPECT_EQ(driver->LastErrorCode(), -4);
    EXPECT_EQ(driver->CMD_49_6_3("A", "1.00"), 0);
}

}  // namespace
}  // namespace korvel::kalmet::test
