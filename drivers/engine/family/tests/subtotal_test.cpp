// Sums by tax group over a period and the subtotal (commands 50 and 51): data fields under the
// switches, answers with the output checks on and off, and a refusal by the printer.
#include "drivers/engine/family/tests/family_topic.h"
#include "drivers/engine/family/tests/subtotal_cases.h"

namespace korvel::engine::family::test {
namespace {

constexpr Topic kTopic = Topic::subtotal;

// A refused_when_checked case holds the field with its inputs cut, then the field uncut, then the
// code of the input check: "01012024" goes out as "010120" or whole, or fails with -10502. The
// flags of command 51 are bounded only from above, by 1, so "-7" passes, and "x" gets the same
// -10511 as "2".
const FieldCase kFields[] = {
    always("CMD_50_0_0", {"010124", "310124"}, "010124,310124"),
    refused_when_checked("CMD_50_0_0", {"01012024", "31012024"}, "010120,310120", "01012024,31012024", -10502),
    refused_when_checked("CMD_50_0_0", {"010124", ""}, "010124,", "010124,", -10500),
    // The flags run together; nothing here is ever cut.
    always("CMD_51_0_0", {"0", "0"}, "00"),
    always("CMD_51_0_0", {"1", "1"}, "11"),
    always("CMD_51_0_0", {"-1", "0"}, "-10"),
    always("CMD_51_0_0", {"-1", "-7"}, "-1-7"),
    refused_when_checked("CMD_51_0_0", {"2", "0"}, "20", "20", -10511),
    refused_when_checked("CMD_51_0_0", {"1", "2"}, "12", "12", -10511),
    refused_when_checked("CMD_51_0_0", {"x", "0"}, "x0", "x0", -10511),
    refused_when_checked("CMD_51_0_0", {"1", "x"}, "1x", "1x", -10511),
    refused_when_checked("CMD_51_0_0", {"", "1"}, "1", "1", -10500),
    refused_when_checked("CMD_51_0_0", {"1", ""}, "1", "1", -10500),
    always("CMD_51_0_1", {"1", "0", "-5.00"}, "10,-5.00"),
    refused_when_checked("CMD_51_0_1", {"1", "0", ""}, "10,", "10,", -10500),
    always("CMD_51_0_2", {"1", "1", "abc"}, "11;abc"),
    always("CMD_51_0_2", {"0", "1", text(30, '9')}, "01;" + text(30, '9')),
    refused_when_checked("CMD_51_0_2", {"1", "1", ""}, "11;", "11;", -10500),
};

// TEST_P ties a body to its cases through the fixture's name, so the three suites here need three
// classes even though they add nothing to their bases.
class SubtotalFields : public FamilyDataField {};
TEST_P(SubtotalFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
// The cases are a fixed array, not a function of SubtotalCases: neither switch there changes what
// the commands send.
KORVEL_FAMILY_CASES(SubtotalFields, kFields);

// The eighth item, the sum of group G, has 12 bytes: too long for the normal width but within 28,
// so the form of the command and the model's switch decide whether this answer passes.
const std::string kSums = "9.00,1,2,3,4,5,6,123456789012,8";
// Expected even where the check refuses the answer with -10513, so the outputs are filled in spite
// of the failure. Keep it in step with kSums.
const std::vector<std::string> kSumsOutputs = {"9.00", "1", "2", "3", "4", "5", "6", "123456789012", "8"};

// The two numbers of a case are the result with the output checks on and then off; one list of
// outputs serves both.
std::vector<AnswerCase> period_answers(const SubtotalCases& model) {
    if (!model.period_sums_read) {
        // Without outputs, the answer is never read.
        return {{"CMD_50_0_0", {"010124", "310124"}, "F,x,y", 0, 0, {}}};
    }
    // Nine items give ten outputs, because the first item is split after its first character:
    // "A12.00" becomes "A" and "12.00". An empty first item therefore leaves two empty outputs,
    // and a short answer is padded to ten. The last item may have 6 bytes, so "0101245" fails with
    // -10513.
    return {
        // The result letter leads the sum of group A in the first item.
        {"CMD_50_0_0", {"010124", "310124"}, "A12.00,1,2,3,4,5,6,7,010124", 0, 0,
         {"A", "12.00", "1", "2", "3", "4", "5", "6", "7", "010124"}},
        {"CMD_50_0_0", {"010124", "310124"}, "A12.00,1,2,3,4,5,6,7,010124,extra", 0, 0,
         {"A", "12.00", "1", "2", "3", "4", "5", "6", "7", "010124"}},
        {"CMD_50_0_0", {"010124", "310124"}, "A,1,2,3,4,5,6,7,010124", -10524, 0,
         {"A", "", "1", "2", "3", "4", "5", "6", "7", "010124"}},
        {"CMD_50_0_0", {"010124", "310124"}, "A1,2,3", -10524, 0, padded({"A", "1", "2", "3"}, 10)},
        {"CMD_50_0_0", {"010124", "310124"}, ",2,3,4,5,6,7,8,310124", -10524, 0,
         {"", "", "2", "3", "4", "5", "6", "7", "8", "310124"}},
        {"CMD_50_0_0", {"010124", "310124"}, "A1,2,3,4,5,6,7,8,0101245", -10513, 0,
         {"A", "1", "2", "3", "4", "5", "6", "7", "8", "0101245"}},
        {"CMD_50_0_0", {"010124", "310124"}, "", -10524, 0, padded({}, 10)},
    };
}

std::vector<AnswerCase> answers(const SubtotalCases& model) {
    std::vector<AnswerCase> cases = period_answers(model);
    // The first item is followed by the sums of groups A to H, so G and H are items eight and
    // nine. 11 bytes are too many for the first item or for group E in any form, and 29 are too
    // many for H even in the wide one.
    const std::vector<AnswerCase> subtotal = {
        // TaxG and TaxH may have 28 bytes only in the percentage form.
        {"CMD_51_0_0", {"1", "1"}, kSums, -10513, 0, kSumsOutputs},
        {"CMD_51_0_1", {"1", "1", "5"}, kSums, model.wide_last_sums ? 0 : -10513, 0, kSumsOutputs},
        {"CMD_51_0_2", {"1", "1", "5"}, kSums, -10513, 0, kSumsOutputs},
        {"CMD_51_0_1", {"1", "1", "5"}, "9,1,2,3,4,5,6,7," + text(29, '8'), -10513, 0,
         {"9", "1", "2", "3", "4", "5", "6", "7", text(29, '8')}},
        {"CMD_51_0_1", {"1", "1", "5"}, "12345678901,1,2,3,4,5,6,7,8", -10513, 0,
         {"12345678901", "1", "2", "3", "4", "5", "6", "7", "8"}},
        {"CMD_51_0_0", {"1", "1"}, "9.00,1,2", -10524, 0, padded({"9.00", "1", "2"}, 9)},
        {"CMD_51_0_2", {"1", "1", "5"}, "9,1,2,3,4,5,6,7,8", 0, 0, {"9", "1", "2", "3", "4", "5", "6", "7", "8"}},
        // Only G and H are wider with a percentage; an item beyond the last is dropped.
        {"CMD_51_0_1", {"1", "1", "5"}, "9.00,1,2,3,4," + text(11) + ",7,8,9", -10513, 0,
         {"9.00", "1", "2", "3", "4", text(11), "7", "8", "9"}},
        {"CMD_51_0_0", {"1", "1"}, "9.00,1,2,3,4,5,6,7,8,x", 0, 0, {"9.00", "1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    cases.insert(cases.end(), subtotal.begin(), subtotal.end());
    return cases;
}

class SubtotalAnswers : public FamilyAnswers {};
TEST_P(SubtotalAnswers, OutputsAndResult) { expect_outputs_and_result(); }
// The member pointer picks the SubtotalCases that answers() receives, so the expected results
// follow the model's own switches.
KORVEL_FAMILY_CASES(SubtotalAnswers, of_part(&FamilyModel::subtotal, answers));

// The printer answers with a syntax error.
class SubtotalRefusedByThePrinter : public FamilyRefused {};
TEST_P(SubtotalRefusedByThePrinter, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}

// The "P" answer fails as well: the failure comes from the reported syntax error, not from the
// letter. Kept answers are padded to the full number of outputs, ten for command 50 and nine for
// command 51; without outputs there is nothing to keep.
std::vector<RefusedCase> refused(const SubtotalCases& model) {
    return {
        model.period_sums_read ? RefusedCase{"CMD_50_0_0", {"010124", "310124"}, "F1,2", padded({"F", "1", "2"}, 10)}
                               : RefusedCase{"CMD_50_0_0", {"010124", "310124"}, "P,1,2", {}},
        {"CMD_51_0_0", {"1", "0"}, "1,2", padded({"1", "2"}, 9)},
    };
}

KORVEL_FAMILY_CASES(SubtotalRefusedByThePrinter, of_part(&FamilyModel::subtotal, refused));

}  // namespace
}  // namespace korvel::engine::family::test
