// Commands 122 and 124, which answer one integer, and the text line of command 123.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

// The limit of 100 bytes is met exactly once, then passed by 1 and by 50, and both long texts are
// cut to the same first 100 bytes.
const FieldCase kFields[] = {
    always("CMD_122_0_0", {}, ""),
    always("CMD_124_0_0", {}, ""),
    always("CMD_123_0_0", {text(100)}, text(100)),
    refused_when_checked("CMD_123_0_0", {text(101)}, text(100), text(101), -10502),
    refused_when_checked("CMD_123_0_0", {text(150)}, text(100), text(150), -10502),
    refused_when_checked("CMD_123_0_0", {""}, "", "", -10500),
};

class RotRecTextLineFields : public KalmetDDataField {};
TEST_P(RotRecTextLineFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, RotRecTextLineFields, ::testing::ValuesIn(kFields), case_name);

// Only the first field is read, so 42,7,9 gives 42. An empty answer fails as missing with -10524,
// not as a bad number, while 4x is present but no integer and gives -10521. The failing text is
// still handed out as the output.
const AnswerCase kAnswers[] = {
    {"CMD_122_0_0", {}, "42", 0, 0, {"42"}},
    {"CMD_122_0_0", {}, "42,7,9", 0, 0, {"42"}},
    {"CMD_122_0_0", {}, "", -10524, 0, {""}},
    {"CMD_124_0_0", {}, "4x,1", -10521, 0, {"4x"}},
};

class RotRecTextLineAnswers : public KalmetDAnswers {};
TEST_P(RotRecTextLineAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, RotRecTextLineAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// Commands 122 and 124 go out with their own codes; a refused one still splits its answer.
TEST_F(KalmetDTest, RotRecCommandsUseTheirOwnCodes) {
    std::string rot_rec;
    sim.push_for(124, Reply::answer("8", with_bits({{0, 1}})));
    EXPECT_EQ(driver->CMD_124_0_0(rot_rec), -5);
    EXPECT_EQ(rot_rec, "8");
    // Both methods take no input and fill one output, so only the code of the last request can
    // tell a swapped pair of rows from a right one.
    EXPECT_EQ(commands().back().cmd, 124);
    sim.on(122, [](const Request&) { return Reply::answer("3"); });
    EXPECT_EQ(driver->CMD_122_0_0(rot_rec), 0);
    EXPECT_EQ(commands().back().cmd, 122);
}

}  // namespace
}  // namespace korvel::kalmetd::test
