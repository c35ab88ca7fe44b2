#pragma once
// A registry store that comes in slowly, on the virtual clock: the store file is swapped for a
// pipe, and a reader that opens it gets the file's text a block at a time, the clock moving on by
// `ms_per_block` before each block. With the whole text as one block (the default) the next read
// takes `ms_per_block` however large the file. A reader that stops early leaves the rest unsent;
// the pipe holds at most one block ahead of the reader. The file is back as it was before the last
// block goes down the pipe, or once its reader has let go, so later reads find the file.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "platform/rtl/clock.h"

namespace korvel::testing {

class SlowStore {
public:
    static constexpr size_t kWhole = std::numeric_limits<size_t>::max();
    static constexpr size_t kBlock = 65536;   // what a reader of the store takes at a time

    SlowStore(const std::string& store, rtl::VirtualClock& clock, uint64_t ms_per_block, size_t block = kWhole)
        : store_(store), block_(block) {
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
            bool restored = false;
            for (size_t at = 0; fd >= 0 && at < text_.size(); at += block_) {
                clock.advance(ms_per_block);
                if (block_ >= text_.size() - at) {
                    restore();
                    restored = true;
                }
                if (!write_block(fd, std::string_view(text_).substr(at, block_))) break;
                ++sent_;
            }
            if (!restored) restore();
            if (fd >= 0) ::close(fd);
        });
    }
    ~SlowStore() { finish(); }
    SlowStore(const SlowStore&) = delete;
    SlowStore& operator=(const SlowStore&) = delete;

    // Waits for the feeder, once the reader has read or let go; a test that never read the store
    // lets the feeder go here.
    void finish() {
        if (!feeder_.joinable()) return;
        const int fd = ::open(store_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        feeder_.join();
    }
    size_t blocks() const { return text_.empty() ? 0 : (text_.size() - 1) / block_ + 1; }
    // The blocks the reader was given; call finish() first.
    size_t blocks_sent() const { return sent_; }

private:
    std::string held() const { return store_ + ".held"; }
    // Later readers find the file, not a pipe that nobody writes.
    void restore() const { std::rename(held().c_str(), store_.c_str()); }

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
    size_t block_;
    std::string text_;
    std::atomic<size_t> sent_{0};
    std::thread feeder_;
};

}  // namespace korvel::testing
