#pragma once
// What the printer simulator and the line fault relay both need to serve a line: a thread that
// returns when asked to stop, a TCP listener on the loopback address, and writing every byte.
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace korvel::testing {

// A thread whose body polls stop_fd() beside its own descriptors and returns once it is readable.
class ServingThread {
public:
    ServingThread();   // throws std::system_error when the stop descriptor cannot be made
    ~ServingThread();  // stops the thread
    ServingThread(const ServingThread&) = delete;
    ServingThread& operator=(const ServingThread&) = delete;

    // Runs `body` on the thread; throws std::logic_error when it already runs.
    void start(std::function<void()> body);
    bool running() const { return thread_.joinable(); }
    // Asks the body to return and waits for it; the thread can be started again after.
    void stop();
    int stop_fd() const { return stop_fd_; }

private:
    int stop_fd_ = -1;   // eventfd: readable once stop() was asked for
    std::thread thread_;
};

// A non-blocking socket listening on 127.0.0.1:port (0: any free port), and the port it got;
// throws std::system_error when it cannot listen.
struct Listener {
    int fd = -1;
    int port = 0;
};
Listener listen_on_loopback(int port);

// Sends small writes at once: a frame is one write, and the peer waits for it.
void send_at_once(int socket_fd);

// Writes every byte, or as many as the peer takes before an error (a closed socket raises no
// SIGPIPE).
void write_all(int fd, const std::vector<uint8_t>& bytes);

}  // namespace korvel::testing
