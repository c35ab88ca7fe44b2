/*
 * Builds the rows of the item database command from a model's limits. A row joins a method's
 * signature, the command code, the pattern of its data field, the rules for its inputs and the way
 * its answer is split and checked. item_database_rows spells out the operations that have a shape
 * of their own and leaves the alike ones to helpers, the record readers being driven by a table.
 * The limits are only read while the rows are built, and no state is kept between calls.
 */
#include "drivers/engine/item_database_family.h"

#include "drivers/engine/row_helpers.h"

namespace korvel::engine {

namespace {

// "F" passes the check like "P", so a refusal reaches the caller as an output; another letter
// gives -10515 and a missing one -10524.
ParamRules result_letter() { return {"ErrorCode", {present(-10524), one_of("P,F", -10515)}}; }

// The record readers: the letter, whether a number follows it, and where the answer puts the
// item number: joined to the result letter or as an item of its own.
enum class Layout { NumberJoined, NumberApart };
enum class Strictness { Lenient, Strict };
// The letter's case counts: "F" and "f" are different readers with different layouts.
struct RecordRead {
    const char* name;
    const char* letter;
    bool by_number;
    Layout layout;
    Strictness strictness = Strictness::Lenient;
};

constexpr RecordRead kRecordReads[] = {
    {"CMD_107_5_0", "R", true, Layout::NumberJoined, Strictness::Strict},
    {"CMD_107_6_0", "F", true, Layout::NumberJoined},
    {"CMD_107_7_0", "L", true, Layout::NumberApart},
    {"CMD_107_8_0", "N", false, Layout::NumberApart},
    {"CMD_107_9_0", "f", true, Layout::NumberApart},
    {"CMD_107_10_0", "l", true, Layout::NumberApart},
    {"CMD_107_11_0", "n", false, Layout::NumberApart},
};

// The reader "R" wants a two-byte group and a numeric available quantity; the others do not.
std::vector<ParamRules> record_checks(const ItemDatabaseLimits& limits, Strictness strictness) {
    const bool strict = strictness == Strictness::Strict;
    // A strict reader wants exactly two bytes: "07" passes and "7" breaks the lower length limit
    // with -10514, while a lenient reader takes both. A group that is no integer gets -10522, the
    // code of the upper bound.
    Rules group = {present(-10524), length_at_most(2, -10513)};
    if (strict) group.push_back(length_at_least(2, -10514));
    group.push_back(integer(-10522).at_most(limits.max_group, -10522).at_least(1, -10523));
    const Rules quantity = {present(-10524), real(-10516)};
    const size_t read_name = limits.read_name ? limits.read_name : limits.name;
    // Keep these in the order of the var names in record_read_row's signature.
    return chain({{result_letter(),
                   {"ANSWER_PLU", {present(-10524), integer(strict ? -10521 : -10522)
                                                        .at_most(limits.max_plu, -10522)
                                                        .at_least(1, -10523)}},
                   {"TaxGr", {present(-10524), length_at_most(1, -10513)}},
                   {"Group", group}},
                  each({"SPrice", "Total", "Sold"}, quantity),
                  {{"Available", strict ? quantity : Rules{present(-10524)}},
                   {"ItemName", {present(-10524), length_at_most(read_name, -10513)}}}});
}

Row record_read_row(const ItemDatabaseLimits& limits, const RecordRead& read) {
    const Rules plu = {present(-10500), integer(-10510).at_most(limits.max_plu, -10511).at_least(1, -10512)};
    // by_number decides the signature, the placeholder and the input rule together, so they cannot
    // disagree: "R" gives "R{PLU}" with one input, "N" gives a bare "N" with none. With
    // NumberJoined, "P12,A" splits into "P", "12" and "A"; with NumberApart the answer has to read
    // "P,12,A".
    return {std::string(read.name) + (read.by_number ? "(PLU, " : "(") +
                "var ErrorCode, var ANSWER_PLU, var TaxGr, var Group, var SPrice, var Total, var Sold, "
                "var Available, var ItemName)",
            limits.code, std::string(read.letter) + (read.by_number ? "{PLU}" : ""),
            read.by_number ? std::vector<ParamRules>{{"PLU", plu}} : std::vector<ParamRules>{},
            {.split = read.layout == Layout::NumberJoined ? Split::first_character() : Split::plain(),
             .last_takes_rest = limits.name_takes_rest,
             .checks = record_checks(limits, read.strictness)}};
}

// "X" and "x": the printer finds an item number for the number given.
Row find_number_row(const ItemDatabaseLimits& limits, std::string_view name, std::string_view letter) {
    return {std::string(name) + "(PLU, var ErrorCode, var ANSWER_PLU)", limits.code,
            std::string(letter) + "{PLU}",
            {{"PLU", {present(-10500), integer(-10510).at_most(limits.max_plu, -10511).at_least(1, -10512)}}},
            {.checks = {result_letter(),
                        {"ANSWER_PLU",
                         {present(-10524), integer(-10521).at_most(limits.max_plu, -10522).at_least(1, -10523)}}}}};
}

}  // namespace

RowList item_database_rows(const ItemDatabaseLimits& limits) {
    const int code = limits.code;
    // A value that is no integer gets -10511 here, but -10510 in the record readers and the number
    // finders.
    const Rules plu = {present(-10500), integer(-10511).at_most(limits.max_plu, -10511).at_least(1, -10512)};
    // No bounds: the "D" forms pass on 0 or a number above max_plu, and the printer decides.
    const Rules any_number = {present(-10500), integer(-10510)};
    const ParamRules quantity = {"Quantity", {present(-10500), real(-10505)}};
    const Answer letter_only = {.checks = {result_letter()}};
    // The same limit cuts the name in the data field and bounds it in the input rule, so keep both
    // on limits.name.
    const std::string name_width = std::to_string(limits.name);
    // For the "P" row, tax group A, item 12, group 1, price 2.50, Replace "A", quantity 5 and name
    // Tea give "PA12,1,2.50,A5,Tea"; with Replace empty the field is "PA12,1,2.50,5,Tea".
    RowList rows = {
        {"CMD_107_0_0(var ErrorCode, var Total, var Progr, var Len)", code, "I", {},
         {.checks = chain({{result_letter()}, each({"Total", "Progr", "Len"}, {present(-10524), integer(-10521)})})}},
        // An empty Replace puts nothing between the third "," and the quantity.
        {"CMD_107_1_0(TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName, var ErrorCode)", code,
         "P{TaxGr(1)}{PLU},{Group},{SPrice},{Replace(1)}{Quantity},{ItemName(" + name_width + ")}",
         {{"TaxGr", {present(-10500), length_at_most(1, -10502)}},
          {"PLU", plu},
          {"Group", {present(-10500), integer(-10511).at_most(limits.max_group, -10511).at_least(1, -10512)}},
          {"SPrice", {present(-10500), amount(-10506).at_most(limits.max_price, -10506)}},
          {"Replace", {length_at_most(1, -10502)}},
          quantity,
          {"ItemName", {present(-10500), length_at_most(limits.name, -10502)}}},
         letter_only},
        {"CMD_107_2_0(PLU, Quantity, var ErrorCode)", code, "A{PLU},{Quantity}", {{"PLU", plu}, quantity},
         letter_only},
        {"CMD_107_4_0(var ErrorCode)", code, "DA", {}, letter_only},
        {"CMD_107_4_1(PLU, var ErrorCode)", code, "D{PLU}", {{"PLU", any_number}}, letter_only},
        {"CMD_107_4_2(PLU1, PLU2, var ErrorCode)", code, "D{PLU1},{PLU2}",
         {{"PLU1", any_number}, {"PLU2", any_number}}, letter_only},
        find_number_row(limits, "CMD_107_12_0", "X"),
        find_number_row(limits, "CMD_107_12_1", "x"),
    };
    // These rows come after the number finders, so the list is not in the order of the method
    // numbers.
    for (const auto& read : kRecordReads) rows.push_back(record_read_row(limits, read));
    return rows;
}

}  // namespace korvel::engine
