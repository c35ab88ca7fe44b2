#pragma once
// Commands of the template family whose request data carry an operator password, and the one
// whose answer does: their data never reach a trace or a log in the clear.
#include <algorithm>
#include <cstdint>
#include <iterator>

namespace korvel::link {

inline constexpr uint8_t kSecretRequestCommands[] = {48, 101, 102};
inline constexpr uint8_t kSecretAnswerCommand = 112;

inline bool secret_request(uint8_t cmd) {
    return std::find(std::begin(kSecretRequestCommands), std::end(kSecretRequestCommands), cmd) !=
           std::end(kSecretRequestCommands);
}
inline bool secret_answer(uint8_t cmd) { return cmd == kSecretAnswerCommand; }

}  // namespace korvel::link
