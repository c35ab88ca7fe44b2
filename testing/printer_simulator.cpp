#include "testing/printer_simulator.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <stdexcept>
#include <system_error>

#include "testing/frame_codec.h"
#include "testing/model_printer.h"
#include "testing/reply_bytes.h"

namespace korvel::testing {
namespace {

// A frame that stops arriving for this long in the middle is taken as a bad request.
constexpr int kFrameGapMs = 500;
// How often a pseudo-terminal that nobody holds open is looked at again.
constexpr int kIdlePtyRetryMs = 20;

[[noreturn]] void throw_errno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

void set_raw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) throw_errno("tcgetattr");
    cfmakeraw(&tio);
    if (tcsetattr(fd, TCSANOW, &tio) != 0) throw_errno("tcsetattr");
}

// Writes every byte, or as many as the peer takes before an error.
void write_all(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

struct ScriptEntry {
    std::optional<uint8_t> cmd;
    Reply reply;
};

enum class StreamEnd { Stopped, PeerClosed, ClosedByReply, Dropped };
enum class Wake { Ready, Stopped, Dropped };
enum class AfterReply { GoOn, Close, BusyForever };

}  // namespace

struct PrinterSimulator::Impl {
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::deque<ScriptEntry> script;
    std::map<uint8_t, std::function<Reply(const Request&)>> handlers;
    ModelPrinter printer;
    std::vector<Request> requests;
    std::function<void(char, const std::vector<uint8_t>&)> trace;

    int stop_fd = -1;      // eventfd: readable once stop() was asked for
    int drop_fd = -1;      // eventfd: readable once drop_connection() was asked for
    int accepted = 0;      // TCP connections taken so far
    int dropped = 0;       // drop_connection() requests carried out
    int master_fd = -1;    // pseudo-terminal master
    int listen_fd = -1;    // TCP listening socket
    std::vector<int> held_slaves;   // terminals served before, kept until the simulator goes
    std::thread server;

    explicit Impl(const ModelRecord& model) : printer(model) {
        stop_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        drop_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (stop_fd < 0 || drop_fd < 0) throw_errno("eventfd");
    }
    ~Impl() {
        ::close(stop_fd);
        ::close(drop_fd);
        for (const int fd : held_slaves) ::close(fd);
    }

    // Waits for `fd` to become readable, unless stop() or drop_connection() is asked for first.
    Wake wait_readable(int fd, int timeout_ms, short& revents) const {
        pollfd fds[3] = {{stop_fd, POLLIN, 0}, {drop_fd, POLLIN, 0}, {fd, POLLIN, 0}};
        const int n = ::poll(fds, fd < 0 ? 2 : 3, timeout_ms);
        if (fds[0].revents & POLLIN) return Wake::Stopped;
        if (fds[1].revents & POLLIN) return Wake::Dropped;
        revents = n > 0 && fd >= 0 ? fds[2].revents : 0;
        return Wake::Ready;
    }

    // Takes the drop request and counts it done (the connection, if any, is closed by then).
    void drop_done() {
        uint64_t asked = 0;
        [[maybe_unused]] const ssize_t n = ::read(drop_fd, &asked, sizeof asked);
        {
            std::lock_guard lock(mutex);
            dropped += static_cast<int>(asked);
        }
        arrived.notify_all();
    }

    void trace_bytes(char direction, const std::vector<uint8_t>& bytes) {
        std::function<void(char, const std::vector<uint8_t>&)> hook;
        {
            std::lock_guard lock(mutex);
            hook = trace;
        }
        if (hook && !bytes.empty()) hook(direction, bytes);
    }

    Reply choose_reply(const Request& request) {
        std::function<Reply(const Request&)> handler;
        Reply reply = Reply::model();
        {
            std::lock_guard lock(mutex);
            if (!request.valid) return Reply::nak();
            const auto entry = std::find_if(script.begin(), script.end(), [&](const ScriptEntry& e) {
                return !e.cmd || *e.cmd == request.cmd;
            });
            if (entry != script.end()) {
                reply = std::move(entry->reply);
                script.erase(entry);
            } else if (const auto found = handlers.find(request.cmd); found != handlers.end()) {
                handler = found->second;
            }
        }
        if (handler) reply = handler(request);   // outside the lock: a handler may script further replies
        if (reply.kind == Reply::Kind::ModelSilent || reply.kind == Reply::Kind::ModelDamaged) {
            const Reply::Kind lost = reply.kind == Reply::Kind::ModelSilent ? Reply::Kind::Silence : Reply::Kind::BadChecksum;
            std::lock_guard lock(mutex);
            reply = printer.reply(request);
            reply.kind = lost;
            return reply;
        }
        if (reply.kind != Reply::Kind::Model) return reply;
        std::lock_guard lock(mutex);
        return printer.reply(request);
    }

    // Records one request and answers it.
    AfterReply serve_request(int fd, Request request) {
        trace_bytes('>', request.raw);
        {
            std::lock_guard lock(mutex);
            requests.push_back(request);
        }
        arrived.notify_all();
        const ReplyBytes out = reply_bytes(choose_reply(request), request);
        write_all(fd, out.bytes);
        trace_bytes('<', out.bytes);
        return out.busy_forever ? AfterReply::BusyForever : out.close_after ? AfterReply::Close : AfterReply::GoOn;
    }

    // Busy bytes as fast as the driver takes them, until it closes its side or stop(); what it
    // sends meanwhile is read and dropped. Non-blocking, so that a driver that reads nothing
    // never holds up stop().
    StreamEnd busy_forever(int fd) {
        const int flags = ::fcntl(fd, F_GETFL);
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        const std::vector<uint8_t> busy(64, kBusy);
        uint8_t buffer[512];
        StreamEnd end = StreamEnd::PeerClosed;
        for (;;) {
            pollfd fds[2] = {{stop_fd, POLLIN, 0}, {fd, POLLIN | POLLOUT, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (fds[0].revents & POLLIN) {
                end = StreamEnd::Stopped;
                break;
            }
            if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) break;
            const auto failed = [](ssize_t n) { return n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN); };
            if ((fds[1].revents & POLLIN) && failed(::read(fd, buffer, sizeof buffer))) break;
            if ((fds[1].revents & POLLOUT) && failed(::write(fd, busy.data(), busy.size()))) break;
        }
        ::fcntl(fd, F_SETFL, flags);
        return end;
    }

    // Serves one open stream until stop(), the peer's close or a reply that closes it.
    StreamEnd serve_stream(int fd, bool is_pty) {
        RequestReader reader;
        uint8_t buffer[512];
        bool flooding = false;
        for (;;) {
            if (flooding) {
                flooding = false;
                if (busy_forever(fd) == StreamEnd::Stopped) return StreamEnd::Stopped;
                if (!is_pty) return StreamEnd::PeerClosed;
                reader.reset();
                continue;
            }
            short revents = 0;
            switch (wait_readable(fd, reader.in_frame() ? kFrameGapMs : -1, revents)) {
            case Wake::Stopped: return StreamEnd::Stopped;
            case Wake::Dropped:
                if (!is_pty) return StreamEnd::Dropped;
                drop_done();   // a pseudo-terminal has no connection to drop
                continue;
            case Wake::Ready: break;
            }
            if (revents == 0) {   // a frame stopped in the middle: refused, as a bad frame
                if (auto request = reader.abandon()) serve_request(fd, std::move(*request));
                continue;
            }
            ssize_t n = -1;
            if (revents & POLLIN) {
                n = ::read(fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
            }
            if (n <= 0) {
                if (!is_pty) return StreamEnd::PeerClosed;
                // Nobody has the driver's side open: look again a little later.
                reader.reset();
                if (wait_readable(-1, kIdlePtyRetryMs, revents) == Wake::Stopped) return StreamEnd::Stopped;
                continue;
            }
            for (ssize_t i = 0; i < n && !flooding; ++i) {
                auto request = reader.feed(buffer[i]);
                if (!request) continue;
                const AfterReply after = serve_request(fd, std::move(*request));
                if (after == AfterReply::Close && !is_pty) return StreamEnd::ClosedByReply;
                flooding = after == AfterReply::BusyForever;
            }
        }
    }

    void serve_tcp() {
        for (;;) {
            short revents = 0;
            const Wake wake = wait_readable(listen_fd, -1, revents);
            if (wake == Wake::Stopped) return;
            if (wake == Wake::Dropped) {   // no connection to drop
                drop_done();
                continue;
            }
            const int client = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            {
                std::lock_guard lock(mutex);
                ++accepted;
            }
            const int one = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            const StreamEnd end = serve_stream(client, false);
            ::close(client);
            if (end == StreamEnd::Dropped) drop_done();
            if (end == StreamEnd::Stopped) return;
        }
    }

    void close_fds() {
        // A stopped terminal keeps its number while the simulator lives: its device goes, so a
        // driver that opens the old path again finds nothing, never another test's printer that
        // was given the same number.
        if (master_fd >= 0) {
            const int slave = ::ioctl(master_fd, TIOCGPTPEER, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            if (slave >= 0) held_slaves.push_back(slave);
        }
        for (int* fd : {&master_fd, &listen_fd}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
    }
};

PrinterSimulator::PrinterSimulator(std::string_view model) : impl_(std::make_unique<Impl>(model_record(model))) {}

PrinterSimulator::~PrinterSimulator() { stop(); }

std::string PrinterSimulator::start_pty() {
    if (impl_->server.joinable()) throw std::logic_error("printer simulator already serving");
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) throw_errno("openpty");
    try {
        set_raw(master);
        set_raw(slave);
    } catch (...) {
        ::close(master);
        ::close(slave);
        throw;
    }
    // The driver opens the slave itself, exclusively; the master keeps the terminal alive.
    ::close(slave);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    impl_->master_fd = master;
    impl_->server = std::thread([impl = impl_.get()] { impl->serve_stream(impl->master_fd, true); });
    return name;
}

int PrinterSimulator::start_tcp(int port) {
    if (impl_->server.joinable()) throw std::logic_error("printer simulator already serving");
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);   // accept never blocks
    if (fd < 0) throw_errno("socket");
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category(), "listen on 127.0.0.1");
    }
    impl_->listen_fd = fd;
    impl_->server = std::thread([impl = impl_.get()] { impl->serve_tcp(); });
    return ntohs(address.sin_port);
}

void PrinterSimulator::stop() {
    if (!impl_->server.joinable()) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(impl_->stop_fd, &one, sizeof one);
    impl_->server.join();
    uint64_t drained = 0;
    [[maybe_unused]] const ssize_t m = ::read(impl_->stop_fd, &drained, sizeof drained);
    impl_->close_fds();
}

void PrinterSimulator::push(Reply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->script.push_back({std::nullopt, std::move(reply)});
}

void PrinterSimulator::push_for(uint8_t cmd, Reply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->script.push_back({cmd, std::move(reply)});
}

void PrinterSimulator::on(uint8_t cmd, std::function<Reply(const Request&)> handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers[cmd] = std::move(handler);
}

void PrinterSimulator::clear_script() {
    std::lock_guard lock(impl_->mutex);
    impl_->script.clear();
    impl_->handlers.clear();
}

void PrinterSimulator::set_status(const Status& s) {
    std::lock_guard lock(impl_->mutex);
    impl_->printer.set_status(s);
}

std::vector<Request> PrinterSimulator::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

void PrinterSimulator::clear_requests() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
}

bool PrinterSimulator::wait_for_requests(size_t n, int timeout_ms) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->arrived.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                   [&] { return impl_->requests.size() >= n; });
}

bool PrinterSimulator::drop_connection(int timeout_ms) {
    int asked = 0;
    {
        std::lock_guard lock(impl_->mutex);
        asked = impl_->dropped + 1;
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(impl_->drop_fd, &one, sizeof one);
    std::unique_lock lock(impl_->mutex);
    return impl_->arrived.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                   [&] { return impl_->dropped >= asked; });
}

int PrinterSimulator::connections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->accepted;
}

void PrinterSimulator::set_trace(std::function<void(char direction, const std::vector<uint8_t>& bytes)> trace) {
    std::lock_guard lock(impl_->mutex);
    impl_->trace = std::move(trace);
}

}  // namespace korvel::testing
