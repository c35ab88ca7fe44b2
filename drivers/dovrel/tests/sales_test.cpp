// The sale families (commands 49 and 58) as Dovrel's limits shape them: the members that exist,
// data fields against the examples of the command descriptions, the cuts under AUTOCUT_ON and
// the refusals with their codes under WITH_INPCHECK.
#include <set>

#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

// One character over the 30 that CMD_49_6_1 takes in its text, and the text exactly at that limit.
// Both must stand above kFields, because objects in one source file are initialised in order and
// the table copies from them.
const std::string k31 = text(31, 'l');
const std::string k30 = text(30, 'l');

// In CMD_49_x_y, y = 0 sends both text lines, 1 the first, 2 the second after "\n", and 3 none.
// CMD_49_4_1 thus gives "Fish", then the department, price, "*1" and ";-1". A word for a number
// has no single code: a department "x" gives -10511 in command 49 but -10510 in command 58. In
// command 58 an item of 1000000000 is out of range (-10511), while 99999999999, too big for 32
// bits, fails like "12a" (-10510). "\xC0" "1" is split because a hex escape swallows all hex
// digits after it.
const FieldCase kFields[] = {
    // Sale registration: the text part by y, the booking and the tail by x.
    always("CMD_49_0_0", {"Bread", "white", "A", "1.20", "2", "-10"}, "Bread\nwhite\tA1.20*2,-10"),
    always("CMD_49_6_3", {"A", "1.20"}, "\tA1.20"),
    always("CMD_49_9_3", {"5", "3.20"}, "\t5\t3.20"),
    always("CMD_49_6_2", {"Milk", "B", "1.00"}, "\nMilk\tB1.00"),
    always("CMD_49_4_1", {"Fish", "007", "5", "1", "-1"}, "Fish\t007\t5*1;-1"),
    always("CMD_49_11_0", {"a", "b", "1", "2", "-1e9"}, "a\nb\t1\t2;-1e9"),
    always("CMD_49_6_1", {k30, "\xC0", "1"}, k30 + "\t\xC0" "1"),
    refused_when_checked("CMD_49_6_1", {k31, "A", "1"}, k30 + "\tA1", k31 + "\tA1", -10502),
    refused_when_checked("CMD_49_6_3", {"AB", "1"}, "\tA1", "\tAB1", -10502),
    refused_when_checked("CMD_49_0_0", {"", "", "", "", "", ""}, "\n\t*,", "\n\t*,", -10500),
    refused_when_checked("CMD_49_2_3", {"A", "1", ""}, "\tA1*", "\tA1*", -10500),
    always("CMD_49_9_3", {"1", "1"}, "\t1\t1"),
    always("CMD_49_9_3", {"60", "-5.00"}, "\t60\t-5.00"),
    refused_when_checked("CMD_49_9_3", {"0", "1"}, "\t0\t1", "\t0\t1", -10512),
    refused_when_checked("CMD_49_9_3", {"61", "1"}, "\t61\t1", "\t61\t1", -10511),
    refused_when_checked("CMD_49_9_3", {"x", "1"}, "\tx\t1", "\tx\t1", -10511),
    always("CMD_49_6_3", {"A", "99999999"}, "\tA99999999"),
    always("CMD_49_6_3", {"A", "0"}, "\tA0"),
    refused_when_checked("CMD_49_6_3", {"A", "99999999.01"}, "\tA99999999.01", "\tA99999999.01", -10506),
    refused_when_checked("CMD_49_6_3", {"A", "1,50"}, "\tA1,50", "\tA1,50", -10506),
    always("CMD_49_2_3", {"A", "1", "99999999"}, "\tA1*99999999"),
    always("CMD_49_2_3", {"A", "1", "-1"}, "\tA1*-1"),
    refused_when_checked("CMD_49_2_3", {"A", "1", "100000000"}, "\tA1*100000000", "\tA1*100000000", -10508),
    refused_when_checked("CMD_49_2_3", {"A", "1", "many"}, "\tA1*many", "\tA1*many", -10508),
    always("CMD_49_7_3", {"A", "1", "-99"}, "\tA1,-99"),
    refused_when_checked("CMD_49_7_3", {"A", "1", "99.01"}, "\tA1,99.01", "\tA1,99.01", -10506),
    refused_when_checked("CMD_49_7_3", {"A", "1", "-99.01"}, "\tA1,-99.01", "\tA1,-99.01", -10507),
    refused_when_checked("CMD_49_7_3", {"A", "1", "5%"}, "\tA1,5%", "\tA1,5%", -10506),
    refused_when_checked("CMD_49_8_3", {"A", "1", "x"}, "\tA1;x", "\tA1;x", -10505),
    // The first failing input in parameter order decides.
    refused_when_checked("CMD_49_6_1", {k31, "A", "x"}, k30 + "\tAx", k31 + "\tAx", -10502),

    // The sale of a programmed item.
    always("CMD_58_1_2", {"", "123", "2"}, "D123*2"),
    always("CMD_58_3_2", {"", "123", "2"}, "123*2"),
    always("CMD_58_2_2", {"", "123", "5", "2"}, "123\t5\t*2"),
    always("CMD_58_0_0", {"-", "7", "3", "1.5", "-10"}, "D-7\t3\t*1.5,-10"),
    always("CMD_58_3_1", {"", "1", "-3", "-1000000"}, "1*-3;-1000000"),
    refused_when_checked("CMD_58_3_2", {"--", "1", "2"}, "-1*2", "--1*2", -10502),
    refused_when_checked("CMD_58_3_2", {"--", "", "2"}, "-*2", "--*2", -10502),
    always("CMD_58_3_2", {"", "999999999", "1"}, "999999999*1"),
    refused_when_checked("CMD_58_3_2", {"", "0", "1"}, "0*1", "0*1", -10512),
    refused_when_checked("CMD_58_3_2", {"", "1000000000", "1"}, "1000000000*1", "1000000000*1", -10511),
    refused_when_checked("CMD_58_3_2", {"", "12a", "1"}, "12a*1", "12a*1", -10510),
    refused_when_checked("CMD_58_3_2", {"", "99999999999", "1"}, "99999999999*1", "99999999999*1", -10510),
    refused_when_checked("CMD_58_2_2", {"", "1", "61", "1"}, "1\t61\t*1", "1\t61\t*1", -10511),
    refused_when_checked("CMD_58_0_2", {"", "1", "x", "1"}, "D1\tx\t*1", "D1\tx\t*1", -10510),
    refused_when_checked("CMD_58_3_2", {"", "1", "lots"}, "1*lots", "1*lots", -10505),
    refused_when_checked("CMD_58_3_0", {"", "1", "1", "99.01"}, "1*1,99.01", "1*1,99.01", -10506),
    refused_when_checked("CMD_58_3_0", {"", "1", "1", "-99.01"}, "1*1,-99.01", "1*1,-99.01", -10507),
    refused_when_checked("CMD_58_3_0", {"", "1", "1", "1e20"}, "1*1,1e20", "1*1,1e20", -10507),
    refused_when_checked("CMD_58_3_0", {"", "1", "1", "abc"}, "1*1,abc", "1*1,abc", -10505),
    refused_when_checked("CMD_58_1_1", {"", "1", "1", "x"}, "D1*1;x", "D1*1;x", -10505),
};

class SaleFields : public DovrelDataField {};
TEST_P(SaleFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, SaleFields, ::testing::ValuesIn(kFields), case_name);

// Builds the full list of names from the two numbering grids, 12 x 4 = 48 for command 49 and 4 x 3
// = 12 for command 58, and compares it with the table, so a row added or dropped in either command
// fails the test.
TEST(DovrelSales, EveryRegistrationAndProgrammedSaleButNoDisplayOrUnitSale) {
    std::set<std::string> expected;
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 4; ++y) expected.insert("CMD_49_" + std::to_string(x) + "_" + std::to_string(y));
    }
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) expected.insert("CMD_58_" + std::to_string(x) + "_" + std::to_string(y));
    }
    std::set<std::string> sales;
    for (const auto& command : dovrel_table().commands()) {
        // Checked for every row before the filter below, as a row with code 52 would otherwise
        // pass unnoticed.
        EXPECT_NE(command.code, 52) << command.name;
        if (command.code == 49 || command.code == 58) {
            sales.insert(command.name);
            // Sales hand nothing back to the caller, so the result code is their only report.
            EXPECT_TRUE(command.outputs.empty()) << command.name;
        }
    }
    // Comparing whole sets catches both a missing and an extra member, whatever the order of the
    // table's rows.
    EXPECT_EQ(sales, expected);
}

TEST_F(DovrelTest, ARefusedSaleGivesMinusFour) {
    // Bit 1 of status byte 1 is among the profile's error bits, so the command fails although the
    // printer did answer. The reply is queued once, for command 49 only, and the first sale uses
    // it up.
    sim.push_for(49, Reply::answer("", with_bits({{1, 1}})));
    EXPECT_EQ(driver->CMD_49_6_3("A", "1.00"), -4);
    EXPECT_EQ(driver->LastErrorCode(), -4);
    // The same sale now succeeds, which shows that the earlier -4 does not stick to the driver.
    EXPECT_EQ(driver->CMD_49_6_3("A", "1.00"), 0);
    // Must follow the successful sale: this is the text of code 0, not of the refusal.
    EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
}

}  // namespace
}  // namespace korvel::dovrel::test
