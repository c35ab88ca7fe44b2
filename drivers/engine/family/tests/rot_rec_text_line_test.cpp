// Commands 122 and 124, which read one record number, and the text line of command 123: each under
// its own code on the wire, the text cut at 100 bytes, the number's checks, and the answer raised
// into code page 1251 like every answer but the journal's.
#include "drivers/engine/family/tests/family_topic.h"

namespace korvel::engine::family::test {
namespace {

constexpr Topic kTopic = Topic::rot_rec_text_line;

const std::string k100 = text(100, 'r');
const std::string k101 = text(101, 'r');

const FieldCase kFields[] = {
    always("CMD_122_0_0", {}, ""),
    always("CMD_124_0_0", {}, ""),
    always("CMD_123_0_0", {k100}, k100),
    refused_when_checked("CMD_123_0_0", {k101}, k100, k101, -10502),
    refused_when_checked("CMD_123_0_0", {""}, "", "", -10500),
};

class RotRecTextLineFields : public FamilyDataField {};
TEST_P(RotRecTextLineFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_CASES(RotRecTextLineFields, kFields);

const AnswerCase kAnswers[] = {
    {"CMD_122_0_0", {}, "42", 0, 0, {"42"}},
    // Only the first item is the number.
    {"CMD_122_0_0", {}, "42,7,9", 0, 0, {"42"}},
    {"CMD_124_0_0", {}, "-3", 0, 0, {"-3"}},
    {"CMD_122_0_0", {}, "", -10524, 0, {""}},
    {"CMD_122_0_0", {}, ",7", -10524, 0, {""}},
    {"CMD_124_0_0", {}, "", -10524, 0, {""}},
    {"CMD_124_0_0", {}, "4x,1", -10521, 0, {"4x"}},
    {"CMD_124_0_0", {}, "1.5", -10521, 0, {"1.5"}},
    // The printer's bytes are raised before the split: 0x80 becomes 0xC0, 0xB0 becomes 0xF0.
    {"CMD_122_0_0", {}, "\x80", -10521, 0, {"\xC0"}},
    {"CMD_124_0_0", {}, "\xB0", -10521, 0, {"\xF0"}},
};

class RotRecTextLineAnswers : public FamilyAnswers {};
TEST_P(RotRecTextLineAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(RotRecTextLineAnswers, kAnswers);

const RefusedCase kRefused[] = {
    {"CMD_122_0_0", {}, "42", {"42"}},
    {"CMD_123_0_0", {"line"}, "", {}},
    {"CMD_124_0_0", {}, "7", {"7"}},
};

class RotRecTextLineRefused : public FamilyRefused {};
TEST_P(RotRecTextLineRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
KORVEL_FAMILY_CASES(RotRecTextLineRefused, kRefused);

class RotRecTextLineRows : public FamilyTest {};
TEST_P(RotRecTextLineRows, RotRecAndTextLineGoOutUnderTheirOwnCodes) {
    answer_everything_empty();
    link().WITH_OUTPCHECK = false;
    EXPECT_EQ(call("CMD_122_0_0", {}), 0);
    EXPECT_EQ(call("CMD_123_0_0", {"Line"}), 0);
    EXPECT_EQ(call("CMD_124_0_0", {}), 0);
    const auto sent = commands();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].cmd, 122);
    EXPECT_EQ(sent[1].cmd, 123);
    EXPECT_EQ(sent[2].cmd, 124);
    for (const auto& [name, code] : {std::pair{"CMD_122_0_0", 122}, {"CMD_123_0_0", 123}, {"CMD_124_0_0", 124}}) {
        const engine::Command* command = driver->command_table().find(name);
        ASSERT_NE(command, nullptr) << name;
        EXPECT_EQ(command->code, code) << name;
    }
}
KORVEL_FAMILY_TESTS(RotRecTextLineRows);

}  // namespace
}  // namespace korvel::engine::family::test
