#include "platform/tcp/tcp_client.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/rtl/stop.h"
#include "platform/tcp/address_lookup.h"

namespace korvel::tcp {
namespace {

constexpr size_t receive_chunk = 16384;

std::string system_error_text(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// A time-out in ms as wait_fd takes it (negative: none).
int64_t timeout_us(int timeout_ms) { return timeout_ms < 0 ? -1 : int64_t{timeout_ms} * 1000; }

// Waits for the events on fd; false on time-out (or a passed limit), throws when stopped or
// when poll fails.
bool wait_for(int fd, short events, int timeout_ms, const rtl::WaitLimit& limit, const char* what) {
    short revents = 0;
    switch (rtl::wait_fd(fd, events, timeout_us(timeout_ms), limit, revents)) {
    case rtl::WaitEnd::Ready: return true;
    case rtl::WaitEnd::TimedOut: return false;
    case rtl::WaitEnd::Stopped: throw TcpError(std::string(what) + ": stopped");
    case rtl::WaitEnd::Failed: break;
    }
    throw TcpError(system_error_text("poll", errno));
}

void set_no_delay(int fd, bool no_delay) {
    const int flag = no_delay ? 1 : 0;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &flag, sizeof flag);
}

// Connects one address within timeout_ms; returns the connected non-blocking socket or throws.
int connect_address(const addrinfo& ai, int timeout_ms) {
    const int fd = socket(ai.ai_family, ai.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai.ai_protocol);
    if (fd < 0) throw TcpError(system_error_text("socket", errno));
    try {
        if (::connect(fd, ai.ai_addr, ai.ai_addrlen) != 0) {
            if (errno != EINPROGRESS) throw TcpError(system_error_text("connect", errno));
            if (!wait_for(fd, POLLOUT, timeout_ms, std::nullopt, "connect")) throw TcpError("connect: timed out");
            int error = 0;
            socklen_t length = sizeof error;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error != 0) throw TcpError(system_error_text("connect", error));
        }
        return fd;
    } catch (...) {
        close(fd);
        throw;
    }
}

}  // namespace

TcpClient::TcpClient(std::string host, int port) : host_(std::move(host)), port_(port) {}

TcpClient::~TcpClient() { disconnect(); }

void TcpClient::set_nagle(bool on) {
    nagle_ = on;
    if (fd_ >= 0) set_no_delay(fd_, !on);
}

void TcpClient::connect() {
    if (connected()) throw TcpError("already connected");
    disconnect();
    if (rtl::stop_requested()) throw TcpError("connect " + host_ + ": stopped");
    const AddressList addresses = lookup_addresses(host_, port_);
    std::string failure = "connect " + host_ + ": no address";
    for (const addrinfo* ai = addresses.get(); ai; ai = ai->ai_next) {
        try {
            fd_ = connect_address(*ai, connect_timeout_ms_);
            set_no_delay(fd_, !nagle_);
            return;
        } catch (const TcpError& e) {
            failure = e.what();
            if (rtl::stop_requested()) break;
        }
    }
    throw TcpError(failure);
}

void TcpClient::disconnect() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    peer_closed_ = false;
    drop_buffered();
}

bool TcpClient::connected() {
    if (fd_ < 0) return false;
    if (!input_buffer_empty()) return true;
    if (peer_closed_) return false;
    // A stopped thread takes in no more bytes here, so that its reader's next read waits, and
    // that wait ends at the stop (a peer that streams bytes would otherwise keep it reading).
    if (rtl::stop_requested()) return true;
    try {
        fill(0);  // takes what is ready, which also shows whether the peer has closed
    } catch (const TcpError&) {
    }
    return !input_buffer_empty() || !peer_closed_;
}

bool TcpClient::fill(int timeout_ms, const rtl::WaitLimit& limit) {
    if (fd_ < 0) throw TcpError("not connected");
    if (peer_closed_) throw TcpError("connection closed by peer");
    if (!wait_for(fd_, POLLIN, timeout_ms, limit, "read")) return false;
    if (input_buffer_empty()) drop_buffered();
    // Received into a chunk of its own, so that only the bytes that came are copied (growing the
    // buffer by a whole chunk would clear it first).
    uint8_t chunk[receive_chunk];
    ssize_t n;
    do {
        n = recv(fd_, chunk, receive_chunk, MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n > 0) {
        rx_.insert(rx_.end(), chunk, chunk + n);
        return true;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    peer_closed_ = true;
    throw TcpError(n == 0 ? std::string("connection closed by peer") : system_error_text("recv", errno));
}

uint8_t TcpClient::read_byte(const rtl::WaitLimit& limit) {
    if (input_buffer_empty() && !fill(read_timeout_ms_, limit)) throw TcpError("read timed out");
    return rx_[rx_pos_++];
}

void TcpClient::read_bytes(void* buf, size_t n, const rtl::WaitLimit& limit) {
    // The bytes stay buffered until all n are there, so a time-out loses nothing.
    while (input_buffer_size() < n)
        if (!fill(read_timeout_ms_, limit)) throw TcpError("read timed out");
    std::memcpy(buf, rx_.data() + rx_pos_, n);
    rx_pos_ += n;
}

bool TcpClient::check_for_data_on_source(int timeout_ms) {
    try {
        return fill(timeout_ms);
    } catch (const TcpError&) {
        return false;
    }
}

void TcpClient::drop_buffered() {
    rx_.clear();
    rx_pos_ = 0;
}

void TcpClient::clear_input_buffer() {
    drop_buffered();
    if (fd_ < 0 || peer_closed_) return;
    // Only what is queued now: a peer that keeps sending never holds the purge.
    int queued = 0;
    if (ioctl(fd_, FIONREAD, &queued) != 0) return;
    uint8_t chunk[receive_chunk];
    for (size_t left = static_cast<size_t>(std::max(queued, 0)); left > 0;) {
        const ssize_t n = recv(fd_, chunk, std::min(left, receive_chunk), MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;   // nothing more, or a failure that the next read reports
        left -= static_cast<size_t>(n);
    }
}

void TcpClient::write(const void* buf, size_t n, const rtl::WaitLimit& limit) {
    if (fd_ < 0) throw TcpError("not connected");
    const auto* p = static_cast<const char*>(buf);
    while (n > 0) {
        const ssize_t sent = send(fd_, p, n, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                if (!wait_for(fd_, POLLOUT, -1, limit, "send")) throw TcpError("send: timed out");
                continue;
            }
            if (errno == EPIPE || errno == ECONNRESET) peer_closed_ = true;
            throw TcpError(system_error_text("send", errno));
        }
        p += sent;
        n -= static_cast<size_t>(sent);
    }
}

}  // namespace korvel::tcp
