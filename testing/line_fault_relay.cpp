#include "testing/line_fault_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include "testing/frame_codec.h"
#include "testing/pty_master.h"
#include "testing/serving.h"

namespace korvel::testing {
namespace {

// A frame that stops arriving in the middle for this long is passed on as it stands.
constexpr int kHeldFrameGapMs = 100;
// How often a driver's terminal that nobody holds open is looked at again.
constexpr int kIdlePtyRetryMs = 20;
// Request and answer frames alike are LEN − 0x1A bytes long, 01 to 03.
constexpr int kFrameLengthBelowLen = 0x1A;
constexpr size_t kShortestFrame = 10;

[[noreturn]] void throw_errno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// Cuts one direction's byte stream into frames (01, LEN, and as many bytes as LEN says) and
// loose bytes (busy bytes, NAKs, anything outside a frame).
class FrameCutter {
public:
    struct Piece {
        std::vector<uint8_t> bytes;
        bool frame = false;
    };

    void feed(uint8_t byte, std::vector<Piece>& out) {
        if (held_.empty()) {
            if (byte == kFrameStart) held_.push_back(byte);
            else out.push_back({{byte}, false});
            return;
        }
        held_.push_back(byte);
        if (held_.size() == 2 && static_cast<size_t>(std::max(byte - kFrameLengthBelowLen, 0)) < kShortestFrame) {
            out.push_back({std::exchange(held_, {}), false});   // no frame has such a length
            return;
        }
        if (held_.size() > 2 && held_.size() == static_cast<size_t>(held_[1] - kFrameLengthBelowLen))
            out.push_back({std::exchange(held_, {}), true});
    }
    bool holding() const { return !held_.empty(); }
    void reset() { held_.clear(); }
    // The unfinished frame, passed on as loose bytes.
    void release(std::vector<Piece>& out) {
        if (!held_.empty()) out.push_back({std::exchange(held_, {}), false});
    }

private:
    std::vector<uint8_t> held_;
};

// One direction of the line: its faults, its generator and its stopped commands, and the pieces
// it holds: behind a pause, or answers waiting for the driver's next connection.
struct Lane {
    LineFaults faults;
    std::mt19937_64 dice;
    std::map<uint8_t, int> stopped;   // command → frames still to lose (LineFaultRelay::kEvery: all)
    std::optional<uint8_t> pause_at;  // the command whose next frame pauses the printer
    FrameCutter cutter;
    std::deque<FrameCutter::Piece> held;
    uint64_t taken = 0;
    uint64_t delivered = 0;

    double roll() { return static_cast<double>(dice() >> 11) * 0x1.0p-53; }

    // Byte faults on the bytes of a piece; true when any struck.
    bool strike_bytes(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
        bool struck = false;
        for (uint8_t byte : in) {
            const double r = roll();
            if (r < faults.drop) {
                struck = true;
            } else if (r < faults.drop + faults.damage) {
                out.push_back(static_cast<uint8_t>(byte ^ (1u << (dice() % 8))));
                struck = true;
            } else if (r < faults.drop + faults.damage + faults.twice) {
                out.insert(out.end(), {byte, byte});
                struck = true;
            } else {
                out.push_back(byte);
            }
        }
        return struck;
    }

    // Whether a whole frame of this command is lost: its command stopped, or at the rate.
    bool loses(uint8_t cmd) {
        if (const auto rule = stopped.find(cmd); rule != stopped.end()) {
            if (rule->second != LineFaultRelay::kEvery && --rule->second == 0) stopped.erase(rule);
            return true;
        }
        return faults.lose > 0 && roll() < faults.lose;
    }

    size_t held_frames() const {
        return static_cast<size_t>(
            std::count_if(held.begin(), held.end(), [](const FrameCutter::Piece& piece) { return piece.frame; }));
    }
};

// The frame's checksum digits (before its end byte) are those of its bytes from LEN to 0x05.
bool checksum_holds(const std::vector<uint8_t>& bytes, size_t from) {
    constexpr size_t kChecksumAndEnd = 5;
    const size_t size = bytes.size() - from;
    if (size < kChecksumAndEnd + 3 || bytes[bytes.size() - kChecksumAndEnd - 1] != kChecksumMark) return false;
    std::vector<uint8_t> frame(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                               bytes.end() - static_cast<std::ptrdiff_t>(kChecksumAndEnd));
    append_checksum(frame, 1);
    return std::equal(frame.end() - 4, frame.end(), bytes.end() - kChecksumAndEnd);
}

// Two damages that cancel out in a frame's sum leave its checksum good: the receiver takes the
// frame as sent, and no driver or printer could tell. The line's damage is kept to what a
// checksum sees: such a frame gets one more damaged checksum digit.
void keep_damage_seen(std::vector<uint8_t>& out, size_t from) {
    if (checksum_holds(out, from)) out[out.size() - 2] ^= 0x01;
}

// The bytes that go on to one side, what became of their frames, and whether a frame among them
// asks for the driver's connection to be closed.
struct Outgoing {
    std::vector<uint8_t> bytes;
    std::vector<RelayEvent> events;
    bool drop = false;
};

}  // namespace

struct LineFaultRelay::Impl {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::array<Lane, 2> lanes;
    std::vector<RelayEvent> events;
    bool paused = false;
    std::optional<uint8_t> drop_at;   // the command whose next request closes the driver's connection
    int accepted = 0;                 // driver connections taken
    int dropped = 0;                  // driver connections closed at drop_at

    int master_fd = -1;          // the driver's terminal
    int printer_fd = -1;         // the simulator's terminal
    int listen_fd = -1;
    int printer_port = 0;
    int wake_fd = -1;            // eventfd: readable once wake() was asked for
    std::vector<int> held_ptys;
    std::atomic<int> driver_fd{-1};      // the driver's side being served
    std::atomic<bool> moving{false};     // bytes read and not yet passed on
    ServingThread worker;
    const int stop_fd = worker.stop_fd();

    explicit Impl(uint64_t start_value) {
        lanes[0].dice = std::mt19937_64(start_value * 2);
        lanes[1].dice = std::mt19937_64(start_value * 2 + 1);
        wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wake_fd < 0) throw_errno("eventfd");
    }
    ~Impl() {
        ::close(wake_fd);
        for (const int fd : held_ptys) ::close(fd);
    }

    Lane& lane(Direction d) { return lanes[static_cast<size_t>(d)]; }

    // The pieces' faults, in the order given (under the lock).
    Outgoing strike(Direction direction, std::vector<FrameCutter::Piece> pieces) {
        Lane& l = lane(direction);
        Outgoing out;
        for (const FrameCutter::Piece& piece : pieces) {
            const auto event = [&](RelayEvent::Kind kind) {
                if (piece.frame) out.events.push_back({direction, kind, piece.bytes[2], piece.bytes[3]});
            };
            if (piece.frame && direction == Direction::ToPrinter && drop_at == piece.bytes[3]) {
                drop_at.reset();
                out.drop = true;
            }
            if (piece.frame && l.loses(piece.bytes[3])) {
                event(RelayEvent::Kind::Lost);
                continue;
            }
            const size_t from = out.bytes.size();
            const bool struck = l.strike_bytes(piece.bytes, out.bytes);
            if (struck && piece.frame) keep_damage_seen(out.bytes, from);
            event(struck ? RelayEvent::Kind::Damaged : RelayEvent::Kind::Passed);
        }
        return out;
    }

    // Writes the bytes to `to`; the events of their frames are recorded once the bytes are out.
    // True when the driver's connection is to be closed.
    bool send(Direction direction, const Outgoing& out, int to) {
        write_all(to, out.bytes);
        std::lock_guard lock(mutex);
        lane(direction).delivered += out.bytes.size();
        events.insert(events.end(), out.events.begin(), out.events.end());
        changed.notify_all();
        return out.drop;
    }

    // Passes these bytes on to `to` (-1: nobody there yet), with the faults of their direction,
    // unless they are held: behind a pause, behind pieces held before, or with nobody to take
    // them. A frame of the command that pauses the printer is held, and all after it.
    bool carry(Direction direction, const uint8_t* bytes, size_t n, bool release_partial, int to) {
        Outgoing out;
        {
            std::lock_guard lock(mutex);
            Lane& l = lane(direction);
            std::vector<FrameCutter::Piece> pieces;
            for (size_t i = 0; i < n; ++i) l.cutter.feed(bytes[i], pieces);
            if (release_partial) l.cutter.release(pieces);
            std::vector<FrameCutter::Piece> going;
            for (FrameCutter::Piece& piece : pieces) {
                if (!paused && piece.frame && l.pause_at == piece.bytes[3]) {
                    paused = true;
                    l.pause_at.reset();
                }
                if (paused || to < 0 || !l.held.empty()) l.held.push_back(std::move(piece));
                else going.push_back(std::move(piece));
            }
            l.taken += n;
            if (!pieces.empty() && !l.held.empty()) changed.notify_all();
            out = strike(direction, std::move(going));
        }
        return send(direction, out, to);
    }

    // Lets the pieces held in one direction go on to `to`, unless the printer is paused or
    // nobody is there to take them.
    bool release(Direction direction, int to) {
        Outgoing out;
        {
            std::lock_guard lock(mutex);
            Lane& l = lane(direction);
            if (paused || to < 0 || l.held.empty()) return false;
            std::vector<FrameCutter::Piece> pieces(std::make_move_iterator(l.held.begin()),
                                                   std::make_move_iterator(l.held.end()));
            l.held.clear();
            out = strike(direction, std::move(pieces));
        }
        return send(direction, out, to);
    }

    bool holding() {
        std::lock_guard lock(mutex);
        return lanes[0].cutter.holding() || lanes[1].cutter.holding();
    }

    // The line's two ends: on a terminal both always there (though the driver may not hold its
    // side open); on TCP the driver's connection being served, if any, and the printer's
    // connection, which stays while the printer keeps it, as a serial device server's line.
    struct Ends {
        bool tcp = false;
        int driver = -1;
        int printer = -1;
        bool driver_away = false;   // terminal: nobody holds the driver's side open
    };

    void set_driver(Ends& ends, int fd) {
        ends.driver = fd;
        driver_fd = fd;
    }

    // TCP: the driver's connection ends; what it left unfinished goes on as loose bytes.
    void close_driver(Ends& ends) {
        if (ends.driver < 0) return;
        ::close(ends.driver);
        set_driver(ends, -1);
        carry(Direction::ToPrinter, nullptr, 0, true, ends.printer);
    }

    // Held pieces go on, the answers first; a request among them may end the driver's connection.
    void release_held(Ends& ends) {
        moving = true;
        release(Direction::ToDriver, ends.driver);
        const bool drop = release(Direction::ToPrinter, ends.printer);
        moving = false;
        if (drop) drop_driver(ends);
    }

    void drop_driver(Ends& ends) {
        if (!ends.tcp || ends.driver < 0) return;   // a terminal has no connection to close
        close_driver(ends);
        std::lock_guard lock(mutex);
        ++dropped;
        changed.notify_all();
    }

    void accept_driver(Ends& ends) {
        const int driver = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (driver < 0) return;
        send_at_once(driver);
        if (ends.printer < 0) ends.printer = connect_printer();
        if (ends.printer < 0) {
            ::close(driver);
            return;
        }
        set_driver(ends, driver);
        {
            std::lock_guard lock(mutex);
            ++accepted;
        }
        release_held(ends);
    }

    // TCP: the printer ended its connection; the driver's ends with it, and what either had sent
    // of a frame is lost with them.
    void printer_gone(Ends& ends) {
        ::close(ends.printer);
        ends.printer = -1;
        if (ends.driver >= 0) ::close(ends.driver);
        set_driver(ends, -1);
        std::lock_guard lock(mutex);
        for (Lane& l : lanes) l.cutter.reset();
    }

    // Passes bytes both ways between the driver and the printer until stop(); on a terminal also
    // until the printer's side closes.
    void serve(Ends ends) {
        uint8_t buffer[512];
        set_driver(ends, ends.driver);
        for (;;) {
            const bool driver_there = ends.driver >= 0 && !ends.driver_away;
            pollfd fds[5] = {{stop_fd, POLLIN, 0},
                             {wake_fd, POLLIN, 0},
                             {ends.printer, POLLIN, 0},
                             {driver_there ? ends.driver : -1, POLLIN, 0},
                             {ends.tcp && ends.driver < 0 ? listen_fd : -1, POLLIN, 0}};
            const int timeout = ends.driver_away ? kIdlePtyRetryMs : holding() ? kHeldFrameGapMs : -1;
            const int ready = ::poll(fds, 5, timeout);
            if (ready < 0 && errno == EINTR) continue;
            if (fds[0].revents & POLLIN) break;
            if (fds[1].revents & POLLIN) {
                uint64_t asked = 0;
                [[maybe_unused]] const ssize_t n = ::read(wake_fd, &asked, sizeof asked);
                release_held(ends);
                continue;   // the driver's connection may have gone: poll anew
            }
            if (ready == 0) {
                ends.driver_away = false;
                carry(Direction::ToPrinter, nullptr, 0, true, ends.printer);
                carry(Direction::ToDriver, nullptr, 0, true, ends.driver);
                continue;
            }
            if (fds[2].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::read(ends.printer, buffer, sizeof buffer);
                if (n > 0) {
                    carry(Direction::ToDriver, buffer, static_cast<size_t>(n), false, ends.driver);
                } else if (!(n < 0 && errno == EINTR)) {
                    if (!ends.tcp) break;
                    printer_gone(ends);
                    continue;
                }
            }
            if (fds[3].revents & (POLLIN | POLLHUP | POLLERR)) {
                moving = true;
                const ssize_t n = ::read(ends.driver, buffer, sizeof buffer);
                const bool drop = n > 0 && carry(Direction::ToPrinter, buffer, static_cast<size_t>(n), false, ends.printer);
                moving = false;
                if (drop) {
                    drop_driver(ends);
                } else if (n <= 0 && !(n < 0 && errno == EINTR)) {
                    if (ends.tcp) close_driver(ends);
                    else ends.driver_away = true;   // nobody has the driver's side open: look again soon
                }
            }
            if (fds[4].revents & POLLIN) accept_driver(ends);
        }
        if (ends.tcp)
            for (const int fd : {ends.driver, ends.printer})
                if (fd >= 0) ::close(fd);
        set_driver(ends, -1);
    }

    int connect_printer() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(printer_port));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        send_at_once(fd);
        return fd;
    }
};

LineFaultRelay::LineFaultRelay(uint64_t start_value) : impl_(std::make_unique<Impl>(start_value)) {}

LineFaultRelay::~LineFaultRelay() { stop(); }

std::string LineFaultRelay::start_pty(const std::string& printer_device) {
    if (impl_->worker.running()) throw std::logic_error("line fault relay already running");
    const int printer = ::open(printer_device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (printer < 0) throw_errno("open the printer's terminal");
    try {
        set_raw(printer);
    } catch (...) {
        ::close(printer);
        throw;
    }
    const PtyMaster pty = open_pty_master();
    impl_->printer_fd = printer;
    impl_->master_fd = pty.fd;
    impl_->worker.start([impl = impl_.get()] { impl->serve({.driver = impl->master_fd, .printer = impl->printer_fd}); });
    return pty.path;
}

int LineFaultRelay::start_tcp(int printer_port, int port) {
    if (impl_->worker.running()) throw std::logic_error("line fault relay already running");
    const Listener listener = listen_on_loopback(port);
    impl_->listen_fd = listener.fd;
    impl_->printer_port = printer_port;
    impl_->worker.start([impl = impl_.get()] { impl->serve({.tcp = true}); });
    return listener.port;
}

void LineFaultRelay::stop() {
    if (!impl_->worker.running()) return;
    impl_->worker.stop();
    if (impl_->master_fd >= 0) hold_pty_number(impl_->master_fd, impl_->held_ptys);
    for (int* fd : {&impl_->master_fd, &impl_->printer_fd, &impl_->listen_fd}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

void LineFaultRelay::set_faults(Direction direction, const LineFaults& faults) {
    std::lock_guard lock(impl_->mutex);
    impl_->lane(direction).faults = faults;
}

void LineFaultRelay::lose(Direction direction, uint8_t cmd, int count) {
    std::lock_guard lock(impl_->mutex);
    if (count == 0) impl_->lane(direction).stopped.erase(cmd);
    else impl_->lane(direction).stopped[cmd] = count;
}

void LineFaultRelay::pass_all() {
    std::lock_guard lock(impl_->mutex);
    for (Lane& lane : impl_->lanes) {
        lane.faults = {};
        lane.stopped.clear();
        lane.pause_at.reset();
    }
    impl_->drop_at.reset();
}

void LineFaultRelay::pause_at(Direction direction, uint8_t cmd) {
    std::lock_guard lock(impl_->mutex);
    impl_->lane(direction).pause_at = cmd;
}

void LineFaultRelay::wake() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->paused = false;
        for (Lane& lane : impl_->lanes) lane.pause_at.reset();
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(impl_->wake_fd, &one, sizeof one);
}

bool LineFaultRelay::paused() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->paused;
}

size_t LineFaultRelay::held(Direction direction) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->lane(direction).held_frames();
}

bool LineFaultRelay::wait_for_held(Direction direction, size_t n, int timeout_ms) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                   [&] { return impl_->lane(direction).held_frames() >= n; });
}

void LineFaultRelay::drop_connection_at(uint8_t cmd) {
    std::lock_guard lock(impl_->mutex);
    impl_->drop_at = cmd;
}

int LineFaultRelay::connections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->accepted;
}

int LineFaultRelay::dropped_connections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->dropped;
}

bool LineFaultRelay::wait_for_dropped(int n, int timeout_ms) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return impl_->dropped >= n; });
}

uint64_t LineFaultRelay::bytes_taken(Direction direction) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->lane(direction).taken;
}

uint64_t LineFaultRelay::bytes_delivered(Direction direction) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->lane(direction).delivered;
}

namespace {

// Bytes waiting to be read on a terminal descriptor. Bytes written to the other end of a
// pseudo-terminal reach this end's input a moment later, on a kernel worker; FIONREAD alone does
// not count them yet, while a poll waits for that worker first.
int unread_on(int fd) {
    pollfd look{fd, POLLIN, 0};
    (void)::poll(&look, 1, 0);
    int unread = 0;
    if (::ioctl(fd, FIONREAD, &unread) != 0) unread = 0;
    return unread;
}

// Bytes passed on to the driver's terminal that the driver has not read yet, seen through a
// descriptor of its side opened for the look. A user other than root cannot open a terminal the
// driver holds exclusively: then nothing is seen.
int unread_by_driver(int master_fd) {
    const int peer = ::ioctl(master_fd, TIOCGPTPEER, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (peer < 0) return 0;
    const int unread = unread_on(peer);
    ::close(peer);
    return unread;
}

}  // namespace

bool LineFaultRelay::settled() const {
    // Unread bytes first: bytes read after this are carried under `moving` until delivered.
    const int driver = impl_->driver_fd;
    if (driver >= 0 && unread_on(driver) > 0) return false;
    if (impl_->moving || impl_->holding()) return false;
    return driver != impl_->master_fd || unread_by_driver(driver) == 0;
}

std::vector<RelayEvent> LineFaultRelay::events() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->events;
}

namespace {

size_t count_of(const std::vector<RelayEvent>& events, Direction direction, std::optional<RelayEvent::Kind> kind,
                std::optional<uint8_t> cmd) {
    return static_cast<size_t>(std::count_if(events.begin(), events.end(), [&](const RelayEvent& e) {
        return e.direction == direction && (!kind || e.kind == *kind) && (!cmd || e.cmd == *cmd);
    }));
}

}  // namespace

size_t LineFaultRelay::count(Direction direction, std::optional<RelayEvent::Kind> kind,
                             std::optional<uint8_t> cmd) const {
    std::lock_guard lock(impl_->mutex);
    return count_of(impl_->events, direction, kind, cmd);
}

bool LineFaultRelay::wait_for(Direction direction, std::optional<RelayEvent::Kind> kind, std::optional<uint8_t> cmd, size_t n,
                              int timeout_ms) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                   [&] { return count_of(impl_->events, direction, kind, cmd) >= n; });
}

}  // namespace korvel::testing
