// The sale families (commands 49, 52 and 58) as Lisket's limits shape them: the members that
// exist, data fields against the examples of the command descriptions, the cuts under
// AUTOCUT_ON and the refusals with their codes under WITH_INPCHECK.
#include <set>

#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::lisket::test {
namespace {

// Sale text lines hold 30 bytes: k30 just fits, k31 is one byte over, and k40 shows that a longer
// excess is cut to the same 30.
const std::string k40 = text(40, 'l');
const std::string k31 = text(31, 'l');
const std::string k30 = text(30, 'l');

// The pairs of neighbouring values mark the limits, so a changed limit must move both. A price of
// 99999999.00 passes and 99999999.01 gives -10506. The value after a comma runs from -99.00 to
// 99.00, with -10506 above and -10507 below, while the value after a semicolon is accepted even at
// -1e9. Codes for text that is no number differ by command: CMD_49_7_3 gives -10506 for "x", but
// CMD_58_3_0 gives -10505 for "abc" and -10507 for 1e20. Cutting covers the one-byte letter too,
// so "AB" is sent as "A".
const FieldCase kFields[] = {
    // Sale registration: the text part by y, the booking and the tail by x.
    always("CMD_49_6_2", {"ABC", "B", "1.00"}, "\nABC\tB1.00"),
    always("CMD_49_9_3", {"5", "2.50"}, "\t5\t2.50"),
    always("CMD_49_0_0", {"Bread", "Rye", "B", "1.20", "2", "-5.5"}, "Bread\nRye\tB1.20*2,-5.5"),
    always("CMD_49_4_1", {"Fish", "07", "5", "1", "-1"}, "Fish\t07\t5*1;-1"),
    always("CMD_49_7_3", {"A", "1", "-99.00"}, "\tA1,-99.00"),
    refused_when_checked("CMD_49_0_0", {"", "", "", "", "", ""}, "\n\t*,", "\n\t*,", -10500),
    refused_when_checked("CMD_49_2_0", {k40, k40, "AB", "1", "1"}, k30 + "\n" + k30 + "\tA1*1",
                         k40 + "\n" + k40 + "\tAB1*1", -10502),
    always("CMD_49_6_1", {k30, "A", "1"}, k30 + "\tA1"),
    refused_when_checked("CMD_49_6_1", {k31, "A", "1"}, k30 + "\tA1", k31 + "\tA1", -10502),
    refused_when_checked("CMD_49_6_2", {"", "A", "1"}, "\n\tA1", "\n\tA1", -10500),
    refused_when_checked("CMD_49_9_3", {"0", "1"}, "\t0\t1", "\t0\t1", -10512),
    refused_when_checked("CMD_49_9_3", {"61", "1"}, "\t61\t1", "\t61\t1", -10511),
    refused_when_checked("CMD_49_9_3", {"1A", "1"}, "\t1A\t1", "\t1A\t1", -10511),
    always("CMD_49_9_3", {"60", "-2"}, "\t60\t-2"),
    always("CMD_49_6_3", {"A", "99999999.00"}, "\tA99999999.00"),
    refused_when_checked("CMD_49_6_3", {"A", "99999999.01"}, "\tA99999999.01", "\tA99999999.01", -10506),
    refused_when_checked("CMD_49_6_3", {"A", "12,50"}, "\tA12,50", "\tA12,50", -10506),
    always("CMD_49_2_3", {"A", "1", "-3"}, "\tA1*-3"),
    always("CMD_49_2_3", {"A", "1", "99999999"}, "\tA1*99999999"),
    refused_when_checked("CMD_49_2_3", {"A", "1", "99999999.5"}, "\tA1*99999999.5", "\tA1*99999999.5", -10508),
    refused_when_checked("CMD_49_2_3", {"A", "1", "many"}, "\tA1*many", "\tA1*many", -10508),
    refused_when_checked("CMD_49_7_3", {"A", "1", "99.01"}, "\tA1,99.01", "\tA1,99.01", -10506),
    refused_when_checked("CMD_49_7_3", {"A", "1", "-99.01"}, "\tA1,-99.01", "\tA1,-99.01", -10507),
    refused_when_checked("CMD_49_7_3", {"A", "1", "x"}, "\tA1,x", "\tA1,x", -10506),
    refused_when_checked("CMD_49_8_3", {"A", "1", "x"}, "\tA1;x", "\tA1;x", -10505),
    always("CMD_49_8_3", {"A", "1", "-1e9"}, "\tA1;-1e9"),
    // The first failing input in declared order decides.
    refused_when_checked("CMD_49_0_0", {k31, "Rye", "B", "", "1", "1"}, k30 + "\nRye\tB*1,1", k31 + "\nRye\tB*1,1",
                         -10502),

    // The sale shown on the display: one line of 20 bytes.
    always("CMD_52_0_0", {"Milk", "B", "1.20", "2", "-10"}, "Milk\tB1.20*2,-10"),
    always("CMD_52_1_1", {"Soap", "5", "1.00", "2", "-0.10"}, "Soap\t5\t1.00*2;-0.10"),
    refused_when_checked("CMD_52_0_2", {text(25), "AB", "1", "1"}, text(20) + "\tA1*1", text(25) + "\tAB1*1",
                         -10502),
    refused_when_checked("CMD_52_1_2", {"Soap", "0", "1", "1"}, "Soap\t0\t1*1", "Soap\t0\t1*1", -10512),
    refused_when_checked("CMD_52_1_2", {"Soap", "1.5", "1", "1"}, "Soap\t1.5\t1*1", "Soap\t1.5\t1*1", -10511),
    refused_when_checked("CMD_52_0_2", {"Soap", "A", "1", "100000000"}, "Soap\tA1*100000000", "Soap\tA1*100000000",
                         -10508),
    refused_when_checked("CMD_52_1_0", {"Soap", "1", "1", "1", "-99.01"}, "Soap\t1\t1*1,-99.01",
                         "Soap\t1\t1*1,-99.01", -10507),
    refused_when_checked("CMD_52_0_1", {"Soap", "A", "1", "1", "x"}, "Soap\tA1*1;x", "Soap\tA1*1;x", -10505),

    // The sale of a programmed item.
    always("CMD_58_0_0", {"", "125", "3", "2", "-5"}, "D125\t3\t*2,-5"),
    always("CMD_58_3_2", {"", "7", "1.5"}, "7*1.5"),
    always("CMD_58_1_1", {"-", "7", "-3", "-1000000"}, "D-7*-3;-1000000"),
    refused_when_checked("CMD_58_3_2", {"--", "1", "2"}, "-1*2", "--1*2", -10502),
    refused_when_checked("CMD_58_3_2", {"", "0", "1"}, "0*1", "0*1", -10512),
    always("CMD_58_3_2", {"", "999999999", "1"}, "999999999*1"),
    refused_when_checked("CMD_58_3_2", {"", "1000000000", "1"}, "1000000000*1", "1000000000*1", -10511),
    refused_when_checked("CMD_58_3_2", {"", "12a", "1"}, "12a*1", "12a*1", -10510),
    refused_when_checked("CMD_58_3_2", {"", "", "1"}, "*1", "*1", -10500),
    always("CMD_58_2_2", {"", "7", "60", "1"}, "7\t60\t*1"),
    refused_when_checked("CMD_58_2_2", {"", "1", "61", "1"}, "1\t61\t*1", "1\t61\t*1", -10511),
    refused_when_checked("CMD_58_0_2", {"", "1", "0", "1"}, "D1\t0\t*1", "D1\t0\t*1", -10512),
    always("CMD_58_3_0", {"", "1", "1", "99.00"}, "1*1,99.00"),
    refused_when_checked("CMD_58_3_0", {"", "1", "1", "99.01"}, "1*1,99.01", "1*1,99.01", -10506),
    refused_when_checked("CMD_58_3_0", {"", "1", "1", "-99.01"}, "1*1,-99.01", "1*1,-99.01", -10507),
    refused_when_checked("CMD_58_3_0", {"", "1", "1", "1e20"}, "1*1,1e20", "1*1,1e20", -10507),
    refused_when_checked("CMD_58_3_0", {"", "1", "1", "abc"}, "1*1,abc", "1*1,abc", -10505),
};

// Both the cut and the uncut field of a case are needed, because the test goes through the switch
// combinations and not through one fixed setting.
class SaleFields : public LisketDataField {};
TEST_P(SaleFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Lisket, SaleFields, ::testing::ValuesIn(kFields), case_name);

// Compares the whole set of sale members with the table, so a row added to or dropped from
// commands 49, 52 or 58 fails here even if no data-field case uses it.
TEST(LisketSales, NoUnitSalesAndTwoGroupsOfDisplaySales) {
    std::set<std::string> expected;
    // Twelve forms of x by four of y give 48 names, CMD_49_0_0 to CMD_49_11_3.
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 4; ++y) expected.insert("CMD_49_" + std::to_string(x) + "_" + std::to_string(y));
    }
    // Only x = 0 and 1 are expected, six names in all; a CMD_52_2_0 in the table would make the
    // sets differ.
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 3; ++y) expected.insert("CMD_52_" + std::to_string(x) + "_" + std::to_string(y));
    }
    // Four by three, twelve names, which brings the expected set to 66.
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) expected.insert("CMD_58_" + std::to_string(x) + "_" + std::to_string(y));
    }
    std::set<std::string> sales;
    // Rows are picked by command code and not by name, so a sale row with an unforeseen name is
    // caught as well.
    for (const auto& command : lisket_table().commands()) {
        if (command.code == 49 || command.code == 52 || command.code == 58) {
            sales.insert(command.name);
            // Sales return nothing but their result, which is why a refused one gives -4 in the
            // next test.
            EXPECT_TRUE(command.outputs.empty()) << command.name;
        }
    }
    // Equality works in both directions: a missing and a surplus member each fail. The order of
    // the rows in the table plays no part.
    EXPECT_EQ(sales, expected);
}

// A refused sale gives -4 (there are no outputs) and leaves tmpBoRes false until the next one.
TEST_F(LisketTest, ARefusedSaleGivesMinusFour) {
    // Only one refusal is queued, with an empty answer and a status bit set. The first sale uses
    // it up, so the second, identical one goes through.
    sim.push_for(49, Reply::answer("", with_bits({{1, 1}})));
    EXPECT_EQ(driver->CMD_49_6_3("A", "1.00"), -4);
    // Has to be read before the next sale, whose result replaces this code.
    EXPECT_EQ(driver->LastErrorCode(), -4);
    EXPECT_EQ(driver->CMD_49_6_3("A", "1.00"), 0);
    // The last sale succeeded, and code 0 has no text of its own in the Lisket profile, so this
    // text does not point to a failure.
    EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
}

}  // namespace
}  // namespace korvel::lisket::test
