#pragma once
// The printer's TCP port as the window and the command line take it: 1 to 65535 in decimal
// digits, nothing else; the edit field refuses a keystroke that cannot lead to one.
#include <QValidator>

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvel::brisola {

inline constexpr uint32_t kHighestTcpPort = 65535;

// The port a text gives, nothing for a text that is not a port.
std::optional<uint32_t> tcp_port_number(std::string_view text);

class TcpPortValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // A port is acceptable; an empty text or zeros are on the way to one; anything else is refused.
    State validate(QString& input, int& pos) const override;
};

}  // namespace korvel::brisola
