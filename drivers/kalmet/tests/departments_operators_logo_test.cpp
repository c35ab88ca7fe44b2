// Departments, operators' passwords, names and counters, and the rows of the logo (commands 87,
// 88, 101, 102, 112 and 115): data fields under the switches, and answers with the output checks
// on and off.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

const std::string k28 = text(28, 'a');
const std::string k29 = text(29, 'a');
const std::string k34 = text(34, 'b');
const std::string k35 = text(35, 'b');

const FieldCase kFields[] = {
    always("CMD_87_0_0", {"5", "B", "MILK", "FRESH"}, "5,B,MILK\nFRESH"),
    always("CMD_87_0_0", {"007", "B2", k28, k34}, "007,B2," + k28 + "\n" + k34),
    always("CMD_87_0_1", {"60", "A", "TEA"}, "60,A,TEA"),
    refused_when_checked("CMD_87_0_0", {"0", "B", "M", "F"}, "0,B,M\nF", "0,B,M\nF", -10512),
    refused_when_checked("CMD_87_0_0", {"61", "B", "M", "F"}, "61,B,M\nF", "61,B,M\nF", -10511),
    refused_when_checked("CMD_87_0_1", {"x", "B", "M"}, "x,B,M", "x,B,M", -10510),
    refused_when_checked("CMD_87_0_1", {"1", "", "M"}, "1,,M", "1,,M", -10500),
    refused_when_checked("CMD_87_0_1", {"1", "B", k29}, "1,B," + k28, "1,B," + k29, -10502),
    refused_when_checked("CMD_87_0_0", {"1", "B", "M", k35}, "1,B,M\n" + k34, "1,B,M\n" + k35, -10502),
    refused_when_checked("CMD_87_0_0", {"1", "B", "M", ""}, "1,B,M\n", "1,B,M\n", -10500),
    always("CMD_88_0_0", {"60"}, "60"),
    refused_when_checked("CMD_88_0_0", {"x"}, "x", "x", -10512),
    refused_when_checked("CMD_88_0_0", {"0"}, "0", "0", -10512),
    refused_when_checked("CMD_88_0_0", {"61"}, "61", "61", -10511),
    // Operators: the code as written, passwords of 4 to 8 bytes, names of up to 24.
    always("CMD_101_0_0", {"1", "0000", "12345678"}, "1,0000,12345678"),
    always("CMD_101_0_0", {"16", "1234", "5678"}, "16,1234,5678"),
    refused_when_checked("CMD_101_0_0", {"0", "", "1234"}, "0,,1234", "0,,1234", -10512),
    refused_when_checked("CMD_101_0_0", {"17", "1234", "5678"}, "17,1234,5678", "17,1234,5678", -10511),
    refused_when_checked("CMD_101_0_0", {"a", "1234", "5678"}, "a,1234,5678", "a,1234,5678", -10511),
    refused_when_checked("CMD_101_0_0", {"1", "123", "5678"}, "1,123,5678", "1,123,5678", -10503),
    refused_when_checked("CMD_101_0_0", {"1", "1234", "123456789"}, "1,1234,12345678", "1,1234,123456789", -10502),
    refused_when_checked("CMD_101_0_0", {"1", "1234567890", "5678"}, "1,12345678,5678", "1,1234567890,5678", -10502),
    always("CMD_102_0_0", {"3", "1234", "I"}, "3,1234,I"),
    refused_when_checked("CMD_102_0_0", {"3", "1234", text(30, 'n')}, "3,1234," + text(24, 'n'),
                         "3,1234," + text(30, 'n'), -10502),
    refused_when_checked("CMD_102_0_0", {"3", "123", "Ivan"}, "3,123,Ivan", "3,123,Ivan", -10503),
    refused_when_checked("CMD_102_0_0", {"3", "1234", ""}, "3,1234,", "3,1234,", -10500),
    always("CMD_112_0_0", {"16"}, "16"),
    refused_when_checked("CMD_112_0_0", {"17"}, "17", "17", -10511),
    refused_when_checked("CMD_112_0_0", {"0"}, "0", "0", -10512),
    refused_when_checked("CMD_112_0_0", {"a"}, "a", "a", -10510),
    // Logo rows 0 to 95; a row number that is not an integer counts as above the bound.
    always("CMD_115_0_0", {"0", "FF00"}, "0,FF00"),
    always("CMD_115_0_0", {"95", text(150, 'F')}, "95," + text(150, 'F')),
    refused_when_checked("CMD_115_0_0", {"3", ""}, "3,", "3,", -10500),
    refused_when_checked("CMD_115_0_0", {"96", "00"}, "96,00", "96,00", -10511),
    refused_when_checked("CMD_115_0_0", {"-1", "00"}, "-1,00", "-1,00", -10512),
    refused_when_checked("CMD_115_0_0", {"1.5", "00"}, "1.5,00", "1.5,00", -10511),
    refused_when_checked("CMD_115_0_0", {"", "00"}, ",00", ",00", -10500),
    always("CMD_115_1_0", {"7"}, "R7"),
    refused_when_checked("CMD_115_1_0", {"x"}, "Rx", "Rx", -10511),
};

class DepartmentsOperatorsLogoFields : public KalmetDataField {};
TEST_P(DepartmentsOperatorsLogoFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, DepartmentsOperatorsLogoFields, ::testing::ValuesIn(kFields), case_name);

const std::string kOperator = "12,34,560.00,1,5.00,2,3.00,1,1.20,IVAN,1234";
const std::vector<std::string> kOperatorOutputs = {"12",   "34",  "560.00", "1",   "5.00", "2",
                                                   "3.00", "1",   "1.20",   "IVAN", "1234"};

const AnswerCase kAnswers[] = {
    // The name's two lines arrive as two items; only the result character is checked.
    {"CMD_88_0_0", {"5"}, "P2,1,10.00,5,50.00,MILK\nFRESH", 0, 0,
     {"P", "2", "1", "10.00", "5", "50.00", "MILK", "FRESH"}},
    {"CMD_88_0_0", {"5"}, "F", 0, 0, padded({"F"}, 8)},
    {"CMD_88_0_0", {"5"}, ",2,1", -10524, 0, padded({"", "", "2", "1"}, 8)},
    {"CMD_88_0_0", {"5"}, "P2,1,10.00,5,50.00,MI,LK\nFRESH", 0, 0, {"P", "2", "1", "10.00", "5", "50.00", "MI", "LK"}},
    {"CMD_88_0_0", {"5"}, "P2,1,10.00,5,50.00,\nFRESH", 0, 0, {"P", "2", "1", "10.00", "5", "50.00", "", "FRESH"}},
    {"CMD_88_0_0", {"5"}, "P2,1,10.00,5,50.00\n,MILK", 0, 0, {"P", "2", "1", "10.00", "5", "50.00", "MILK", ""}},
    // Commas and semicolons split alike.
    {"CMD_112_0_0", {"1"}, kOperator, 0, 0, kOperatorOutputs},
    {"CMD_112_0_0", {"1"}, "12;34,560.00;1,5.00;2,3.00;1,1.20,IVAN;1234", 0, 0, kOperatorOutputs},
    {"CMD_112_0_0", {"1"}, "12,;34,560.00,1,5.00,2,3.00,1,1.20", -10524, 0,
     {"12", "", "34", "560.00", "1", "5.00", "2", "3.00", "1", "1.20", ""}},
    {"CMD_112_0_0", {"1"}, "12,34,560.00,1,5.00,2,3.00,1,1.20", 0, 0, padded({"12", "34", "560.00", "1", "5.00", "2",
                                                                              "3.00", "1", "1.20"}, 11)},
    {"CMD_112_0_0", {"1"}, "12,3.4,560.00,1,5.00,2,3.00,1,1.20", -10521, 0,
     padded({"12", "3.4", "560.00", "1", "5.00", "2", "3.00", "1", "1.20"}, 11)},
    {"CMD_112_0_0", {"1"}, "12,34,x,1,5.00,2,3.00,1,1.20", -10516, 0,
     padded({"12", "34", "x", "1", "5.00", "2", "3.00", "1", "1.20"}, 11)},
    // A logo row is the whole answer, commas included.
    {"CMD_115_1_0", {"7"}, "AB,CD", 0, 0, {"AB,CD"}},
    {"CMD_115_1_0", {"7"}, ",CD", 0, 0, {",CD"}},
    {"CMD_115_1_0", {"7"}, "", -10524, 0, {""}},
};

class DepartmentsOperatorsLogoAnswers : public KalmetAnswers {};
TEST_P(DepartmentsOperatorsLogoAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, DepartmentsOperatorsLogoAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_87_0_1", {"1", "A", "TEA"}, "", {}},
    {"CMD_88_0_0", {"5"}, "F", padded({"F"}, 8)},
    {"CMD_115_0_0", {"1", "00"}, "", {}},
    {"CMD_115_1_0", {"1"}, "00FF", {"00FF"}},
};

class DepartmentsOperatorsLogoRefused : public KalmetRefused {};
TEST_P(DepartmentsOperatorsLogoRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Kalmet, DepartmentsOperatorsLogoRefused, ::testing::ValuesIn(kRefused), refused_case_name);

// The operator's password comes back to the caller but never reaches the link's trace.
TEST_F(KalmetTest, OperatorPasswordsNeverReachTheTrace) {
    sim.on(112, [](const Request&) { return Reply::answer("1,2,3.00,0,0.00,0,0.00,0,0.00,IVAN,4242"); });
    std::vector<std::string> outputs;
    EXPECT_EQ(call("CMD_112_0_0", {"1"}, outputs), 0);
    EXPECT_EQ(outputs.back(), "4242");
    EXPECT_EQ(link().tmpHEX_ANSWER.find("34 32 34 32"), std::string::npos);
    EXPECT_NE(link().tmpHEX_ANSWER.find("** ** **"), std::string::npos);
    std::string all, fiscal;
    sim.on(48, [](const Request&) { return Reply::answer("1,1"); });
    EXPECT_EQ(driver->CMD_48_0_0("1", "4242", "1", all, fiscal), 0);
    EXPECT_EQ(link().tmpHEX_INPUT.find("34 32 34 32"), std::string::npos);
}

}  // namespace
}  // namespace korvel::kalmet::test
