#pragma once
// A registry store that comes in slowly, on the virtual clock: the store file is swapped for a
// pipe, and a reader that opens it gets the file's text a block at a time, the clock moving on by
// `ms_per_block` before each block. A reader that stops early leaves the rest unsent; the pipe
// holds at most one block ahead of the reader. Once the text is sent or its reader has let go,
// the file is back as it was.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/rtl/clock.h"

namespace korvel::reg::test {

class PacedStore {
public:
    static constexpr size_t kBlock = 65536;

    PacedStore(const std::string& store, rtl::VirtualClock& clock, uint64_t ms_per_block) : store_(store) {
        std::ifstream in(store, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        text_ = text.str();
        std::rename(store.c_str(), held().c_str());
        ::mkfifo(store.c_str(), 0600);
        feeder_ = std::thread([this, &clock, ms_per_block] {
            // A reader that lets go makes the next write fail with EPIPE, not end the test.
            sigset_t pipe_signal;
            sigemptyset(&pipe_signal);
            sigaddset(&pipe_signal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
            const int fd = ::open(store_.c_str(), O_WRONLY);   // waits for the reader
            for (size_t at = 0; fd >= 0 && at < text_.size(); at += kBlock) {
                clock.advance(ms_per_block);
                if (!write_block(fd, std::string_view(text_).substr(at, kBlock))) break;
                ++sent_;
            }
            // Later readers find the file, not a pipe that nobody writes.
            std::rename(held().c_str(), store_.c_str());
            if (fd >= 0) ::close(fd);
        });
    }
    ~PacedStore() { finish(); }
    PacedStore(const PacedStore&) = delete;
    PacedStore& operator=(const PacedStore&) = delete;

    // Waits for the feeder, once the reader has read or let go; a test that never read the store
    // lets the feeder go here.
    void finish() {
        if (!feeder_.joinable()) return;
        const int fd = ::open(store_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        feeder_.join();
    }
    size_t blocks() const { return (text_.size() + kBlock - 1) / kBlock; }
    // The blocks the reader was given; call finish() first.
    size_t blocks_sent() const { return sent_; }

private:
    std::string held() const { return store_ + ".held"; }

    static bool write_block(int fd, std::string_view block) {
        while (!block.empty()) {
            const ssize_t n = ::write(fd, block.data(), block.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            block.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }

    std::string store_;
    std::string text_;
    std::atomic<size_t> sent_{0};
    std::thread feeder_;
};

}  // namespace korvel::reg::test
