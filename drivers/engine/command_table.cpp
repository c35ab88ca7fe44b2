/*
 * Compiles the rows of all lists into one vector and maps each name to its position there; find
 * returns null for an unknown name.
 */
#include "drivers/engine/command_table.h"

#include <stdexcept>

namespace korvel::engine {

CommandTable::CommandTable(const std::vector<RowList>& row_lists) {
    for (const auto& rows : row_lists) {
        for (const auto& row : rows) commands_.push_back(compile(row));
    }
    // Indexing waits until the vector is full: the keys view names inside its elements, which
    // growth would move.
    for (size_t i = 0; i < commands_.size(); ++i) {
        if (!by_name_.emplace(commands_[i].name, i).second) {
            throw std::invalid_argument("command " + commands_[i].name + " is described twice");
        }
    }
}

const Command* CommandTable::find(std::string_view name) const {
    const auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : &commands_[it->second];
}

}  // namespace korvel::engine
