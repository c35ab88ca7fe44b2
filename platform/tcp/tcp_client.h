#pragma once
// TCP client on POSIX sockets (the stand-in for the Indy client behind TFP_TCP): connect with a
// time-out, TCP_NODELAY, buffered reads with a time-out, whole writes with MSG_NOSIGNAL, a
// connected state that a closed peer clears, an input buffer that can be cleared.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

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
    void set_connect_timeout(int ms) { connect_timeout_ms_ = ms; }
    void set_read_timeout(int ms) { read_timeout_ms_ = ms; }
    int read_timeout() const { return read_timeout_ms_; }
    void set_nagle(bool on);           // applies now and at every connect

    void connect();                    // throws TcpError (also when already connected)
    void disconnect();
    // False once disconnected or once the peer has closed and no buffered byte is left.
    bool connected();

    uint8_t read_byte();                                 // throws TcpError on time-out or close
    void read_bytes(void* buf, size_t n);                // exactly n, throws otherwise
    bool check_for_data_on_source(int timeout_ms);       // waits for data into the input buffer; true when some came
    bool input_buffer_empty() const { return rx_pos_ >= rx_.size(); }
    size_t input_buffer_size() const { return rx_.size() - rx_pos_; }
    void clear_input_buffer();
    void write(const void* buf, size_t n);               // whole write, throws TcpError

private:
    bool fill(int timeout_ms);   // one recv of what is ready; false on time-out, throws on close
    std::string host_;
    int port_;
    int fd_ = -1;
    int connect_timeout_ms_ = 10000;
    int read_timeout_ms_ = 10000;
    bool nagle_ = true;
    bool peer_closed_ = false;
    std::vector<uint8_t> rx_;
    size_t rx_pos_ = 0;
};

}  // namespace korvel::tcp
