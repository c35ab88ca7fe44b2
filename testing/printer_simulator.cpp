#include "testing/printer_simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "testing/frame_codec.h"
#include "testing/model_printer.h"
#include "testing/pty_master.h"
#include "testing/reply_bytes.h"
#include "testing/serving.h"

namespace korvel::testing {
namespace {

// A frame that stops arriving for this long in the middle is taken as a bad request.
constexpr int kFrameGapMs = 500;
// How often a pseudo-terminal that nobody holds open is looked at again.
constexpr int kIdlePtyRetryMs = 20;

// The last request the model answered, and its answer: a repeat of it is answered again.
struct Answered {
    std::vector<uint8_t> raw;
    uint8_t seq = 0;
    uint8_t cmd = 0;
    Reply reply;
};

// A reply, and the command code its answer frame carries: a repeat known by its sequence number
// alone is answered as the command it repeats.
struct Chosen {
    Reply reply;
    uint8_t cmd = 0;
};

struct ScriptEntry {
    std::optional<uint8_t> cmd;
    Reply reply;
};

enum class StreamEnd { Stopped, PeerClosed, ClosedByReply, Dropped };
enum class Wake { Ready, Stopped, Dropped };
enum class AfterReply { GoOn, Close, BusyForever, Endless };

}  // namespace

struct PrinterSimulator::Impl {
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::deque<ScriptEntry> script;
    std::map<uint8_t, std::function<Reply(const Request&)>> handlers;
    ModelPrinter printer;
    RepeatBy repeat_by;
    std::optional<Answered> last_answered;
    std::atomic<uint64_t> bytes_received{0};
    std::atomic<uint64_t> bytes_sent{0};
    std::atomic<bool> mid_frame{false};
    std::vector<Request> requests;
    std::function<void(char, const std::vector<uint8_t>&)> trace;
    std::vector<uint8_t> endless;   // what the stream that follows the reply sends again and again

    int drop_fd = -1;      // eventfd: readable once drop_connection() was asked for
    int accepted = 0;      // TCP connections taken so far
    int dropped = 0;       // drop_connection() requests carried out
    int master_fd = -1;    // pseudo-terminal master
    int listen_fd = -1;    // TCP listening socket
    std::vector<int> held_slaves;   // terminals served before, kept until the simulator goes
    ServingThread server;
    const int stop_fd = server.stop_fd();

    explicit Impl(const ModelRecord& model) : printer(model), repeat_by(model.repeat_by) {
        drop_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (drop_fd < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
    }
    ~Impl() {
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

    Chosen choose_reply(const Request& request) {
        std::function<Reply(const Request&)> handler;
        Reply reply = Reply::model();
        {
            std::lock_guard lock(mutex);
            if (!request.valid) return {Reply::nak(), request.cmd};   // its last answer stays for a repeat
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
        std::lock_guard lock(mutex);
        // A model answer the line then loses: the printer carried the command out and keeps the
        // answer for a repeat, but the driver gets silence or a damaged frame this time.
        if (reply.kind == Reply::Kind::ModelSilent || reply.kind == Reply::Kind::ModelDamaged) {
            const Reply::Kind lost = reply.kind == Reply::Kind::ModelSilent ? Reply::Kind::Silence : Reply::Kind::BadChecksum;
            Chosen chosen = answer_model(request);
            chosen.reply.kind = lost;
            return chosen;
        }
        if (reply.kind != Reply::Kind::Model) {
            last_answered.reset();
            return {std::move(reply), request.cmd};
        }
        return answer_model(request);
    }

    // A driver repeats a frame, same sequence number and bytes, when it lost the answer: the
    // printer answers it again from its last answer and does not carry it out twice. A printer
    // that knows a repeat by its sequence number alone does so for any frame of that number.
    Chosen answer_model(const Request& request) {
        if (last_answered) {
            const bool repeat = repeat_by == RepeatBy::Seq ? last_answered->seq == request.seq
                                                           : last_answered->raw == request.raw;
            if (repeat) return {last_answered->reply, last_answered->cmd};
        }
        Reply reply = printer.reply(request);
        last_answered = Answered{request.raw, request.seq, request.cmd, reply};
        return {std::move(reply), request.cmd};
    }

    // Records one request and answers it.
    AfterReply serve_request(int fd, Request request) {
        trace_bytes('>', request.raw);
        {
            std::lock_guard lock(mutex);
            requests.push_back(request);
        }
        arrived.notify_all();
        const Chosen chosen = choose_reply(request);
        Request answered = std::move(request);
        answered.cmd = chosen.cmd;
        const ReplyBytes out = reply_bytes(chosen.reply, answered);
        write_all(fd, out.bytes);
        bytes_sent += out.bytes.size();
        trace_bytes('<', out.bytes);
        if (!out.forever.empty()) {
            std::lock_guard lock(mutex);
            endless = out.forever;
            return AfterReply::Endless;
        }
        return out.busy_forever ? AfterReply::BusyForever : out.close_after ? AfterReply::Close : AfterReply::GoOn;
    }

    // Busy bytes as fast as the driver takes them, until it closes its side or stop(); what it
    // sends meanwhile is read and dropped. Non-blocking, so that a driver that reads nothing
    // never holds up stop().
    StreamEnd busy_forever(int fd) { return stream_forever(fd, std::vector<uint8_t>(64, kBusy), nullptr); }

    // `bytes` again and again, as busy_forever() sends busy bytes; what the driver sends
    // meanwhile goes to `heard` when given (else it is dropped).
    StreamEnd stream_forever(int fd, const std::vector<uint8_t>& bytes, RequestReader* heard) {
        const int flags = ::fcntl(fd, F_GETFL);
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        uint8_t buffer[512];
        size_t next = 0;   // where in `bytes` the next write begins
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
            if (fds[1].revents & POLLIN) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (failed(n)) break;
                for (ssize_t i = 0; heard && i < n; ++i) record_unanswered(heard->feed(buffer[i]));
            }
            if (fds[1].revents & POLLOUT) {
                const ssize_t n = ::write(fd, bytes.data() + next, bytes.size() - next);
                if (failed(n)) break;
                if (n > 0) next = (next + static_cast<size_t>(n)) % bytes.size();
            }
        }
        ::fcntl(fd, F_SETFL, flags);
        return end;
    }

    // A request that comes while the printer streams: on record, and not answered.
    void record_unanswered(std::optional<Request> request) {
        if (!request) return;
        trace_bytes('>', request->raw);
        {
            std::lock_guard lock(mutex);
            requests.push_back(std::move(*request));
        }
        arrived.notify_all();
    }

    // Serves one open stream until stop(), the peer's close or a reply that closes it.
    StreamEnd serve_stream(int fd, bool is_pty) {
        RequestReader reader;
        uint8_t buffer[512];
        bool flooding = false;
        for (;;) {
            if (flooding) {
                flooding = false;
                std::vector<uint8_t> bytes;
                {
                    std::lock_guard lock(mutex);
                    bytes = std::exchange(endless, {});
                }
                if ((bytes.empty() ? busy_forever(fd) : stream_forever(fd, bytes, &reader)) == StreamEnd::Stopped)
                    return StreamEnd::Stopped;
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
                mid_frame = false;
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
                flooding = after == AfterReply::BusyForever || after == AfterReply::Endless;
            }
            mid_frame = reader.in_frame();
            bytes_received += static_cast<uint64_t>(n);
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
            send_at_once(client);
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
        if (master_fd >= 0) hold_pty_number(master_fd, held_slaves);
        for (int* fd : {&master_fd, &listen_fd}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
    }
};

PrinterSimulator::PrinterSimulator(std::string_view model) : impl_(std::make_unique<Impl>(model_record(model))) {}

PrinterSimulator::~PrinterSimulator() { stop(); }

std::string PrinterSimulator::start_pty() {
    if (impl_->server.running()) throw std::logic_error("printer simulator already serving");
    const PtyMaster pty = open_pty_master();
    impl_->master_fd = pty.fd;
    impl_->server.start([impl = impl_.get()] { impl->serve_stream(impl->master_fd, true); });
    return pty.path;
}

int PrinterSimulator::start_tcp(int port) {
    if (impl_->server.running()) throw std::logic_error("printer simulator already serving");
    const Listener listener = listen_on_loopback(port);
    impl_->listen_fd = listener.fd;
    impl_->server.start([impl = impl_.get()] { impl->serve_tcp(); });
    return listener.port;
}

void PrinterSimulator::stop() {
    if (!impl_->server.running()) return;
    impl_->server.stop();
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
    impl_->last_answered.reset();   // the printer's state changed: no answer of before is repeated
}

void PrinterSimulator::set_repeat_by(RepeatBy rule) {
    std::lock_guard lock(impl_->mutex);
    impl_->repeat_by = rule;
}

RepeatBy PrinterSimulator::repeat_by() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->repeat_by;
}

PrinterSimulator::LineCounts PrinterSimulator::line_counts() const {
    // Received first: the server counts a chunk's bytes only after it answered the requests in
    // them and noted whether a frame goes on, so what is read after it is at least as new.
    LineCounts counts;
    counts.received = impl_->bytes_received;
    counts.mid_frame = impl_->mid_frame;
    counts.sent = impl_->bytes_sent;
    return counts;
}

std::vector<BookedReceipt> PrinterSimulator::booked() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->printer.booked();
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
