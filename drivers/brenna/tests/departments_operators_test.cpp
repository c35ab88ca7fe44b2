// Diagnostics, line type, fiscal-memory reports, the whole display, the current receipt, the
// operators report and the drawer (commands 90 to 106): data fields under the switches, answers
// with the output checks on and off, and refusals. Departments, operators, tax rates and number
// run in the family's tables.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

const FieldCase kFields[] = {
    refused_when_checked("CMD_92_0_0", {"1 "}, "1 ", "1 ", -10504),
    always("CMD_94_0_0", {"010124", "311224"}, "010124,311224"),
    refused_when_checked("CMD_94_0_0", {"010124", "3112245"}, "010124,311224", "010124,3112245", -10502),
    always("CMD_95_0_0", {"1", "20"}, "1,20"),
    refused_when_checked("CMD_95_0_0", {"1", "2x"}, "1,2x", "1,2x", -10510),
    always("CMD_100_0_0", {text(40)}, text(40)),
    refused_when_checked("CMD_100_0_0", {text(41)}, text(40), text(41), -10502),
    always("CMD_103_0_0", {}, ""),
    refused_when_checked("CMD_106_0_0", {"x"}, "x", "x", -10511),
};

class DepartmentsOperatorsFields : public BrennaDataField {};
TEST_P(DepartmentsOperatorsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Brenna, DepartmentsOperatorsFields, ::testing::ValuesIn(kFields), case_name);

const std::string kRates = "20.00,20.00,9.00,0,0,0,0,0";
const std::vector<std::string> kRateOutputs = {"20.00", "20.00", "9.00", "0", "0", "0", "0", "0"};

const AnswerCase kAnswers[] = {
    // Blanks separate items as commas do: a name with a blank shifts the later outputs.
    {"CMD_90_0_0", {}, "BRENNA,2.10BG,05Mar24,0915,3B7E,00000000,BR005071,47005071", 0, 0,
     {"BRENNA", "2.10BG", "05Mar24", "0915", "3B7E", "00000000", "BR005071", "47005071"}},
    {"CMD_90_0_0", {}, "BRENNA FP,2.10BG,05Mar24,0915,3B7E,00000000,BR005071,47005071", 0, 0,
     {"BRENNA", "FP", "2.10BG", "05Mar24", "0915", "3B7E", "00000000", "BR005071"}},
    {"CMD_90_0_0", {}, "BRENNA,2.10BG,05Mar24,0915,3B7E,00000000,BR005071", -10524, 0,
     {"BRENNA", "2.10BG", "05Mar24", "0915", "3B7E", "00000000", "BR005071", ""}},
    {"CMD_103_0_0", {}, "1," + kRates + ",1,0000000012", 0, 0, with(with({"1"}, kRateOutputs), {"1", "0000000012"})},
    // The list test of CanVd comes before any amount.
    {"CMD_103_0_0", {}, "2,x,0,0,0,0,0,0,0,1,12", -10515, 0, {"2", "x", "0", "0", "0", "0", "0", "0", "0", "1", "12"}},
    {"CMD_103_0_0", {}, "0," + kRates + ",1", -10524, 0, with(with({"0"}, kRateOutputs), {"1", ""})},
};

class DepartmentsOperatorsAnswers : public BrennaAnswers {};
TEST_P(DepartmentsOperatorsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Brenna, DepartmentsOperatorsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_87_0_1", {"1", "A", "Milk"}, "", {}},
    {"CMD_105_0_0", {}, "", {}},
    {"CMD_99_0_0", {}, "1,2", {"1", "2"}},
};

class DepartmentsOperatorsRefused : public BrennaRefusedInFiscalMode {};
TEST_P(DepartmentsOperatorsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_refusal(); }
INSTANTIATE_TEST_SUITE_P(Brenna, DepartmentsOperatorsRefused, ::testing::ValuesIn(kRefused), refused_case_name);

// The operators report succeeds whatever the printer answers.
TEST_F(BrennaTest, TheOperatorsReportReadsNoAnswer) {
    sim.on(105, [](const Request&) { return Reply::answer("F,x,y"); });
    EXPECT_EQ(driver->CMD_105_0_0(), 0);
}

}  // namespace
}  // namespace korvel::brenna::test
