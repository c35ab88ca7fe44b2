// The sale families (commands 49, 52 and 58) where Pyrrel's limits depart from the family's
// cases: the members that exist, the examples of the command descriptions byte for byte and the
// programmed item's sign.
#include <set>

#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::pyrrel::test {
namespace {

const FieldCase kOwnFields[] = {
    // The examples of the command descriptions, byte for byte.
    always("CMD_49_6_3", {"B", "12.50"}, "\x09\x42\x31\x32\x2E\x35\x30"),
    always("CMD_49_9_3", {"7", "3"}, "\x09\x37\x09\x33"),
    always("CMD_49_0_0", {"ab", "cd", "B", "1.20", "2", "-10"},
           "\x61\x62\x0A\x63\x64\x09\x42\x31\x2E\x32\x30\x2A\x32\x2C\x2D\x31\x30"),
    always("CMD_49_2_2", {"ab", "B", "1.20", "2"}, "\x0A\x61\x62\x09\x42\x31\x2E\x32\x30\x2A\x32"),
    always("CMD_49_11_3", {"3", "4.00", "-0.50"}, "\x09\x33\x09\x34\x2E\x30\x30\x3B\x2D\x30\x2E\x35\x30"),
    refused_when_checked("CMD_49_2_1", {"ab", "B", "1.20", ""}, "ab\tB1.20*", "ab\tB1.20*", -10500),
    refused_when_checked("CMD_49_6_3", {"A", "12,50"}, "\tA12,50", "\tA12,50", -10506),
    refused_when_checked("CMD_49_9_3", {"7a", "1"}, "\t7a\t1", "\t7a\t1", -10511),
    refused_when_checked("CMD_49_0_0", {text(50), "cd", "B", "x", "2", "1"}, text(42) + "\ncd\tBx*2,1",
                         text(50) + "\ncd\tBx*2,1", -10502),
    always("CMD_58_0_0", {"", "12", "3", "2", "-5"}, "D12\t3\t*2,-5"),
    always("CMD_58_3_2", {"-", "12", "1.5"}, "-12*1.5"),
};

class PyrrelSaleFields : public PyrrelDataField {};
TEST_P(PyrrelSaleFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Pyrrel, PyrrelSaleFields, ::testing::ValuesIn(kOwnFields), case_name);

TEST(PyrrelSales, NoUnitSalesAndTwoGroupsOfDisplaySales) {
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
    for (const auto& command : pyrrel_table().commands()) {
        if (command.code == 49 || command.code == 52 || command.code == 58) {
            sales.insert(command.name);
            EXPECT_TRUE(command.outputs.empty()) << command.name;
            EXPECT_EQ(command.input_check_order.size(), command.inputs.size()) << command.name;
        }
    }
    EXPECT_EQ(sales, expected);
}

}  // namespace
}  // namespace korvel::pyrrel::test
