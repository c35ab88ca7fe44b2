// Last fiscal-memory record, day totals, free records, the daily reports, the duplicate receipt and
// the last document: data fields under the switches, answers with the output checks on and off,
// and the answers of a refused command.
#include "drivers/engine/family/tests/daily_reports_cases.h"
#include "drivers/engine/family/tests/family_topic.h"

namespace korvel::engine::family::test {
namespace {

// Checks the daily report commands in both directions: inputs to sent bytes, and answers to
// outputs and result codes, then the outcome of a refused command. Most cases are fixed tables.
// Two sets are built by functions: report_cases repeats the same answers for the four commands
// that share a reading, and last_record_cases picks its cases by whether the model joins the
// result letter to the record number. The shared totals text and its list of outputs feed all of
// the answer sets, so the two must change together.
constexpr Topic kTopic = Topic::daily_reports;

// Options are compared as text, so "00" and " 0" are refused with -10504 although they would read
// as zero. The copy count of CMD_109_0_0 is compared as a number: "+1" passes and goes out as
// written, "0" fails the lower bound with -10512, and "a" fails as if above the upper one with
// -10511.
const FieldCase kFields[] = {
    always("CMD_64_0_0", {}, ""),
    always("CMD_68_0_0", {}, ""),
    always("CMD_110_0_0", {}, ""),
    always("CMD_113_0_0", {}, ""),
    always("CMD_65_0_0", {"0"}, "0"),
    always("CMD_65_0_0", {"1"}, "1"),
    refused_when_checked("CMD_65_0_0", {"2"}, "2", "2", -10504),
    refused_when_checked("CMD_65_0_0", {""}, "", "", -10500),
    // The option is followed at once by N, which no rule tests.
    always("CMD_69_0_0", {"0", ""}, "0"),
    always("CMD_69_0_0", {"2", ""}, "2"),
    always("CMD_69_0_0", {"0", "N,1"}, "0N,1"),
    refused_when_checked("CMD_69_0_0", {"1", ""}, "1", "1", -10504),
    refused_when_checked("CMD_69_0_0", {" 0", ""}, " 0", " 0", -10504),
    refused_when_checked("CMD_69_0_0", {"", ""}, "", "", -10500),
    always("CMD_108_0_0", {"0", "5"}, "05"),
    always("CMD_117_0_0", {"2", "X"}, "2X"),
    always("CMD_118_0_0", {"0", ""}, "0"),
    refused_when_checked("CMD_108_0_0", {"00", ""}, "00", "00", -10504),
    refused_when_checked("CMD_108_0_0", {"1", ""}, "1", "1", -10504),
    refused_when_checked("CMD_117_0_0", {"1", "X"}, "1X", "1X", -10504),
    refused_when_checked("CMD_118_0_0", {"", "X"}, "X", "X", -10500),
    // The duplicate of the last receipt: one copy only.
    always("CMD_109_0_0", {"1"}, "1"),
    always("CMD_109_0_0", {"+1"}, "+1"),
    refused_when_checked("CMD_109_0_0", {"2"}, "2", "2", -10511),
    refused_when_checked("CMD_109_0_0", {"0"}, "0", "0", -10512),
    refused_when_checked("CMD_109_0_0", {"a"}, "a", "a", -10511),
    refused_when_checked("CMD_109_0_0", {""}, "", "", -10500),
};

class DailyReportsFields : public FamilyDataField {};
TEST_P(DailyReportsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_CASES(DailyReportsFields, kFields);

// These eight items are the whole answer of command 65. The daily reports put two items before
// them, which makes ten outputs, and the last fiscal record puts two before and one after, which
// makes eleven.
const std::string kTotals = "1.00,2.00,3,4,5,6,7,8";
const std::vector<std::string> kTotalsOutputs = {"1.00", "2.00", "3", "4", "5", "6", "7", "8"};

// The four daily reports read the same answer the same way.
std::vector<AnswerCase> report_cases() {
    std::vector<AnswerCase> cases;
    // Five answers for each of four methods and two more for CMD_69_0_0 make 22 cases.
    for (const char* method : {"CMD_69_0_0", "CMD_108_0_0", "CMD_117_0_0", "CMD_118_0_0"}) {
        cases.push_back({method, {"0", ""}, "12,150.00," + kTotals, 0, 0, with({"12", "150.00"}, kTotalsOutputs)});
        // An empty first item gives -10521, the code for a value that is not an integer, while an
        // empty second item below gives -10524, the code for an absent one.
        cases.push_back({method, {"0", ""}, ",150.00," + kTotals, -10521, 0, with({"", "150.00"}, kTotalsOutputs)});
        cases.push_back({method, {"2", ""}, "12,," + kTotals, -10524, 0, with({"12", ""}, kTotalsOutputs)});
        cases.push_back({method, {"2", ""}, "12,x," + kTotals, -10516, 0, with({"12", "x"}, kTotalsOutputs)});
        // Written out in full because the gap falls inside the totals: the fifth output is empty
        // and the values after it must keep their places.
        cases.push_back({method, {"2", ""}, "12,150.00,1,2,,4,5,6,7,8", -10524, 0,
                         {"12", "150.00", "1", "2", "", "4", "5", "6", "7", "8"}});
    }
    // All ten outputs are empty here, and the code is that of the first item, -10521, not the
    // -10524 of the items after it.
    cases.push_back({"CMD_69_0_0", {"0", ""}, "", -10521, 0, padded({}, 10)});
    cases.push_back({"CMD_69_0_0", {"0", ""}, "1.5,150.00," + kTotals, -10521, 0, with({"1.5", "150.00"}, kTotalsOutputs)});
    return cases;
}

// For command 65 only presence shows: "x,y,z" pass, seven items fail and a ninth is dropped. For
// command 110 the sixth to eighth items may be empty, while an empty fifth or ninth or a missing
// tenth gives -10524, and the tenth must also be an integer.
const AnswerCase kAnswers[] = {
    {"CMD_64_0_0", {}, "P", 0, 0, padded({"P"}, 11)},
    {"CMD_64_0_0", {}, "", -10524, 0, padded({}, 11)},
    {"CMD_65_0_0", {"0"}, kTotals, 0, 0, kTotalsOutputs},
    {"CMD_65_0_0", {"1"}, "1,2,3,4,5,6,7", -10524, 0, padded({"1", "2", "3", "4", "5", "6", "7"}, 8)},
    {"CMD_65_0_0", {"1"}, "x,y,z,1,2,3,4,5,6", 0, 0, {"x", "y", "z", "1", "2", "3", "4", "5"}},
    {"CMD_68_0_0", {}, "1800", 0, 0, {"1800"}},
    {"CMD_68_0_0", {}, "18a", -10521, 0, {"18a"}},
    {"CMD_68_0_0", {}, "", -10524, 0, {""}},
    {"CMD_110_0_0", {}, "1.00,2.00,3.00,4.00,5.00,,,,0012,345", 0, 0,
     {"1.00", "2.00", "3.00", "4.00", "5.00", "", "", "", "0012", "345"}},
    {"CMD_110_0_0", {}, "1.00,2.00,3.00,4.00,5.00,6,7,8,0012,x", -10521, 0,
     {"1.00", "2.00", "3.00", "4.00", "5.00", "6", "7", "8", "0012", "x"}},
    {"CMD_110_0_0", {}, "1.00,2.00,3.00,4.00,,6,7,8,0012,3", -10524, 0,
     {"1.00", "2.00", "3.00", "4.00", "", "6", "7", "8", "0012", "3"}},
    {"CMD_110_0_0", {}, "1.00,2.00,3.00,4.00,5,6,7,8,,3", -10524, 0,
     {"1.00", "2.00", "3.00", "4.00", "5", "6", "7", "8", "", "3"}},
    {"CMD_110_0_0", {}, "1.00,2.00,3.00,4.00,5,6,7,8,0012", -10524, 0,
     {"1.00", "2.00", "3.00", "4.00", "5", "6", "7", "8", "0012", ""}},
    {"CMD_108_0_0", {"0", ""}, "12,150.00,1,2,3,4,5,6,7", -10524, 0,
     {"12", "150.00", "1", "2", "3", "4", "5", "6", "7", ""}},
    {"CMD_113_0_0", {}, "77", 0, 0, {"77"}},
    {"CMD_113_0_0", {}, "7.7", -10521, 0, {"7.7"}},
    {"CMD_113_0_0", {}, "", -10524, 0, {""}},
};

// The last fiscal record (command 64): only its result letter is tested.
std::vector<AnswerCase> last_record_cases(const FamilyModel& model) {
    // Eleven outputs: letter, number, the eight totals and the closing "151226". Both forms of the
    // answer must end in this same list.
    const std::vector<std::string> record = with({"P", "0012"}, with(kTotalsOutputs, {"151226"}));
    // With the letter in an item of its own, the joined form "P0012" lands whole in the letter's
    // output and fails with -10515. Each later value then moves up one place and the eleventh
    // output stays empty, hence the padding to 11.
    if (!model.daily_reports.record_letter_leads_number) {
        // The letter stands alone: the record number follows in an item of its own.
        return {
            {"CMD_64_0_0", {}, "P,0012," + kTotals + ",151226,x", 0, 0, record},
            {"CMD_64_0_0", {}, "P0012," + kTotals + ",151226", -10515, 0,
             padded(with({"P0012"}, with(kTotalsOutputs, {"151226"})), 11)},
        };
    }
    // The letter leads the record number.
    return {
        {"CMD_64_0_0", {}, "P0012," + kTotals + ",151226", 0, 0, record},
        {"CMD_64_0_0", {}, "F0012", 0, 0, padded({"F", "0012"}, 11)},
        {"CMD_64_0_0", {}, "p0012", -10515, 0, padded({"p", "0012"}, 11)},
    };
}

class DailyReportsAnswers : public FamilyAnswers {};
TEST_P(DailyReportsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(DailyReportsAnswers, kAnswers);
class DailyReportsLastRecord : public FamilyAnswers {};
TEST_P(DailyReportsLastRecord, OutputsAndResult) { expect_outputs_and_result(); }
// The function itself is passed, not its result, because the cases depend on the model.
KORVEL_FAMILY_CASES(DailyReportsLastRecord, last_record_cases);
class DailyReportKindsAnswers : public FamilyAnswers {};
TEST_P(DailyReportKindsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
// Here the finished list is passed, since report_cases takes nothing from the model.
KORVEL_FAMILY_CASES(DailyReportKindsAnswers, report_cases());

// "77" passes the checks of CMD_113_0_0 in kAnswers, so a failure here comes from the refusal and
// not from the answer. The duplicate receipt has no outputs, so its list is empty.
const RefusedCase kRefused[] = {
    {"CMD_109_0_0", {"1"}, "", {}},
    {"CMD_113_0_0", {}, "77", {"77"}},
};

class DailyReportsRefused : public FamilyRefused {};
TEST_P(DailyReportsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
KORVEL_FAMILY_CASES(DailyReportsRefused, kRefused);

}  // namespace
}  // namespace korvel::engine::family::test
