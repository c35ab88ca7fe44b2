// Operators' passwords, names and counters (commands 101, 102 and 112): data fields under the
// switches, answers with the output checks on and off, and refusals.
#include "drivers/engine/family/tests/family_topic.h"

namespace korvel::engine::family::test {
namespace {

// Checks the operator commands from the inputs to the data field and from the raw answer to the
// outputs. The first table covers what is sent and when the input checks refuse it, the second how
// the eleven items of an operator record are split and tested, and the third what is left after a
// refusal. All three are fixed arrays that take nothing from the model, so the same limits are
// expected wherever the topic runs.
constexpr Topic kTopic = Topic::operators;

// One byte over the 24 allowed for a name, so its cut form is its first 24 bytes. It must stay
// above kFields, which reads it during static initialization.
const std::string k25 = text(25, 'o');

// Where the two expected fields differ, the first has the over-long text cut and the second has it
// whole: password "123456789" goes as "12345678" or unchanged, with -10502 when checked. A text
// that is too short gives -10503 and cannot be mended by cutting, so its fields are equal. An
// empty password gives -10500 rather than -10503, which means presence is tested before length.
const FieldCase kFields[] = {
    // Operators: the code as written, passwords of 4 to 8 bytes, names of up to 24.
    always("CMD_101_0_0", {"3", "1234", "12345678"}, "3,1234,12345678"),
    always("CMD_101_0_0", {"16", "0000", "5678"}, "16,0000,5678"),
    refused_when_checked("CMD_101_0_0", {"3", "123456789", "1234"}, "3,12345678,1234", "3,123456789,1234", -10502),
    refused_when_checked("CMD_101_0_0", {"3", "1234", "123456789"}, "3,1234,12345678", "3,1234,123456789", -10502),
    refused_when_checked("CMD_101_0_0", {"3", "123", "1234"}, "3,123,1234", "3,123,1234", -10503),
    refused_when_checked("CMD_101_0_0", {"3", "1234", "123"}, "3,1234,123", "3,1234,123", -10503),
    refused_when_checked("CMD_101_0_0", {"3", "1234", ""}, "3,1234,", "3,1234,", -10500),
    refused_when_checked("CMD_101_0_0", {"17", "1234", "5678"}, "17,1234,5678", "17,1234,5678", -10511),
    refused_when_checked("CMD_101_0_0", {"0", "1234", "5678"}, "0,1234,5678", "0,1234,5678", -10512),
    // The code is tested before the passwords.
    refused_when_checked("CMD_101_0_0", {"0", "", "1234"}, "0,,1234", "0,,1234", -10512),
    // A code that is not an integer counts as above the bound.
    refused_when_checked("CMD_101_0_0", {"x", "1234", "5678"}, "x,1234,5678", "x,1234,5678", -10511),
    always("CMD_102_0_0", {"16", "0000", "Anna"}, "16,0000,Anna"),
    always("CMD_102_0_0", {"1", "0000", text(24)}, "1,0000," + text(24)),
    refused_when_checked("CMD_102_0_0", {"1", "0000", k25}, "1,0000," + k25.substr(0, 24), "1,0000," + k25, -10502),
    refused_when_checked("CMD_102_0_0", {"1", "000000000", "Anna"}, "1,00000000,Anna", "1,000000000,Anna", -10502),
    refused_when_checked("CMD_102_0_0", {"1", "123", "Anna"}, "1,123,Anna", "1,123,Anna", -10503),
    refused_when_checked("CMD_102_0_0", {"17", "0000", "Anna"}, "17,0000,Anna", "17,0000,Anna", -10511),
    refused_when_checked("CMD_102_0_0", {"x", "0000", "Anna"}, "x,0000,Anna", "x,0000,Anna", -10511),
    refused_when_checked("CMD_102_0_0", {"1", "0000", ""}, "1,0000,", "1,0000,", -10500),
    // Here a number that is not an integer has a code of its own.
    always("CMD_112_0_0", {"16"}, "16"),
    refused_when_checked("CMD_112_0_0", {"x"}, "x", "x", -10510),
    refused_when_checked("CMD_112_0_0", {"17"}, "17", "17", -10511),
    refused_when_checked("CMD_112_0_0", {"0"}, "0", "0", -10512),
};

class OperatorFields : public FamilyDataField {};
TEST_P(OperatorFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_CASES(OperatorFields, kFields);

// The record in its plain form, eleven items joined by semicolons. The two rows after its first
// use spell the same values with mixed separators, so a change here must be made there and in
// kOperatorOutputs as well.
const std::string kOperator = "12;30;450.00;2;5.00;1;1.00;0;0.00;Anna;1234";
const std::vector<std::string> kOperatorOutputs = {"12", "30", "450.00", "2", "5.00", "1", "1.00",
                                                   "0",  "0.00", "Anna", "1234"};

// The first nine items must be present and numeric, and padded fills the outputs up to eleven with
// empty strings. Two separators in a row make an empty item instead of merging: "12,;30" gives
// "12", "" and "30", which shifts the later values by one and fails with -10524. A bad amount such
// as "5.x0" gives -10516, and a bad count such as "3.5" gives -10521.
const AnswerCase kAnswers[] = {
    // Commas and semicolons split alike; the name and password are not tested.
    {"CMD_112_0_0", {"1"}, kOperator, 0, 0, kOperatorOutputs},
    {"CMD_112_0_0", {"1"}, "12;30,450.00;2,5.00;1,1.00;0,0.00,Anna;1234", 0, 0, kOperatorOutputs},
    {"CMD_112_0_0", {"1"}, "12,30;450.00,2;5.00,1;1.00,0;0.00;Anna,1234", 0, 0, kOperatorOutputs},
    {"CMD_112_0_0", {"1"}, "12,30,450.00,2,5.00,1,1.00,0,0.00", 0, 0,
     padded({"12", "30", "450.00", "2", "5.00", "1", "1.00", "0", "0.00"}, 11)},
    {"CMD_112_0_0", {"1"}, "12;30;450.00;2;5.00;1;1.00;0;0.00;;", 0, 0,
     padded({"12", "30", "450.00", "2", "5.00", "1", "1.00", "0", "0.00"}, 11)},
    {"CMD_112_0_0", {"1"}, "12,;30,450.00,2,5.00,1,1.00,0,0.00", -10524, 0,
     {"12", "", "30", "450.00", "2", "5.00", "1", "1.00", "0", "0.00", ""}},
    {"CMD_112_0_0", {"1"}, "12;30;450.00;2;5.x0;1;1.00;0;0.00;Anna;1234", -10516, 0,
     {"12", "30", "450.00", "2", "5.x0", "1", "1.00", "0", "0.00", "Anna", "1234"}},
    {"CMD_112_0_0", {"1"}, "12,30,x,2,5.00,1,1.00,0,0.00", -10516, 0,
     padded({"12", "30", "x", "2", "5.00", "1", "1.00", "0", "0.00"}, 11)},
    {"CMD_112_0_0", {"1"}, "12;3.5;450.00;2;5.00;1;1.00;0;0.00;Anna;1234", -10521, 0,
     {"12", "3.5", "450.00", "2", "5.00", "1", "1.00", "0", "0.00", "Anna", "1234"}},
    {"CMD_112_0_0", {"1"}, "12;30;450.00;2;5.00;1;1.00;0", -10524, 0,
     padded({"12", "30", "450.00", "2", "5.00", "1", "1.00", "0"}, 11)},
};

class OperatorAnswers : public FamilyAnswers {};
TEST_P(OperatorAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(OperatorAnswers, kAnswers);

// A refused answer may be short: "12;30" fills two outputs and the other nine are expected empty.
// CMD_101_0_0 has no outputs to keep.
const RefusedCase kRefused[] = {
    {"CMD_101_0_0", {"1", "0000", "1234"}, "", {}},
    {"CMD_112_0_0", {"1"}, "12;30", padded({"12", "30"}, 11)},
};

class OperatorRefused : public FamilyRefused {};
TEST_P(OperatorRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
KORVEL_FAMILY_CASES(OperatorRefused, kRefused);

}  // namespace
}  // namespace korvel::engine::family::test
