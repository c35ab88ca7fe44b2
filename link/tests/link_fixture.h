#pragma once
// Fixtures of the link and base-driver tests: a private registry that maps COM numbers to
// pseudo-terminals, a driver whose link reaches the printer simulator over a pseudo-terminal or
// TCP, and a gate that holds the driver's waits until the simulator has answered.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "link/uErrLog.h"
#include "link/u_FP_BASE.h"
#include "platform/registry/registry.h"
#include "platform/rtl/events.h"
#include "platform/serial/serial_port.h"
#include "testing/printer_simulator.h"

namespace korvel::link::test {

namespace fs = std::filesystem;

// Tests wait for events; an event that has not come within this bound never comes, and the bound
// only keeps a broken simulator or terminal from hanging the test.
constexpr int kEventBoundMs = 60000;

// A fresh folder (path with a trailing '/') removed with everything in it.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/korvel_link_test.XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        path_ = std::string(pattern) + "/";
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The test runs in a folder of its own: the static helpers log into the current directory.
class ScopedCurrentDir {
public:
    ScopedCurrentDir() : old_(fs::current_path()) { fs::current_path(dir_.path()); }
    ~ScopedCurrentDir() { fs::current_path(old_); }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    TempDir dir_;
    fs::path old_;
};

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The texts of the log lines in a folder's log file (each line without its date, time and ':').
inline std::vector<std::string> log_texts(const std::string& folder) {
    std::vector<std::string> texts;
    const std::string all = read_file(LogFileName(folder));
    size_t begin = 0;
    for (size_t end; (end = all.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
        const std::string line = all.substr(begin, end - begin);
        // "dd.mm.yyyy hh:mm:ss:" is 20 characters.
        texts.push_back(line.size() >= 20 ? line.substr(20) : line);
    }
    return texts;
}

inline bool has_log_text(const std::string& folder, const std::string& text) {
    for (const std::string& t : log_texts(folder))
        if (t == text) return true;
    return false;
}

// The registry of this test in a folder of its own.
class ScopedRegistry {
public:
    ScopedRegistry() { ::setenv("KORVEL_REGISTRY_DIR", dir_.path().c_str(), 1); }
    ~ScopedRegistry() { ::unsetenv("KORVEL_REGISTRY_DIR"); }
    // COM port n is the device, as the serial-port map of the registry keeps it.
    void map_com_port(int n, const std::string& device) {
        reg::write_string(reg::Root::LocalMachine, "HARDWARE\\DEVICEMAP\\SERIALCOMM", device, "COM" + std::to_string(n));
    }

private:
    TempDir dir_;
};

// Waits until the port behind fd has n bytes to read: a pseudo-terminal hands written bytes over
// on a kernel worker of its own, so they may not be there yet when the write returns.
inline void wait_until_port_has(int fd, size_t n) {
    for (int waited = 0; waited < kEventBoundMs; ++waited) {
        int ready = 0;
        if (::ioctl(fd, FIONREAD, &ready) != 0 || static_cast<size_t>(ready) >= n) return;
        ::usleep(1000);
    }
}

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
        ::close(slave);
        device_ = name;
    }
    ~RawPty() { ::close(master_); }
    RawPty(const RawPty&) = delete;
    RawPty& operator=(const RawPty&) = delete;
    const std::string& device() const { return device_; }
    int master() const { return master_; }
    void write(const std::string& bytes) const {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) throw std::runtime_error("write to pseudo-terminal");
            done += static_cast<size_t>(n);
        }
    }
    // What the driver wrote: n bytes, or fewer when the terminal fails first.
    std::string read(size_t n) const {
        std::string bytes;
        while (bytes.size() < n) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, -1) <= 0) break;
            char buffer[4096];
            const ssize_t got = ::read(master_, buffer, std::min(sizeof buffer, n - bytes.size()));
            if (got <= 0) break;
            bytes.append(buffer, static_cast<size_t>(got));
        }
        return bytes;
    }
    // Bytes the driver wrote that nobody has read yet.
    size_t unread() const {
        int n = 0;
        ::ioctl(master_, FIONREAD, &n);
        return static_cast<size_t>(n);
    }

private:
    int master_ = -1;
    std::string device_;
};

// A driver that shows the protected parts of the base and lets a test choose the status check.
class TestDriver : public TFP_BASE {
public:
    using TFP_BASE::BuildFrame;
    using TFP_BASE::ReadAnswer;
    using TFP_BASE::TFP_BASE;
    std::vector<uint8_t> frame() const { return {FMessage->begin(), FMessage->begin() + FMessagePos}; }
    int answer_length() const { return FAnswerPos; }
    bool Check_Status() override {
        ++status_checks;
        return status_ok;
    }
    bool status_ok = true;
    int status_checks = 0;
};

enum class Transport { Pty, Tcp };

inline std::string transport_name(const ::testing::TestParamInfo<Transport>& info) {
    return info.param == Transport::Pty ? "Pty" : "Tcp";
}

constexpr int kComPort = 7;

// A driver whose link reaches the printer simulator; its log lines go to a folder of the test.
class SimulatorLink {
public:
    explicit SimulatorLink(Transport transport) : transport_(transport) {
        if (transport == Transport::Pty) {
            registry_.map_com_port(kComPort, sim.start_pty());
            driver = std::make_unique<TestDriver>(kComPort, 115200);
        } else {
            const int port = sim.start_tcp();
            driver = std::make_unique<TestDriver>(0, 0);
            link().COMUNICATION_TYPE = ct_TCPIP;
            link().CREATE_TCP(u"127.0.0.1", port);
            link().FP_TCP()->TCP_Client.set_read_timeout(3000);
        }
        driver->LOG_FOLDER = logs.path();
        link().LOG_FOLDER = logs.path();
        link().DEBUG_FOLDER = logs.path();
    }
    ~SimulatorLink() {
        rtl::set_message_pump(nullptr);
        driver.reset();
        sim.stop();
    }

    TConnector& link() { return *driver->SERIAL_CONNECTION; }
    bool open() { return link().Open() == 0; }

    // Reads that come back at once when nothing is there: for waits on the virtual clock.
    void use_instant_reads() {
        if (transport_ == Transport::Pty) link().SET_TIMEOUTS(serial::MAXDWORD, 0, 0, 3000, 3000);
        else link().FP_TCP()->TCP_Client.set_read_timeout(0);
    }
    // Reads whose own time-outs never end them: all-zero serial read time-outs, or none for TCP.
    void use_endless_reads() {
        if (transport_ == Transport::Pty) link().SET_TIMEOUTS(0, 0, 0, 3000, 3000);
        else link().FP_TCP()->TCP_Client.set_read_timeout(-1);
    }

    // With instant reads the virtual clock runs far ahead of the simulator: every unsuccessful
    // poll then waits until the simulator has written its reply to the attempt in progress and
    // the reply has reached the driver's side (a pseudo-terminal hands it over on a kernel worker
    // of its own).
    void hold_waits_for_replies() {
        sim.set_trace([this](char direction, const std::vector<uint8_t>& bytes) {
            if (direction != '<') return;
            std::lock_guard lock(mutex_);
            reply_sizes_.push_back(bytes.size());
            replied_.notify_all();
        });
        rtl::set_message_pump([this] {
            const std::string& trace = link().HEX_INPUT.text();
            size_t attempts = 1;
            for (size_t at = trace.find("\r\n"); at != std::string::npos; at = trace.find("\r\n", at + 2)) ++attempts;
            size_t reply_size = 0;
            {
                std::unique_lock lock(mutex_);
                const size_t wanted = replies_before_ + attempts;
                if (!replied_.wait_for(lock, std::chrono::milliseconds(kEventBoundMs),
                                       [&] { return reply_sizes_.size() >= wanted; }))
                    return;
                reply_size = reply_sizes_[wanted - 1];
            }
            if (link().tmpHEX_ANSWER.size() / 3 < reply_size && !link().byte_ready()) wait_until_readable();
        });
    }
    // With instant reads a silent printer's waits pass at once: every unsuccessful poll then
    // waits until the simulator has taken the attempt in progress, so that the next attempt's
    // purge of the line never drops a frame the simulator has not read yet.
    void hold_waits_for_requests() {
        rtl::set_message_pump([this] {
            const std::string& trace = link().HEX_INPUT.text();
            size_t attempts = 1;
            for (size_t at = trace.find("\r\n"); at != std::string::npos; at = trace.find("\r\n", at + 2)) ++attempts;
            sim.wait_for_requests(attempts, kEventBoundMs);
        });
    }
    // Replies written so far count as belonging to earlier commands.
    void next_command() {
        std::lock_guard lock(mutex_);
        replies_before_ = reply_sizes_.size();
    }

    std::vector<testing::Request> requests() const { return sim.requests(); }
    bool cmd(int code, std::string data, std::string& answer) { return driver->CUSTOM_CMD_1(code, data, answer); }

    testing::PrinterSimulator sim;
    TempDir logs;
    std::unique_ptr<TestDriver> driver;

private:
    Transport transport_;
    ScopedRegistry registry_;
    std::mutex mutex_;
    std::condition_variable replied_;
    std::vector<size_t> reply_sizes_;
    size_t replies_before_ = 0;

    void wait_until_readable() {
        if (transport_ == Transport::Tcp) {
            link().FP_TCP()->TCP_Client.check_for_data_on_source(kEventBoundMs);
            return;
        }
        pollfd p{link().Handle(), POLLIN, 0};
        ::poll(&p, 1, kEventBoundMs);
    }
};

}  // namespace korvel::link::test
