// The item database (command 107): the first data byte, a letter, chooses the operation; every
// answer starts with the printer's result letter ("P" or "F"), which is data, not a failure.
#include <string>

#include "drivers/engine/row.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::pelmora {

using namespace engine;

namespace {

// These names must match the ones in record_answer's checks. The text has no parentheses and no
// input, because record_row puts "PLU, " in front where the operation takes a number and closes
// the head itself.
const std::string kRecord =
    "var ErrorCode, var ANSWER_PLU, var TaxGr, var Group, var SPrice, var Total, var Sold, var Available, "
    "var ItemName";

// The rules are built on the first call and shared from then on, so the reference stays valid. A
// missing letter gives -10524, and a letter other than P or F gives -10515.
const Rules& result_letter() {
    static const Rules rules = {present(-10524), one_of("P,F", -10515)};
    return rules;
}

// Used for the letters P, A and C. Text that is not an integer and a number above 999999999 share
// -10511, while 0 gives -10512.
const Rules& item_number() {
    static const Rules rules = {present(-10500), integer(-10511).at_most(999999999, -10511).at_least(1, -10512)};
    return rules;
}

// An item number that is read: not an integer has its own code.
const Rules& read_item_number() {
    static const Rules rules = {present(-10500), integer(-10510).at_most(999999999, -10511).at_least(1, -10512)};
    return rules;
}

// How a record's answer begins: the result letter and the item number as pieces of their own,
// or run together in the first piece ("R": at most nine digits of the number, "F": all of them).
enum class Layout { Plain, JoinedNine, Joined };

// The nine outputs of an item record. The record that "R" reads also has a two-character group.
Answer record_answer(Layout layout) {
    const bool read_by_number = layout == Layout::JoinedNine;
    Rules group = {present(-10524), length_at_most(2, -10513)};
    // Together with the upper limit this demands exactly two characters, so a lone "7" fails with
    // -10514 here but passes the length rule of the other layouts.
    if (read_by_number) group.push_back(length_at_least(2, -10514));
    group.push_back(integer(-10522).at_most(99, -10522).at_least(1, -10523));
    // In the two joined layouts no separator stands between the result letter and the item number.
    // An answer that begins "P123," has to yield "P" and "123", or each later piece would land
    // under the wrong name.
    Split split = Split::plain();
    if (layout == Layout::JoinedNine) split = Split::first_character(9);
    if (layout == Layout::Joined) split = Split::first_character();
    // An item number in the answer that is not an integer gives -10521 for "R" and -10522 for the
    // other record letters.
    return {.split = split,
            .checks = chain({{{"ErrorCode", result_letter()},
                              {"ANSWER_PLU", {present(-10524), integer(read_by_number ? -10521 : -10522)
                                                                   .at_most(999999999, -10522)
                                                                   .at_least(1, -10523)}},
                              {"TaxGr", {present(-10524), length_at_most(1, -10513)}},
                              {"Group", group}},
                             each({"SPrice", "Total", "Sold"}, {present(-10524), real(-10516)}),
                             {{"Available", {present(-10524)}},
                              {"ItemName", {present(-10524), length_at_most(36, -10513)}}}})};
}

// Head, data field and checks must agree on whether PLU is an input, so with_plu drives all three.
// With "L" and true the head starts "CMD_107_7_0(PLU, var ErrorCode" and the data is "L{PLU}";
// with "N" and false the data is just "N" and there are no input checks.
Row record_row(const char* name, const char* letter, bool with_plu, Layout layout = Layout::Plain) {
    const std::string head = std::string(name) + "(" + (with_plu ? "PLU, " : "") + kRecord + ")";
    const std::string data = std::string(letter) + (with_plu ? "{PLU}" : "");
    std::vector<ParamRules> checks;
    if (with_plu) checks.push_back({"PLU", read_item_number()});
    return {head, 107, data, checks, record_answer(layout)};
}

}  // namespace

// The case of a letter matters: "F" and "f", "L" and "l", "N" and "n" are separate operations with
// rows of their own, and "F" alone of these uses a joined layout.
RowList item_database_rows() {
    const Answer result_only = {.checks = {{"ErrorCode", result_letter()}}};
    // The deletions check that the value is an integer but set no range, so they cannot share
    // item_number or read_item_number.
    const Rules any_item = {present(-10500), integer(-10510)};
    // The same limits as ANSWER_PLU in a record, with -10521 for a value that is not an integer,
    // as in the "R" record.
    const Rules item_number_answer = {present(-10524), integer(-10521).at_most(999999999, -10522).at_least(1, -10523)};
    RowList rows = {
        {"CMD_107_0_0(var ErrorCode, var Total, var Progr, var Len)", 107, "I", {},
         {.checks = chain({{{"ErrorCode", result_letter()}},
                           each({"Total", "Progr", "Len"}, {present(-10524), integer(-10521)})})}},
        {"CMD_107_1_0(TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName, var ErrorCode, var FreeItemsNumber)",
         107, "P{TaxGr(1)}{PLU},{Group},{SPrice},{Replace(1)}{Quantity},{ItemName(36)}",
         {{"TaxGr", {present(-10500), length_at_most(1, -10502), one_of("A,B,C,D,E,F", -10504)}},
          {"PLU", item_number()},
          {"Group", {present(-10500), integer(-10511).at_most(99, -10511).at_least(1, -10512)}},
          {"SPrice", {present(-10500), amount(-10506).at_most("999999.99", -10506)}},
          {"Replace", {length_at_most(1, -10502)}},
          {"Quantity", {present(-10500), real(-10505)}},
          {"ItemName", {present(-10500), length_at_most(36, -10502)}}},
         {.checks = {{"ErrorCode", result_letter()}, {"FreeItemsNumber", {present(-10524), integer(-10521)}}}}},
        {"CMD_107_2_0(PLU, Quantity, var ErrorCode)", 107, "A{PLU},{Quantity}",
         {{"PLU", item_number()}, {"Quantity", {present(-10500), real(-10505)}}}, result_only},
        {"CMD_107_3_0(PLU, SPrice, var ErrorCode)", 107, "C{PLU},{SPrice}",
         {{"PLU", item_number()},
          {"SPrice", {present(-10500), real(-10505), amount(-10506).at_most("999999.99", -10506)}}},
         result_only},
        {"CMD_107_4_0(var ErrorCode)", 107, "DA", {}, result_only},
        {"CMD_107_4_1(PLU, var ErrorCode)", 107, "D{PLU}", {{"PLU", any_item}}, result_only},
        {"CMD_107_4_2(PLU1, PLU2, var ErrorCode)", 107, "D{PLU1},{PLU2}", {{"PLU1", any_item}, {"PLU2", any_item}},
         result_only},
        record_row("CMD_107_5_0", "R", true, Layout::JoinedNine),
        record_row("CMD_107_6_0", "F", true, Layout::Joined),
        record_row("CMD_107_7_0", "L", true),
        record_row("CMD_107_8_0", "N", false),
        record_row("CMD_107_9_0", "f", true),
        record_row("CMD_107_10_0", "l", true),
        record_row("CMD_107_11_0", "n", false),
    };
    for (const char* variant : {"CMD_107_12_0", "CMD_107_12_1"}) {
        // The string_view makes this a comparison of characters; two plain const char pointers
        // would be compared by address. CMD_107_12_0 gets "X" and CMD_107_12_1 gets "x".
        const std::string letter = variant == std::string_view("CMD_107_12_0") ? "X" : "x";
        rows.push_back({std::string(variant) + "(PLU, var ErrorCode, var ANSWER_PLU)", 107, letter + "{PLU}",
                        {{"PLU", read_item_number()}},
                        {.checks = {{"ErrorCode", result_letter()}, {"ANSWER_PLU", item_number_answer}}}});
    }
    return rows;
}

}  // namespace korvel::pelmora
