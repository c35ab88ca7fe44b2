#pragma once
// Commands whose request data carry an operator password, and those whose answer does: their
// data never reach a trace or a log in the clear. A driver holds the list of its model
// (TFP_BASE::secret_commands); the family's list is the default.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace korvel::link {

inline constexpr uint8_t kSecretRequestCommands[] = {48, 101, 102};
inline constexpr uint8_t kSecretAnswerCommand = 112;

inline bool secret_request(uint8_t cmd) {
    return std::find(std::begin(kSecretRequestCommands), std::end(kSecretRequestCommands), cmd) !=
           std::end(kSecretRequestCommands);
}
inline bool secret_answer(uint8_t cmd) { return cmd == kSecretAnswerCommand; }

struct SecretCommands {
    std::vector<uint8_t> requests{std::begin(kSecretRequestCommands), std::end(kSecretRequestCommands)};
    std::vector<uint8_t> answers{kSecretAnswerCommand};

    bool request(uint8_t cmd) const { return std::find(requests.begin(), requests.end(), cmd) != requests.end(); }
    bool answer(uint8_t cmd) const { return std::find(answers.begin(), answers.end(), cmd) != answers.end(); }
};

}  // namespace korvel::link
