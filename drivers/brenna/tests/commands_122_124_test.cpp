// Commands 122 to 124: the code each sends, the text line of 123 under the switches, and the
// answers of 122 and 124, whose printer letters are raised like every answer but the journal's.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_122_0_0", {}, ""),
    always("CMD_124_0_0", {}, ""),
    always("CMD_123_0_0", {text(100)}, text(100)),
    refused_when_checked("CMD_123_0_0", {text(101)}, text(100), text(101), -10502),
    refused_when_checked("CMD_123_0_0", {""}, "", "", -10500),
};

class Commands122To124Fields : public BrennaDataField {};
TEST_P(Commands122To124Fields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Brenna, Commands122To124Fields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_122_0_0", {}, "12,3", 0, 0, {"12"}},
    {"CMD_124_0_0", {}, "", -10524, 0, {""}},
    {"CMD_124_0_0", {}, "1.5", -10521, 0, {"1.5"}},
    {"CMD_122_0_0", {}, "\x80", -10521, 0, {"\xC0"}},
};

class Commands122To124Answers : public BrennaAnswers {};
TEST_P(Commands122To124Answers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Brenna, Commands122To124Answers, ::testing::ValuesIn(kAnswers), answer_case_name);

TEST_F(BrennaTest, EachCommandGoesOutUnderItsOwnNumber) {
    answer_everything_empty();
    link().WITH_OUTPCHECK = false;
    std::string rot_rec;
    EXPECT_EQ(driver->CMD_122_0_0(rot_rec), 0);
    EXPECT_EQ(driver->CMD_123_0_0("Line"), 0);
    EXPECT_EQ(driver->CMD_124_0_0(rot_rec), 0);
    const auto sent = commands();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].cmd, 122);
    EXPECT_EQ(sent[1].cmd, 123);
    EXPECT_EQ(sent[2].cmd, 124);
}

}  // namespace
}  // namespace korvel::brenna::test
