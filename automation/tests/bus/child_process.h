/*
 * Starts programs directly, with no shell between, and polls them with a non-blocking waitpid
 * until they end. wait and running share one stored result: whichever sees the end first keeps the
 * exit code, because the system hands it out only once. A child not yet reaped when its object
 * goes is killed, so a hanging program does not outlast its test.
 */
#pragma once
// Programs run from the tests: from an argument vector, their output collected in files.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace korvel::automation::test {

class ChildProcess {
public:
    // Starts `program` with `args`; its standard output and error go to files in `folder`.
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& folder)
        : out_(folder + "/stdout." + std::to_string(++serial())), err_(folder + "/stderr." + std::to_string(serial())) {
        // posix_spawn wants non-const pointers but leaves the strings alone; they borrow from
        // program and args, which outlive the call.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int r = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (r != 0) throw std::runtime_error("cannot start " + program);
    }
    ~ChildProcess() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit status once the program has ended within the limit, else -1.
    int wait(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!status_) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = true;
                // An end by signal counts as 128 plus its number, as shells report it: SIGKILL, 9,
                // gives 137.
                code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else if (std::chrono::steady_clock::now() > end) {
                // The child is left running, so a later wait can still collect it.
                return -1;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return code_;
    }
    bool running() {
        if (status_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
        status_ = true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    void signal(int s) const { kill(pid_, s); }
    std::string out() const { return read(out_); }
    std::string err() const { return read(err_); }

private:
    static int& serial() {
        static int n = 0;
        return n;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // out_ is declared first, so its initialiser increments the number before err_ reads it: the
    // first child gets stdout.1 and stderr.1.
    std::string out_, err_;
    pid_t pid_ = -1;
    // True once the child is reaped; its pid may then pass to another process, so waitpid and the
    // destructor's kill must not use it.
    bool status_ = false;
    int code_ = -1;
};

// Runs a program to its end; the exit status.
inline int run(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
    // If the default 20 seconds run out, the result is -1 and the destructor kills the program.
    ChildProcess child(program, args, folder);
    return child.wait();
}

// Polls until pred holds or the limit has passed; the result of the last check.
inline bool wait_until(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        // One last check, for a condition that came true during the sleep.
        if (std::chrono::steady_clock::now() > end) return pred();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace korvel::automation::test
