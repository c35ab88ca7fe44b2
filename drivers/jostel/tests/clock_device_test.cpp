// The receipt state and the current receipt of Jostel: a tender that is never checked, and an
// Inv read from the answer.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::jostel::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_103_0_0", {}, ""),
};

class ClockDeviceOwnFields : public JostelDataField {};
TEST_P(ClockDeviceOwnFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Jostel, ClockDeviceOwnFields, ::testing::ValuesIn(kFields), case_name);

const std::string kRates = "20.00,20.00,9.00,0,0,0,0,0";
const std::vector<std::string> kRatesOutputs = {"20.00", "20.00", "9.00", "0", "0", "0", "0", "0"};

const AnswerCase kAnswers[] = {
    // Any tender passes, an empty one too.
    {"CMD_76_0_0", {}, "1,3,12.50,", 0, 0, {"1", "3", "12.50", ""}},
    {"CMD_103_0_0", {}, "0," + kRates + ",1,0000000012", 0, 0, with(with({"0"}, kRatesOutputs), {"1", "0000000012"})},
    {"CMD_103_0_0", {}, "2," + kRates + ",1,12", -10515, 0, with(with({"2"}, kRatesOutputs), {"1", "12"})},
    {"CMD_103_0_0", {}, "1,20,20,x,0,0,0,0,0,1,12", -10516, 0,
     {"1", "20", "20", "x", "0", "0", "0", "0", "0", "1", "12"}},
    {"CMD_103_0_0", {}, "1," + kRates + ",1", -10524, 0, with(with({"1"}, kRatesOutputs), {"1", ""})},
};

class ClockDeviceOwnAnswers : public JostelAnswers {};
TEST_P(ClockDeviceOwnAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Jostel, ClockDeviceOwnAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::jostel::test
