/*
 * Runs a serving loop on a thread that can be told to end, opens the socket to serve and writes
 * the bytes. The body has to poll stop_fd(), since stop() makes that descriptor readable and then
 * waits in join. Failing to make or bind a descriptor throws, while a failed write just ends
 * write_all().
 */
#include "testing/serving.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace korvel::testing {

ServingThread::ServingThread() {
    stop_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stop_fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

ServingThread::~ServingThread() {
    // The thread must have ended before the descriptor it polls is closed.
    stop();
    ::close(stop_fd_);
}

void ServingThread::start(std::function<void()> body) {
    // A body that returned by itself still counts as running until stop() has joined it.
    if (running()) throw std::logic_error("serving thread already running");
    thread_ = std::thread(std::move(body));
}

void ServingThread::stop() {
    if (!running()) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(stop_fd_, &one, sizeof one);
    thread_.join();
    uint64_t drained = 0;
    // Emptied only after the join, so the body cannot miss the signal; left set, it would end the
    // next body at once.
    [[maybe_unused]] const ssize_t m = ::read(stop_fd_, &drained, sizeof drained);
}

Listener listen_on_loopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);   // accept never blocks
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "socket");
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    // For port 0, getsockname() puts the port the system chose into `address`, from where it is
    // returned.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Saved first, as close() may overwrite errno.
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category(), "listen on 127.0.0.1");
    }
    return {fd, ntohs(address.sin_port)};
}

void send_at_once(int socket_fd) {
    const int one = 1;
    ::setsockopt(socket_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void write_all(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    bool socket = true;   // a socket whose peer has gone fails the write, raising no SIGPIPE
    while (done < bytes.size()) {
        ssize_t n = socket ? ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL) : -1;
        // On a pipe or terminal send() fails this way, and the same bytes go through write() in
        // this very pass.
        if (n < 0 && errno == ENOTSOCK) socket = false;
        if (!socket) n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Any other error, also a full buffer on a non-blocking descriptor, leaves the rest unsent
        // without telling the caller.
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

}  // namespace korvel::testing
