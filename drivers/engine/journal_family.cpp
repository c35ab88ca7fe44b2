/*
 * Builds the rows of the electronic journal command from a model's limits. Reading and printing
 * share four ways to select the text, and for both the selection supplies the input rules, the
 * names in the signature and the placeholders of the data field, which must agree. journal_rows
 * turns the position of a selection into the variant number of the method, so the order of the
 * selections is part of the interface.
 */
#include "drivers/engine/journal_family.h"

#include "drivers/engine/row_helpers.h"

namespace korvel::engine {

namespace {

// How the journal text is chosen: the inputs that a data field of that kind carries.
enum class Selection { Dates, ClosureDates, Closure, FlagTimes };
// The position sets the method number: ClosureDates, at 1, becomes CMD_119_2_1 for reading and
// CMD_119_4_2 and CMD_119_4_3 for printing. The loops in journal_rows count to four, so a new
// selection needs them changed too.
constexpr Selection kSelections[] = {Selection::Dates, Selection::ClosureDates, Selection::Closure,
                                     Selection::FlagTimes};

// The names must match the placeholders in selection_field. DT1 and DT2 only have to be present,
// whereas D1 and D2 must be integers.
std::vector<ParamRules> selection_inputs(Selection selection) {
    const Rules number = {present(-10500), integer(-10510)};
    switch (selection) {
        case Selection::Dates: return {{"D1", number}, {"D2", number}};
        case Selection::ClosureDates: return {{"Cl", number}, {"D1", number}, {"D2", number}};
        case Selection::Closure: return {{"Cl", number}};
        case Selection::FlagTimes:
            return {{"Flg", {present(-10500), one_of("A,F,N,R,S,X,Z", -10504)}},
                    {"DT1", {present(-10500)}},
                    {"DT2", {present(-10500)}}};
    }
    return {};
}

enum class Operation { Read, Print };

// The selection as the data field carries it. Only the print joins a closure to its first date.
std::string selection_field(Selection selection, Operation operation) {
    // With closure 5 and dates 010124 and 310124, a read sends "*5,010124,310124" and a print
    // "*5010124,310124".
    switch (selection) {
        case Selection::Dates: return "{D1},{D2}";
        case Selection::ClosureDates: return operation == Operation::Read ? "*{Cl},{D1},{D2}" : "*{Cl}{D1},{D2}";
        case Selection::Closure: return "*{Cl}";
        case Selection::FlagTimes: return "{Flg},{DT1},{DT2}";
    }
    return {};
}

// Each input is followed by ", ", so outputs must name at least one var. Dates gives
// "CMD_119_2_0(D1, D2, var F_RESULT, var THE_TEXT)".
std::string head(const std::string& name, const std::vector<ParamRules>& inputs, const char* outputs) {
    std::string text = name + "(";
    for (const auto& input : inputs) text += input.name + ", ";
    return text + outputs + ")";
}

// Text answers: the result letter, one byte dropped, then the journal text as it stands.
Answer text_answer() {
    // Positions count from 1: "P,a,b" gives "P" and "a,b". No separators are set, so commas in the
    // journal stay in the text. Only the letter has a rule, so an empty text is no error.
    return {.separators = {},
            .split = Split::positions({{1, 1}, {3, Split::to_end}}),
            .checks = {{"F_RESULT", {present(-10524), one_of("P,F,*", -10515)}}}};
}

Row read_row(int code, int variant, Selection selection) {
    auto inputs = selection_inputs(selection);
    // The braced list is evaluated left to right, so head has read the inputs before they are
    // moved.
    return {head("CMD_119_2_" + std::to_string(variant), inputs, "var F_RESULT, var THE_TEXT"), code,
            "R," + selection_field(selection, Operation::Read), std::move(inputs), text_answer()};
}

// The print forms: plain, and with "<" after "P,".
Row print_row(const JournalLimits& limits, int variant, Selection selection, bool marked) {
    auto inputs = selection_inputs(selection);
    std::string data = std::string("P,") + (marked ? "<" : "") + selection_field(selection, Operation::Print);
    // Only the marked print by dates can get the closing comma: "P,<{D1},{D2},".
    if (marked && selection == Selection::Dates && limits.marked_dates_print_ends_with_comma) data += ",";
    return {head("CMD_119_4_" + std::to_string(variant), inputs, "var PrintedCount"), limits.code, data,
            std::move(inputs), {.checks = {{"PrintedCount", {present(-10524), integer(-10521)}}}}};
}

// "C,R" and "C,Z": the closure data of journal closure Z_NUM.
Row closure_data_row(const JournalLimits& limits, std::string_view name, char letter, const std::string& count) {
    const Rules given = {present(-10524)};
    // count names the third output in both the signature and its rule. For Z_NUM 12 and letter R
    // the data field is "C,R12".
    return {std::string(name) + "(Z_NUM, var F_RESULT, var " + count + ", var DT, var SK)", limits.code,
            std::string("C,") + letter + "{Z_NUM}", {{"Z_NUM", {present(-10500), integer(-10510)}}},
            {.checks = {{"F_RESULT",
                         {present(-10524), length_at_most(limits.result_letter, -10513), one_of("P,F", -10515)}},
                        {count, {present(-10524), integer(-10521)}},
                        {"DT", given},
                        {"SK", given}}}};
}

}  // namespace

RowList journal_rows(const JournalLimits& limits) {
    const int code = limits.code;
    RowList rows = {
        {"CMD_119_0_0()", code, "C,P"},
        closure_data_row(limits, "CMD_119_0_1", 'R', "FDocs"),
        closure_data_row(limits, "CMD_119_0_2", 'Z', "Doc_Num"),
        {"CMD_119_1_0(var F_RESULT, var Tot_Size, var Used_Size, var C1, var C2, var D1, var D2)", code, "I", {},
         {.checks = chain({{{"F_RESULT", {present(-10524), one_of("P,F", -10515)}}},
                           each({"Tot_Size", "Used_Size", "C1", "C2", "D1", "D2"}, {present(-10524)})})}},
    };
    for (int s = 0; s < 4; ++s) rows.push_back(read_row(code, s, kSelections[s]));
    rows.push_back({"CMD_119_3_0(var F_RESULT, var THE_TEXT)", code, "N", {}, text_answer()});
    // Plain prints take the even variants and marked ones the odd: s = 2 gives CMD_119_4_4 and
    // CMD_119_4_5.
    for (int s = 0; s < 4; ++s) {
        rows.push_back(print_row(limits, 2 * s, kSelections[s], false));
        rows.push_back(print_row(limits, 2 * s + 1, kSelections[s], true));
    }
    return rows;
}

}  // namespace korvel::engine
