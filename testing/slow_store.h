#pragma once
// A registry store whose next read takes as long as the test says, on the virtual clock: the
// store file is swapped for a pipe, and when a reader opens it the clock moves on by `takes_ms`
// before the file comes back and its text goes down the pipe. Later reads find the file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/rtl/clock.h"

namespace korvel::testing {

class SlowStore {
public:
    SlowStore(const std::string& store, rtl::VirtualClock& clock, uint64_t takes_ms) : store_(store) {
        std::ifstream in(store, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        text_ = text.str();
        std::rename(store.c_str(), held().c_str());
        ::mkfifo(store.c_str(), 0600);
        feeder_ = std::thread([this, &clock, takes_ms] {
            const int fd = ::open(store_.c_str(), O_WRONLY);   // waits for the reader
            clock.advance(takes_ms);
            std::rename(held().c_str(), store_.c_str());
            if (fd < 0) return;
            for (size_t done = 0; done < text_.size();) {
                const ssize_t n = ::write(fd, text_.data() + done, text_.size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            ::close(fd);
        });
    }
    ~SlowStore() {
        // A test that never read the store lets the feeder go, reading what it sends.
        const int fd = ::open(store_.c_str(), O_RDONLY | O_NONBLOCK);
        feeder_.join();
        if (fd >= 0) ::close(fd);
    }
    SlowStore(const SlowStore&) = delete;
    SlowStore& operator=(const SlowStore&) = delete;

private:
    std::string held() const { return store_ + ".held"; }

    std::string store_;
    std::string text_;
    std::thread feeder_;
};

}  // namespace korvel::testing
