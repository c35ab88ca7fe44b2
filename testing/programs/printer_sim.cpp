// printer-sim: plays a printer of the template family until it is killed (usage below).
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "testing/model_record.h"
#include "testing/printer_simulator.h"

namespace {

constexpr int kUsageError = 2;

void usage(std::ostream& out) {
    out << "Usage: printer-sim --pty | --tcp PORT [--model NAME] [--trace]\n"
        << "Plays a printer until SIGINT, SIGTERM or SIGHUP.\n"
        << "  --pty          on a pseudo-terminal: prints the device path of the driver's side\n"
        << "  --tcp PORT     on 127.0.0.1:PORT (0: any free port): prints the port\n"
        << "  --model NAME   the printer model played (harvin when not given)\n"
        << "  --trace        every frame in hex on standard error, '>' for requests, '<' for answers\n"
        << "  --help, -h     print this text, then end\n"
        << "models: " << korvel::testing::model_names() << '\n';
}

int unknown_argument(const char* argument) {
    const bool takes_value = std::strcmp(argument, "--tcp") == 0 || std::strcmp(argument, "--model") == 0;
    std::cerr << "printer-sim: " << (takes_value ? "a value is missing after " : "unknown argument ") << argument
              << '\n';
    usage(std::cerr);
    return kUsageError;
}

std::optional<int> parse_port(const char* text) {
    try {
        size_t used = 0;
        const int port = std::stoi(text, &used);
        if (text[used] != '\0' || port < 0 || port > 65535) return std::nullopt;
        return port;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void print_frame(char direction, const std::vector<uint8_t>& bytes) {
    std::string line(1, direction);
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
    for (int i = 1; i < argc; ++i) {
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
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            trace = true;
        } else {
            return unknown_argument(argv[i]);
        }
    }
    if (pty == tcp_port.has_value()) {
        std::cerr << "printer-sim: give one of --pty and --tcp PORT\n";
        usage(std::cerr);
        return kUsageError;
    }

    // The signals that end the program are taken by sigwait below, not by handlers.
    sigset_t signals;
    sigemptyset(&signals);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, s);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        korvel::testing::PrinterSimulator simulator(model);
        if (trace) simulator.set_trace(print_frame);
        if (pty)
            std::cout << simulator.start_pty() << std::endl;
        else
            std::cout << simulator.start_tcp(*tcp_port) << std::endl;
        int received = 0;
        sigwait(&signals, &received);
        simulator.stop();
    } catch (const std::exception& e) {
        std::cerr << "printer-sim: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
