// Departments 1 to 1200, operators and the rows of the logo (commands 87, 88, 101, 102, 112 and
// 115): data fields under the switches, and answers with the output checks on and off.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

const std::string k25 = text(25, 'o');
const std::string k29 = text(29, 'n');
const std::string k35 = text(35, 'l');

const FieldCase kFields[] = {
    always("CMD_87_0_0", {"5", "B", "First", "Second"}, "5,B,First\nSecond"),
    always("CMD_87_0_0", {"1200", "BB", "X", "Y"}, "1200,BB,X\nY"),
    refused_when_checked("CMD_87_0_0", {"5", "B", k29, "Y"}, "5,B," + k29.substr(0, 28) + "\nY", "5,B," + k29 + "\nY",
                         -10502),
    refused_when_checked("CMD_87_0_0", {"5", "B", "X", k35}, "5,B,X\n" + k35.substr(0, 34), "5,B,X\n" + k35, -10502),
    refused_when_checked("CMD_87_0_0", {"0", "B", "X", "Y"}, "0,B,X\nY", "0,B,X\nY", -10512),
    refused_when_checked("CMD_87_0_0", {"1201", "B", "X", "Y"}, "1201,B,X\nY", "1201,B,X\nY", -10511),
    refused_when_checked("CMD_87_0_0", {"A", "B", "X", "Y"}, "A,B,X\nY", "A,B,X\nY", -10510),
    refused_when_checked("CMD_87_0_0", {"5", "", "X", "Y"}, "5,,X\nY", "5,,X\nY", -10500),
    always("CMD_87_0_1", {"60", "\xC1", "X"}, "60,\xC1,X"),
    refused_when_checked("CMD_87_0_1", {"x", "B", "X"}, "x,B,X", "x,B,X", -10510),
    always("CMD_88_0_0", {"1200"}, "1200"),
    // Here a department that is not a number fails as below the lower bound.
    refused_when_checked("CMD_88_0_0", {"A"}, "A", "A", -10512),
    refused_when_checked("CMD_88_0_0", {"0"}, "0", "0", -10512),
    refused_when_checked("CMD_88_0_0", {"1201"}, "1201", "1201", -10511),
    refused_when_checked("CMD_88_0_0", {""}, "", "", -10500),
    always("CMD_101_0_0", {"16", "1234", "12345678"}, "16,1234,12345678"),
    refused_when_checked("CMD_101_0_0", {"3", "123456789", "1234"}, "3,12345678,1234", "3,123456789,1234", -10502),
    refused_when_checked("CMD_101_0_0", {"3", "123", "1234"}, "3,123,1234", "3,123,1234", -10503),
    refused_when_checked("CMD_101_0_0", {"3", "1234", ""}, "3,1234,", "3,1234,", -10500),
    refused_when_checked("CMD_101_0_0", {"17", "1234", "5678"}, "17,1234,5678", "17,1234,5678", -10511),
    refused_when_checked("CMD_101_0_0", {"0", "1234", "5678"}, "0,1234,5678", "0,1234,5678", -10512),
    refused_when_checked("CMD_101_0_0", {"x", "1234", "5678"}, "x,1234,5678", "x,1234,5678", -10511),
    always("CMD_102_0_0", {"16", "0000", "Anna"}, "16,0000,Anna"),
    refused_when_checked("CMD_102_0_0", {"1", "0000", k25}, "1,0000," + k25.substr(0, 24), "1,0000," + k25, -10502),
    refused_when_checked("CMD_102_0_0", {"1", "000000000", "Anna"}, "1,00000000,Anna", "1,000000000,Anna", -10502),
    always("CMD_112_0_0", {"16"}, "16"),
    refused_when_checked("CMD_112_0_0", {"A"}, "A", "A", -10510),
    refused_when_checked("CMD_112_0_0", {"17"}, "17", "17", -10511),
    refused_when_checked("CMD_112_0_0", {"0"}, "0", "0", -10512),
    // The row data is sent whole, its form untested.
    always("CMD_115_0_0", {"5", text(150, 'F')}, "5," + text(150, 'F')),
    always("CMD_115_0_0", {"95", "FF,00"}, "95,FF,00"),
    refused_when_checked("CMD_115_0_0", {"96", "FF"}, "96,FF", "96,FF", -10511),
    refused_when_checked("CMD_115_0_0", {"-1", "FF"}, "-1,FF", "-1,FF", -10512),
    refused_when_checked("CMD_115_0_0", {"ab", "FF"}, "ab,FF", "ab,FF", -10511),
    refused_when_checked("CMD_115_0_0", {"1", ""}, "1,", "1,", -10500),
    always("CMD_115_1_0", {"5"}, "R5"),
    refused_when_checked("CMD_115_1_0", {"96"}, "R96", "R96", -10511),
};

class DepartmentsOperatorsLogoFields : public KalmetDDataField {};
TEST_P(DepartmentsOperatorsLogoFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, DepartmentsOperatorsLogoFields, ::testing::ValuesIn(kFields), case_name);

const std::string kOperator = "12;30;450.00;2;5.00;1;1.00;0;0.00;Anna;1234";
const std::vector<std::string> kOperatorOutputs = {"12", "30", "450.00", "2", "5.00", "1", "1.00",
                                                   "0",  "0.00", "Anna", "1234"};

const AnswerCase kAnswers[] = {
    // A line feed ends an item as a comma does; only the result character is required.
    {"CMD_88_0_0", {"5"}, "PB,3,12.00,40,160.00,First\nSecond", 0, 0,
     {"P", "B", "3", "12.00", "40", "160.00", "First", "Second"}},
    {"CMD_88_0_0", {"5"}, "P", 0, 0, padded({"P"}, 8)},
    {"CMD_88_0_0", {"5"}, "", -10524, 0, padded({}, 8)},
    // Line feeds are split first: a comma right before a line feed leaves no empty item.
    {"CMD_88_0_0", {"5"}, "PB,3,12.00,40,160.00,First,\nSecond", 0, 0,
     {"P", "B", "3", "12.00", "40", "160.00", "First", "Second"}},
    {"CMD_112_0_0", {"1"}, kOperator, 0, 0, kOperatorOutputs},
    {"CMD_112_0_0", {"1"}, "12;30;450.00;2;5.00;1;1.00;0;0.00;;", 0, 0,
     padded({"12", "30", "450.00", "2", "5.00", "1", "1.00", "0", "0.00"}, 11)},
    {"CMD_112_0_0", {"1"}, "12;1.5;450.00;2;5.00;1;1.00;0;0.00;Anna;1234", -10521, 0,
     {"12", "1.5", "450.00", "2", "5.00", "1", "1.00", "0", "0.00", "Anna", "1234"}},
    {"CMD_112_0_0", {"1"}, "12;30;450.00;2;x;1;1.00;0;0.00;Anna;1234", -10516, 0,
     {"12", "30", "450.00", "2", "x", "1", "1.00", "0", "0.00", "Anna", "1234"}},
    {"CMD_112_0_0", {"1"}, "12,30,450.00,2,5.00,1,1.00,0", -10524, 0,
     padded({"12", "30", "450.00", "2", "5.00", "1", "1.00", "0"}, 11)},
    // A row of the logo keeps its commas.
    {"CMD_115_1_0", {"5"}, "FFAA,00,7E", 0, 0, {"FFAA,00,7E"}},
    {"CMD_115_1_0", {"5"}, "", -10524, 0, {""}},
};

class DepartmentsOperatorsLogoAnswers : public KalmetDAnswers {};
TEST_P(DepartmentsOperatorsLogoAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, DepartmentsOperatorsLogoAnswers, ::testing::ValuesIn(kAnswers),
                         answer_case_name);

}  // namespace
}  // namespace korvel::kalmetd::test
