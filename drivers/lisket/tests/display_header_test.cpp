// Customer display, registration data, non-fiscal receipt, switches, header and footer lines,
// paper feed and cut (commands 33 to 47): data fields under the switches, answers with the
// output checks on and off, and commands that the printer refuses.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::lisket::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_33_0_0", {}, ""),
    // The registration data's input is sent as it stands, never checked or cut.
    always("CMD_34_0_0", {text(30)}, text(30)),
    always("CMD_34_0_0", {""}, ""),
    always("CMD_35_0_0", {text(20)}, text(20)),
    refused_when_checked("CMD_35_0_0", {text(25)}, text(20), text(25), -10502),
    refused_when_checked("CMD_35_0_0", {""}, "", "", -10500),
    always("CMD_38_0_0", {}, ""),
    always("CMD_39_0_0", {}, ""),
    always("CMD_41_0_0", {}, ""),
    always("CMD_42_0_0", {text(38)}, text(38)),
    refused_when_checked("CMD_42_0_0", {text(39)}, text(38), text(39), -10502),
    refused_when_checked("CMD_42_0_0", {""}, "", "", -10500),
    // Item code and value are joined, neither is cut; the value may be empty.
    always("CMD_43_0_0", {"C", text(60)}, "C" + text(60)),
    always("CMD_43_0_0", {"C", ""}, "C"),
    refused_when_checked("CMD_43_0_0", {"", "1"}, "1", "1", -10500),
    always("CMD_43_0_1", {"C"}, "IC"),
    refused_when_checked("CMD_43_0_1", {""}, "I", "I", -10500),
    always("CMD_44_0_0", {"99"}, "99"),
    always("CMD_44_0_0", {" 07"}, " 07"),
    refused_when_checked("CMD_44_0_0", {"0"}, "0", "0", -10512),
    refused_when_checked("CMD_44_0_0", {"100"}, "100", "100", -10511),
    refused_when_checked("CMD_44_0_0", {"x"}, "x", "x", -10511),
    always("CMD_45_0_0", {}, ""),
    always("CMD_47_0_0", {text(20)}, text(20)),
    refused_when_checked("CMD_47_0_0", {text(21)}, text(20), text(21), -10502),
};

class DisplayHeaderFields : public LisketDataField {};
TEST_P(DisplayHeaderFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Lisket, DisplayHeaderFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_34_0_0", {""}, "311224,5,01-01-24 10:00,123456789,31-12-2024", 0, 0,
     {"311224", "5", "01-01-24 10:00", "123456789", "31-12-2024"}},
    // An end date of 8 characters fails its lower bound, with all five outputs filled.
    {"CMD_34_0_0", {""}, "311224,5,01-01-24 10:00,123456789,31-12-24", -10514, 0,
     {"311224", "5", "01-01-24 10:00", "123456789", "31-12-24"}},
    {"CMD_34_0_0", {""}, ",5,x,123456789,31-12-2024", -10514, 0, {"", "5", "x", "123456789", "31-12-2024"}},
    {"CMD_34_0_0", {""}, "311224,-1,x,123456789,31-12-2024", -10523, 0,
     {"311224", "-1", "x", "123456789", "31-12-2024"}},
    {"CMD_34_0_0", {""}, "311224,5,x,12345678,31-12-2024,more", -10514, 0,
     {"311224", "5", "x", "12345678", "31-12-2024"}},
    {"CMD_38_0_0", {}, "15,0", 0, 0, {"15", "0"}},
    {"CMD_38_0_0", {}, ",E", -10521, 0, {"", "E"}},
    {"CMD_39_0_0", {}, "15", 0, 0, {"15"}},
    {"CMD_39_0_0", {}, "-1", -10523, 0, {"-1"}},
    // A header line comes back whole, commas included.
    {"CMD_43_0_1", {"C"}, "1,0", 0, 0, {"1,0"}},
    {"CMD_43_0_1", {"C"}, "", 0, 0, {""}},
};

class DisplayHeaderAnswers : public LisketAnswers {};
TEST_P(DisplayHeaderAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Lisket, DisplayHeaderAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_38_0_0", {}, "15,0", {"15", "0"}},
    {"CMD_41_0_0", {}, "", {}},
    {"CMD_43_0_1", {"C"}, "a,b", {"a,b"}},
};

class DisplayHeaderRefused : public LisketRefused {};
TEST_P(DisplayHeaderRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Lisket, DisplayHeaderRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::lisket::test
