// Display, registration data, non-fiscal receipt, switches, header items, paper feed and cut
// (commands 33 to 47).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

// Checks the commands from 33 to 47 in three steps: the bytes sent, the answer split into outputs
// with its result code, and the outcome of a failed command. The rows sit at the edges of the
// limits, with the last accepted value beside the first refused one. Where a refused row has two
// different expected texts, the first is the input cut to its limit and the second the input
// whole: 25 characters for CMD_35_0_0 appear as 20 and as 25.
const FieldCase kFields[] = {
    always("CMD_33_0_0", {}, ""),
    always("CMD_34_0_0", {text(30)}, text(30)),   // never tested, never cut
    refused_when_checked("CMD_35_0_0", {text(25)}, text(20), text(25), -10502),
    refused_when_checked("CMD_47_0_0", {text(25)}, text(20), text(25), -10502),
    refused_when_checked("CMD_35_0_0", {""}, "", "", -10500),
    always("CMD_41_0_0", {""}, ""),
    always("CMD_41_0_0", {"10101010"}, "10101010"),
    refused_when_checked("CMD_41_0_0", {"101010101"}, "10101010", "101010101", -10502),
    always("CMD_41_0_1", {}, ""),
    always("CMD_42_0_0", {text(46)}, text(46)),
    refused_when_checked("CMD_42_0_0", {text(47)}, text(46), text(47), -10502),
    always("CMD_43_0_0", {"5", ""}, "5"),
    always("CMD_43_0_0", {"5", "A,B"}, "5A,B"),
    refused_when_checked("CMD_43_0_0", {"", "X"}, "X", "X", -10500),
    always("CMD_43_0_1", {"5"}, "I5"),
    refused_when_checked("CMD_43_0_1", {""}, "I", "I", -10500),
    always("CMD_44_0_0", {"1", "0"}, "1,0"),
    always("CMD_44_0_0", {"99", "3"}, "99,3"),
    refused_when_checked("CMD_44_0_0", {"0", "1"}, "0,1", "0,1", -10512),
    refused_when_checked("CMD_44_0_0", {"100", "1"}, "100,1", "100,1", -10511),
    refused_when_checked("CMD_44_0_0", {"ab", "1"}, "ab,1", "ab,1", -10511),
    refused_when_checked("CMD_44_0_0", {"5", "4"}, "5,4", "5,4", -10511),
    refused_when_checked("CMD_44_0_0", {"5", "-1"}, "5,-1", "5,-1", -10512),
    refused_when_checked("CMD_44_0_0", {"5", ""}, "5,", "5,", -10500),
    always("CMD_45_0_0", {}, ""),
};

class DisplaySettingsFields : public TessaroDataField {};
TEST_P(DisplaySettingsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, DisplaySettingsFields, ::testing::ValuesIn(kFields), case_name);

// How much of an answer must be there differs by command. CMD_38_0_0 accepts "17" with its second
// output empty, but an empty first item gives -10521. CMD_39_0_0 drops what follows the comma in
// "18,x", whereas CMD_43_0_1 hands back "A,B,C" whole and takes an empty answer as success.
const AnswerCase kAnswers[] = {
    {"CMD_34_0_0", {""}, "311224,5,01012024 1200,123456789,31-12-2024", 0, 0,
     {"311224", "5", "01012024 1200", "123456789", "31-12-2024"}},
    {"CMD_34_0_0", {""}, "311224,5,R,12345678,31-12-2024", -10514, 0,
     {"311224", "5", "R", "12345678", "31-12-2024"}},
    {"CMD_34_0_0", {""}, "311224,5,R,123456789,31-12-20245", -10513, 0,
     {"311224", "5", "R", "123456789", "31-12-20245"}},
    {"CMD_34_0_0", {""}, ",5,R,123456789,31-12-2024", -10514, 0, {"", "5", "R", "123456789", "31-12-2024"}},
    {"CMD_38_0_0", {}, "17", 0, 0, {"17", ""}},
    {"CMD_38_0_0", {}, "-1,0", -10523, 0, {"-1", "0"}},
    {"CMD_38_0_0", {}, ",0", -10521, 0, {"", "0"}},
    {"CMD_39_0_0", {}, "18,x", 0, 0, {"18"}},
    {"CMD_43_0_1", {"5"}, "A,B,C", 0, 0, {"A,B,C"}},
    {"CMD_43_0_1", {"5"}, "", 0, 0, {""}},
};

class DisplaySettingsAnswers : public TessaroAnswers {};
TEST_P(DisplaySettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, DisplaySettingsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// Each row holds the command, its inputs, the answer that comes with the failure and the outputs
// expected if that answer is kept. CMD_44_0_0 has no outputs, so its list is empty.
const RefusedCase kRefused[] = {
    {"CMD_44_0_0", {"1", "0"}, "", {}},
    {"CMD_38_0_0", {}, "17,0", {"17", "0"}},
    {"CMD_43_0_1", {"5"}, "A,B", {"A,B"}},
};

class DisplaySettingsRefused : public TessaroRefused {};
TEST_P(DisplaySettingsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Tessaro, DisplaySettingsRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::tessaro::test
