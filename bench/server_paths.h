#pragma once
// What the two server benchmarks share: the bare server (a second process on the bus that answers
// a call of N texts at once with the N texts and a 0), a printer simulator in a process of its
// own, the server's registration, and the paths through the system measured interleaved, with
// their wall time per call and the CPU time of every process on the path.
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <benchmark/benchmark.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/private_bus.h"
#include "testing/printer_simulator.h"

extern char** environ;

namespace korvel::bench {

inline constexpr char kEchoServerFlag[] = "--bare-echo-server";
inline constexpr char kEchoName[] = "com.korvel.BenchEcho";
inline constexpr char kEchoInterface[] = "com.korvel.BenchEcho";

// The bare member of `texts` texts: "Call5" takes five texts and answers them and a 0.
inline std::string echo_member(int texts) { return "Call" + std::to_string(texts); }

inline int on_echo(sd_bus_message* m, void*, sd_bus_error*) {
    sd_bus_message* reply = nullptr;
    int r = sd_bus_message_new_method_return(m, &reply);
    const char* text = nullptr;
    while (r >= 0 && sd_bus_message_at_end(m, 0) == 0)
        if ((r = sd_bus_message_read_basic(m, 's', &text)) >= 0) r = sd_bus_message_append_basic(reply, 's', text);
    const int32_t zero = 0;
    if (r >= 0) r = sd_bus_message_append_basic(reply, 'i', &zero);
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r < 0 ? r : 1;
}

// Answers the bare calls of `texts` texts until the bus goes away (in the program started again
// with kEchoServerFlag).
inline int run_echo_server(int texts) {
    const std::string member = echo_member(texts), in(texts, 's'), out = in + "i";
    const sd_bus_vtable vtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD(member.c_str(), in.c_str(), out.c_str(), on_echo, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0 || sd_bus_add_object_vtable(bus, nullptr, "/", kEchoInterface, vtable, nullptr) < 0 ||
        sd_bus_request_name(bus, kEchoName, 0) < 0)
        return 1;
    for (;;) {
        const int r = sd_bus_process(bus, nullptr);
        if (r < 0) break;
        if (r == 0 && sd_bus_wait(bus, UINT64_MAX) < 0) break;
    }
    sd_bus_flush_close_unref(bus);
    return 0;
}

inline pid_t start_echo_server() {
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execl("/proc/self/exe", "bench-echo", kEchoServerFlag, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits until the bare server owns its name (it may take a moment to start).
inline bool echo_server_ready(sd_bus* bus) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (sd_bus_call_method(bus, kEchoName, "/", "org.freedesktop.DBus.Peer", "Ping", nullptr, nullptr, "") >= 0)
            return true;
        usleep(10000);
    }
    return false;
}

// One bare call of `texts` empty texts; aborts unless it is answered with the texts and a 0.
inline void bare_round_trip(sd_bus* bus, int texts) {
    sd_bus_message *call = nullptr, *reply = nullptr;
    int r = sd_bus_message_new_method_call(bus, &call, kEchoName, "/", kEchoInterface, echo_member(texts).c_str());
    for (int i = 0; r >= 0 && i < texts; ++i) r = sd_bus_message_append_basic(call, 's', "");
    if (r >= 0) r = sd_bus_call(bus, call, 0, nullptr, &reply);
    const char* text = nullptr;
    for (int i = 0; r >= 0 && i < texts; ++i) r = sd_bus_message_read_basic(reply, 's', &text);
    int32_t result = -1;
    if (r >= 0) r = sd_bus_message_read_basic(reply, 'i', &result);
    sd_bus_message_unref(call);
    sd_bus_message_unref(reply);
    if (r < 0 || result != 0) std::abort();
}

// A printer simulator in a process of its own, as a printer is a device of its own: the driver
// measured alone then crosses from one process to another, as the server's driver does, instead
// of waking a thread of its own process. `prepare` scripts the simulator in the child. Call it
// before this process starts a thread: the child is a plain fork.
struct SimulatorProcess {
    pid_t pid = -1;
    int port = 0;  // on 127.0.0.1; 0 when it did not start
};

inline SimulatorProcess start_simulator_process(const char* model, void (*prepare)(testing::PrinterSimulator&)) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        sigset_t end;
        sigemptyset(&end);
        sigaddset(&end, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &end, nullptr);
        testing::PrinterSimulator simulator(model);
        if (prepare) prepare(simulator);
        const std::string port = std::to_string(simulator.start_tcp()) + "\n";
        if (write(fds[1], port.data(), port.size()) != static_cast<ssize_t>(port.size())) _exit(1);
        close(fds[1]);
        int received = 0;
        sigwait(&end, &received);
        simulator.stop();
        _exit(0);
    }
    close(fds[1]);
    const std::string line = pid > 0 ? read_line(fds[0]) : std::string();
    close(fds[0]);
    return {pid, line.empty() ? 0 : std::stoi(line)};
}

// Runs `program -RegServerPerUser`; whether it succeeded. What the program reports goes to
// standard error: standard output is the benchmark's ("--benchmark_format=json").
inline bool register_for_user(const std::string& program) {
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("-RegServerPerUser"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using Samples = std::vector<double>;  // microseconds

inline double median(Samples samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// CPU time in microseconds that a process has used, all its threads (0: this process).
inline double cpu_us(pid_t pid) {
    clockid_t clock = CLOCK_PROCESS_CPUTIME_ID;
    if (pid != 0 && clock_getcpuclockid(pid, &clock) != 0) return 0;
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The times the threads of a process have slept and been woken (voluntary context switches, all
// its threads; 0: this process).
inline double wake_ups(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + (pid == 0 ? std::string("self") : std::to_string(pid)) + "/task";
    std::error_code error;
    double total = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches:")) total += std::stod(line.substr(24));
    }
    return total;
}

// A process on a path: this one (pid 0) is the client, the others are named by their part.
struct Process {
    const char* name;
    pid_t pid;
};

// One way through the system: its call and the other processes it runs in. A block of calls
// gives the wall time and the CPU time of every process on the path per call, as means: the
// time of a path is the sum of the times of its parts, and only means add up (the median of a
// sum of skewed times is not the sum of their medians).
struct Path {
    Path(void (*c)(), std::vector<Process> others) : call(c), processes({{"client", 0}}) {
        processes.insert(processes.end(), others.begin(), others.end());
        cpu_of.resize(processes.size());
        wakes_of.resize(processes.size());
    }
    void (*call)();
    std::vector<Process> processes;         // the client first
    Samples wall, cpu, wakes;               // per call, a value a block
    std::vector<Samples> cpu_of, wakes_of;  // the same, process by process

    void run_block() {
        constexpr int kCalls = 20;
        const size_t n = processes.size();
        std::vector<double> wakes_before(n), cpu_before(n);
        for (size_t i = 0; i < n; ++i) wakes_before[i] = wake_ups(processes[i].pid);
        for (size_t i = 0; i < n; ++i) cpu_before[i] = cpu_us(processes[i].pid);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCalls; ++i) call();
        wall.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
                       kCalls);
        double cpu_total = 0, wakes_total = 0;
        for (size_t i = 0; i < n; ++i) {
            cpu_of[i].push_back((cpu_us(processes[i].pid) - cpu_before[i]) / kCalls);
            cpu_total += cpu_of[i].back();
        }
        for (size_t i = 0; i < n; ++i) {
            wakes_of[i].push_back((wake_ups(processes[i].pid) - wakes_before[i]) / kCalls);
            wakes_total += wakes_of[i].back();
        }
        cpu.push_back(cpu_total);
        wakes.push_back(wakes_total);
    }
};

// The four paths in turn, in short blocks over many rounds, so that a moment in which another
// program has the processor falls on all of them alike. Reported are the median over the blocks
// of each path's wall time, CPU time and wake-ups per call (*_us, *_cpu_us, *_wakes: the wake-ups
// of every process on the path, reading them included), the same CPU time and wake-ups process
// by process (full_server_cpu_us, bare_bus_wakes, ...), and the median over the rounds
// of full / (bare + driver) as "ratio" and "cpu_ratio" and of handover / bare as
// "ratio_handover" and "cpu_ratio_handover".
inline void run_interleaved(benchmark::State& state, Path& full, Path& bare, Path& driver, Path& handover) {
    constexpr int kRounds = 100;
    Samples ratios, cpu_ratios, handover_ratios, handover_cpu_ratios;
    for (auto _ : state) {
        for (Path* p : {&full, &bare, &driver, &handover})
            for (int i = 0; i < 5; ++i) p->call();  // warm up
        for (int r = 0; r < kRounds; ++r) {
            for (Path* p : {&full, &bare, &driver, &handover}) p->run_block();
            ratios.push_back(full.wall.back() / (bare.wall.back() + driver.wall.back()));
            cpu_ratios.push_back(full.cpu.back() / (bare.cpu.back() + driver.cpu.back()));
            handover_ratios.push_back(handover.wall.back() / bare.wall.back());
            handover_cpu_ratios.push_back(handover.cpu.back() / bare.cpu.back());
        }
    }
    const std::pair<const char*, Path*> paths[] = {{"full", &full}, {"bare", &bare}, {"driver", &driver},
                                                   {"handover", &handover}};
    for (const auto& [name, path] : paths) {
        state.counters[std::string(name) + "_us"] = median(path->wall);
        state.counters[std::string(name) + "_cpu_us"] = median(path->cpu);
        state.counters[std::string(name) + "_wakes"] = median(path->wakes);
        for (size_t i = 0; i < path->processes.size(); ++i) {
            const std::string process = std::string(name) + "_" + path->processes[i].name;
            state.counters[process + "_cpu_us"] = median(path->cpu_of[i]);
            state.counters[process + "_wakes"] = median(path->wakes_of[i]);
        }
    }
    state.counters["ratio"] = median(ratios);
    state.counters["cpu_ratio"] = median(cpu_ratios);
    state.counters["ratio_handover"] = median(handover_ratios);
    state.counters["cpu_ratio_handover"] = median(handover_cpu_ratios);
}

}  // namespace korvel::bench
