#include "platform/com/switches.h"

#include <array>
#include <string>

#include "platform/com/typeinfo.h"

namespace korvel::com {

namespace {
struct Switch {
    std::string_view name;
    StartMode mode;
};
constexpr std::array<Switch, 6> kSwitches{{
    {"automation", StartMode::Automation},
    {"embedding", StartMode::Embedding},
    {"regserver", StartMode::RegServer},
    {"unregserver", StartMode::UnregServer},
    {"regserverperuser", StartMode::RegServerPerUser},
    {"unregserverperuser", StartMode::UnregServerPerUser},
}};

bool has_switch(std::span<const char* const> args, std::string_view name) {
    for (const char* a : args) {
        std::string_view s = a ? a : "";
        if (s.size() > 1 && (s[0] == '/' || s[0] == '-') && fold_case(s.substr(1)) == name) return true;
    }
    return false;
}
}  // namespace

StartMode parse_start_mode(std::span<const char* const> args) {
    for (const Switch& s : kSwitches)
        if (has_switch(args, s.name)) return s.mode;
    return StartMode::Manual;
}

StartMode parse_start_mode(int argc, const char* const* argv) {
    if (argc <= 1) return StartMode::Manual;
    return parse_start_mode(std::span<const char* const>(argv + 1, static_cast<size_t>(argc - 1)));
}

bool started_for_client(StartMode m) { return m == StartMode::Automation || m == StartMode::Embedding; }

bool is_registration(StartMode m) {
    return m == StartMode::RegServer || m == StartMode::UnregServer || m == StartMode::RegServerPerUser ||
           m == StartMode::UnregServerPerUser;
}

}  // namespace korvel::com
