#pragma once
// A model's command table: every command method by name, compiled from the model's row lists.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drivers/engine/command.h"
#include "drivers/engine/row.h"

namespace korvel::engine {

class CommandTable {
public:
    // Compiles every row; throws std::invalid_argument for a malformed row or a name used twice.
    explicit CommandTable(const std::vector<RowList>& row_lists);
    CommandTable(const CommandTable&) = delete;  // the index points into the commands
    CommandTable& operator=(const CommandTable&) = delete;

    const Command* find(std::string_view name) const;
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
    std::unordered_map<std::string_view, size_t> by_name_;
};

}  // namespace korvel::engine
