#pragma once
// TCP client on POSIX sockets (the stand-in for the Indy client behind TFP_TCP): connect with a
// time-out, TCP_NODELAY, buffered reads with a time-out, whole writes with MSG_NOSIGNAL, a
// connected state that a closed peer clears, an input that can be purged. Every wait
// (name lookup, connect, read, write) looks at the calling thread's stop flag at least every
// rtl::kStopPollMs and then fails with a TcpError; reads and writes also take the caller's own
// limit, which ends them as a time-out.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/wait.h"

namespace korvel::tcp {

class TcpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TcpClient {
public:
    TcpClient(std::string host, int port);
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    const std::string& host() const { return host_; }
    int port() const { return port_; }
    // Time-outs in ms: 0 looks once without waiting, a negative one waits without a time-out.
    void set_connect_timeout(int ms) { connect_timeout_ms_ = ms; }
    void set_read_timeout(int ms) { read_timeout_ms_ = ms; }
    int read_timeout() const { return read_timeout_ms_; }
    void set_nagle(bool on);           // applies now and at every connect

    void connect();                    // throws TcpError (also when already connected)
    void disconnect();
    // False once disconnected or once the peer has closed and no buffered byte is left. It takes
    // in what is ready, except on a thread whose stop flag is raised.
    bool connected();

    // Throws TcpError on time-out, close or stop.
    uint8_t read_byte(const rtl::WaitLimit& limit = std::nullopt);
    // Exactly n, throws otherwise.
    void read_bytes(void* buf, size_t n, const rtl::WaitLimit& limit = std::nullopt);
    // Waits for data into the input buffer; true when some came.
    bool check_for_data_on_source(int timeout_ms);
    bool input_buffer_empty() const { return rx_pos_ >= rx_.size(); }
    size_t input_buffer_size() const { return rx_.size() - rx_pos_; }
    // The buffered bytes, valid until the next read; skip_buffered(n) reads the first n of them.
    std::span<const uint8_t> buffered_bytes() const { return std::span(rx_).subspan(rx_pos_); }
    void skip_buffered(size_t n) { rx_pos_ += n; }
    // Drops the buffered bytes and every byte the socket has received by now, as a purge of a
    // serial port's input does; bytes that arrive later are read as usual. It never waits.
    void clear_input_buffer();
    // The socket; -1 while not connected.
    int fd() const { return fd_; }
    // Whole write; throws TcpError, also when the limit passes before everything was sent.
    void write(const void* buf, size_t n, const rtl::WaitLimit& limit = std::nullopt);

private:
    // One recv of what is ready; false on time-out, throws on close or stop.
    bool fill(int timeout_ms, const rtl::WaitLimit& limit = std::nullopt);
    void drop_buffered();
    std::string host_;
    int port_;
    int fd_ = -1;                      // non-blocking: every wait is a poll
    int connect_timeout_ms_ = 10000;
    int read_timeout_ms_ = 10000;
    bool nagle_ = true;
    bool peer_closed_ = false;
    std::vector<uint8_t> rx_;
    size_t rx_pos_ = 0;
};

}  // namespace korvel::tcp
