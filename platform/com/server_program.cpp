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
        if (module().object_count() > 0 && ui::message_boxes().show(kQuestion) != ui::Button::Yes) return false;
        server_.quit();
        return true;
    }
    // An end signal has nobody at the window to answer: the question is written out with its
    // default answer, Yes, as a server without a desktop answers it.
    void end_by_signal() {
        if (module().object_count() > 0) ui::HeadlessMessageBoxes().show(kQuestion);
        server_.quit();
    }

private:
    inline static const ui::BoxRequest kQuestion{ui::BoxKind::Confirmation, kEndQuestion, kEndCaption,
                                                 {ui::Button::Yes, ui::Button::No}, ui::Button::Yes};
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

// SIGINT, SIGTERM and SIGHUP as a readable descriptor instead of their default action, which
// would end the process at once. Made before the server and its front end start threads, so that
// every thread of the process inherits the blocked signals and leaves them to the descriptor.
class EndSignals {
public:
    EndSignals() {
        sigemptyset(&signals_);
        for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals_, s);
        pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
        fd_ = signalfd(-1, &signals_, SFD_CLOEXEC | SFD_NONBLOCK);
    }
    ~EndSignals() {
        if (fd_ >= 0) close(fd_);
    }
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Ends the server when a signal came.
    BusServer::Watch ending(Host& host) const {
        return {fd_, [fd = fd_, &host] {
                    signalfd_siginfo info{};
                    if (read(fd, &info, sizeof info) != sizeof info) return;
                    host.end_by_signal();
                    end_after_grace();
                }};
    }

private:
    sigset_t signals_{};
    int fd_ = -1;
};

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

    const EndSignals end_signals;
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
            const int code = front_end->run(server, end_signals.ending(host));
            server.shutdown();  // the objects and their workers go before the window and the application
            return code;
        }
    }
    if (program.headless_settings) program.headless_settings();
    server.watch(end_signals.ending(host));
    server.run();
    return EXIT_SUCCESS;
}

}  // namespace korvel::com
