// The fiscal-memory closure reads (command 114): the members that exist, data fields under the
// switches, and the record answers with the output checks on and off.
#include "drivers/engine/family/tests/closure_reads_cases.h"
#include "drivers/engine/family/tests/family_topic.h"

namespace korvel::engine::family::test {
namespace {

// Puts the closure reads through four suites: the bytes sent for given inputs, the outputs and
// result code for given answers, the outcome of a refused command, and the list of reads in the
// driver's command table. The first three draw on literal tables that of_the_family_kinds narrows
// to the kinds in model.closure_reads.kinds, so models with fewer kinds share the same tables. The
// last suite compares names and order with the driver's own table, and so notices a read that is
// absent or extra, which the narrowed tables would pass over.
constexpr Topic kTopic = Topic::closure_reads;

// The cases of the reads that the model has in the family's form.
template <class Case, size_t N>
auto of_the_family_kinds(const Case (&cases)[N]) {
    // The returned function keeps a reference to the table, not a copy, so the table must outlive
    // it; the tables passed here are at namespace scope and do.
    return [&cases](const FamilyModel& model) {
        const std::string_view kinds = model.closure_reads.kinds;
        std::vector<Case> kept;
        for (const Case& c : cases) {
            // The prefix has eight characters, so index 8 is the kind: '3' in "CMD_114_3_1". With
            // kinds "0123" a CMD_114_5_0 case is left out. The index is not checked here, so each
            // method in the tables must begin with the prefix and a one-digit kind.
            if (kinds.find(c.method[std::string_view("CMD_114_").size()]) != std::string_view::npos) kept.push_back(c);
        }
        return kept;
    };
}

// The kind goes out after the first closure, not before it: {"5", "7"} for CMD_114_1_1 becomes
// "5,1,7". An empty closure gives -10500, one that is not a whole number -10510, and negative ones
// pass. The two expected texts of a refused case are equal because no value in them is cut.
const FieldCase kFields[] = {
    always("CMD_114_0_0", {"12"}, "12,0"),
    always("CMD_114_1_0", {"25"}, "25,1"),
    always("CMD_114_1_1", {"5", "7"}, "5,1,7"),
    always("CMD_114_2_1", {"-5", "0"}, "-5,2,0"),
    // No bound and no order between the two closures.
    always("CMD_114_2_1", {"12", "3"}, "12,2,3"),
    always("CMD_114_3_1", {"10", "12"}, "10,3,12"),
    always("CMD_114_4_0", {"-3"}, "-3,4"),
    always("CMD_114_5_0", {"1"}, "1,5"),
    refused_when_checked("CMD_114_3_1", {"", ""}, ",3,", ",3,", -10500),
    always("CMD_114_6_0", {"1"}, "1,6"),
    refused_when_checked("CMD_114_1_1", {"5", ""}, "5,1,", "5,1,", -10500),
    refused_when_checked("CMD_114_4_0", {"12a"}, "12a,4", "12a,4", -10510),
    refused_when_checked("CMD_114_1_0", {"1.5"}, "1.5,1", "1.5,1", -10510),
    refused_when_checked("CMD_114_1_1", {"1", "x"}, "1,1,x", "1,1,x", -10510),
    refused_when_checked("CMD_114_5_0", {""}, ",5", ",5", -10500),
};

class ClosureReadFields : public FamilyDataField {};
TEST_P(ClosureReadFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_CASES(ClosureReadFields, of_the_family_kinds(kFields));

// The eight values after the receipts all differ, so two outputs in the wrong order would show. It
// stands above kAnswers because that table is built from it, and objects in one file are
// initialized in the order of their definition.
const std::string kTotals = "P,12,34,1,2,3,4,5,6,7,8";
const std::vector<std::string> kTotalOutputs = {"P", "12", "34", "1", "2", "3", "4", "5", "6", "7", "8"};

// The first code is the result with the output checks on, the second with them off. The outputs
// are the same either way: a failed check does not empty what was already read. Missing items give
// empty outputs, and items past the last output are dropped, as "extra" is. An empty result letter
// gives -10524, a wrong one such as "p" gives -10515.
const AnswerCase kAnswers[] = {
    {"CMD_114_0_0", {"1"}, "P,1,2,1,A,B,C,D,E,F,G,H,010126", 0, 0,
     {"P", "1", "2", "1", "A", "B", "C", "D", "E", "F", "G", "H", "010126"}},
    {"CMD_114_0_0", {"1"}, "P,1,2", -10524, 0, padded({"P", "1", "2"}, 13)},
    {"CMD_114_0_0", {"1"}, "P,1,2,1,A,B,C,D,E,F,G,H,010126,extra", 0, 0,
     {"P", "1", "2", "1", "A", "B", "C", "D", "E", "F", "G", "H", "010126"}},
    {"CMD_114_1_0", {"1"}, kTotals, 0, 0, kTotalOutputs},
    {"CMD_114_1_0", {"1"}, "E,12,34,1,2,3,4,5,6,7,8", 0, 0,
     {"E", "12", "34", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_1_0", {"1"}, "P,12", -10524, 0, padded({"P", "12"}, 11)},
    {"CMD_114_1_1", {"1", "2"}, kTotals + ",9,10", 0, 0, kTotalOutputs},
    // Only the totals test their closure as an integer.
    {"CMD_114_1_0", {"1"}, "P,12a,34,1,2,3,4,5,6,7,8", -10521, 0,
     {"P", "12a", "34", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_1_1", {"1", "2"}, "P,12a,34,1,2,3,4,5,6,7,8", -10521, 0,
     {"P", "12a", "34", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_2_0", {"1"}, "P,12a,34,1,2,3,4,5,6,7,8", 0, 0, {"P", "12a", "34", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_3_0", {"1"}, "P,12a,34,1,2,3,4,5,6,7,8", 0, 0, {"P", "12a", "34", "1", "2", "3", "4", "5", "6", "7", "8"}},
    // The receipts of the net sums are not tested; those of the totals and tax sums are.
    {"CMD_114_2_1", {"1", "2"}, "P,12,,1,2,3,4,5,6,7,8", 0, 0, {"P", "12", "", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_3_1", {"1", "2"}, "P,12,,1,2,3,4,5,6,7,8", -10524, 0,
     {"P", "12", "", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_1_1", {"1", "2"}, "P,12,,1,2,3,4,5,6,7,8", -10524, 0,
     {"P", "12", "", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_3_0", {"1"}, "p,12,34,1,2,3,4,5,6,7,8", -10515, 0, {"p", "12", "34", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_4_0", {"1"}, ",12,1,0,3,010126", -10524, 0, {"", "12", "1", "0", "3", "010126"}},
    {"CMD_114_4_0", {"1"}, "E,12,1,0,3,010126", 0, 0, {"E", "12", "1", "0", "3", "010126"}},
    {"CMD_114_4_0", {"1"}, "P,x,1,0,1,010126", 0, 0, {"P", "x", "1", "0", "1", "010126"}},
    {"CMD_114_5_0", {"1"}, "F,2,1,20,9,0,0,010126", 0, 0, {"F", "2", "1", "20", "9", "0", "0", "010126"}},
    {"CMD_114_5_0", {"1"}, "P,2,1,20,9,0,0", -10524, 0, {"P", "2", "1", "20", "9", "0", "0", ""}},
    {"CMD_114_6_0", {"1"}, "P,010126", 0, 0, {"P", "010126"}},
    {"CMD_114_6_0", {"1"}, "P", -10524, 0, {"P", ""}},
};

class ClosureReadAnswers : public FamilyAnswers {};
TEST_P(ClosureReadAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(ClosureReadAnswers, of_the_family_kinds(kAnswers));

// The single case is of kind 6, so nothing is left of this table for a model without that kind.
const RefusedCase kRefused[] = {
    {"CMD_114_6_0", {"1"}, "F,x", {"F", "x"}},
};

class ClosureReadRefused : public FamilyRefused {};
TEST_P(ClosureReadRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
KORVEL_FAMILY_CASES(ClosureReadRefused, of_the_family_kinds(kRefused));

class ClosureReadRows : public FamilyTest {};
TEST_P(ClosureReadRows, ClosureReadsAreEveryKindAndTheRangesOfTotalsNetSumsAndTaxes) {
    const ClosureReadsCases& cases = model().closure_reads;
    std::vector<std::string> expected;
    // The order matters, as the range read follows the single read of its kind: kinds "012" expect
    // 0_0, 1_0, 1_1, 2_0, 2_1.
    for (char kind : cases.kinds) {
        expected.push_back(std::string("CMD_114_") + kind + "_0");
        if (kind >= '1' && kind <= '3') expected.push_back(std::string("CMD_114_") + kind + "_1");
    }
    // A model's own reads must come last, in the order in which its table has them.
    expected.insert(expected.end(), cases.own_reads.begin(), cases.own_reads.end());
    std::vector<std::string> reads;
    for (const auto& command : driver->command_table().commands()) {
        if (command.code == 114) reads.push_back(command.name);
    }
    // Comparing the whole vectors tests order and duplicates as well as presence, so moving a row
    // in the table fails here too.
    EXPECT_EQ(reads, expected);
}
KORVEL_FAMILY_TESTS(ClosureReadRows);

}  // namespace
}  // namespace korvel::engine::family::test
