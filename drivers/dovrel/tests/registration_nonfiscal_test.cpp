// Registration data, non-fiscal receipt, switches, header and footer lines and paper feed
// (commands 36 to 44): data fields under the switches, answers with the output checks on and
// off, and commands that the printer refuses.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_36_0_0", {}, ""),
    always("CMD_36_0_1", {}, "P"),
    always("CMD_38_0_0", {}, ""),
    always("CMD_39_0_0", {}, ""),
    // Switches have no presence rule: an empty text goes out as an empty data field.
    always("CMD_41_0_0", {""}, ""),
    always("CMD_41_0_0", {"10110000"}, "10110000"),
    refused_when_checked("CMD_41_0_0", {"101100001"}, "10110000", "101100001", -10502),
    always("CMD_41_0_1", {}, ""),
    always("CMD_42_0_0", {text(30)}, text(30)),
    refused_when_checked("CMD_42_0_0", {text(35)}, text(30), text(35), -10502),
    refused_when_checked("CMD_42_0_0", {""}, "", "", -10500),
    // Item code and value are joined, neither is cut; the value may be empty.
    always("CMD_43_0_0", {"C", text(60)}, "C" + text(60)),
    always("CMD_43_0_0", {"C", ""}, "C"),
    refused_when_checked("CMD_43_0_0", {"", "1"}, "1", "1", -10500),
    always("CMD_43_0_1", {"C"}, "IC"),
    refused_when_checked("CMD_43_0_1", {""}, "I", "I", -10500),
    always("CMD_44_0_0", {"99"}, "99"),
    always("CMD_44_0_0", {"1"}, "1"),
    refused_when_checked("CMD_44_0_0", {"0"}, "0", "0", -10512),
    refused_when_checked("CMD_44_0_0", {"100"}, "100", "100", -10511),
    refused_when_checked("CMD_44_0_0", {"x"}, "x", "x", -10511),
};

class RegistrationNonFiscalFields : public DovrelDataField {};
TEST_P(RegistrationNonFiscalFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, RegistrationNonFiscalFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_36_0_0", {}, "1048576,01-03-24 10:00,31-12-2027,123456789", 0, 0,
     {"1048576", "01-03-24 10:00", "31-12-2027", "123456789"}},
    // Only the first field must be there.
    {"CMD_36_0_1", {}, "1048576", 0, 0, {"1048576", "", "", ""}},
    {"CMD_36_0_0", {}, ",01-03-24 10:00,31-12-2027,123456789", -10524, 0,
     {"", "01-03-24 10:00", "31-12-2027", "123456789"}},
    {"CMD_38_0_0", {}, "15,0", 0, 0, {"15", "0"}},
    {"CMD_38_0_0", {}, "x,E", -10521, 0, {"x", "E"}},
    {"CMD_38_0_0", {}, ",E", -10521, 0, {"", "E"}},
    {"CMD_39_0_0", {}, "15", 0, 0, {"15"}},
    {"CMD_39_0_0", {}, "-1", -10523, 0, {"-1"}},
    // A header line comes back whole, commas included; there are no output rules.
    {"CMD_43_0_1", {"C"}, "1,0", 0, 0, {"1,0"}},
    {"CMD_43_0_1", {"C"}, "", 0, 0, {""}},
};

class RegistrationNonFiscalAnswers : public DovrelAnswers {};
TEST_P(RegistrationNonFiscalAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, RegistrationNonFiscalAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_36_0_0", {}, "1,2,3,4", {"1", "2", "3", "4"}},
    {"CMD_38_0_0", {}, "15,0", {"15", "0"}},
    {"CMD_41_0_1", {}, "", {}},
    {"CMD_43_0_1", {"C"}, "a,b", {"a,b"}},
};

class RegistrationNonFiscalRefused : public DovrelRefused {};
TEST_P(RegistrationNonFiscalRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Dovrel, RegistrationNonFiscalRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
