// Barcode printing and the date and time of the last fiscal-memory record (commands 84 and 86):
// data fields under the switches, answers with the output checks on and off, and a refusal.
#include "drivers/engine/family/tests/family_topic.h"

namespace korvel::engine::family::test {
namespace {

constexpr Topic kTopic = Topic::barcode_record;

const FieldCase kFields[] = {
    // The barcode type and its data, joined by a comma or a semicolon.
    always("CMD_84_0_0", {"1", "ABC"}, "1,ABC"),
    always("CMD_84_0_0", {"5", text(32, '7')}, "5," + text(32, '7')),
    always("CMD_84_0_1", {"1", "ABC"}, "1;ABC"),
    always("CMD_84_0_1", {"1", text(32, 'b')}, "1;" + text(32, 'b')),
    refused_when_checked("CMD_84_0_0", {"6", "ABC"}, "6,ABC", "6,ABC", -10504),
    refused_when_checked("CMD_84_0_0", {"12", "ABC"}, "1,ABC", "12,ABC", -10502),
    refused_when_checked("CMD_84_0_1", {"1", text(33)}, "1;" + text(32), "1;" + text(33), -10502),
    refused_when_checked("CMD_84_0_1", {"", ""}, ";", ";", -10500),
    always("CMD_86_0_0", {}, "T"),
    always("CMD_86_0_1", {}, "T"),
};

class BarcodeRecordFields : public FamilyDataField {};
TEST_P(BarcodeRecordFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_CASES(BarcodeRecordFields, kFields);

const AnswerCase kAnswers[] = {
    {"CMD_86_0_0", {}, "05-06-2024 13:45:10", 0, 0, {"05-06-2024 13:45:10"}},
    {"CMD_86_0_0", {}, "05-06-2024 13:45:10x", -10513, 0, {"05-06-2024 13:45:10x"}},
    // dd-mm-yyyy hh:mm:ss cut into its six pieces.
    {"CMD_86_0_1", {}, "05-06-2024 13:45:10", 0, 0, {"05", "06", "2024", "13", "45", "10"}},
    {"CMD_86_0_1", {}, "05-06-2024", -10524, 0, {"05", "06", "2024", "", "", ""}},
};

class BarcodeRecordAnswers : public FamilyAnswers {};
TEST_P(BarcodeRecordAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(BarcodeRecordAnswers, kAnswers);

const RefusedCase kRefused[] = {
    {"CMD_84_0_0", {"1", "123"}, "", {}},
};

class BarcodeRecordRefused : public FamilyRefused {};
TEST_P(BarcodeRecordRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
KORVEL_FAMILY_CASES(BarcodeRecordRefused, kRefused);

}  // namespace
}  // namespace korvel::engine::family::test
