// Last fiscal-memory record, day totals, free records, the daily reports, the day's payments and
// the last document: data fields under the switches, and answers with the output checks on and
// off.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

const FieldCase kFields[] = {
    refused_when_checked("CMD_65_0_0", {"00"}, "00", "00", -10504),
    // The option is followed at once by N, which is never tested.
    always("CMD_69_0_0", {"0", "N"}, "0N"),
    always("CMD_108_0_0", {"2", ""}, "2"),
    always("CMD_117_0_0", {"0", text(30, 'n')}, "0" + text(30, 'n')),
    always("CMD_118_0_0", {"2", "N"}, "2N"),
    refused_when_checked("CMD_69_0_0", {"1", "N"}, "1N", "1N", -10504),
    refused_when_checked("CMD_108_0_0", {"1", ""}, "1", "1", -10504),
    refused_when_checked("CMD_117_0_0", {"", ""}, "", "", -10500),
    refused_when_checked("CMD_118_0_0", {"02", ""}, "02", "02", -10504),
};

class KalmetDDailyReportsFields : public KalmetDDataField {};
TEST_P(KalmetDDailyReportsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDDailyReportsFields, ::testing::ValuesIn(kFields), case_name);

const std::string kGroups = "1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00";
const std::vector<std::string> kGroupOutputs = {"1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00"};

const AnswerCase kAnswers[] = {
    // Empty items keep their places; only the result letter is tested.
    {"CMD_64_0_0", {}, "P123,1.00,2.00,,,,,,,01-01-24", 0, 0,
     {"P", "123", "1.00", "2.00", "", "", "", "", "", "", "01-01-24"}},
    {"CMD_64_0_0", {}, "p123", -10515, 0, padded({"p", "123"}, 11)},
    {"CMD_64_0_0", {}, "F", 0, 0, padded({"F"}, 11)},
    {"CMD_65_0_0", {"0"}, kGroups, 0, 0, kGroupOutputs},
    {"CMD_65_0_0", {"0"}, "1.00,2.00,x,4.00,5.00,6.00,7.00", -10524, 0,
     padded({"1.00", "2.00", "x", "4.00", "5.00", "6.00", "7.00"}, 8)},
    {"CMD_68_0_0", {}, "1614,2", 0, 0, {"1614"}},
    {"CMD_68_0_0", {}, "16x", -10521, 0, {"16x"}},
    // An empty closure fails as not an integer; totals that are not numbers pass.
    {"CMD_69_0_0", {"0", ""}, "212,36.00," + kGroups, 0, 0, with({"212", "36.00"}, kGroupOutputs)},
    {"CMD_69_0_0", {"0", ""}, ",36.00," + kGroups, -10521, 0, with({"", "36.00"}, kGroupOutputs)},
    {"CMD_108_0_0", {"0", ""}, "212,abc," + kGroups, -10516, 0, with({"212", "abc"}, kGroupOutputs)},
    {"CMD_117_0_0", {"0", ""}, "212,36.00,a,b,c,d,e,f,g,h,i", 0, 0,
     {"212", "36.00", "a", "b", "c", "d", "e", "f", "g", "h"}},
    {"CMD_118_0_0", {"2", ""}, "212,36.00,1,2,3", -10524, 0, padded({"212", "36.00", "1", "2", "3"}, 10)},
    // The sums of payment types 2 to 4 may be missing.
    {"CMD_110_0_0", {}, "10.00,0.00,0.00,0.00,1.00,,,,212,4388", 0, 0,
     {"10.00", "0.00", "0.00", "0.00", "1.00", "", "", "", "212", "4388"}},
    {"CMD_110_0_0", {}, "10.00,0.00,0.00,0.00,1.00,,,,212,12a", -10521, 0,
     {"10.00", "0.00", "0.00", "0.00", "1.00", "", "", "", "212", "12a"}},
    {"CMD_110_0_0", {}, "10.00,0.00,0.00,0.00,,,,,212,1", -10524, 0,
     {"10.00", "0.00", "0.00", "0.00", "", "", "", "", "212", "1"}},
    {"CMD_113_0_0", {}, "123", 0, 0, {"123"}},
    {"CMD_113_0_0", {}, "123,9", 0, 0, {"123"}},
    {"CMD_113_0_0", {}, "1.5", -10521, 0, {"1.5"}},
};

class KalmetDDailyReportsAnswers : public KalmetDAnswers {};
TEST_P(KalmetDDailyReportsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDDailyReportsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::kalmetd::test
