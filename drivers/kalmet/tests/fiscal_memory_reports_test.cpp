// Fiscal-memory reports over a range of records or dates, and the date and time of the last
// fiscal-memory record (commands 73, 79, 86, 94 and 95).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

const FieldCase kFields[] = {
    // Record numbers: integers in any order, sent as written.
    always("CMD_73_0_0", {"10", "5"}, "10,5"),
    refused_when_checked("CMD_73_0_0", {"1.5", "5"}, "1.5,5", "1.5,5", -10510),
    refused_when_checked("CMD_73_0_0", {"", "5"}, ",5", ",5", -10500),
    always("CMD_95_0_0", {"-3", "-7"}, "-3,-7"),
    refused_when_checked("CMD_95_0_0", {"a", ""}, "a,", "a,", -10510),
    refused_when_checked("CMD_95_0_0", {"1", "b"}, "1,b", "1,b", -10510),
    // Dates: at most six bytes, their form untested.
    refused_when_checked("CMD_79_0_0", {"0101261", "311226"}, "010126,311226", "0101261,311226", -10502),
    refused_when_checked("CMD_79_0_0", {"010126", ""}, "010126,", "010126,", -10500),
    always("CMD_94_0_0", {"abcdef", "ghijkl"}, "abcdef,ghijkl"),
    refused_when_checked("CMD_94_0_0", {"0101261", "311226"}, "010126,311226", "0101261,311226", -10502),
    refused_when_checked("CMD_94_0_0", {"010126", "3112261"}, "010126,311226", "010126,3112261", -10502),
};

class FiscalMemoryReportFields : public KalmetDataField {};
TEST_P(FiscalMemoryReportFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, FiscalMemoryReportFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_86_0_0", {}, "05-03-2024 14:07:09", 0, 0, {"05-03-2024 14:07:09"}},
    {"CMD_86_0_0", {}, "05-03-2024 14:07:09x", -10513, 0, {"05-03-2024 14:07:09x"}},
    // Fixed places of the first item; only presence is tested.
    {"CMD_86_0_1", {}, "05-03-2024 14:07:09", 0, 0, {"05", "03", "2024", "14", "07", "09"}},
    {"CMD_86_0_1", {}, "05-03-2024", -10524, 0, {"05", "03", "2024", "", "", ""}},
    {"CMD_86_0_1", {}, "ab-cd-efgh ij:kl:mnop,1", 0, 0, {"ab", "cd", "efgh", "ij", "kl", "mn"}},
    {"CMD_86_0_1", {}, "05-03-24 14:07:09", -10524, 0, {"05", "03", "24 1", ":0", ":0", ""}},
};

class FiscalMemoryReportAnswers : public KalmetAnswers {};
TEST_P(FiscalMemoryReportAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, FiscalMemoryReportAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::kalmet::test
