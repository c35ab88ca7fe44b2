#pragma once
// GET_OUTPUT: the answer split at the command's separators and its items given to the outputs.
#include <string>

#include "drivers/engine/command.h"
#include "drivers/engine/runner.h"

namespace korvel::engine {

// The answer (code page 1251) is split into items with WS2Strings; each output receives its
// piece of its item when that piece is not empty. Outputs without an item are left as they are.
// Throws what the splitter throws; outputs assigned before that keep their values.
void split_answer(const Command& command, const std::string& answer, OutputRefs outputs);

}  // namespace korvel::engine
