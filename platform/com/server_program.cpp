#include "platform/com/server_program.h"

#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/com/registration_switch.h"
#include "platform/com/server_usage.h"
#include "platform/ui/message_box.h"

namespace korvel::com {

namespace {

constexpr char16_t kEndCaption[] = u"COM Server Warning";
constexpr char16_t kEndQuestion[] =
    u"Client programs may still hold references to objects of this server, and they fail when it "
    u"ends.\r\n\r\nClose the server anyway?";

class Reporter {
public:
    explicit Reporter(const char* program) : program_(program) {}
    void operator()(const std::string& text) const { std::fprintf(stderr, "%s: %s\n", program_, text.c_str()); }

private:
    const char* program_;
};

std::string hresult_text(HRESULT hr) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(hr));
    return text;
}

// Why the class objects could not be offered, in words a user at a terminal can act on.
std::string start_failure_text(HRESULT hr) {
    if (hr == BusServer::kNameTaken) return "another server process serves these classes already";
    if (hr != BusServer::kNoBus) return "the class objects could not be offered on the bus: HRESULT " + hresult_text(hr);
    const char* bus = std::getenv("KORVEL_COM_BUS");
    if (bus && std::string_view(bus) == "system") return "the D-Bus system bus could not be reached";
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address)
        return "no D-Bus session bus: DBUS_SESSION_BUS_ADDRESS is not set; run the server in a desktop session "
               "or under dbus-run-session, as scripts/demo.sh does";
    return std::string("the D-Bus session bus at ") + address + " could not be reached";
}

class Host final : public ServerHost {
public:
    Host(StartMode mode, BusServer& server) : mode_(mode), server_(server) {}
    StartMode start_mode() const override { return mode_; }
    bool request_end() override {
        if (module().object_count() > 0) {
            const ui::BoxRequest question{ui::BoxKind::Confirmation, kEndQuestion, kEndCaption,
                                          {ui::Button::Yes, ui::Button::No}, ui::Button::Yes};
            if (ui::message_boxes().show(question) != ui::Button::Yes) return false;
        }
        server_.quit();
        return true;
    }

private:
    StartMode mode_;
    BusServer& server_;
};

// How long the calls of an ending server have to end once an end signal came. A call that does
// not end by then (one that never looks at its stop flag) does not keep the process: it ends.
constexpr auto kEndGrace = std::chrono::milliseconds(500);

// The end signal stops every call and answers what it can; whatever still runs after the grace
// goes with the process, with the exit code of an orderly end.
void end_after_grace() {
    static std::once_flag armed;
    std::call_once(armed, [] {
        std::thread([] {
            std::this_thread::sleep_for(kEndGrace);
            std::fflush(nullptr);
            _exit(EXIT_SUCCESS);
        }).detach();
    });
}

// The loop without a window: bus calls, and the end signals as the request to end.
int run_headless(BusServer& server, ServerHost& host) {
    sigset_t end_signals;
    sigemptyset(&end_signals);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&end_signals, s);
    pthread_sigmask(SIG_BLOCK, &end_signals, nullptr);
    const int signal_fd = signalfd(-1, &end_signals, SFD_CLOEXEC | SFD_NONBLOCK);
    server.watch({signal_fd, [&] {
                      signalfd_siginfo info{};
                      if (read(signal_fd, &info, sizeof info) == sizeof info && host.request_end())
                          end_after_grace();
                  }});
    server.run();
    if (signal_fd >= 0) close(signal_fd);
    return EXIT_SUCCESS;
}

}  // namespace

bool desktop_available() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

int run_server_program(const ServerProgram& program, int argc, const char* const* argv) {
    const CommandLine line = read_command_line(argc, argv);
    if (line.ask != CommandLine::Ask::Serve) return answer_command_line(program.name, line);
    const Reporter report(program.name);
    try {
        program.create_factories(module());
    } catch (const std::exception& e) {
        report(std::string("the class factories could not be created: ") + e.what());
        return EXIT_FAILURE;
    }
    const StartMode mode = line.mode;
    if (is_registration(mode)) return run_registration_switch(mode, module(), program.name);

    BusServer server(module(), {.end_after_last_release = started_for_client(mode)});
    try {
        if (const HRESULT hr = server.start(); FAILED(hr)) {
            report(start_failure_text(hr));
            return EXIT_FAILURE;
        }
    } catch (const std::system_error& e) {
        report(std::string("the server could not set up its call timer: ") + e.what());
        return EXIT_FAILURE;
    }
    Host host(mode, server);
    if (program.front_end && desktop_available()) {
        std::unique_ptr<FrontEnd> front_end;
        try {
            front_end = program.front_end(host);
        } catch (const std::exception& e) {
            report(std::string("the tray window could not be created, running without it: ") + e.what());
        }
        if (front_end) {
            const int code = front_end->run(server);
            server.shutdown();  // the objects and their workers go before the window and the application
            return code;
        }
    }
    if (program.headless_settings) program.headless_settings();
    return run_headless(server, host);
}

}  // namespace korvel::com
