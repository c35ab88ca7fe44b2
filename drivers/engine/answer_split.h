#pragma once
// GET_OUTPUT: the answer split at the command's separators and its items given to the outputs.
#include <string>

#include "drivers/engine/command.h"
#include "drivers/engine/runner.h"

namespace korvel::engine {

// The answer is split into items by the host; each output receives its piece of its item when
// that piece is not empty, the last output the rest of the answer when the command says so.
// Outputs without an item are left as they are. Throws what the host throws; outputs assigned
// before that keep their values.
void split_answer(const Command& command, const std::string& answer, OutputRefs outputs, CommandHost& host);

}  // namespace korvel::engine
