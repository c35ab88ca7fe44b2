/*
 * Parses a decimal TCP port and builds the edit field's keystroke check on that same parser, so
 * both accept the same texts.
 */
#include "brisola/tcp_port.h"

#include <algorithm>
#include <string>

namespace korvel::brisola {

namespace {

constexpr size_t kMostDigits = 5;

bool all_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<uint32_t> tcp_port_number(std::string_view text) {
    if (text.empty() || text.size() > kMostDigits || !all_digits(text)) return std::nullopt;
    uint32_t port = 0;
    // Five digits keep the sum below 100000, so it cannot overflow; 65536 gets this far and fails
    // the range check.
    for (const char c : text) port = port * 10 + static_cast<uint32_t>(c - '0');
    if (port < 1 || port > kHighestTcpPort) return std::nullopt;
    return port;
}

QValidator::State TcpPortValidator::validate(QString& input, int&) const {
    const std::string text = input.toStdString();
    if (tcp_port_number(text)) return Acceptable;
    const bool zeros = std::all_of(text.begin(), text.end(), [](char c) { return c == '0'; });
    // Five zeros are refused, since no room is left for a digit that counts.
    return zeros && text.size() < kMostDigits ? Intermediate : Invalid;
}

}  // namespace korvel::brisola
