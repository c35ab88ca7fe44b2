/*
 * Opens a pseudo-terminal slave or a loopback TCP port and moves raw bytes over it, so that a test
 * can compare exactly what came back. Each of the two factories prepares a descriptor and hands it
 * to the private constructor; the object then owns it until it is closed, moved from or destroyed.
 * Reads are bounded by a byte count and a quiet time, so a silent peer ends a read instead of
 * blocking it.
 */
#pragma once
// The driver's side of the simulator in plain POSIX calls: the slave of its pseudo-terminal or
// a TCP connection to it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvel::testing {

class PlainClient {
public:
    static PlainClient open_pty(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) throw std::runtime_error("open " + path);
        // Raw mode stops the terminal from echoing, translating CR and LF, or holding input back
        // until a line end, which would spoil binary frames.
        termios tio{};
        ::tcgetattr(fd, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(fd, TCSANOW, &tio);
        return PlainClient(fd);
    }

    static PlainClient connect_tcp(int port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("connect to port " + std::to_string(port));
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return PlainClient(fd);
    }

    // The source is left with -1, so its destructor does not close the descriptor that now belongs
    // here.
    PlainClient(PlainClient&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    PlainClient& operator=(PlainClient&&) = delete;
    ~PlainClient() { close(); }

    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    void send(const std::vector<uint8_t>& bytes) {
        if (::write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("short write");
    }

    // Reads until `count` bytes came, the peer closed, or nothing came for `quiet_ms`.
    std::vector<uint8_t> read(size_t count, int quiet_ms = 3000) {
        std::vector<uint8_t> bytes;
        while (bytes.size() < count) {
            pollfd p{fd_, POLLIN, 0};
            // The wait starts anew for each chunk: quiet_ms limits the gap between bytes, not the
            // whole read.
            if (::poll(&p, 1, quiet_ms) <= 0) break;
            uint8_t buffer[512];
            // Never takes more than is still missing, so later bytes stay queued for the next
            // call.
            const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, count - bytes.size()));
            if (n <= 0) {
                // Set on end of stream or a read error but not on a timeout, which tells a cut
                // connection from silence.
                peer_closed_ = true;
                break;
            }
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }

    bool peer_closed() const { return peer_closed_; }
    int fd() const { return fd_; }

private:
    explicit PlainClient(int fd) : fd_(fd) {}
    int fd_;
    bool peer_closed_ = false;
};

}  // namespace korvel::testing
