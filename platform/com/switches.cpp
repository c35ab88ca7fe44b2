/*
 * Reads the arguments into a start mode and a request. The mode comes from looking for each known
 * switch among all arguments; read_command_line then walks them once more for help, version and
 * unknown words. Both rest on is_switch and the same table, so a switch that sets a mode is never
 * reported as unknown.
 */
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
// The order here is the precedence, whatever the order of the arguments: "-RegServer -Embedding"
// gives Embedding. Names stand in folded form, as is_switch folds only the argument.
constexpr std::array<Switch, 6> kSwitches{{
    {"automation", StartMode::Automation},
    {"embedding", StartMode::Embedding},
    {"regserver", StartMode::RegServer},
    {"unregserver", StartMode::UnregServer},
    {"regserverperuser", StartMode::RegServerPerUser},
    {"unregserverperuser", StartMode::UnregServerPerUser},
}};

bool is_switch(std::string_view s, std::string_view name) {
    // One leading mark is taken off: "/RegServer" matches, "--RegServer" does not, and a lone "-"
    // is too short.
    return s.size() > 1 && (s[0] == '/' || s[0] == '-') && fold_case(s.substr(1)) == name;
}

bool has_switch(std::span<const char* const> args, std::string_view name) {
    for (const char* a : args)
        if (is_switch(a ? a : "", name)) return true;
    return false;
}

bool is_start_switch(std::string_view s) {
    for (const Switch& known : kSwitches)
        if (is_switch(s, known.name)) return true;
    return false;
}

bool asks_usage(std::string_view s) { return s == "--help" || s == "-h" || s == "/?"; }
}  // namespace

StartMode parse_start_mode(std::span<const char* const> args) {
    for (const Switch& s : kSwitches)
        if (has_switch(args, s.name)) return s.mode;
    return StartMode::Manual;
}

StartMode parse_start_mode(int argc, const char* const* argv) {
    // Also keeps argc - 1 from wrapping to a huge size when argc is 0.
    if (argc <= 1) return StartMode::Manual;
    return parse_start_mode(std::span<const char* const>(argv + 1, static_cast<size_t>(argc - 1)));
}

CommandLine read_command_line(int argc, const char* const* argv) {
    CommandLine line;
    line.mode = parse_start_mode(argc, argv);
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (asks_usage(arg)) {
            // Help wins at once, even after an unknown argument.
            line.ask = CommandLine::Ask::Usage;
            return line;
        }
        // An empty line.unknown means that none was found, so an empty argument is stored as a
        // pair of quotes. Only the first unknown one is kept.
        if (arg == "--version") version = true;
        else if (!is_start_switch(arg) && line.unknown.empty()) line.unknown = std::string(arg.empty() ? "\"\"" : arg);
    }
    // An unknown argument outranks --version.
    if (!line.unknown.empty()) line.ask = CommandLine::Ask::Unknown;
    else if (version) line.ask = CommandLine::Ask::Version;
    return line;
}

// Decides whether the server ends after its last object is released.
bool started_for_client(StartMode m) { return m == StartMode::Automation || m == StartMode::Embedding; }

bool is_registration(StartMode m) {
    return m == StartMode::RegServer || m == StartMode::UnregServer || m == StartMode::RegServerPerUser ||
           m == StartMode::UnregServerPerUser;
}

}  // namespace korvel::com
