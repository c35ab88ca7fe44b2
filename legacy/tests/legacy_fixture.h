#pragma once
// Fixtures of the legacy-line tests: a private world (registry mapping COM numbers to
// pseudo-terminals, state folder for the log), the printer simulator on a pseudo-terminal, and a
// clock on which a silent printer's time-outs pass at once while answers still come in real time.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/rtl/clock.h"
#include "testing/printer_simulator.h"
#include "testing/silence_clock.h"

namespace korvel::legacy::test {

namespace fs = std::filesystem;
using testing::PrinterSimulator;
using testing::Reply;
using testing::Request;
using testing::Status;

inline constexpr int kComPort = 5;
inline constexpr Status kGood{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

// A fresh folder removed with everything in it.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/korvel_legacy_test.XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The registry and the state folder of the test in a folder of its own.
class PrivateWorld {
public:
    PrivateWorld() {
        fs::create_directories(dir_.path() / "registry");
        fs::create_directories(dir_.path() / "state");
        ::setenv("KORVEL_REGISTRY_DIR", (dir_.path() / "registry").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir_.path() / "state").c_str(), 1);
    }
    ~PrivateWorld() {
        ::unsetenv("KORVEL_REGISTRY_DIR");
        ::unsetenv("XDG_STATE_HOME");
    }
    PrivateWorld(const PrivateWorld&) = delete;
    PrivateWorld& operator=(const PrivateWorld&) = delete;

    void map_com_port(int n, const std::string& device) {
        reg::write_string(reg::Root::LocalMachine, "HARDWARE\\DEVICEMAP\\SERIALCOMM", device, "COM" + std::to_string(n));
    }
    const fs::path& dir() const { return dir_.path(); }

private:
    TempDir dir_;
};

// A pseudo-terminal whose other end the test holds: raw bytes without the simulator.
class RawPty {
public:
    RawPty() {
        int slave = -1;
        char name[256] = {};
        if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
        termios tio{};
        ::tcgetattr(slave, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
        ::tcgetattr(master_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(master_, TCSANOW, &tio);
        ::close(slave);
        device_ = name;
    }
    ~RawPty() { ::close(master_); }
    RawPty(const RawPty&) = delete;
    RawPty& operator=(const RawPty&) = delete;
    const std::string& device() const { return device_; }
    void write(const std::string& bytes) const {
        if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("write to pseudo-terminal");
    }
    // n bytes the driver wrote (fewer when the terminal fails first).
    std::string read(size_t n) const {
        std::string bytes;
        while (bytes.size() < n) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 60000) <= 0) break;
            char buffer[256];
            const ssize_t got = ::read(master_, buffer, std::min(sizeof buffer, n - bytes.size()));
            if (got <= 0) break;
            bytes.append(buffer, static_cast<size_t>(got));
        }
        return bytes;
    }

private:
    int master_ = -1;
    std::string device_;
};

// A clock whose time passes only while the printer stays silent on purpose: its time moves when
// the driver waits and the simulator has chosen silence for the driver's latest attempt. While an
// answer is on its way, a wait sleeps a little in real time and lets no virtual time pass, so a
// loaded machine never turns a late answer into a time-out.
class SilenceClock : public testing::HoldingClock {
public:
    // The driver starts an attempt; the simulator has chosen silence for its n-th request.
    void attempt_started() { ++attempts_; }
    void silenced(size_t request) { silent_attempt_ = static_cast<int>(request); }

protected:
    bool silent() const override { return silent_attempt_.load() != 0 && silent_attempt_.load() == attempts_.load(); }

private:
    std::atomic<int> attempts_{0};
    std::atomic<int> silent_attempt_{0};
};

// A driver that tells the clock of every attempt it starts and shows what tests look at.
template <class Driver>
class Probed : public Driver {
public:
    Probed(SilenceClock& clock, int port) : Driver(port, 115200, 0, 0, 8), clock_(clock) {}
    using Driver::FAnswer;
    using Driver::FSeqNumber;
    mutable int attempts = 0;

protected:
    bool close_around_attempt() const override {
        ++attempts;
        clock_.attempt_started();
        return Driver::close_around_attempt();
    }

private:
    SilenceClock& clock_;
};

// The simulator on a pseudo-terminal mapped to COM kComPort, a driver on it and the clock.
template <class Driver>
class SimulatorTest : public ::testing::Test {
protected:
    SimulatorTest() : sim("harvin") {
        sim.set_trace([this](char direction, const std::vector<uint8_t>&) {
            if (direction != '>') return;
            std::lock_guard lock(mutex_);
            ++arrived_;
            if (script_.empty()) return;
            if (script_.front()) clock.silenced(arrived_);
            script_.pop_front();
        });
        world.map_com_port(kComPort, sim.start_pty());
        rtl::set_clock(&clock);
        driver = std::make_unique<Probed<Driver>>(clock, kComPort);
    }
    ~SimulatorTest() override {
        driver.reset();
        sim.stop();
        rtl::set_clock(nullptr);
    }

    // Answers the next request (any command) with data and status.
    void answer(const std::string& data, Status status = kGood) { script(Reply::answer(data, status), false); }
    void reply(Reply r) { script(std::move(r), false); }
    // The next `attempts` requests get no answer at all.
    void silence(int attempts = 1) {
        for (int i = 0; i < attempts; ++i) script(Reply::silence(), true);
    }
    // For a handler that answers with silence: marks the request it is answering.
    void silencing_this_request() { clock.silenced(sim.requests().size()); }

    std::vector<Request> requests() const { return sim.requests(); }
    std::vector<std::string> data_fields() const {
        std::vector<std::string> fields;
        for (const Request& r : sim.requests()) fields.push_back(r.data);
        return fields;
    }
    Request last() const {
        const auto all = sim.requests();
        return all.empty() ? Request{} : all.back();
    }

    PrivateWorld world;
    PrinterSimulator sim;
    SilenceClock clock;
    std::unique_ptr<Probed<Driver>> driver;

private:
    void script(Reply r, bool silent) {
        {
            std::lock_guard lock(mutex_);
            script_.push_back(silent);
        }
        sim.push(std::move(r));
    }

    std::mutex mutex_;
    std::deque<bool> script_;   // for each scripted reply: whether it is silence
    size_t arrived_ = 0;
};

}  // namespace korvel::legacy::test
