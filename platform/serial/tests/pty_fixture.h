#pragma once
// A pseudo-terminal for serial tests: the test plays the printer on the master side, the port
// under test opens the slave by its path.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

class PtyTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[256] = {};
        ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
        slave_path_ = name;
    }
    void TearDown() override {
        if (master_ >= 0) ::close(master_);
        ::close(slave_);
    }

    // Writes from the printer side and waits until the slave has all of it queued (the kernel
    // hands it over on a worker of its own; the bound only keeps a broken terminal from hanging).
    void send(const std::string& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        for (int i = 0; i < 60000 && pending() < bytes.size(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(pending(), bytes.size());
    }

    size_t pending() const {
        int n = 0;
        ioctl(slave_, FIONREAD, &n);
        return static_cast<size_t>(n);
    }

    // What the port wrote: n bytes, or less when the terminal fails first.
    std::string received(size_t n) const {
        std::string out;
        char buf[4096];
        pollfd p{master_, POLLIN, 0};
        while (out.size() < n && poll(&p, 1, -1) > 0) {
            const ssize_t got = ::read(master_, buf, std::min(sizeof buf, n - out.size()));
            if (got <= 0) break;
            out.append(buf, static_cast<size_t>(got));
        }
        return out;
    }

    void close_master() {
        ::close(master_);
        master_ = -1;
    }

    int master_ = -1;
    int slave_ = -1;
    std::string slave_path_;
};
