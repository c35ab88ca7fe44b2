// The rows of the logo (command 115): data fields under the switches and refusals; the answers of
// a read row in logo_row_answers_test.cpp. The departments beside them run in departments_test.cpp,
// the operators in operators_test.cpp.
#include "drivers/engine/family/tests/family_topic.h"

namespace korvel::engine::family::test {
namespace {

constexpr Topic kTopic = Topic::departments_operators_logo;

const FieldCase kFields[] = {
    // Logo rows 0 to 95, the row data sent whole and its form untested; a row number that is
    // not an integer counts as above the bound.
    always("CMD_115_0_0", {"0", text(60, 'F')}, "0," + text(60, 'F')),
    always("CMD_115_0_0", {"95", "FF,00"}, "95,FF,00"),
    always("CMD_115_0_0", {"95", text(150, 'F')}, "95," + text(150, 'F')),
    refused_when_checked("CMD_115_0_0", {"96", "FF"}, "96,FF", "96,FF", -10511),
    refused_when_checked("CMD_115_0_0", {"-1", "FF"}, "-1,FF", "-1,FF", -10512),
    refused_when_checked("CMD_115_0_0", {"ab", "FF"}, "ab,FF", "ab,FF", -10511),
    refused_when_checked("CMD_115_0_0", {"1.5", "FF"}, "1.5,FF", "1.5,FF", -10511),
    refused_when_checked("CMD_115_0_0", {"", "FF"}, ",FF", ",FF", -10500),
    refused_when_checked("CMD_115_0_0", {"1", ""}, "1,", "1,", -10500),
    always("CMD_115_1_0", {"7"}, "R7"),
    refused_when_checked("CMD_115_1_0", {"96"}, "R96", "R96", -10511),
    refused_when_checked("CMD_115_1_0", {"x"}, "Rx", "Rx", -10511),
};

class DepartmentsOperatorsLogoFields : public FamilyDataField {};
TEST_P(DepartmentsOperatorsLogoFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_CASES(DepartmentsOperatorsLogoFields, kFields);

const RefusedCase kRefused[] = {
    {"CMD_115_0_0", {"1", "00"}, "", {}},
    {"CMD_115_1_0", {"1"}, "00FF", {"00FF"}},
};

class DepartmentsOperatorsLogoRefused : public FamilyRefused {};
TEST_P(DepartmentsOperatorsLogoRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
KORVEL_FAMILY_CASES(DepartmentsOperatorsLogoRefused, kRefused);

}  // namespace
}  // namespace korvel::engine::family::test
