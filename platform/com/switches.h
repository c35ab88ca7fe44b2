#pragma once
// The command-line switches of the automation servers.
#include <span>
#include <string>
#include <string_view>

namespace korvel::com {

enum class StartMode {
    Manual,       // no switch: started by hand, runs until the user ends it
    Automation,   // "AUTOMATION": started for a client
    Embedding,    // "EMBEDDING": started for a client
    RegServer,
    UnregServer,
    RegServerPerUser,
    UnregServerPerUser,
};

// Each switch is one argument led by "/" or "-", letters in any case. When several are given,
// the first in the order of StartMode (Automation before Embedding before RegServer ...) decides.
StartMode parse_start_mode(std::span<const char* const> args);
StartMode parse_start_mode(int argc, const char* const* argv);  // argv[0] is the program

// What the command line asks of the program: to serve in a start mode, its usage ("--help",
// "-h", "/?"), its version ("--version"), or nothing it knows: an argument that is none of these
// and no switch of StartMode. The usage goes before an unknown argument, that before the version.
struct CommandLine {
    enum class Ask { Serve, Usage, Version, Unknown };
    Ask ask = Ask::Serve;
    StartMode mode = StartMode::Manual;
    std::string unknown;  // the first unknown argument
};
CommandLine read_command_line(int argc, const char* const* argv);  // argv[0] is the program

bool started_for_client(StartMode m);  // Automation, Embedding
bool is_registration(StartMode m);

}  // namespace korvel::com
