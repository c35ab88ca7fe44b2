// Fiscal-memory closure reads (command 114): the data field of every kind and range, the closure
// checks, and the rules that differ between the kinds.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

// The kind, which is the middle number of the method's name, follows the first closure number, and
// a range puts its second number after the kind: CMD_114_2_1 with 5 and 9 sends "5,2,9". The
// numbers must be present and whole, but a negative one passes and so does a range that runs
// backwards ("9,3,5"). No input here is cut, so both strings of a refused case are equal.
const FieldCase kFields[] = {
    always("CMD_114_1_0", {"12"}, "12,1"),
    always("CMD_114_2_1", {"5", "9"}, "5,2,9"),
    always("CMD_114_3_1", {"9", "5"}, "9,3,5"),
    always("CMD_114_0_0", {"-3"}, "-3,0"),
    always("CMD_114_4_0", {"1"}, "1,4"),
    always("CMD_114_5_0", {"1"}, "1,5"),
    always("CMD_114_6_0", {"1"}, "1,6"),
    refused_when_checked("CMD_114_0_0", {""}, ",0", ",0", -10500),
    refused_when_checked("CMD_114_0_0", {"1.5"}, "1.5,0", "1.5,0", -10510),
    refused_when_checked("CMD_114_1_0", {"abc"}, "abc,1", "abc,1", -10510),
    refused_when_checked("CMD_114_1_1", {"1", "x"}, "1,1,x", "1,1,x", -10510),
};

class ClosureFields : public DovrelDataField {};
TEST_P(ClosureFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, ClosureFields, ::testing::ValuesIn(kFields), case_name);

// Kinds that look alike have different rules, so a rule changed for one must not be copied to the
// others. The closure number "7a" fails CMD_114_1_0 with -10521 but passes CMD_114_2_0 and
// CMD_114_4_0; an empty third field passes CMD_114_2_0 but gives -10524 in CMD_114_3_1.
// CMD_114_0_0 has 13 outputs, so the fourteenth field, "extra", is dropped without an error.
// CMD_114_5_0 gets seven fields for eight outputs and fails with -10524.
const AnswerCase kAnswers[] = {
    {"CMD_114_1_0", {"1"}, "F", -10524, 0, padded({"F"}, 11)},
    {"CMD_114_1_0", {"1"}, "X,7,3,1,2,3,4,5,6,7,8", -10515, 0, {"X", "7", "3", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_1_0", {"1"}, "P,7a,3,1,2,3,4,5,6,7,8", -10521, 0,
     {"P", "7a", "3", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_2_0", {"1"}, "P,7a,,1,2,3,4,5,6,7,8", 0, 0, {"P", "7a", "", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_3_1", {"1", "2"}, "E,7,,1,2,3,4,5,6,7,8", -10524, 0,
     {"E", "7", "", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_4_0", {"1"}, "P,7a,1,2,3,050324", 0, 0, {"P", "7a", "1", "2", "3", "050324"}},
    {"CMD_114_0_0", {"1"}, "P,1,2,1,0,20,20,9,0,0,0,0,050324,extra", 0, 0,
     {"P", "1", "2", "1", "0", "20", "20", "9", "0", "0", "0", "0", "050324"}},
    {"CMD_114_5_0", {"1"}, "P,2,1,0,20,20,9", -10524, 0, {"P", "2", "1", "0", "20", "20", "9", ""}},
    {"CMD_114_6_0", {"1"}, "P,050324", 0, 0, {"P", "050324"}},
};

class ClosureAnswers : public DovrelAnswers {};
TEST_P(ClosureAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, ClosureAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// The answer is split into its outputs although the command was refused.
const RefusedCase kRefused[] = {
    {"CMD_114_6_0", {"1"}, "F,x", {"F", "x"}},
};

class ClosureRefused : public DovrelRefused {};
TEST_P(ClosureRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, ClosureRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
