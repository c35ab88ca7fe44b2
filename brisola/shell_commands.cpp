#include "brisola/shell_commands.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "brisola/device_install.h"
#include "platform/com/hresult.h"
#include "platform/com/inproc_loader.h"
#include "platform/registry/registry.h"

namespace korvel::brisola {

namespace {

namespace fs = std::filesystem;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongUse = 2;

constexpr std::string_view kUsage =
    "usage: brisola --register LIBRARY | --unregister LIBRARY | --add-device NAME PROGID\n";

std::string hresult_text(com::HRESULT hr) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

std::string machine_store() { return reg::store_file(reg::Root::LocalMachine); }

// Why a registration entry failed, for the HRESULTs that this layer gives.
std::string registration_failure(com::HRESULT hr) {
    if (hr == com::CO_E_DLLNOTFOUND) return "the library does not load";
    if (hr == com::CO_E_ERRORINDLL) return "the library is not an in-process server (no registration entry)";
    if (hr == com::E_ACCESSDENIED) return "the machine registry store " + machine_store() + " cannot be written";
    if (hr == com::SELFREG_E_CLASS) return "the machine registry store " + machine_store() + " cannot be read";
    return "the library's registration failed";
}

std::string install_failure(InstallResult result) {
    switch (result) {
    case InstallResult::Done:
        break;
    case InstallResult::UnknownDevice:
        return "not a device name of the service objects (KorvelHarvinKL_BGR, KorvelHarvin_TZA, "
               "KorvelHarvin_ZWE, KorvelOmbrel_KEN)";
    case InstallResult::UnregisteredProgId:
        return "no class is registered under that ProgID (register its library first)";
    case InstallResult::StoreRefused:
        return "the machine registry store " + machine_store() + " cannot be written";
    case InstallResult::StoreUnreadable:
        return "the machine registry store " + machine_store() + " cannot be read";
    }
    return {};
}

// The library by its full path, so that dlopen takes that file and no other on its search path.
int run_registration(const std::string& library, bool install, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    const fs::path path = fs::canonical(library, ec);
    if (ec || !fs::is_regular_file(path, ec)) {
        err << "brisola: " << library << ": no such library\n";
        return kFailed;
    }
    const com::HRESULT hr = com::run_inproc_registration(path.string(), install);
    if (com::FAILED(hr)) {
        err << "brisola: " << path.string() << ": " << registration_failure(hr) << " (" << hresult_text(hr) << ")\n";
        return kFailed;
    }
    out << (install ? "registered " : "unregistered ") << path.string() << "\n";
    return kDone;
}

int run_add_device(const std::string& name, const std::string& prog_id, std::ostream& out, std::ostream& err) {
    const InstallResult result = add_device_key(name, prog_id);
    if (result != InstallResult::Done) {
        err << "brisola: " << name << " " << prog_id << ": " << install_failure(result) << "\n";
        return kFailed;
    }
    out << "device " << name << " served by " << prog_id << "\n";
    return kDone;
}

struct Command {
    std::string_view option;
    size_t arguments;
    std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)> run;
};

const std::array<Command, 3>& commands() {
    static const std::array<Command, 3> table{{
        {"--register", 1, [](auto& a, auto& out, auto& err) { return run_registration(a[1], true, out, err); }},
        {"--unregister", 1, [](auto& a, auto& out, auto& err) { return run_registration(a[1], false, out, err); }},
        {"--add-device", 2, [](auto& a, auto& out, auto& err) { return run_add_device(a[1], a[2], out, err); }},
    }};
    return table;
}

const Command* command_of(const std::string& option) {
    for (const Command& c : commands())
        if (c.option == option) return &c;
    return nullptr;
}

}  // namespace

bool is_shell_command(const std::string& first_argument) { return command_of(first_argument) != nullptr; }

int run_shell_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Command* command = args.empty() ? nullptr : command_of(args[0]);
    if (!command || args.size() != command->arguments + 1) {
        err << kUsage;
        return kWrongUse;
    }
    return command->run(args, out, err);
}

}  // namespace korvel::brisola
