// The generated sale families: data fields against the worked examples, the members of each
// family, and their input checks.
#include <set>

#include "harvin_fixture.h"

namespace korvel::harvin::test {

namespace {

const std::string k50(50, 'L');
const std::string k25(25, 'T');

const FieldCase kSaleCases[] = {
    // Sale registration.
    always("CMD_49_3_0", {"Bread", "Rye", "5", "2.50", "3", "-10.00"},
           "\x42\x72\x65\x61\x64\x0A\x52\x79\x65\x09\x35\x09\x32\x2E\x35\x30\x2A\x33\x2C\x2D\x31\x30\x2E\x30\x30"),
    always("CMD_49_6_1", {"Tea", "A", "1.20"}, "\x54\x65\x61\x09\x41\x31\x2E\x32\x30"),
    always("CMD_49_9_3", {"7", "3"}, "\x09\x37\x09\x33"),
    always("CMD_49_6_2", {"Tea", "A", "1.20"}, "\nTea\tA1.20"),
    always("CMD_49_11_3", {"7", "3", "-0.5"}, "\t7\t3;-0.5"),
    always("CMD_49_1_1", {"Tea", "\xC0", "1.20", "2", "0.10"}, "Tea\t\xC0" "1.20*2;0.10"),
    refused_when_checked("CMD_49_0_0", {"", "", "", "", "", ""}, "\x0A\x09\x2A\x2C", "\x0A\x09\x2A\x2C", -10500),
    refused_when_checked("CMD_49_6_1", {k50, "AB", "1"}, k50.substr(0, 42) + "\tA1", k50 + "\tAB1", -10502),
    always("CMD_49_9_1", {"Tea", "007", "3"}, "Tea\t007\t3"),
    refused_when_checked("CMD_49_9_3", {"0", "3"}, "\t0\t3", "\t0\t3", -10512),
    refused_when_checked("CMD_49_9_3", {"61", "3"}, "\t61\t3", "\t61\t3", -10511),
    refused_when_checked("CMD_49_9_3", {"7a", "3"}, "\t7a\t3", "\t7a\t3", -10511),
    always("CMD_49_9_3", {"60", "99999999.00"}, "\t60\t99999999.00"),
    refused_when_checked("CMD_49_9_3", {"60", "99999999.01"}, "\t60\t99999999.01", "\t60\t99999999.01", -10506),
    refused_when_checked("CMD_49_6_3", {"A", "1,50"}, "\tA1,50", "\tA1,50", -10506),
    always("CMD_49_2_3", {"A", "-1", "-2"}, "\tA-1*-2"),
    always("CMD_49_7_3", {"A", "1", "-99.00"}, "\tA1,-99.00"),
    refused_when_checked("CMD_49_7_3", {"A", "1", "99.01"}, "\tA1,99.01", "\tA1,99.01", -10506),
    refused_when_checked("CMD_49_7_3", {"A", "1", "-99.01"}, "\tA1,-99.01", "\tA1,-99.01", -10507),
    refused_when_checked("CMD_49_7_3", {"A", "1", "abc"}, "\tA1,abc", "\tA1,abc", -10506),
    refused_when_checked("CMD_49_8_3", {"A", "1", "abc"}, "\tA1;abc", "\tA1;abc", -10505),
    // Sale with a unit of measure.
    always("CMD_49_12_16", {"Apples", "3", "2.50", "1.5", "kg"},
           "\x41\x70\x70\x6C\x65\x73\x09\x33\x09\x32\x2E\x35\x30\x2A\x31\x2E\x35\x23\x6B\x67"),
    refused_when_checked("CMD_49_12_0", {"", "", "", "", "", "", ""}, "\x0A\x09\x2A\x23\x2C", "\x0A\x09\x2A\x23\x2C",
                         -10500),
    refused_when_checked("CMD_49_12_20", {"A", "1", "2", "kilograms"}, "\tA1*2#kilogram", "\tA1*2#kilograms", -10502),
    refused_when_checked("CMD_49_12_7", {"Tea", "A", "1", "2", ""}, "Tea\tA1*2#", "Tea\tA1*2#", -10500),
    always("CMD_49_12_18", {"A", "1", "2", "kg", "0.5"}, "\tA1*2#kg;0.5"),
    always("CMD_49_12_19", {"A", "1", "2", "kg", "5"}, "\tA1*2#kg,5"),
    always("CMD_49_12_23", {"4", "1", "2", "kg"}, "\t4\t1*2#kg"),
    always("CMD_49_12_14", {"Rye", "4", "1", "2", "kg", "1"}, "\nRye\t4\t1*2#kg;1"),
    // Sale shown on the display.
    always("CMD_52_0_0", {"Tea", "A", "1.20", "2", "-10.00"},
           "\x54\x65\x61\x09\x41\x31\x2E\x32\x30\x2A\x32\x2C\x2D\x31\x30\x2E\x30\x30"),
    always("CMD_52_4_2", {"Tea", "A", "1.20", "kg", "2"}, "\x54\x65\x61\x09\x41\x31\x2E\x32\x30\x23\x6B\x67\x2A\x32"),
    always("CMD_52_4_8", {"A", "1.20", "kg"}, "\x09\x41\x31\x2E\x32\x30\x23\x6B\x67"),
    always("CMD_52_4_4", {"Tea", "5", "3", "2", "kg", "1.50"},
           "\x54\x65\x61\x09\x35\x09\x33\x2A\x32\x23\x6B\x67\x3B\x31\x2E\x35\x30"),
    refused_when_checked("CMD_52_2_0", {k25, "A", "1"}, k25.substr(0, 20) + "\tA1", k25 + "\tA1", -10502),
    refused_when_checked("CMD_52_4_6", {"Tea", "A", "1", "0123456789"}, "Tea\tA1#01234567", "Tea\tA1#0123456789",
                         -10502),
    always("CMD_52_4_4", {"Tea", "5", "3", "2", "0123456789", "1"}, "Tea\t5\t3*2#0123456789;1"),
    refused_when_checked("CMD_52_4_4", {"Tea", "5", "3", "2", std::string(29, 'u'), "1"},
                         "Tea\t5\t3*2#" + std::string(28, 'u') + ";1", "Tea\t5\t3*2#" + std::string(29, 'u') + ";1",
                         -10502),
    always("CMD_52_3_1", {"9", "4"}, "\t9\t4"),
    // Sale of a programmed item.
    always("CMD_58_3_2", {"", "1", "2"}, "\x31\x2A\x32"),
    always("CMD_58_1_0", {"", "25", "1.5", "-10"}, "\x44\x32\x35\x2A\x31\x2E\x35\x2C\x2D\x31\x30"),
    always("CMD_58_0_1", {"-", "7", "3", "1", "0.5"}, "D-7\t3\t*1;0.5"),
    refused_when_checked("CMD_58_1_2", {"", "", ""}, "\x44\x2A", "\x44\x2A", -10500),
    refused_when_checked("CMD_58_2_2", {"", "1", "x", "1"}, "1\tx\t*1", "1\tx\t*1", -10510),
    refused_when_checked("CMD_58_3_2", {"", "1", "abc"}, "1*abc", "1*abc", -10505),
    always("CMD_58_3_2", {"", "1", "-2"}, "1*-2"),
    always("CMD_58_3_0", {"", "1", "1", "99.00"}, "1*1,99.00"),
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Sales, DataField, ::testing::ValuesIn(kSaleCases), case_name);

TEST(SaleFamilies, EveryMemberOfEachFamilyIsInTheTable) {
    const auto& table = harvin_table();
    std::set<std::string> expected;
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 4; ++y) expected.insert("CMD_49_" + std::to_string(x) + "_" + std::to_string(y));
    for (int y = 0; y < 24; ++y) expected.insert("CMD_49_12_" + std::to_string(y));
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) expected.insert("CMD_58_" + std::to_string(x) + "_" + std::to_string(y));
    for (const char* y : {"0_0", "0_1", "0_2", "1_0", "1_1", "1_2", "2_0", "2_1", "3_0", "3_1"})
        expected.insert(std::string("CMD_52_") + y);
    for (int y = 0; y < 10; ++y) expected.insert("CMD_52_4_" + std::to_string(y));
    std::set<std::string> generated;
    for (const auto& c : table.commands()) {
        if (c.code == 49 || c.code == 52 || c.code == 58) generated.insert(c.name);
    }
    EXPECT_EQ(generated, expected);
    EXPECT_EQ(generated.size(), 104u);
    for (const auto& name : generated) {
        const auto* c = table.find(name);
        EXPECT_TRUE(c->outputs.empty()) << name;
        EXPECT_EQ(c->input_check_order.size(), c->inputs.size()) << name;   // every input is checked
    }
}

}  // namespace korvel::harvin::test
