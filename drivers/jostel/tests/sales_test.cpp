// The sale families (commands 49, 52 and 58) where Jostel's limits depart from the family's
// cases: the members that exist, the sales with a unit of measure and a discount of a programmed
// item.
#include <set>

#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::jostel::test {
namespace {

const FieldCase kOwnFields[] = {
    // The sale with a unit of measure: "#" and the unit after the quantity.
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
    always("CMD_58_0_0", {"", "12", "3", "2", "-10.00"}, "D12\t3\t*2,-10.00"),
};

class JostelSaleFields : public JostelDataField {};
TEST_P(JostelSaleFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Jostel, JostelSaleFields, ::testing::ValuesIn(kOwnFields), case_name);

TEST(JostelSales, TheModelKeepsTheUnitSalesAndTwoGroupsOfDisplaySales) {
    std::set<std::string> expected;
    for (int x = 0; x <= 12; ++x) {
        for (int y = 0; y < (x == 12 ? 24 : 4); ++y)
            expected.insert("CMD_49_" + std::to_string(x) + "_" + std::to_string(y));
    }
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 3; ++y) expected.insert("CMD_52_" + std::to_string(x) + "_" + std::to_string(y));
    }
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) expected.insert("CMD_58_" + std::to_string(x) + "_" + std::to_string(y));
    }
    std::set<std::string> sales;
    for (const auto& command : jostel_table().commands()) {
        if (command.code == 49 || command.code == 52 || command.code == 58) {
            sales.insert(command.name);
            EXPECT_TRUE(command.outputs.empty()) << command.name;
            EXPECT_EQ(command.input_check_order.size(), command.inputs.size()) << command.name;
        }
    }
    EXPECT_EQ(sales, expected);
}

}  // namespace
}  // namespace korvel::jostel::test
