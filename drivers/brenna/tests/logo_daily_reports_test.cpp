// The rows of the logo and the two further daily reports (commands 115, 117 and 118): data
// fields under the switches, and answers with the output checks on and off.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_115_0_0", {"95", "00FF00"}, "95,00FF00"),
    always("CMD_115_0_0", {"0", text(150, 'F')}, "0," + text(150, 'F')),
    refused_when_checked("CMD_115_0_0", {"96", "00"}, "96,00", "96,00", -10511),
    refused_when_checked("CMD_115_0_0", {"-1", "00"}, "-1,00", "-1,00", -10512),
    refused_when_checked("CMD_115_0_0", {"x", "00"}, "x,00", "x,00", -10511),
    always("CMD_117_0_0", {"2", ""}, "2"),
    always("CMD_118_0_0", {"0", "N"}, "0N"),
    refused_when_checked("CMD_117_0_0", {"1", ""}, "1", "1", -10504),
    refused_when_checked("CMD_118_0_0", {"", ""}, "", "", -10500),
};

class LogoDailyReportsFields : public BrennaDataField {};
TEST_P(LogoDailyReportsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Brenna, LogoDailyReportsFields, ::testing::ValuesIn(kFields), case_name);

const std::string kGroups = "1,2,3,4,5,6,7,8";
const std::vector<std::string> kGroupOutputs = {"1", "2", "3", "4", "5", "6", "7", "8"};

const AnswerCase kAnswers[] = {
    // The picture data of a row keeps its commas.
    {"CMD_115_1_0", {"7"}, "ABC,DEF", 0, 0, {"ABC,DEF"}},
    {"CMD_115_1_0", {"7"}, "", -10524, 0, {""}},
    {"CMD_117_0_0", {"0", ""}, "212,36.00," + kGroups, 0, 0, with({"212", "36.00"}, kGroupOutputs)},
    {"CMD_117_0_0", {"0", ""}, ",36.00," + kGroups, -10521, 0, with({"", "36.00"}, kGroupOutputs)},
    {"CMD_118_0_0", {"2", ""}, "212,36.00,1,2,3", -10524, 0, padded({"212", "36.00", "1", "2", "3"}, 10)},
    {"CMD_118_0_0", {"2", ""}, "212,t,1,2,3,4,5,6,7,8", -10516, 0, with({"212", "t"}, kGroupOutputs)},
};

class LogoDailyReportsAnswers : public BrennaAnswers {};
TEST_P(LogoDailyReportsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Brenna, LogoDailyReportsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::brenna::test
