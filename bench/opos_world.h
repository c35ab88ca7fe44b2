#pragma once
// What the benchmarks through the installed C interface of the OPOS control object share: the
// three devices, each with a printer simulator in a process of its own on a pseudo-terminal (as
// printers are devices of their own; their CPU time is not the host's), and a world of private
// folders and a private bus in which the servers and the service objects of the build are
// registered and every device has its key.
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <korvel/opos/fiscal_printer.h>

#include "bench/private_bus.h"
#include "bench/server_paths.h"
#include "platform/com/hresult.h"
#include "platform/registry/registry.h"
#include "testing/printer_simulator.h"

namespace korvel::bench {

// A simulator in a process of its own on a pseudo-terminal. For each byte the parent writes it
// answers "bytes frames\n" since it started: the bytes both ways and the request frames. It ends
// when the parent's end closes.
struct PtyPrinter {
    pid_t pid = -1;
    std::string device;
    int ask = -1, answer = -1;
};

inline PtyPrinter start_pty_printer(const char* model) {
    int to_child[2], from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(to_child[1]);
        close(from_child[0]);
        std::atomic<uint64_t> bytes{0}, frames{0};
        testing::PrinterSimulator simulator(model);
        simulator.set_trace([&](char direction, const std::vector<uint8_t>& frame) {
            bytes += frame.size();
            if (direction == '>') ++frames;
        });
        const std::string device = simulator.start_pty() + "\n";
        if (write(from_child[1], device.data(), device.size()) != static_cast<ssize_t>(device.size())) _exit(1);
        char c;
        while (read(to_child[0], &c, 1) == 1) {
            const std::string counts = std::to_string(bytes.load()) + " " + std::to_string(frames.load()) + "\n";
            if (write(from_child[1], counts.data(), counts.size()) != static_cast<ssize_t>(counts.size())) break;
        }
        simulator.stop();
        _exit(0);
    }
    close(to_child[0]);
    close(from_child[1]);
    PtyPrinter p{pid, read_line(from_child[0]), to_child[1], from_child[0]};
    return p;
}

struct Device {
    const char* name;
    const char* prog_id;
    const char* model;
    int com;
    const char* bus_name;  // of its server; null for a service object that needs none
};

inline constexpr Device kDevices[] = {
    {"KorvelHarvinKL_BGR", "Korvel.Fendra.1", "harvin", 1, "com.korvel.Sorvik"},
    {"KorvelHarvin_TZA", "Korvel.Fendra.1", "tanzania", 2, "com.korvel.Pelmora"},
    {"KorvelOmbrel_KEN", "Kestova.KENOmbrelSO", "kenya", 3, nullptr},
};

// A program or library of the build, or the one the environment's `variable` names.
inline const char* built(const char* variable, const char* path) {
    const char* set = getenv(variable);
    return set && *set ? set : path;
}

inline bool fail(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.c_str());
    return false;
}

// Whether a call of the control object succeeded; its reason to standard error when not.
inline bool check(korvel_fp* fp, const char* step, int32_t result) {
    if (result == OPOS_SUCCESS) return true;
    int32_t code = 0;
    char* why = nullptr;
    korvel_fp_last_error(fp, &code, &why);
    fail(std::string(step) + " answered " + std::to_string(result) + ": " + (why ? why : ""));
    korvel_fp_free(why);
    return false;
}

// The device key of a printer on its COM port at 115200 baud, operator 1 and till 7, and the
// serial map's entry of the simulator's pseudo-terminal for that port.
inline bool write_device(const Device& d, const PtyPrinter& printer) {
    const std::string key = std::string("SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\") + d.name;
    const std::string port = "COM" + std::to_string(d.com) + ":";
    bool ok = reg::write_string(reg::Root::LocalMachine, key, "", d.prog_id);
    ok = ok && reg::write_dword(reg::Root::LocalMachine, key, "Communication Type", 1);
    ok = ok && reg::write_string(reg::Root::LocalMachine, key, "RS-232 Port", port);
    ok = ok && reg::write_dword(reg::Root::LocalMachine, key, "Baudrate", 115200);
    ok = ok && reg::write_string(reg::Root::LocalMachine, key, "Printer IP", "0.0.0.0");
    ok = ok && reg::write_dword(reg::Root::LocalMachine, key, "Printer IP Port", 9000);
    ok = ok && reg::write_string(reg::Root::LocalMachine, key, "Operator 1", "0000");
    ok = ok && reg::write_dword(reg::Root::LocalMachine, key, "Last Operator", 1);
    ok = ok && reg::write_dword(reg::Root::LocalMachine, key, "Last OPOSID", 7);
    ok = ok && reg::write_dword(reg::Root::LocalMachine, key, "Claimed", 0);
    return ok && reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", printer.device,
                                   "COM" + std::to_string(d.com));
}

inline bool register_service_object(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return fail(std::string("cannot load ") + library + ": " + dlerror());
    auto register_server = reinterpret_cast<com::HRESULT (*)()>(dlsym(handle, "DllRegisterServer"));
    return (register_server && register_server() == com::S_OK) ||
           fail(std::string("cannot register ") + library);
}

// The printers (started first: they are plain forks, which go before this process starts a
// thread), the folders, the bus, the registrations and the device keys, in a folder under /tmp
// whose name begins with `name`. Standard output stays the benchmark's.
struct OposWorld {
    std::filesystem::path dir;
    pid_t bus_daemon = -1;
    sd_bus* bus = nullptr;  // for the names' owners and the monitor's end mark
    std::vector<PtyPrinter> printers;   // one per device of kDevices

    bool start(const std::string& name) {
        for (const Device& d : kDevices) {
            printers.push_back(start_pty_printer(d.model));
            if (printers.back().device.empty())
                return fail(std::string("the simulator of ") + d.model + " did not start");
        }
        std::string pattern = "/tmp/" + name + ".XXXXXX";
        if (!mkdtemp(pattern.data())) return fail("no temporary folder");
        dir = pattern;
        setenv("KORVEL_REGISTRY_DIR", pattern.c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
        setenv("HOME", pattern.c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        bus_daemon = start_private_bus();
        if (bus_daemon < 0 || sd_bus_open_user(&bus) < 0) return fail("no private bus");
        if (!register_for_user(built("SORVIK_EXE", SORVIK_EXE)) || !register_for_user(built("PELMORA_EXE", PELMORA_EXE)))
            return fail("the servers could not be registered");
        if (!register_service_object(built("MARLUNE_LIBRARY", MARLUNE_LIBRARY)) ||
            !register_service_object(built("KESTOVA_LIBRARY", KESTOVA_LIBRARY)))
            return false;
        for (size_t i = 0; i < std::size(kDevices); ++i)
            if (!write_device(kDevices[i], printers[i]))
                return fail(std::string("cannot write the device key of ") + kDevices[i].name);
        return true;
    }

    void stop() {
        for (PtyPrinter& p : printers) {
            close(p.ask);
            close(p.answer);
            stop_child(p.pid);
        }
        sd_bus_flush_close_unref(bus);
        stop_child(bus_daemon);
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
};

}  // namespace korvel::bench
