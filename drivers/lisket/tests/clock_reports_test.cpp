// Commands 60 to 80: receipt cancel, clock, last fiscal record, day sums, number range, free
// records, daily report, service cash, fiscal-memory reports, receipt state and sound.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::lisket::test {
namespace {

// Eight different sums, so that a shifted or dropped field shows in the comparison. kTotalOutputs
// must list the same values in the same order.
const std::string kTotals = "0.00,1.00,2.00,3.00,4.00,5.00,6.00,7.00";
const std::vector<std::string> kTotalOutputs = {"0.00", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00"};

// Builds the expected outputs of a daily report: the two leading values, then the first sums,
// filled up to ten. With the default of 8 sums that is 2 + 8, so nothing is padded.
std::vector<std::string> report(std::string closure, std::string total, size_t totals = 8) {
    std::vector<std::string> outputs = {std::move(closure), std::move(total)};
    // totals must not exceed 8, or the range runs past the end of kTotalOutputs.
    outputs.insert(outputs.end(), kTotalOutputs.begin(), kTotalOutputs.begin() + static_cast<long>(totals));
    return padded(outputs, 10);
}

// The date of command 61 takes 8 bytes, so 01-01-2025 is cut to 01-01-20, a well-formed date of
// another year. Dates of command 79 take 6 bytes, so 0101245 becomes 010124. The inputs of command
// 69 are joined without a separator, 2 and N as 2N, and command 66 accepts a minus but no
// fraction.
const FieldCase kFields[] = {
    always("CMD_61_0_0", {"01-01-25", "12:00:00"}, "01-01-25 12:00:00"),
    refused_when_checked("CMD_61_0_0", {"01-01-2025", "12:00:00"}, "01-01-20 12:00:00", "01-01-2025 12:00:00",
                         -10502),
    refused_when_checked("CMD_61_0_0", {"01-01-25", ""}, "01-01-25 ", "01-01-25 ", -10500),
    always("CMD_66_0_0", {"-5", "0"}, "-5,0"),
    refused_when_checked("CMD_66_0_0", {"1.5", "0"}, "1.5,0", "1.5,0", -10510),
    always("CMD_69_0_0", {"2", "N"}, "2N"),
    always("CMD_70_0_0", {"-12.50"}, "-12.50"),
    always("CMD_73_0_0", {"1", "20"}, "1,20"),
    refused_when_checked("CMD_73_0_0", {"a", "20"}, "a,20", "a,20", -10510),
    always("CMD_79_0_0", {"010124", "311224"}, "010124,311224"),
    refused_when_checked("CMD_79_0_0", {"0101245", "311224"}, "010124,311224", "0101245,311224", -10502),
    // The sound goes as it stands, checked or not, also empty.
    always("CMD_80_0_0", {text(100, 's')}, text(100, 's')),
};

class ClockReportFields : public LisketDataField {};
TEST_P(ClockReportFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Lisket, ClockReportFields, ::testing::ValuesIn(kFields), case_name);

// CMD_62_0_0 returns the 17 bytes as one output, CMD_62_0_1 splits the same answer into six.
// Command 64 takes the first byte as the result letter, so P1234 gives P and 1234. A lone F passes
// with checks on although the other ten outputs are empty, while p fails on the letter even though
// fields are missing too. Command 70 has a comma after its letter. The last field of command 76
// may be empty, but a first field of two bytes is too long.
const AnswerCase kAnswers[] = {
    {"CMD_62_0_0", {}, "05-11-24 13:07:59", 0, 0, {"05-11-24 13:07:59"}},
    {"CMD_62_0_0", {}, "05-11-24 13:07:590", -10513, 0, {"05-11-24 13:07:590"}},
    {"CMD_62_0_1", {}, "05-11-24 13:07:59", 0, 0, {"05", "11", "24", "13", "07", "59"}},
    {"CMD_62_0_1", {}, "05-11-24", -10524, 0, {"05", "11", "24", "", "", ""}},
    {"CMD_64_0_0", {}, "P1234," + kTotals + ",311224", 0, 0,
     {"P", "1234", "0.00", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "311224"}},
    {"CMD_64_0_0", {}, "p1234", -10515, 0, padded({"p", "1234"}, 11)},
    {"CMD_64_0_0", {}, "F", 0, 0, padded({"F"}, 11)},
    {"CMD_65_0_0", {"0"}, kTotals, 0, 0, kTotalOutputs},
    {"CMD_65_0_0", {"0"}, "0.00,1.00,2.00,3.00,4.00,5.00,6.00", -10524, 0,
     padded({"0.00", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00"}, 8)},
    {"CMD_66_0_1", {}, "1,100,7", 0, 0, {"1", "100", "7"}},
    {"CMD_68_0_0", {}, "1780", 0, 0, {"1780"}},
    {"CMD_69_0_0", {"0", ""}, "46,28.00," + kTotals, 0, 0, report("46", "28.00")},
    {"CMD_69_0_0", {"0", ""}, ",28.00," + kTotals, -10521, 0, report("", "28.00")},
    {"CMD_69_0_0", {"0", ""}, "46,x," + kTotals, -10516, 0, report("46", "x")},
    {"CMD_70_0_0", {"5"}, "P,100.00,5.00,0.00", 0, 0, {"P", "100.00", "5.00", "0.00"}},
    {"CMD_70_0_0", {"5"}, ",100.00,5.00,0.00", -10515, 0, {"", "100.00", "5.00", "0.00"}},
    {"CMD_70_0_0", {"5"}, "F,100.00,x,0.00", -10516, 0, {"F", "100.00", "x", "0.00"}},
    {"CMD_76_0_0", {}, "1,3,12.00,", 0, 0, {"1", "3", "12.00", ""}},
    {"CMD_76_0_0", {}, "10,3,12.00,20.00", -10513, 0, {"10", "3", "12.00", "20.00"}},
    {"CMD_76_0_0", {}, "1,x,12.00,20.00", -10521, 0, {"1", "x", "12.00", "20.00"}},
};

class ClockReportAnswers : public LisketAnswers {};
TEST_P(ClockReportAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Lisket, ClockReportAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// A refused answer may be short: command 69 returns two of its ten fields here, and the other
// eight are expected as empty strings.
const RefusedCase kRefused[] = {
    {"CMD_61_0_0", {"01-01-25", "12:00:00"}, "", {}},
    {"CMD_69_0_0", {"0", ""}, "46,28.00", padded({"46", "28.00"}, 10)},
    {"CMD_76_0_0", {}, "1,3,12.00,20.00", {"1", "3", "12.00", "20.00"}},
};

class ClockReportRefused : public LisketRefused {};
TEST_P(ClockReportRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Lisket, ClockReportRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::lisket::test
