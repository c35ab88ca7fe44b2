/*
 * Carries out one registration mode and turns the outcome into an exit code and one message. The
 * mode fixes the scope; the scope and the module's factories give the files concerned, and that
 * same set feeds both the check up front and the closing report. The check has to come before
 * run_registration, because that order is what lets a refusal leave the disk as it was. The
 * helpers share no state: everything passes through Files and return values.
 */
#include "platform/com/registration_switch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/com/bus_names.h"
#include "platform/com/registration.h"
#include "platform/com/service_file.h"
#include "platform/registry/registry.h"

namespace korvel::com {

namespace {

bool removing(StartMode mode) { return mode == StartMode::UnregServer || mode == StartMode::UnregServerPerUser; }

// Every mode but the two machine-wide ones falls to the user scope, Manual and Embedding too, so
// the caller sorts out the registration modes with is_registration first.
Scope scope_of(StartMode mode) {
    return mode == StartMode::RegServer || mode == StartMode::UnregServer ? Scope::Machine : Scope::User;
}

// Keeps the last slash: "/a/b.service" gives "/a/". Without a slash, rfind gives npos, npos + 1
// wraps to 0 and the result is empty.
std::string folder_of(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// Whether a file may be made, replaced or removed in `folder`: the folder, or the nearest of its
// parents that exists, is a folder that this process may write.
bool folder_writable(const std::string& folder) {
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    struct stat st {};
    // Climbs until something exists, since missing folders can be made later: with only /home/u
    // there, /home/u/x/y is judged by /home/u. The loop ends at "/" at the latest, or with false
    // once a relative path has no slash left.
    while (stat(path.c_str(), &st) != 0) {
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos) return false;
        // The parent of "/x" is "/"; substr(0, 0) would give an empty path, which stat rejects.
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
    // AT_EACCESS tests the effective user, whose rights the later writes use; without it the real
    // user would be tested.
    return S_ISDIR(st.st_mode) && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

struct Files {
    std::string store;                  // the registry store of the scope
    std::set<std::string> services;     // the D-Bus service files of the module's bus names
};

Files files_of(const Module& m, Scope scope) {
    Files files{reg::store_file(scope == Scope::Machine ? reg::Root::LocalMachine : reg::Root::CurrentUser), {}};
    // Classes of one library share a bus name and so one service file; the set keeps that path
    // once.
    for (auto& f : m.factories()) files.services.insert(service_file_path(bus_name_for_library(f->info().library->name), scope));
    return files;
}

std::string listed(const std::set<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) text += (text.empty() ? "" : ", ") + path;
    return text;
}

std::string classes_text(size_t n) { return std::to_string(n) + (n == 1 ? " class" : " classes"); }

std::string hresult_text(HRESULT hr) {
    // The text needs 11 bytes: "0x", eight digits and the closing null.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(hr));
    return text;
}

// Why the change may not be made; empty when every file can be written.
std::string refusal(const Files& files, Scope scope) {
    const char* whose = scope == Scope::Machine ? "machine" : "user's";
    const bool machine_store = scope == Scope::Machine;
    const reg::Root root = machine_store ? reg::Root::LocalMachine : reg::Root::CurrentUser;
    if (!reg::writable(root)) {
        std::string why = std::string("the ") + whose + " registry store " + files.store + " cannot be written";
        // Advice from the registry takes the place of the general hint below.
        if (const auto advice = reg::access_advice(root)) return why + "; " + *advice;
        return why + (machine_store ? "; run this as root or as the owner of the store, or set KORVEL_REGISTRY_DIR "
                                      "to a folder of your own"
                                    : "");
    }
    for (const std::string& service : files.services)
        if (!folder_writable(folder_of(service)))
            return std::string("the ") + whose + " D-Bus service folder " + folder_of(service) + " cannot be written" +
                   (machine_store ? "; run this as root, or name a folder you may write first in XDG_DATA_DIRS" : "");
    return {};
}

}  // namespace

int run_registration_switch(StartMode mode, const Module& m, const char* program) {
    const Scope scope = scope_of(mode);
    const char* failed = removing(mode) ? "unregistering failed" : "registering failed";
    const Files files = files_of(m, scope);
    HRESULT hr = E_FAIL;
    std::string why;
    try {
        // This why lives only inside the if; the outer one is left for run_registration to fill.
        if (const std::string why = refusal(files, scope); !why.empty()) {
            std::fprintf(stderr, "%s: %s: %s\n", program, failed, why.c_str());
            return EXIT_FAILURE;
        }
        hr = run_registration(mode, m, &why);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s: %s\n", program, failed, e.what());
        return EXIT_FAILURE;
    }
    // A type library that was never registered is no failure of unregistering.
    if (removing(mode) && hr == TYPE_E_REGISTRYACCESS) hr = S_OK;
    if (FAILED(hr)) {
        std::fprintf(stderr, "%s: %s, nothing was changed: %s (HRESULT %s)\n", program, failed, why.c_str(),
                     hresult_text(hr).c_str());
        return EXIT_FAILURE;
    }
    const std::string classes = classes_text(m.factories().size());
    const char* for_whom = scope == Scope::Machine ? "every user of the machine" : "the current user";
    if (removing(mode))
        std::printf("%s: removed the registration of %s for %s from %s, and the D-Bus service file %s\n",
                    program, classes.c_str(), for_whom, files.store.c_str(), listed(files.services).c_str());
    else
        std::printf("%s: registered %s for %s in %s, and the D-Bus service file %s\n", program, classes.c_str(),
                    for_whom, files.store.c_str(), listed(files.services).c_str());
    return EXIT_SUCCESS;
}

}  // namespace korvel::com
