#pragma once
// The row: how a model's command table describes one command method. Rows are written in the
// notation of the command descriptions and compiled once into a Command (command.h).
//
// Example, one complete row:
//
//   {"CMD_44_0_0(TRGT_LINES)", 44, "{TRGT_LINES}",
//    {{"TRGT_LINES", {present(-10500), integer(-10511).at_most(99, -10511).at_least(1, -10512)}}}},
//
// and one with outputs:
//
//   {"CMD_53_0_1(PaidMode, Amount_In, var PaidCode, var Amount_Out)", 53, "\t{PaidMode}+{Amount_In}",
//    {{"PaidMode", {present(-10500), one_of("P,N,C,D,I,J,K,L", -10504)}},
//     {"Amount_In", {present(-10500), amount(-10506).at_most("999999999.00", -10506)}}},
//    {.split = Split::first_character(),
//     .checks = {{"PaidCode", {present(-10524), one_of("F,E,D,R,I", -10515)}},
//                {"Amount_Out", {present(-10524), real(-10516)}}}}},
//
// head   the method head: name, then the parameters in order, inputs and outputs in any order;
//        outputs carry "var". The public method takes them in this order.
// code   the command code given to CUSTOM_CMD (its low byte goes on the wire).
// data   the data field: {Name} is the text of input Name as the caller wrote it, {Name(n)} the
//        same cut to its first n bytes when AUTOCUT_ON is on; every other byte is a literal sent
//        as it stands ("\n", "\t", ",", ...). An empty text: the method sends no data field.
// checks the input checks (CHECK_INPUT), run in this order when WITH_INPCHECK is on; none: the
//        method has no CHECK_INPUT and its inputs are never tested.
// answer how the answer is split into the outputs and how the outputs are checked.
#include <cstddef>
#include <string>
#include <vector>

#include "drivers/engine/rules.h"

namespace korvel::engine {

// The rule chain of one parameter, named as in the head.
struct ParamRules {
    std::string name;
    Rules rules;
};

// Which piece of the split answer goes to which output.
struct Split {
    enum class Kind {
        Plain,           // item k to output k
        FirstCharacter,  // item 0: its first character to output 0, the rest (at most `rest`
                         // characters of it) to output 1; item k (k >= 1) to output k + 1
        Positions,       // outputs cut out of item 0 at fixed character positions
    };
    // A cut of item 0: `count` characters from position `from` (counted from 1).
    struct Cut {
        size_t from;
        size_t count;
    };
    // Plain: output `output` keeps only the first `count` characters of its item.
    struct Keep {
        size_t output;
        size_t count;
    };
    static constexpr size_t to_end = static_cast<size_t>(-1);

    Kind kind = Kind::Plain;
    std::vector<Cut> cuts{};  // Positions: one cut per output, in output order
    size_t rest = to_end;     // FirstCharacter: the most characters output 1 takes
    std::vector<Keep> keeps{};  // Plain: outputs that take only the start of their item

    static Split plain() { return {}; }
    static Split plain_keeping(std::vector<Keep> keeps) { return {Kind::Plain, {}, to_end, std::move(keeps)}; }
    static Split first_character(size_t rest = to_end) { return {Kind::FirstCharacter, {}, rest}; }
    static Split positions(std::vector<Cut> cuts) { return {Kind::Positions, std::move(cuts)}; }
};

struct Answer {
    // ADD_SEPARATORS: "," and the member's extra separators, in this order. An empty list keeps
    // the whole answer as one item.
    std::vector<std::string> separators{","};
    Split split = Split::plain();
    // The last output is free text that may hold the separator (a name, a row of data): it takes
    // the answer from the start of its piece to the end. Only with one separator.
    bool last_takes_rest = false;
    // CHECK_OUTPUT, run in this order when WITH_OUTPCHECK is on and the exchange succeeded.
    std::vector<ParamRules> checks{};
};

struct Row {
    std::string head{};
    int code = 0;
    std::string data{};
    std::vector<ParamRules> checks{};
    Answer answer{};
};

using RowList = std::vector<Row>;

}  // namespace korvel::engine
