/*
 * Joins a command's pieces into the text to send, in the order in which compiling stored them.
 */
#include "drivers/engine/data_field.h"

namespace korvel::engine {

std::string build_data_field(const Command& command, InputRefs inputs, bool autocut) {
    std::string data;
    for (const auto& piece : command.data) {
        if (piece.input == Piece::literal) {
            data += piece.bytes;
            continue;
        }
        const auto& input = command.inputs[static_cast<size_t>(piece.input)];
        // The same index serves both lists, so the caller's inputs must stand in the order of
        // command.inputs.
        const std::string& text = inputs[static_cast<size_t>(piece.input)].get();
        if (autocut && input.cut) {
            data.append(text, 0, *input.cut);
        } else {
            data += text;
        }
    }
    return data;
}

}  // namespace korvel::engine
