// Item database, command 107: the first data byte, a letter, chooses the operation. Every answer
// starts with the printer's result letter, which is data ("F": refused), not a failure.
#include "drivers/engine/row_helpers.h"
#include "drivers/harvin/u_Harvin_BGR_KL.h"

namespace korvel::harvin {

using namespace engine;

namespace {

constexpr int kItemDatabase = 107;
constexpr int32_t kMaxPlu = 999999999;

const ParamRules& result_letter() {
    static const ParamRules rules = {"ErrorCode", {present(-10524), one_of("P,F", -10515)}};
    return rules;
}

// The record readers: the letter, whether a number follows it, and where the answer puts the
// item number: joined to the result letter (layout A) or as an item of its own (layout B).
enum class Layout { NumberJoined, NumberApart };
enum class Strictness { Lenient, Strict };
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
std::vector<ParamRules> record_checks(Strictness strictness) {
    const bool strict = strictness == Strictness::Strict;
    Rules group = {present(-10524), length_at_most(2, -10513)};
    if (strict) group.push_back(length_at_least(2, -10514));
    group.push_back(integer(-10522).at_most(99, -10522).at_least(1, -10523));
    const Rules quantity = {present(-10524), real(-10516)};
    return chain({{result_letter(),
                   {"ANSWER_PLU", {present(-10524), integer(strict ? -10521 : -10522)
                                                        .at_most(kMaxPlu, -10522)
                                                        .at_least(1, -10523)}},
                   {"TaxGr", {present(-10524), length_at_most(1, -10513)}},
                   {"Group", group}},
                  each({"SPrice", "Total", "Sold"}, quantity),
                  {{"Available", strict ? quantity : Rules{present(-10524)}},
                   {"ItemName", {present(-10524), length_at_most(36, -10513)}}}});
}

Row record_read_row(const RecordRead& read) {
    const Rules plu = {present(-10500), integer(-10510).at_most(kMaxPlu, -10511).at_least(1, -10512)};
    return {std::string(read.name) + (read.by_number ? "(PLU, " : "(") +
                "var ErrorCode, var ANSWER_PLU, var TaxGr, var Group, var SPrice, var Total, var Sold, "
                "var Available, var ItemName)",
            kItemDatabase, std::string(read.letter) + (read.by_number ? "{PLU}" : ""),
            read.by_number ? std::vector<ParamRules>{{"PLU", plu}} : std::vector<ParamRules>{},
            {.split = read.layout == Layout::NumberJoined ? Split::first_character() : Split::plain(),
             .checks = record_checks(read.strictness)}};
}

// "X" and "x": the printer finds an item number for the number given.
Row find_number_row(std::string_view name, std::string_view letter) {
    return {std::string(name) + "(PLU, var ErrorCode, var ANSWER_PLU)", kItemDatabase,
            std::string(letter) + "{PLU}",
            {{"PLU", {present(-10500), integer(-10510).at_most(kMaxPlu, -10511).at_least(1, -10512)}}},
            {.checks = {result_letter(),
                        {"ANSWER_PLU",
                         {present(-10524), integer(-10521).at_most(kMaxPlu, -10522).at_least(1, -10523)}}}}};
}

}  // namespace

RowList item_database_rows() {
    const Rules plu = {present(-10500), integer(-10511).at_most(kMaxPlu, -10511).at_least(1, -10512)};
    const Rules any_number = {present(-10500), integer(-10510)};
    const ParamRules quantity = {"Quantity", {present(-10500), real(-10505)}};
    const Answer letter_only = {.checks = {result_letter()}};
    RowList rows = {
        {"CMD_107_0_0(var ErrorCode, var Total, var Progr, var Len)", kItemDatabase, "I", {},
         {.checks = chain({{result_letter()}, each({"Total", "Progr", "Len"}, {present(-10524), integer(-10521)})})}},
        // An empty Replace puts nothing between the third "," and the quantity.
        {"CMD_107_1_0(TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName, var ErrorCode)", kItemDatabase,
         "P{TaxGr(1)}{PLU},{Group},{SPrice},{Replace(1)}{Quantity},{ItemName(36)}",
         {{"TaxGr", {present(-10500), length_at_most(1, -10502)}},
          {"PLU", plu},
          {"Group", {present(-10500), integer(-10511).at_most(99, -10511).at_least(1, -10512)}},
          {"SPrice", {present(-10500), amount(-10506).at_most("999999.99", -10506)}},
          {"Replace", {length_at_most(1, -10502)}},
          quantity,
          {"ItemName", {present(-10500), length_at_most(36, -10502)}}},
         letter_only},
        {"CMD_107_2_0(PLU, Quantity, var ErrorCode)", kItemDatabase, "A{PLU},{Quantity}", {{"PLU", plu}, quantity},
         letter_only},
        {"CMD_107_4_0(var ErrorCode)", kItemDatabase, "DA", {}, letter_only},
        {"CMD_107_4_1(PLU, var ErrorCode)", kItemDatabase, "D{PLU}", {{"PLU", any_number}}, letter_only},
        {"CMD_107_4_2(PLU1, PLU2, var ErrorCode)", kItemDatabase, "D{PLU1},{PLU2}",
         {{"PLU1", any_number}, {"PLU2", any_number}}, letter_only},
        find_number_row("CMD_107_12_0", "X"),
        find_number_row("CMD_107_12_1", "x"),
    };
    for (const auto& read : kRecordReads) rows.push_back(record_read_row(read));
    return rows;
}

int THarvin_BGR_KL::CMD_107_0_0(std::string& ErrorCode, std::string& Total, std::string& Progr, std::string& Len) {
    return run(__func__, {}, {ErrorCode, Total, Progr, Len});
}
int THarvin_BGR_KL::CMD_107_1_0(const std::string& TaxGr, const std::string& PLU, const std::string& Group,
                                const std::string& SPrice, const std::string& Replace, const std::string& Quantity,
                                const std::string& ItemName, std::string& ErrorCode) {
    return run(__func__, {TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName}, {ErrorCode});
}
int THarvin_BGR_KL::CMD_107_2_0(const std::string& PLU, const std::string& Quantity, std::string& ErrorCode) {
    return run(__func__, {PLU, Quantity}, {ErrorCode});
}
int THarvin_BGR_KL::CMD_107_4_0(std::string& ErrorCode) { return run(__func__, {}, {ErrorCode}); }
int THarvin_BGR_KL::CMD_107_4_1(const std::string& PLU, std::string& ErrorCode) {
    return run(__func__, {PLU}, {ErrorCode});
}
int THarvin_BGR_KL::CMD_107_4_2(const std::string& PLU1, const std::string& PLU2, std::string& ErrorCode) {
    return run(__func__, {PLU1, PLU2}, {ErrorCode});
}
int THarvin_BGR_KL::CMD_107_5_0(const std::string& PLU, std::string& ErrorCode, std::string& ANSWER_PLU,
                                std::string& TaxGr, std::string& Group, std::string& SPrice, std::string& Total,
                                std::string& Sold, std::string& Available, std::string& ItemName) {
    return run(__func__, {PLU}, {ErrorCode, ANSWER_PLU, TaxGr, Group, SPrice, Total, Sold, Available, ItemName});
}
int THarvin_BGR_KL::CMD_107_6_0(const std::string& PLU, std::string& ErrorCode, std::string& ANSWER_PLU,
                                std::string& TaxGr, std::string& Group, std::string& SPrice, std::string& Total,
                                std::string& Sold, std::string& Available, std::string& ItemName) {
    return run(__func__, {PLU}, {ErrorCode, ANSWER_PLU, TaxGr, Group, SPrice, Total, Sold, Available, ItemName});
}
int THarvin_BGR_KL::CMD_107_7_0(const std::string& PLU, std::string& ErrorCode, std::string& ANSWER_PLU,
                                std::string& TaxGr, std::string& Group, std::string& SPrice, std::string& Total,
                                std::string& Sold, std::string& Available, std::string& ItemName) {
    return run(__func__, {PLU}, {ErrorCode, ANSWER_PLU, TaxGr, Group, SPrice, Total, Sold, Available, ItemName});
}
int THarvin_BGR_KL::CMD_107_8_0(std::string& ErrorCode, std::string& ANSWER_PLU, std::string& TaxGr,
                                std::string& Group, std::string& SPrice, std::string& Total, std::string& Sold,
                                std::string& Available, std::string& ItemName) {
    return run(__func__, {}, {ErrorCode, ANSWER_PLU, TaxGr, Group, SPrice, Total, Sold, Available, ItemName});
}
int THarvin_BGR_KL::CMD_107_9_0(const std::string& PLU, std::string& ErrorCode, std::string& ANSWER_PLU,
                                std::string& TaxGr, std::string& Group, std::string& SPrice, std::string& Total,
                                std::string& Sold, std::string& Available, std::string& ItemName) {
    return run(__func__, {PLU}, {ErrorCode, ANSWER_PLU, TaxGr, Group, SPrice, Total, Sold, Available, ItemName});
}
int THarvin_BGR_KL::CMD_107_10_0(const std::string& PLU, std::string& ErrorCode, std::string& ANSWER_PLU,
                                 std::string& TaxGr, std::string& Group, std::string& SPrice, std::string& Total,
                                 std::string& Sold, std::string& Available, std::string& ItemName) {
    return run(__func__, {PLU}, {ErrorCode, ANSWER_PLU, TaxGr, Group, SPrice, Total, Sold, Available, ItemName});
}
int THarvin_BGR_KL::CMD_107_11_0(std::string& ErrorCode, std::string& ANSWER_PLU, std::string& TaxGr,
                                 std::string& Group, std::string& SPrice, std::string& Total, std::string& Sold,
                                 std::string& Available, std::string& ItemName) {
    return run(__func__, {}, {ErrorCode, ANSWER_PLU, TaxGr, Group, SPrice, Total, Sold, Available, ItemName});
}
int THarvin_BGR_KL::CMD_107_12_0(const std::string& PLU, std::string& ErrorCode, std::string& ANSWER_PLU) {
    return run(__func__, {PLU}, {ErrorCode, ANSWER_PLU});
}
int THarvin_BGR_KL::CMD_107_12_1(const std::string& PLU, std::string& ErrorCode, std::string& ANSWER_PLU) {
    return run(__func__, {PLU}, {ErrorCode, ANSWER_PLU});
}

}  // namespace korvel::harvin
