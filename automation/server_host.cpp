#include "automation/server_host.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "automation/class_factories.h"
#include "automation/server_settings.h"
#include "link/uErrLog.h"
#include "platform/com/registration.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"
#include "platform/ui/message_box.h"

namespace korvel::automation {

namespace {

constexpr char16_t kEndCaption[] = u"COM Server Warning";
constexpr char16_t kEndQuestion[] =
    u"Client programs may still hold references to objects of this server, and they fail when it "
    u"ends.\r\n\r\nClose the server anyway?";

void report(const std::string& text) { std::fprintf(stderr, "sorvik: %s\n", text.c_str()); }

std::string hresult_text(com::HRESULT hr) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(hr));
    return text;
}

bool unregistering(com::StartMode mode) {
    return mode == com::StartMode::UnregServer || mode == com::StartMode::UnregServerPerUser;
}

int register_or_unregister(com::StartMode mode) {
    com::HRESULT hr = com::E_FAIL;
    try {
        hr = com::run_registration(mode, com::module());
    } catch (const std::exception& e) {
        report((unregistering(mode) ? "unregistering failed: " : "registering failed: ") + std::string(e.what()));
        return EXIT_FAILURE;
    }
    // A type library that was never registered is no failure of unregistering.
    if (unregistering(mode) && hr == com::TYPE_E_REGISTRYACCESS) hr = com::S_OK;
    if (com::FAILED(hr)) {
        report((unregistering(mode) ? "unregistering failed: HRESULT " : "registering failed: HRESULT ") +
               hresult_text(hr));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

class Host final : public ServerHost {
public:
    Host(com::StartMode mode, com::BusServer& server) : mode_(mode), server_(server) {}
    com::StartMode start_mode() const override { return mode_; }
    bool request_end() override {
        if (com::module().object_count() > 0) {
            const ui::BoxRequest question{ui::BoxKind::Confirmation, kEndQuestion, kEndCaption,
                                          {ui::Button::Yes, ui::Button::No}, ui::Button::Yes};
            if (ui::message_boxes().show(question) != ui::Button::Yes) return false;
        }
        server_.quit();
        return true;
    }

private:
    com::StartMode mode_;
    com::BusServer& server_;
};

// Milliseconds until an absolute CLOCK_MONOTONIC time in microseconds, for poll (-1: none).
int poll_timeout_ms(uint64_t deadline_usec) {
    if (deadline_usec == UINT64_MAX) return -1;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t now_usec = static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
    if (deadline_usec <= now_usec) return 0;
    const uint64_t ms = (deadline_usec - now_usec + 999) / 1000;
    return ms > INT32_MAX ? INT32_MAX : static_cast<int>(ms);
}

// The loop without a window: bus calls, and the end signals as the request to end.
int run_headless(com::BusServer& server, ServerHost& host) {
    sigset_t end_signals;
    sigemptyset(&end_signals);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&end_signals, s);
    pthread_sigmask(SIG_BLOCK, &end_signals, nullptr);
    const int signal_fd = signalfd(-1, &end_signals, SFD_CLOEXEC | SFD_NONBLOCK);

    while (server.process()) {
        pollfd fds[2] = {{server.fd(), static_cast<short>(server.events()), 0}, {signal_fd, POLLIN, 0}};
        const int n = poll(fds, signal_fd >= 0 ? 2 : 1, poll_timeout_ms(server.timeout_usec()));
        if (n < 0 && errno != EINTR) {
            report("waiting for the bus failed");
            break;
        }
        signalfd_siginfo info{};
        if (n > 0 && (fds[1].revents & POLLIN) && read(signal_fd, &info, sizeof info) == sizeof info)
            host.request_end();
    }
    if (signal_fd >= 0) close(signal_fd);
    return EXIT_SUCCESS;
}

}  // namespace

void force_format_settings() {
    link::SET_LOCAL_SHITS('.', ':', '.', u"dd.mm.yyyy", u"hh:mm:ss",
                          rtl::utf8_to_utf16(rtl::format_settings().LongTimeFormat));
}

bool desktop_available() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

int run_sorvik(int argc, const char* const* argv, FrontEndMaker tray) {
    try {
        create_class_factories(com::module());
    } catch (const std::exception& e) {
        report(std::string("the class factories could not be created: ") + e.what());
        return EXIT_FAILURE;
    }
    const com::StartMode mode = com::parse_start_mode(argc, argv);
    if (com::is_registration(mode)) return register_or_unregister(mode);

    com::BusServer server(com::module(), {.end_after_last_release = com::started_for_client(mode)});
    if (const com::HRESULT hr = server.start(); com::FAILED(hr)) {
        report(hr == com::BusServer::kNameTaken ? "another server process serves these classes already"
                                                 : "the class objects could not be offered on the bus: HRESULT " +
                                                       hresult_text(hr));
        return EXIT_FAILURE;
    }
    Host host(mode, server);
    if (tray && desktop_available()) {
        std::unique_ptr<FrontEnd> front_end;
        try {
            front_end = tray(host);
        } catch (const std::exception& e) {
            report(std::string("the tray window could not be created, running without it: ") + e.what());
        }
        if (front_end) return front_end->run(server);
    }
    InitServerSettings();
    force_format_settings();
    return run_headless(server, host);
}

}  // namespace korvel::automation
