// The electronic journal (command 120), from its grammar: the operation letters, a qualifier
// letter, then the selection (a year, two Z numbers after "D", or two Z/receipt pairs). The
// answer is the printer's result letter ("F" or "P", which is data) and a text: the whole answer
// after its second character, or its second comma-separated field.
#include <string>
#include <vector>

#include "drivers/engine/row.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::pelmora {

using namespace engine;

namespace {

// Decides the input parameters, their checks and the end of the data field, all in the switch of
// journal_row.
enum class Selection { None, Year, ZNumbers, ZRPairs };
// LetterAndText cuts the answer by position, so commas inside the text survive. TwoFields keeps
// the default split.
enum class Reply { LetterAndText, TwoFields };

// One line of the grammar. The operation and the qualifier are joined without a separator, and an
// empty qualifier adds nothing.
struct JournalCall {
    const char* operation;
    const char* qualifier;
    Selection selection;
    Reply reply;
};

// CMD_120_1 to CMD_120_27 in order.
constexpr JournalCall kCalls[] = {
    {"F", "", Selection::None, Reply::LetterAndText},
    {"F", "F", Selection::Year, Reply::LetterAndText},
    {"F", "F", Selection::ZNumbers, Reply::LetterAndText},
    {"F", "F", Selection::ZRPairs, Reply::LetterAndText},
    {"F", "L", Selection::Year, Reply::LetterAndText},
    {"F", "L", Selection::ZNumbers, Reply::LetterAndText},
    {"F", "L", Selection::ZRPairs, Reply::LetterAndText},
    {"F", "I", Selection::Year, Reply::LetterAndText},
    {"F", "I", Selection::ZNumbers, Reply::LetterAndText},
    {"F", "I", Selection::ZRPairs, Reply::LetterAndText},
    {"PL", "", Selection::None, Reply::TwoFields},
    {"PL", "F", Selection::ZNumbers, Reply::TwoFields},
    {"PL", "F", Selection::ZRPairs, Reply::TwoFields},
    {"PL", "L", Selection::ZNumbers, Reply::TwoFields},
    {"PL", "L", Selection::ZRPairs, Reply::TwoFields},
    {"PL", "I", Selection::ZNumbers, Reply::TwoFields},
    {"PL", "I", Selection::ZRPairs, Reply::TwoFields},
    {"PS", "", Selection::None, Reply::TwoFields},
    {"PS", "F", Selection::ZNumbers, Reply::TwoFields},
    {"PS", "F", Selection::ZRPairs, Reply::TwoFields},
    {"PS", "L", Selection::ZNumbers, Reply::TwoFields},
    {"PS", "L", Selection::ZRPairs, Reply::TwoFields},
    {"PS", "I", Selection::ZNumbers, Reply::TwoFields},
    {"PS", "I", Selection::ZRPairs, Reply::TwoFields},
    {"N", "", Selection::None, Reply::LetterAndText},
    {"CL", "", Selection::None, Reply::TwoFields},
    {"CS", "", Selection::None, Reply::TwoFields},
};

// Turns one call into a row. The twelfth entry, "PL" with "F" and two Z numbers, gives the data
// field "PLFD{ZReceipt1(10)},{ZReceipt2(10)}" and the head "CMD_120_12(ZReceipt1, ZReceipt2, var
// FP_ANSWER, var ANSWER_TEXT)".
Row journal_row(const std::string& name, const JournalCall& call) {
    const Rules z_number = {present(-10500), length_at_most(10, -10502)};
    const Rules pair_value = {present(-10500), integer(-10510)};
    // Each text assigned to this ends in a comma and a blank, because the outputs always follow it
    // in the head. Left empty, it adds nothing.
    std::string inputs;
    std::string data = std::string(call.operation) + call.qualifier;
    std::vector<ParamRules> checks;
    switch (call.selection) {
        case Selection::None: break;
        case Selection::Year:
            inputs = "TRGT_YEAR, ";
            data += "D{TRGT_YEAR(2)}";
            checks = {{"TRGT_YEAR",
                       {present(-10500), length_at_most(2, -10502),
                        integer(-10511).at_most(12, -10511).at_least(1, -10512)}}};
            break;
        case Selection::ZNumbers:
            inputs = "ZReceipt1, ZReceipt2, ";
            data += "D{ZReceipt1(10)},{ZReceipt2(10)}";
            checks = each({"ZReceipt1", "ZReceipt2"}, z_number);
            break;
        // The braces give the local vector its own scope inside the switch. This selection follows
        // the qualifier directly, without the "D" that the other two put first.
        case Selection::ZRPairs: {
            const std::vector<std::string> pair = {"ZReceiptNumber1", "RReceiptNumber2", "ZReceiptNumber3",
                                                   "RReceiptNumber4"};
            inputs = "ZReceiptNumber1, RReceiptNumber2, ZReceiptNumber3, RReceiptNumber4, ";
            data += "{ZReceiptNumber1},{RReceiptNumber2},{ZReceiptNumber3},{RReceiptNumber4}";
            checks = each(pair, pair_value);
            break;
        }
    }
    // ANSWER_TEXT has no rule, so an empty text is not reported as missing.
    Answer answer = {.checks = {{"FP_ANSWER", {present(-10524), one_of("F,P", -10515)}}}};
    if (call.reply == Reply::LetterAndText) {
        // Without separators the answer stays whole, and the split then takes character 1 and
        // everything from character 3, counted from one. "F,a,b" gives "F" and "a,b"; the second
        // character is dropped.
        answer.separators = {};
        answer.split = Split::positions({{1, 1}, {3, Split::to_end}});
    }
    return {name + "(" + inputs + "var FP_ANSWER, var ANSWER_TEXT)", 120, data, checks, answer};
}

}  // namespace

RowList journal_rows() {
    RowList rows = {
        {"CMD_120_0(var JNum, var LastZNumber, var FirstZNumber, var LWLN, var FreeLines, var TotLines)", 120, "I", {},
         {.checks = chain({{{"JNum", {present(-10524), integer(-10521)}}},
                           each({"LastZNumber", "FirstZNumber", "LWLN", "FreeLines", "TotLines"}, {present(-10524)})})}},
    };
    // The method number comes from the position in kCalls, counted from 1, since CMD_120_0 is
    // written out above. Inserting or moving an entry there renames the methods after it, and the
    // type library looks rows up by these names.
    int variant = 1;
    for (const JournalCall& call : kCalls) rows.push_back(journal_row("CMD_120_" + std::to_string(variant++), call));
    return rows;
}

}  // namespace korvel::pelmora
