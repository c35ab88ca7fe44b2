// The sale families (commands 49, 52 and 58) as KalmetD's limits shape them: the members that
// exist, the data fields of the command descriptions' examples, the cuts under AUTOCUT_ON and the
// refusals with their codes under WITH_INPCHECK.
#include <set>

#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

// Ten bytes and one byte over the 30 of a text line, so both a clear excess and the boundary are
// tested. They stand above kFields because the table reads them while it is initialised.
const std::string k40 = text(40, 'l');
const std::string k31 = text(31, 'l');

// Refused rows give the data with cutting on, the data with it off, and the code under checks: k31
// in CMD_49_6_1 goes out as 30 bytes or as all 31, or is refused with -10502. Cutting touches
// text, the group letter and the sign of command 58; numbers stay whole. A percent runs from -99
// to 99, so 99.01 gives -10506 and -99.01 gives -10507. A department runs from 1 to 1200, so 0
// gives -10512 and 1201 gives -10511. Codes can differ by command: percent x gives -10506 in
// CMD_49_7_3 but -10505 in CMD_58_1_0.
const FieldCase kFields[] = {
    // By tax group: the text part by y, the tail by x.
    always("CMD_49_0_0", {"Bread", "Rye", "B", "1.20", "2", "-5"}, "Bread\nRye\tB1.20*2,-5"),
    always("CMD_49_8_3", {"A", "10.00", "-1.50"}, "\tA10.00;-1.50"),
    always("CMD_49_0_2", {"Tea", "A", "1", "2", "3"}, "\nTea\tA1*2,3"),
    always("CMD_49_1_1", {"Tea", "A", "1", "2", "0.5"}, "Tea\tA1*2;0.5"),
    // An empty line keeps its separators in place.
    refused_when_checked("CMD_49_2_0", {"", "", "A", "1", "2"}, "\n\tA1*2", "\n\tA1*2", -10500),
    always("CMD_49_6_3", {"A", "99999999.00"}, "\tA99999999.00"),
    always("CMD_49_7_2", {"Tea", "A", "1.20", "-99.00"}, "\nTea\tA1.20,-99.00"),
    always("CMD_49_6_1", {text(30), "A", "0"}, text(30) + "\tA0"),
    always("CMD_49_2_3", {"A", "-1", "-2.125"}, "\tA-1*-2.125"),
    // Without checks the first 30 bytes of a line and the first byte of the group go out, every
    // number whole.
    refused_when_checked("CMD_49_6_1", {k40, "AB", "123456789012.345"}, text(30, 'l') + "\tA123456789012.345",
                         k40 + "\tAB123456789012.345", -10502),
    refused_when_checked("CMD_49_6_1", {k31, "A", "1"}, text(30, 'l') + "\tA1", k31 + "\tA1", -10502),
    refused_when_checked("CMD_49_6_3", {"", "1"}, "\t1", "\t1", -10500),
    refused_when_checked("CMD_49_6_3", {"AB", "1"}, "\tA1", "\tAB1", -10502),
    refused_when_checked("CMD_49_6_0", {"", "Rye", "A", "x"}, "\nRye\tAx", "\nRye\tAx", -10500),
    refused_when_checked("CMD_49_6_3", {"A", "99999999.01"}, "\tA99999999.01", "\tA99999999.01", -10506),
    refused_when_checked("CMD_49_6_3", {"A", "99999999.0001"}, "\tA99999999.0001", "\tA99999999.0001", -10506),
    refused_when_checked("CMD_49_6_3", {"A", "1,20"}, "\tA1,20", "\tA1,20", -10506),
    refused_when_checked("CMD_49_2_3", {"A", "1", "100000000"}, "\tA1*100000000", "\tA1*100000000", -10508),
    refused_when_checked("CMD_49_2_3", {"A", "1", "two"}, "\tA1*two", "\tA1*two", -10508),
    always("CMD_49_7_3", {"A", "1", "99.00"}, "\tA1,99.00"),
    refused_when_checked("CMD_49_7_3", {"A", "1", "99.01"}, "\tA1,99.01", "\tA1,99.01", -10506),
    refused_when_checked("CMD_49_7_3", {"A", "1", "-99.01"}, "\tA1,-99.01", "\tA1,-99.01", -10507),
    refused_when_checked("CMD_49_7_3", {"A", "1", "x"}, "\tA1,x", "\tA1,x", -10506),
    refused_when_checked("CMD_49_8_3", {"A", "1", "x"}, "\tA1;x", "\tA1;x", -10505),
    always("CMD_49_8_3", {"A", "1", "-123456789.5"}, "\tA1;-123456789.5"),

    // By department: a second tab after the department, which is never cut.
    always("CMD_49_3_1", {"Milk", "12", "0.99", "3", "10"}, "Milk\t12\t0.99*3,10"),
    always("CMD_49_9_3", {"7", "3.00"}, "\t7\t3.00"),
    always("CMD_49_4_0", {"A", "B", "1200", "1", "2", "0.5"}, "A\nB\t1200\t1*2;0.5"),
    always("CMD_49_5_2", {"B", "1", "1", "2"}, "\nB\t1\t1*2"),
    always("CMD_49_10_3", {"0012", "1", "-5"}, "\t0012\t1,-5"),
    always("CMD_49_11_1", {"Fish", "60", "4", "-1"}, "Fish\t60\t4;-1"),
    refused_when_checked("CMD_49_9_3", {"0", "1"}, "\t0\t1", "\t0\t1", -10512),
    refused_when_checked("CMD_49_9_3", {"-5", "1"}, "\t-5\t1", "\t-5\t1", -10512),
    refused_when_checked("CMD_49_9_3", {"1201", "1"}, "\t1201\t1", "\t1201\t1", -10511),
    refused_when_checked("CMD_49_9_3", {"A", "1"}, "\tA\t1", "\tA\t1", -10511),
    refused_when_checked("CMD_49_9_3", {"1.5", "1"}, "\t1.5\t1", "\t1.5\t1", -10511),
    refused_when_checked("CMD_49_9_3", {"", "1"}, "\t\t1", "\t\t1", -10500),
    refused_when_checked("CMD_49_9_3", {text(40, '9'), "1"}, "\t" + text(40, '9') + "\t1",
                         "\t" + text(40, '9') + "\t1", -10511),
    // The first failing parameter wins, in declaration order.
    refused_when_checked("CMD_49_3_0", {"", "Rye", "0", "x", "1", "1"}, "\nRye\t0\tx*1,1", "\nRye\t0\tx*1,1", -10500),
    refused_when_checked("CMD_49_3_0", {"Tea", "Rye", "0", "x", "1", "1"}, "Tea\nRye\t0\tx*1,1",
                         "Tea\nRye\t0\tx*1,1", -10512),

    // Shown on the display: one line of 20 bytes.
    always("CMD_52_0_0", {"Bread", "B", "1.20", "2", "-5"}, "Bread\tB1.20*2,-5"),
    always("CMD_52_1_2", {"Milk", "1200", "0.99", "3"}, "Milk\t1200\t0.99*3"),
    always("CMD_52_0_1", {"Soap", "A", "1.00", "2", "-0.10"}, "Soap\tA1.00*2;-0.10"),
    always("CMD_52_1_0", {"Soap", "1", "1.00", "2", "99.00"}, "Soap\t1\t1.00*2,99.00"),
    always("CMD_52_1_1", {"Soap", "5", "1.00", "-2", "-3"}, "Soap\t5\t1.00*-2;-3"),
    refused_when_checked("CMD_52_0_2", {text(30), "AB", "1", "1"}, text(20) + "\tA1*1", text(30) + "\tAB1*1", -10502),
    refused_when_checked("CMD_52_0_2", {text(21), "A", "1", "1"}, text(20) + "\tA1*1", text(21) + "\tA1*1", -10502),
    refused_when_checked("CMD_52_0_2", {"", "A", "x", "1"}, "\tAx*1", "\tAx*1", -10500),
    refused_when_checked("CMD_52_1_2", {"Milk", "0", "1", "1"}, "Milk\t0\t1*1", "Milk\t0\t1*1", -10512),
    refused_when_checked("CMD_52_1_2", {"Milk", "1201", "1", "1"}, "Milk\t1201\t1*1", "Milk\t1201\t1*1", -10511),
    refused_when_checked("CMD_52_1_2", {"Milk", "x", "1", "1"}, "Milk\tx\t1*1", "Milk\tx\t1*1", -10511),
    refused_when_checked("CMD_52_0_2", {"Milk", "A", "99999999.01", "1"}, "Milk\tA99999999.01*1",
                         "Milk\tA99999999.01*1", -10506),
    refused_when_checked("CMD_52_0_2", {"Milk", "A", "1", "100000000"}, "Milk\tA1*100000000",
                         "Milk\tA1*100000000", -10508),
    refused_when_checked("CMD_52_0_0", {"Milk", "A", "1", "1", "-99.01"}, "Milk\tA1*1,-99.01",
                         "Milk\tA1*1,-99.01", -10507),
    refused_when_checked("CMD_52_0_1", {"Milk", "A", "1", "1", "x"}, "Milk\tA1*1;x", "Milk\tA1*1;x", -10505),

    // A programmed item: no text and no price.
    always("CMD_58_0_0", {"", "25", "3", "2", "10"}, "D25\t3\t*2,10"),
    always("CMD_58_3_2", {"", "25", "1.5"}, "25*1.5"),
    always("CMD_58_1_2", {"", "25", "1.5"}, "D25*1.5"),
    always("CMD_58_2_1", {"-", "7", "1200", "1", "0.5"}, "-7\t1200\t*1;0.5"),
    always("CMD_58_3_2", {"", "999999999", "1000000000"}, "999999999*1000000000"),
    always("CMD_58_3_0", {"", "1", "-2", "-99.00"}, "1*-2,-99.00"),
    refused_when_checked("CMD_58_3_2", {"--", "1", "2"}, "-1*2", "--1*2", -10502),
    refused_when_checked("CMD_58_3_2", {"", "0", "1"}, "0*1", "0*1", -10512),
    refused_when_checked("CMD_58_3_2", {"", "1000000000", "1"}, "1000000000*1", "1000000000*1", -10511),
    refused_when_checked("CMD_58_3_2", {"", "12.5", "1"}, "12.5*1", "12.5*1", -10510),
    refused_when_checked("CMD_58_2_2", {"", "1", "0", "1"}, "1\t0\t*1", "1\t0\t*1", -10512),
    refused_when_checked("CMD_58_2_2", {"", "1", "1201", "1"}, "1\t1201\t*1", "1\t1201\t*1", -10511),
    refused_when_checked("CMD_58_0_2", {"", "1", "x", "1"}, "D1\tx\t*1", "D1\tx\t*1", -10510),
    refused_when_checked("CMD_58_1_2", {"", "1", "x"}, "D1*x", "D1*x", -10505),
    refused_when_checked("CMD_58_1_0", {"", "1", "1", "-99.01"}, "D1*1,-99.01", "D1*1,-99.01", -10507),
    refused_when_checked("CMD_58_1_0", {"", "1", "1", "99.01"}, "D1*1,99.01", "D1*1,99.01", -10506),
    refused_when_checked("CMD_58_1_0", {"", "1", "1", "x"}, "D1*1,x", "D1*1,x", -10505),
    refused_when_checked("CMD_58_1_1", {"", "1", "1", ""}, "D1*1;", "D1*1;", -10500),
};

class SaleFields : public KalmetDDataField {};
TEST_P(SaleFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, SaleFields, ::testing::ValuesIn(kFields), case_name);

// Numbers are written without padding, as in the table: name(49, 11, 1) gives CMD_49_11_1.
std::string name(int code, int x, int y) {
    return "CMD_" + std::to_string(code) + "_" + std::to_string(x) + "_" + std::to_string(y);
}

// Compares the sale rows of the real command table with names built from the numbering scheme. The
// sets must be equal, so the test fails for a missing member as well as for an extra one, such as
// a third display group CMD_52_2_0.
TEST(KalmetDSales, NoUnitSalesAndTwoGroupsOfDisplaySales) {
    std::set<std::string> expected;
    // For command 49, x chooses what follows the text. Values 0 to 2 and 6 to 8 sell by tax group,
    // 3 to 5 and 9 to 11 by department; 0 to 5 carry a quantity and 6 to 11 only a price. Within
    // each three, one form is plain, one adds a percent after a comma and one adds a sum after a
    // semicolon.
    for (int x = 0; x < 12; ++x) {
        // y chooses the text lines: 0 sends both, 1 the first, 2 the second after its line feed, 3
        // neither. Tea therefore opens the data in CMD_49_1_1 but follows a line feed in
        // CMD_49_0_2. Twelve by four gives 48 names.
        for (int y = 0; y < 4; ++y) expected.insert(name(49, x, y));
    }
    // Here x 0 sells by tax group and 1 by department, while y 0 adds a percent after a comma, 1 a
    // sum after a semicolon and 2 nothing. With a single text line there is no number for its
    // form.
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 3; ++y) expected.insert(name(52, x, y));
    }
    // x 0 and 1 put a D before the item number and 2 and 3 do not; 0 and 2 add a department. Item
    // 25 with quantity 1.5 is D25*1.5 for x 1 and 25*1.5 for x 3. y works as in command 52, and
    // these twelve names bring the set to 66.
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) expected.insert(name(58, x, y));
    }
    std::set<std::string> sales;
    for (const auto& command : kalmetd_table().commands()) {
        if (command.code == 49 || command.code == 52 || command.code == 58) {
            sales.insert(command.name);
            // Without outputs a refused sale ends in -4, not -5, which the last test of this file
            // relies on.
            EXPECT_TRUE(command.outputs.empty()) << command.name;
            // The order list decides which failing input is reported first, so it must have as
            // many entries as there are inputs; a shorter one would leave an input out.
            EXPECT_EQ(command.input_check_order.size(), command.inputs.size()) << command.name;
        }
    }
    EXPECT_EQ(sales, expected);
}

// The answer of a sale is never examined; a refused sale gives -4.
TEST_F(KalmetDTest, ASaleGivesZeroOrMinusFourWhateverTheAnswer) {
    sim.on(49, [](const Request&) { return Reply::answer("F,anything"); });
    EXPECT_EQ(driver->CMD_49_6_3("A", "1.00"), 0);
    // The queued reply has to be used before the handler set above, which stays installed and
    // would give 0 again.
    sim.push_for(49, Reply::answer("", with_bits({{1, 1}})));
    EXPECT_EQ(driver->CMD_49_6_3("A", "1.00"), -4);
    EXPECT_EQ(driver->LastErrorCode(), -4);
}

}  // namespace
}  // namespace korvel::kalmetd::test
