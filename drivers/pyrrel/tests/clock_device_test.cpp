// The receipt state and the current receipt of Pyrrel: a tender that is a sum, and Inv, the
// whole data field of command 103, among the outputs.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::pyrrel::test {
namespace {

const FieldCase kFields[] = {
    // The whole data field of command 103 is Inv, as written.
    always("CMD_103_0_0", {"1"}, "1"),
    refused_when_checked("CMD_103_0_0", {""}, "", "", -10500),
};

class ClockDeviceOwnFields : public PyrrelDataField {};
TEST_P(ClockDeviceOwnFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Pyrrel, ClockDeviceOwnFields, ::testing::ValuesIn(kFields), case_name);

const std::string kRates = "20.00,20.00,9.00,0,0,0,0,0";
const std::vector<std::string> kRatesOutputs = {"20.00", "20.00", "9.00", "0", "0", "0", "0", "0"};

const AnswerCase kAnswers[] = {
    {"CMD_76_0_0", {}, "1,3,12.50,0.00", 0, 0, {"1", "3", "12.50", "0.00"}},
    {"CMD_76_0_0", {}, "1,3,12.50,", -10524, 0, {"1", "3", "12.50", ""}},
    {"CMD_76_0_0", {}, "1,3,12.50,x", -10516, 0, {"1", "3", "12.50", "x"}},
    // Ten items for the ten outputs: the input Inv among them takes none.
    {"CMD_103_0_0", {"1"}, "0," + kRates + ",0000000012", 0, 0, with(with({"0"}, kRatesOutputs), {"0000000012"})},
    {"CMD_103_0_0", {"1"}, "2," + kRates + ",12", -10515, 0, with(with({"2"}, kRatesOutputs), {"12"})},
    {"CMD_103_0_0", {"1"}, "1,20,20,x,0,0,0,0,0,12", -10516, 0,
     {"1", "20", "20", "x", "0", "0", "0", "0", "0", "12"}},
    {"CMD_103_0_0", {"1"}, "1," + kRates, -10524, 0, with(with({"1"}, kRatesOutputs), {""})},
};

class ClockDeviceOwnAnswers : public PyrrelAnswers {};
TEST_P(ClockDeviceOwnAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Pyrrel, ClockDeviceOwnAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::pyrrel::test
