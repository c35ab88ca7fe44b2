// Receipt cancel, clock, last fiscal record, day sums, number range, free records, the daily
// report, service cash, fiscal-memory reports, receipt state and sound (commands 60 to 80): data
// fields under the switches, answers with the output checks on and off, and refusals.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_61_0_0", {"01-02-24", "10:20:30"}, "01-02-24 10:20:30"),
    refused_when_checked("CMD_61_0_0", {"01-02-2024", "10:20:30"}, "01-02-20 10:20:30", "01-02-2024 10:20:30",
                         -10502),
    refused_when_checked("CMD_61_0_0", {"01-02-24", ""}, "01-02-24 ", "01-02-24 ", -10500),
    refused_when_checked("CMD_66_0_0", {"1", "1.5"}, "1,1.5", "1,1.5", -10510),
    refused_when_checked("CMD_66_0_0", {"", "100"}, ",100", ",100", -10500),
    // N follows the option at once and is never tested.
    always("CMD_69_0_0", {"0", "5"}, "05"),
    // The amount has no presence rule: an empty one fails as not a number.
    refused_when_checked("CMD_70_0_0", {"5,00"}, "5,00", "5,00", -10505),
    always("CMD_73_0_0", {"1", "20"}, "1,20"),
    refused_when_checked("CMD_73_0_0", {"a", "20"}, "a,20", "a,20", -10510),
    always("CMD_79_0_0", {"010124", "311224"}, "010124,311224"),
    refused_when_checked("CMD_79_0_0", {"0101245", "311224"}, "010124,311224", "0101245,311224", -10502),
    // The sound data has no rule at all.
    always("CMD_80_0_0", {text(150, 's')}, text(150, 's')),
};

class ClockDailyRecordsFields : public BrennaDataField {};
TEST_P(ClockDailyRecordsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Brenna, ClockDailyRecordsFields, ::testing::ValuesIn(kFields), case_name);

const std::string kGroups = "1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00";
const std::vector<std::string> kGroupOutputs = {"1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00"};

const AnswerCase kAnswers[] = {
    // The length of the clock text is tested before its presence.
    {"CMD_62_0_0", {}, "01-02-24 10:20:30", 0, 0, {"01-02-24 10:20:30"}},
    {"CMD_62_0_0", {}, "01-02-24 10:20:30x", -10513, 0, {"01-02-24 10:20:30x"}},
    {"CMD_62_0_0", {}, ",01-02-24", -10524, 0, {""}},
    {"CMD_62_0_0", {}, "01-02-24,10:20", 0, 0, {"01-02-24"}},
    {"CMD_62_0_1", {}, "01-02-24 10:20:30", 0, 0, {"01", "02", "24", "10", "20", "30"}},
    {"CMD_62_0_1", {}, "01-02-24", -10524, 0, {"01", "02", "24", "", "", ""}},
    {"CMD_62_0_1", {}, "01-02-24 1", -10524, 0, {"01", "02", "24", "1", "", ""}},
    {"CMD_64_0_0", {}, "P123,1,2,3,4,5,6,7,8,010224", 0, 0,
     {"P", "123", "1", "2", "3", "4", "5", "6", "7", "8", "010224"}},
    {"CMD_64_0_0", {}, "p123", -10515, 0, padded({"p", "123"}, 11)},
    {"CMD_64_0_0", {}, "F", 0, 0, padded({"F"}, 11)},
    {"CMD_65_0_0", {"0"}, kGroups, 0, 0, kGroupOutputs},
    {"CMD_65_0_0", {"0"}, "1,2,3,4,5,6,7", -10524, 0, padded({"1", "2", "3", "4", "5", "6", "7"}, 8)},
    {"CMD_66_0_1", {}, "1,100,37", 0, 0, {"1", "100", "37"}},
    {"CMD_68_0_0", {}, "1614,2", 0, 0, {"1614"}},
    // An empty closure fails as not an integer.
    {"CMD_69_0_0", {"0", ""}, "212,36.00," + kGroups, 0, 0, with({"212", "36.00"}, kGroupOutputs)},
    {"CMD_69_0_0", {"0", ""}, ",36.00," + kGroups, -10521, 0, with({"", "36.00"}, kGroupOutputs)},
    {"CMD_69_0_0", {"0", ""}, "212,x," + kGroups, -10516, 0, with({"212", "x"}, kGroupOutputs)},
    {"CMD_70_0_0", {"10"}, "P,1,2", -10524, 0, {"P", "1", "2", ""}},
    {"CMD_76_0_0", {}, "1,3,12.50,20.00", 0, 0, {"1", "3", "12.50", "20.00"}},
    {"CMD_76_0_0", {}, "1,3,12.50", -10524, 0, {"1", "3", "12.50", ""}},
};

class ClockDailyRecordsAnswers : public BrennaAnswers {};
TEST_P(ClockDailyRecordsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Brenna, ClockDailyRecordsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_61_0_0", {"01-02-24", "10:20:30"}, "", {}},
    {"CMD_76_0_0", {}, "1,2,3.00,4.00", {"1", "2", "3.00", "4.00"}},
    {"CMD_80_0_0", {"x"}, "", {}},
};

class ClockDailyRecordsRefused : public BrennaRefusedInFiscalMode {};
TEST_P(ClockDailyRecordsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_refusal(); }
INSTANTIATE_TEST_SUITE_P(Brenna, ClockDailyRecordsRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::brenna::test
