#pragma once
// CONSTRUCT_INPUT: the data field of one call from the command's pieces and the inputs' texts.
#include <string>

#include "drivers/engine/command.h"
#include "drivers/engine/runner.h"

namespace korvel::engine {

// Appends the pieces in order: literals as they stand, inputs as the caller wrote them, or their
// first n bytes when the input is cut and `autocut` is on (a shorter text is taken whole).
std::string build_data_field(const Command& command, InputRefs inputs, bool autocut);

}  // namespace korvel::engine
