// Number range, tax rates and tax number (commands 66, 97 and 99): data fields under the
// switches, answers with the output checks on and off, and refusals. The fiscal settings and
// payment names beside them run in settings_payments_test.cpp.
#include "drivers/engine/family/tests/family_topic.h"

namespace korvel::engine::family::test {
namespace {

// Pairs commands with expected bytes, outputs and result codes, and runs them against the driver
// of the program's model. The suite macros read kTopic by this name and drop the cases if the
// model's record leaves the topic out. The tables are plain arrays, so each model that runs the
// topic gets the same cases.
constexpr Topic kTopic = Topic::fiscal_settings;

// Number ranges go out as written, leading zeros, negatives and reversed bounds included. Nothing
// is cut here, so both expected fields of a refused row are equal.
const FieldCase kFields[] = {
    always("CMD_66_0_0", {"1", "100"}, "1,100"),
    always("CMD_66_0_0", {"-3", "0"}, "-3,0"),
    always("CMD_66_0_0", {"0010", "-5"}, "0010,-5"),
    always("CMD_66_0_0", {"-5", "2147483647"}, "-5,2147483647"),
    refused_when_checked("CMD_66_0_0", {"1.5", "2"}, "1.5,2", "1.5,2", -10510),
    refused_when_checked("CMD_66_0_0", {"12a", "1"}, "12a,1", "12a,1", -10510),
    refused_when_checked("CMD_66_0_0", {"1", ""}, "1,", "1,", -10500),
    always("CMD_66_0_1", {}, ""),
    always("CMD_97_0_0", {}, ""),
    always("CMD_99_0_0", {}, ""),
};

class FiscalSettingsFields : public FamilyDataField {};
TEST_P(FiscalSettingsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
// A case's name ends in its zero-based row, as in CMD_66_0_1_7, so a row inserted earlier renames
// those after it.
KORVEL_FAMILY_CASES(FiscalSettingsFields, kFields);

// Outputs are expected even where the check fails. Seven rates give -10524 with the eighth left
// padded, and a tax number passes at 14 characters but gives -10513 at 15.
const AnswerCase kAnswers[] = {
    {"CMD_66_0_1", {}, "1,100,5", 0, 0, {"1", "100", "5"}},
    {"CMD_66_0_1", {}, "1,100,x", -10521, 0, {"1", "100", "x"}},
    {"CMD_66_0_1", {}, "1,,5", -10524, 0, {"1", "", "5"}},
    {"CMD_97_0_0", {}, "20.00,20.00,9.00,0,0,0,0,0", 0, 0, {"20.00", "20.00", "9.00", "0", "0", "0", "0", "0"}},
    // A comma inside a rate splits it into two rates that each read as numbers.
    {"CMD_97_0_0", {}, "0.00,20,00,9.00,0,0,0,0", 0, 0, {"0.00", "20", "00", "9.00", "0", "0", "0", "0"}},
    {"CMD_97_0_0", {}, "20.00,20.00,9.x,0,0,0,0,0", -10516, 0, {"20.00", "20.00", "9.x", "0", "0", "0", "0", "0"}},
    {"CMD_97_0_0", {}, "20.00,20.00", -10524, 0, padded({"20.00", "20.00"}, 8)},
    {"CMD_97_0_0", {}, "20.00,9.00,0,0,0,0,0", -10524, 0, padded({"20.00", "9.00", "0", "0", "0", "0", "0"}, 8)},
    {"CMD_99_0_0", {}, "123456789,Firm", 0, 0, {"123456789", "Firm"}},
    {"CMD_99_0_0", {}, "12345678901234,EIK", 0, 0, {"12345678901234", "EIK"}},
    {"CMD_99_0_0", {}, "123456789012345,Firm", -10513, 0, {"123456789012345", "Firm"}},
    {"CMD_99_0_0", {}, "123456789,", -10524, 0, {"123456789", ""}},
    {"CMD_99_0_0", {}, "123456789", -10524, 0, {"123456789", ""}},
};

class FiscalSettingsAnswers : public FamilyAnswers {};
TEST_P(FiscalSettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(FiscalSettingsAnswers, kAnswers);

// The last member holds the outputs expected when the answer is kept: none for the range write,
// all eight rates for the read.
const RefusedCase kRefused[] = {
    {"CMD_66_0_0", {"1", "10"}, "", {}},
    {"CMD_97_0_0", {}, "0.00,20.00,20.00,9.00,0.00,0.00,0.00,0.00",
     {"0.00", "20.00", "20.00", "9.00", "0.00", "0.00", "0.00", "0.00"}},
};

class FiscalSettingsRefused : public FamilyRefused {};
TEST_P(FiscalSettingsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
KORVEL_FAMILY_CASES(FiscalSettingsRefused, kRefused);

}  // namespace
}  // namespace korvel::engine::family::test
