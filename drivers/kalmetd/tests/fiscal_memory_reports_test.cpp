// Fiscal-memory reports over records and dates, and the date of the last fiscal-memory record
// (commands 73, 79, 86, 94 and 95).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_73_0_0", {"-1", "5"}, "-1,5"),
    refused_when_checked("CMD_73_0_0", {"1.5", "5"}, "1.5,5", "1.5,5", -10510),
    refused_when_checked("CMD_79_0_0", {"0101260", "311226"}, "010126,311226", "0101260,311226", -10502),
    refused_when_checked("CMD_79_0_0", {"010126", ""}, "010126,", "010126,", -10500),
    refused_when_checked("CMD_94_0_0", {"0101260", "1"}, "010126,1", "0101260,1", -10502),
    // A start above the end passes.
    always("CMD_95_0_0", {"10", "5"}, "10,5"),
    refused_when_checked("CMD_95_0_0", {"a", "5"}, "a,5", "a,5", -10510),
    refused_when_checked("CMD_95_0_0", {"1", ""}, "1,", "1,", -10500),
};

class KalmetDFiscalMemoryReportsFields : public KalmetDDataField {};
TEST_P(KalmetDFiscalMemoryReportsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDFiscalMemoryReportsFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_86_0_0", {}, "15.02.2024 21:05:00", 0, 0, {"15.02.2024 21:05:00"}},
    {"CMD_86_0_0", {}, "15.02.2024 21:05:00x", -10513, 0, {"15.02.2024 21:05:00x"}},
    {"CMD_86_0_0", {}, ",15.02.2024", -10524, 0, {""}},
    {"CMD_86_0_1", {}, "15.02.2024 21:05:00", 0, 0, {"15", "02", "2024", "21", "05", "00"}},
    // A date with a two-digit year and no time.
    {"CMD_86_0_1", {}, "15.02.24", -10524, 0, {"15", "02", "24", "", "", ""}},
    {"CMD_86_0_1", {}, "15.02.2024 21:05", -10524, 0, {"15", "02", "2024", "21", "05", ""}},
};

class KalmetDFiscalMemoryReportsAnswers : public KalmetDAnswers {};
TEST_P(KalmetDFiscalMemoryReportsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDFiscalMemoryReportsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::kalmetd::test
