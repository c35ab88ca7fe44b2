// Fiscal-memory reports over records or dates and the date and time of the last fiscal-memory
// record (commands 73, 79, 86, 94 and 95): data fields under the switches, and answers with the
// output checks on and off.
#include "drivers/engine/family/tests/family_topic.h"

namespace korvel::engine::family::test {
namespace {

constexpr Topic kTopic = Topic::fiscal_memory_reports;

const FieldCase kFields[] = {
    // Record ranges: no bounds, any integer form, sent as written.
    always("CMD_73_0_0", {"1", "100"}, "1,100"),
    always("CMD_73_0_0", {"-5", "0"}, "-5,0"),
    always("CMD_73_0_0", {"$10", "9"}, "$10,9"),
    refused_when_checked("CMD_73_0_0", {"12a", "1"}, "12a,1", "12a,1", -10510),
    refused_when_checked("CMD_73_0_0", {"1.5", "5"}, "1.5,5", "1.5,5", -10510),
    refused_when_checked("CMD_73_0_0", {"1", ""}, "1,", "1,", -10500),
    refused_when_checked("CMD_73_0_0", {"", ""}, ",", ",", -10500),
    always("CMD_95_0_0", {"9", "-5"}, "9,-5"),
    refused_when_checked("CMD_95_0_0", {"x", "1"}, "x,1", "x,1", -10510),
    refused_when_checked("CMD_95_0_0", {"1", "b"}, "1,b", "1,b", -10510),
    // The first number is checked before the second is looked at.
    refused_when_checked("CMD_95_0_0", {"a", ""}, "a,", "a,", -10510),
    refused_when_checked("CMD_95_0_0", {"1", ""}, "1,", "1,", -10500),
    // Date ranges: cut to six characters, their form untested; a shorter date goes as written.
    always("CMD_94_0_0", {"010126", "311226"}, "010126,311226"),
    always("CMD_94_0_0", {"0101", "3112"}, "0101,3112"),
    always("CMD_94_0_0", {"abcdef", "ghijkl"}, "abcdef,ghijkl"),
    refused_when_checked("CMD_94_0_0", {"0101202", "311226"}, "010120,311226", "0101202,311226", -10502),
    refused_when_checked("CMD_94_0_0", {"010126", ""}, "010126,", "010126,", -10500),
    always("CMD_79_0_0", {"010126", "311226"}, "010126,311226"),
    refused_when_checked("CMD_79_0_0", {"010126", "3112202"}, "010126,311220", "010126,3112202", -10502),
    refused_when_checked("CMD_79_0_0", {"0101261", "311226"}, "010126,311226", "0101261,311226", -10502),
    refused_when_checked("CMD_79_0_0", {"010126", ""}, "010126,", "010126,", -10500),
    always("CMD_86_0_0", {}, "T"),
    always("CMD_86_0_1", {}, "T"),
};

class FiscalMemoryReportsFields : public FamilyDataField {};
TEST_P(FiscalMemoryReportsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_CASES(FiscalMemoryReportsFields, kFields);

const AnswerCase kAnswers[] = {
    {"CMD_86_0_0", {}, "15-12-2026 12:30:45,7", 0, 0, {"15-12-2026 12:30:45"}},
    {"CMD_86_0_0", {}, "15-12-2026 12:30:45x", -10513, 0, {"15-12-2026 12:30:45x"}},
    {"CMD_86_0_0", {}, "", -10524, 0, {""}},
    // Fixed places of the first item, whatever stands between them.
    {"CMD_86_0_1", {}, "15-12-2026 12:30:45", 0, 0, {"15", "12", "2026", "12", "30", "45"}},
    {"CMD_86_0_1", {}, "15a12b2026c12d30e45f99", 0, 0, {"15", "12", "2026", "12", "30", "45"}},
    {"CMD_86_0_1", {}, "15-12-2026", -10524, 0, {"15", "12", "2026", "", "", ""}},
    {"CMD_86_0_1", {}, "15-12-20", -10524, 0, {"15", "12", "20", "", "", ""}},
    {"CMD_86_0_1", {}, "15-12-2026 12:30", -10524, 0, {"15", "12", "2026", "12", "30", ""}},
    {"CMD_86_0_1", {}, "ab-cd-efgh ij:kl:mnop,1", 0, 0, {"ab", "cd", "efgh", "ij", "kl", "mn"}},
    // A two-digit year moves the time out of its places.
    {"CMD_86_0_1", {}, "05-03-24 14:07:09", -10524, 0, {"05", "03", "24 1", ":0", ":0", ""}},
};

class FiscalMemoryReportsAnswers : public FamilyAnswers {};
TEST_P(FiscalMemoryReportsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(FiscalMemoryReportsAnswers, kAnswers);

}  // namespace
}  // namespace korvel::engine::family::test
