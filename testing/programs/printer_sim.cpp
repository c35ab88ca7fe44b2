// printer-sim: plays a printer of the template family until it is killed (usage below).
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "testing/line_fault_relay.h"
#include "testing/model_record.h"
#include "testing/printer_simulator.h"

namespace {

// Exit status for a bad command line; a failure while the simulator is set up or runs ends with 1
// instead, so a calling script can tell the two apart.
constexpr int kUsageError = 2;

// The stream is the caller's choice: standard output for --help, standard error after a mistake,
// which keeps standard output free for the device path or port.
void usage(std::ostream& out) {
    out << "Usage: printer-sim --pty | --tcp PORT [--model NAME] [--repeat-by seq|frame] [--trace]\n"
        << "                  [--faults DROP,DAMAGE,TWICE,LOSE] [--start N] [--lose-answers-to CMD]\n"
        << "Plays a printer until SIGINT, SIGTERM or SIGHUP.\n"
        << "  --pty          on a pseudo-terminal: prints the device path of the driver's side\n"
        << "  --tcp PORT     on 127.0.0.1:PORT (0: any free port): prints the port\n"
        << "  --model NAME   the printer model played (harvin when not given)\n"
        << "  --repeat-by seq|frame  how the printer knows a repeat of the last frame it answered, which\n"
        << "                 it answers again and does not carry out: by its sequence number alone, or\n"
        << "                 by the whole frame (the model's own way when not given)\n"
        << "  --trace        every frame in hex on standard error, '>' for requests, '<' for answers\n"
        << "  --faults R,R,R,R  a damaged line in front of the printer (the device or port printed is\n"
        << "                 then the line's): the rates from 0 to 1, each way, of dropped, damaged and\n"
        << "                 doubled bytes and of lost frames\n"
        << "  --start N      the start value of the line's fault generator (1 when not given)\n"
        << "  --lose-answers-to CMD  the line loses every answer to that command code\n"
        << "  --help, -h     print this text, then end\n"
        << "models: " << korvel::testing::model_names() << '\n';
}

// Also reached by a known option that stands last: main matches such an option only when another
// argument follows it, so a final "--tcp" falls through to here and is reported as missing its
// value. An option added to main with a value belongs in this list too.
int unknown_argument(const char* argument) {
    bool takes_value = false;
    for (const char* option : {"--tcp", "--model", "--repeat-by", "--faults", "--start", "--lose-answers-to"})
        takes_value = takes_value || std::strcmp(argument, option) == 0;
    std::cerr << "printer-sim: " << (takes_value ? "a value is missing after " : "unknown argument ") << argument
              << '\n';
    usage(std::cerr);
    return kUsageError;
}

// Takes a decimal number from 0 to 65535. main also reads the values of --start and
// --lose-answers-to with it, so the same upper end holds for the start value.
std::optional<int> parse_port(const char* text) {
    try {
        size_t used = 0;
        const int port = std::stoi(text, &used);
        // stoi stops at the first character it can't use, so the rest must be empty: "80x" gives
        // 80 with `used` at 2, where the 'x' refuses it.
        if (text[used] != '\0' || port < 0 || port > 65535) return std::nullopt;
        return port;
    } catch (const std::exception&) {
        // stoi throws on text without a number, the empty string included, and on a number beyond
        // int; both become the same empty result.
        return std::nullopt;
    }
}

std::optional<korvel::testing::RepeatBy> parse_repeat_by(std::string_view text) {
    using korvel::testing::RepeatBy;
    if (text == "seq") return RepeatBy::Seq;
    if (text == "frame") return RepeatBy::Frame;
    return std::nullopt;
}

// "0.01,0.01,0,0.05": the four rates of LineFaults.
std::optional<korvel::testing::LineFaults> parse_faults(const std::string& text) {
    double rates[4];
    size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(',', from);
        // A comma must follow each of the first three rates and none the fourth. "0.1,0.2,0.3"
        // fails at i = 2, where no comma is found, and a fifth rate fails at i = 3, where one is.
        if ((comma == std::string::npos) != (i == 3)) return std::nullopt;
        try {
            size_t used = 0;
            const std::string item = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            rates[i] = std::stod(item, &used);
            // `used` short of the item's length means trailing characters, as in "0.5x", which
            // stod alone would accept.
            if (used != item.size() || rates[i] < 0 || rates[i] > 1) return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // After the fourth rate `comma` is npos and this wraps to 0, which does no harm because
        // the loop ends there.
        from = comma + 1;
    }
    return korvel::testing::LineFaults{.drop = rates[0], .damage = rates[1], .twice = rates[2], .lose = rates[3]};
}

// Builds the whole line first and writes it with one call, so that a frame isn't printed in
// pieces. The bytes 01 and 30 with direction '>' give "> 01 30".
void print_frame(char direction, const std::vector<uint8_t>& bytes) {
    std::string line(1, direction);
    // Room for a space, two hex digits and the closing null.
    char hex[4];
    for (uint8_t byte : bytes) {
        std::snprintf(hex, sizeof hex, " %02X", byte);
        line += hex;
    }
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

}  // namespace

int main(int argc, char** argv) {
    bool pty = false;
    std::optional<int> tcp_port;
    bool trace = false;
    std::string model = "harvin";
    std::optional<korvel::testing::LineFaults> faults;
    std::optional<int> start_value;
    std::optional<int> lost_answers;
    std::optional<korvel::testing::RepeatBy> repeat_by;
    for (int i = 1; i < argc; ++i) {
        // Help ends the program as soon as it is met, so arguments after it are not checked, while
        // a mistake before it has already ended the run.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage(std::cout);
            return 0;
        }
        if (std::strcmp(argv[i], "--pty") == 0) {
            pty = true;
        } else if (std::strcmp(argv[i], "--tcp") == 0 && i + 1 < argc) {
            tcp_port = parse_port(argv[++i]);
            if (!tcp_port) {
                std::cerr << "printer-sim: not a TCP port: " << argv[i] << '\n';
                return kUsageError;
            }
        } else if (std::strcmp(argv[i], "--model") == 0 && i + 1 < argc) {
            model = argv[++i];   // an unknown name stops the simulator's construction below
        } else if (std::strcmp(argv[i], "--repeat-by") == 0 && i + 1 < argc) {
            repeat_by = parse_repeat_by(argv[++i]);
            if (!repeat_by) {
                std::cerr << "printer-sim: not seq or frame: " << argv[i] << '\n';
                return kUsageError;
            }
        } else if (std::strcmp(argv[i], "--faults") == 0 && i + 1 < argc) {
            faults = parse_faults(argv[++i]);
            if (!faults) {
                std::cerr << "printer-sim: not four rates from 0 to 1 separated by commas: " << argv[i] << '\n';
                return kUsageError;
            }
        } else if ((std::strcmp(argv[i], "--start") == 0 || std::strcmp(argv[i], "--lose-answers-to") == 0) &&
                   i + 1 < argc) {
            // Must be read before the index moves on to the value in the next statement.
            const bool start = std::strcmp(argv[i], "--start") == 0;
            const std::optional<int> value = parse_port(argv[++i]);
            // A command code has to fit the one byte it is cast to below, so 256 is refused for
            // --lose-answers-to but accepted for --start.
            if (!value || (!start && *value > 255)) {
                std::cerr << "printer-sim: not a " << (start ? "start value" : "command code") << ": " << argv[i] << '\n';
                return kUsageError;
            }
            (start ? start_value : lost_answers) = value;
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            trace = true;
        } else {
            return unknown_argument(argv[i]);
        }
    }
    // Equal means that both were given or neither was.
    if (pty == tcp_port.has_value()) {
        std::cerr << "printer-sim: give one of --pty and --tcp PORT\n";
        usage(std::cerr);
        return kUsageError;
    }

    // The signals that end the program are taken by sigwait below, not by handlers.
    sigset_t signals;
    sigemptyset(&signals);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, s);
    // sigwait needs its signals blocked. Blocking them before the simulator and relay exist lets
    // threads started later inherit the mask, and a signal that comes early stays pending until
    // sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        using korvel::testing::Direction;
        korvel::testing::PrinterSimulator simulator(model);
        if (trace) simulator.set_trace(print_frame);
        if (repeat_by) simulator.set_repeat_by(*repeat_by);
        // Any one of the three options puts the relay in front, so --start alone gives a relay
        // with no fault rates set here.
        const bool damaged = faults || start_value || lost_answers;
        korvel::testing::LineFaultRelay relay(static_cast<uint64_t>(start_value.value_or(1)));
        if (faults) {
            relay.set_faults(Direction::ToPrinter, *faults);
            relay.set_faults(Direction::ToDriver, *faults);
        }
        if (lost_answers) relay.lose(Direction::ToDriver, static_cast<uint8_t>(*lost_answers));
        // Behind a damaged line the printer serves on a port of its own; the line takes the one asked for.
        if (pty) {
            const std::string device = simulator.start_pty();
            // endl flushes, so a program reading this through a pipe gets the path while the
            // simulator goes on running.
            std::cout << (damaged ? relay.start_pty(device) : device) << std::endl;
        } else if (damaged) {
            // The inner call runs first: the simulator's own port is what the relay connects to,
            // and only the relay's port is printed.
            std::cout << relay.start_tcp(simulator.start_tcp(), *tcp_port) << std::endl;
        } else {
            std::cout << simulator.start_tcp(*tcp_port) << std::endl;
        }
        int received = 0;
        sigwait(&signals, &received);
        // The relay in front stops before the printer behind it; it is stopped even when it was
        // never started.
        relay.stop();
        simulator.stop();
    } catch (const std::exception& e) {
        std::cerr << "printer-sim: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
