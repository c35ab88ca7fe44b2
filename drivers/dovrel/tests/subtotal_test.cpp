// Sums by tax group over a period and the subtotal of the open receipt (commands 50 and 51).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

// With AUTOCUT_ON and no input checks an eight-digit date is sent as its first six characters,
// "01032024" as "010320". CMD_51_0_0 joins its two flags without a separator and takes -1 as well
// as 1, so {"-1", "0"} gives "-10"; both "2" and "x" give -10511. The third input follows "," in
// CMD_51_0_1 and ";" in CMD_51_0_2, and in the first it need only be non-empty.
const FieldCase kFields[] = {
    always("CMD_50_0_0", {"010324", "050324"}, "010324,050324"),
    refused_when_checked("CMD_50_0_0", {"01032024", "050324"}, "010320,050324", "01032024,050324", -10502),
    refused_when_checked("CMD_50_0_0", {"010324", ""}, "010324,", "010324,", -10500),
    always("CMD_51_0_0", {"1", "0"}, "10"),
    always("CMD_51_0_0", {"-1", "0"}, "-10"),
    refused_when_checked("CMD_51_0_0", {"2", "0"}, "20", "20", -10511),
    refused_when_checked("CMD_51_0_0", {"x", "0"}, "x0", "x0", -10511),
    refused_when_checked("CMD_51_0_0", {"1", ""}, "1", "1", -10500),
    always("CMD_51_0_1", {"1", "1", "5.5"}, "11,5.5"),
    always("CMD_51_0_1", {"1", "1", "any text"}, "11,any text"),
    refused_when_checked("CMD_51_0_1", {"1", "1", ""}, "11,", "11,", -10500),
    always("CMD_51_0_2", {"1", "1", "2.00"}, "11;2.00"),
    refused_when_checked("CMD_51_0_2", {"1", "1", ""}, "11;", "11;", -10500),
};

class SubtotalFields : public DovrelDataField {};
TEST_P(SubtotalFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, SubtotalFields, ::testing::ValuesIn(kFields), case_name);

// Both must be defined above kAnswers, which copies them while it is being initialised.
const std::vector<std::string> kPeriod = {"010324", "050324"};
const std::string k15 = text(15, '1');

// In CMD_50_0_0 the first character is an output of its own with no comma after it: "P1.20,2"
// starts "P", "1.20", "2", and "P,2" leaves the second output empty (-10524). Anything past the
// tenth output is dropped, as the ",x" row shows. The 15 digits of k15 in the eighth output give
// -10513 in CMD_51_0_0 and CMD_51_0_2 but pass in CMD_51_0_1, so the three do not share one length
// limit.
const AnswerCase kAnswers[] = {
    {"CMD_50_0_0", kPeriod, "P1.20,2,3,4,5,6,7,8,050324", 0, 0,
     {"P", "1.20", "2", "3", "4", "5", "6", "7", "8", "050324"}},
    {"CMD_50_0_0", kPeriod, "P,2,3,4,5,6,7,8,050324", -10524, 0, {"P", "", "2", "3", "4", "5", "6", "7", "8", "050324"}},
    {"CMD_50_0_0", kPeriod, "P1,2,3,4,5,6,7,8", -10524, 0, padded({"P", "1", "2", "3", "4", "5", "6", "7", "8"}, 10)},
    {"CMD_50_0_0", kPeriod, "P1,2,3,4,5,6,7,8,0503240,x", -10513, 0,
     {"P", "1", "2", "3", "4", "5", "6", "7", "8", "0503240"}},
    {"CMD_51_0_0", {"1", "0"}, "9.99,1,2,3,4,5,6,7,8", 0, 0, {"9.99", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_51_0_0", {"1", "0"}, "9.99,1,2,3,4,5,6," + k15 + ",8", -10513, 0,
     {"9.99", "1", "2", "3", "4", "5", "6", k15, "8"}},
    {"CMD_51_0_1", {"1", "0", "5"}, "9.99,1,2,3,4,5,6," + k15 + ",8", 0, 0,
     {"9.99", "1", "2", "3", "4", "5", "6", k15, "8"}},
    {"CMD_51_0_2", {"1", "0", "5"}, "9.99,1,2,3,4,5,6," + k15 + ",8", -10513, 0,
     {"9.99", "1", "2", "3", "4", "5", "6", k15, "8"}},
    {"CMD_51_0_2", {"1", "0", "5"}, "9.99,1,2", -10524, 0, padded({"9.99", "1", "2"}, 9)},
};

class SubtotalAnswers : public DovrelAnswers {};
TEST_P(SubtotalAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, SubtotalAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// The status character is split off on failure too: "F1,2" gives "F", "1", "2" and seven empty
// outputs.
const RefusedCase kRefused[] = {
    {"CMD_50_0_0", kPeriod, "F1,2", padded({"F", "1", "2"}, 10)},
    {"CMD_51_0_0", {"1", "0"}, "1,2", padded({"1", "2"}, 9)},
};

class SubtotalRefused : public DovrelRefused {};
TEST_P(SubtotalRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, SubtotalRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
