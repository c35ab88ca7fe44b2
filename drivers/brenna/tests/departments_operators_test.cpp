// Departments, diagnostics, line type, fiscal-memory reports, tax rates and number, the whole
// display, operators, the current receipt, the operators report and the drawer (commands 87 to
// 106): data fields under the switches, answers with the output checks on and off, and refusals.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

const std::string k29 = text(29, 'a');
const std::string k35 = text(35, 'b');

const FieldCase kFields[] = {
    always("CMD_87_0_0", {"1", "B", "Bread", "and rolls"}, "1,B,Bread\nand rolls"),
    always("CMD_87_0_1", {"60", "A", "Milk"}, "60,A,Milk"),
    refused_when_checked("CMD_87_0_0", {"1", "B", k29, k35}, "1,B," + k29.substr(0, 28) + "\n" + k35.substr(0, 34),
                         "1,B," + k29 + "\n" + k35, -10502),
    refused_when_checked("CMD_87_0_0", {"1", "B", "x", k35}, "1,B,x\n" + k35.substr(0, 34), "1,B,x\n" + k35, -10502),
    refused_when_checked("CMD_87_0_0", {"abc", "B", "x", "y"}, "abc,B,x\ny", "abc,B,x\ny", -10510),
    refused_when_checked("CMD_87_0_0", {"0", "B", "x", "y"}, "0,B,x\ny", "0,B,x\ny", -10512),
    refused_when_checked("CMD_87_0_1", {"61", "B", "x"}, "61,B,x", "61,B,x", -10511),
    refused_when_checked("CMD_87_0_1", {"1", "", "x"}, "1,,x", "1,,x", -10500),
    always("CMD_88_0_0", {"60"}, "60"),
    // A department that is not a number fails as below the bound.
    refused_when_checked("CMD_88_0_0", {"abc"}, "abc", "abc", -10512),
    refused_when_checked("CMD_88_0_0", {""}, "", "", -10500),
    refused_when_checked("CMD_92_0_0", {"1 "}, "1 ", "1 ", -10504),
    always("CMD_94_0_0", {"010124", "311224"}, "010124,311224"),
    refused_when_checked("CMD_94_0_0", {"010124", "3112245"}, "010124,311224", "010124,3112245", -10502),
    always("CMD_95_0_0", {"1", "20"}, "1,20"),
    refused_when_checked("CMD_95_0_0", {"1", "2x"}, "1,2x", "1,2x", -10510),
    always("CMD_100_0_0", {text(40)}, text(40)),
    refused_when_checked("CMD_100_0_0", {text(41)}, text(40), text(41), -10502),
    always("CMD_101_0_0", {"16", "0000", "12345678"}, "16,0000,12345678"),
    refused_when_checked("CMD_101_0_0", {"1", "000", "1234"}, "1,000,1234", "1,000,1234", -10503),
    refused_when_checked("CMD_101_0_0", {"1", "0000", "123456789"}, "1,0000,12345678", "1,0000,123456789", -10502),
    refused_when_checked("CMD_101_0_0", {"x", "0000", "1234"}, "x,0000,1234", "x,0000,1234", -10511),
    refused_when_checked("CMD_101_0_0", {"0", "0000", "1234"}, "0,0000,1234", "0,0000,1234", -10512),
    always("CMD_102_0_0", {"1", "0000", "Ivan"}, "1,0000,Ivan"),
    refused_when_checked("CMD_102_0_0", {"1", "123456789", "Ivan"}, "1,12345678,Ivan", "1,123456789,Ivan", -10502),
    refused_when_checked("CMD_102_0_0", {"17", "0000", "Ivan"}, "17,0000,Ivan", "17,0000,Ivan", -10511),
    refused_when_checked("CMD_102_0_0", {"1", "0000", text(25)}, "1,0000," + text(24), "1,0000," + text(25), -10502),
    always("CMD_103_0_0", {}, ""),
    refused_when_checked("CMD_106_0_0", {"x"}, "x", "x", -10511),
};

class DepartmentsOperatorsFields : public BrennaDataField {};
TEST_P(DepartmentsOperatorsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Brenna, DepartmentsOperatorsFields, ::testing::ValuesIn(kFields), case_name);

const std::string kRates = "20.00,20.00,9.00,0,0,0,0,0";
const std::vector<std::string> kRateOutputs = {"20.00", "20.00", "9.00", "0", "0", "0", "0", "0"};

const AnswerCase kAnswers[] = {
    // The result character leads the tax group; the two name lines come apart at the line feed.
    {"CMD_88_0_0", {"1"}, "PA,3,12.00,40,160.00,Bread\nand rolls", 0, 0,
     {"P", "A", "3", "12.00", "40", "160.00", "Bread", "and rolls"}},
    {"CMD_88_0_0", {"1"}, "P,3,12.00,40,160.00,Bread\nand rolls", -10524, 0,
     {"P", "", "3", "12.00", "40", "160.00", "Bread", "and rolls"}},
    {"CMD_88_0_0", {"1"}, "PA,3,12.00,40,160.00,Bread", -10524, 0,
     {"P", "A", "3", "12.00", "40", "160.00", "Bread", ""}},
    // Blanks separate items as commas do: a name with a blank shifts the later outputs.
    {"CMD_90_0_0", {}, "BRENNA,2.10BG,05Mar24,0915,3B7E,00000000,BR005071,47005071", 0, 0,
     {"BRENNA", "2.10BG", "05Mar24", "0915", "3B7E", "00000000", "BR005071", "47005071"}},
    {"CMD_90_0_0", {}, "BRENNA FP,2.10BG,05Mar24,0915,3B7E,00000000,BR005071,47005071", 0, 0,
     {"BRENNA", "FP", "2.10BG", "05Mar24", "0915", "3B7E", "00000000", "BR005071"}},
    {"CMD_90_0_0", {}, "BRENNA,2.10BG,05Mar24,0915,3B7E,00000000,BR005071", -10524, 0,
     {"BRENNA", "2.10BG", "05Mar24", "0915", "3B7E", "00000000", "BR005071", ""}},
    {"CMD_97_0_0", {}, kRates, 0, 0, kRateOutputs},
    {"CMD_97_0_0", {}, "20.00,20,00,9.00,0,0,0,0", 0, 0, {"20.00", "20", "00", "9.00", "0", "0", "0", "0"}},
    {"CMD_97_0_0", {}, "20.00,x,9.00,0,0,0,0,0", -10516, 0, {"20.00", "x", "9.00", "0", "0", "0", "0", "0"}},
    {"CMD_99_0_0", {}, "123456789", -10524, 0, {"123456789", ""}},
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
