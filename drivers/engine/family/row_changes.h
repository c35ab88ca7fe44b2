#pragma once
// A family row set as one model has it: the rows where the model differs from the family, stated
// as data rather than as a copy of the set.
#include <initializer_list>
#include <string>
#include <vector>

#include "drivers/engine/row.h"

namespace korvel::engine::family {

struct RowChanges {
    RowList changed{};                 // each replaces the family's row of the same method, in place
    std::vector<std::string> missing{};  // methods of the family the model lacks
    RowList extra{};                   // rows the family lacks, after the family's rows
};

// The method name of a row's head ("CMD_48_0_0" of "CMD_48_0_0(OpCode, ...)").
std::string method_name(const Row& row);

// `rows` with `changes` applied; a changed or missing method that the family lacks is a fault of
// the model's rows (std::invalid_argument).
RowList with_changes(RowList rows, const RowChanges& changes);

// Row lists one after the other: a model whose topic takes its rows from several family sets.
RowList joined(std::initializer_list<RowList> parts);

}  // namespace korvel::engine::family
