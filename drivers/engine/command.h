#pragma once
// The command descriptor: one command method as the runner executes it, compiled once from its
// row (row.h). Compiling checks the row: every name in the data field and in the checks must be
// a parameter of the head of the right direction.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drivers/engine/row.h"
#include "drivers/engine/rules.h"

namespace korvel::engine {

struct Input {
    std::string name;
    std::optional<size_t> cut;  // bytes kept when AUTOCUT_ON is on
    Rules rules;
};

struct Output {
    std::string name;
    Rules rules;
};

// A parameter of the head, in head order: an input or an output, and its place among those.
struct HeadParam {
    bool output;
    size_t index;
};

// One item of the data field: an input's text, or literal bytes.
struct Piece {
    static constexpr int literal = -1;
    int input = literal;
    std::string bytes;
};

// Where an output's value comes from: characters [from, from + count) of answer item `item`.
struct Source {
    size_t item;
    size_t from;
    size_t count;
};

// The nested procedures that the member has.
struct Procedures {
    bool check_input = false;      // it has input rules
    bool construct_input = false;  // it sends a data field
    bool get_output = false;       // it has outputs
    bool check_output = false;     // it has output rules
};

struct Command {
    std::string name;
    int code = 0;
    std::vector<Input> inputs;
    std::vector<Output> outputs;
    std::vector<HeadParam> params;  // the head's order, which the public method keeps
    std::vector<Piece> data;
    std::vector<size_t> input_check_order;   // indices into inputs
    std::vector<size_t> output_check_order;  // indices into outputs
    std::vector<std::string> separators;
    std::vector<Source> sources;  // one per output
    bool last_takes_rest = false;
    Procedures procedures;
};

// Throws std::invalid_argument naming the row when it is not well formed.
Command compile(const Row& row);

}  // namespace korvel::engine
