/*
 * Writes a module's classes, interfaces and type libraries as registry keys, with a service file
 * per bus name for local servers, and deletes them again. Both directions pass their key changes
 * as one function to transact_classes(), which turns store exceptions into HRESULTs and a text in
 * why. Registering writes files first and keys second; unregistering deletes keys first and files
 * second.
 */
#include "platform/com/registration.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/com/bus_names.h"
#include "platform/com/service_file.h"
#include "platform/registry/registry.h"
#include "platform/rtl/paths.h"

namespace korvel::com {

namespace {

constexpr const char* kClasses = "Software\\Classes\\";

reg::Root root_of(Scope scope) { return scope == Scope::Machine ? reg::Root::LocalMachine : reg::Root::CurrentUser; }

// Major 1 and minor 0 give "1.0". The text is also a key name under TypeLib, so the Version values
// must match it.
std::string version_text(const TypeLibrary& lib) {
    return std::to_string(lib.major) + "." + std::to_string(lib.minor);
}

bool put(reg::Hive& h, const std::string& key, const std::string& name, const std::string& text) {
    reg::Value v;
    v.type = reg::ValueType::String;
    v.text = text;
    return h.write_value(kClasses + key, name, v);
}

// The slash is kept: "/opt/app/server" gives "/opt/app/", and a bare file name gives empty text.
std::string folder_of(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The default interface is taken without a test, so a class must have one; the source interface is
// optional.
std::vector<const InterfaceInfo*> interfaces_of(const CoclassInfo& co) {
    std::vector<const InterfaceInfo*> v{co.default_interface};
    if (co.source_interface) v.push_back(co.source_interface);
    return v;
}

bool write_class(reg::Hive& h, const ClassInfo& c, ServerKind kind, const std::string& server_path) {
    const std::string clsid = guid_to_string(c.clsid());
    const std::string key = "CLSID\\" + clsid;
    const TypeLibrary& lib = *c.library;
    // Each later write is guarded by ok, so the first failure skips the rest and makes the whole
    // registry change return false.
    bool ok = put(h, key, "", c.description());
    if (kind == ServerKind::Local) {
        ok = ok && put(h, key + "\\LocalServer32", "", server_command_text(server_path));
    } else {
        // A library's path is a file name, not a command line, so it is stored without quotes even
        // when it has a blank.
        ok = ok && put(h, key + "\\InprocServer32", "", server_path) &&
             put(h, key + "\\InprocServer32", "ThreadingModel", c.threading_model);
    }
    ok = ok && put(h, key + "\\ProgID", "", c.prog_id) && put(h, key + "\\Version", "", version_text(lib)) &&
         put(h, key + "\\TypeLib", "", guid_to_string(lib.libid)) && put(h, c.prog_id, "", c.description()) &&
         put(h, c.prog_id + "\\Clsid", "", clsid);
    // CurVer leads from the name without a version to the ProgID of this version.
    if (!c.version_independent_prog_id.empty()) {
        const std::string& vi = c.version_independent_prog_id;
        ok = ok && put(h, key + "\\VersionIndependentProgID", "", vi) && h.create_key(kClasses + key + "\\Programmable") &&
             put(h, vi, "", c.description()) && put(h, vi + "\\CLSID", "", clsid) && put(h, vi + "\\CurVer", "", c.prog_id);
    }
    return ok;
}

bool write_type_library(reg::Hive& h, const TypeLibrary& lib, const std::vector<const InterfaceInfo*>& ifaces,
                        const std::string& server_path) {
    const std::string libid = guid_to_string(lib.libid);
    const std::string key = "TypeLib\\" + libid + "\\" + version_text(lib);
    bool ok = put(h, key, "", lib.help) && put(h, key + "\\0\\linux", "", server_path) && put(h, key + "\\FLAGS", "", "0") &&
              put(h, key + "\\HELPDIR", "", folder_of(server_path));
    for (const InterfaceInfo* i : ifaces) {
        const std::string ikey = "Interface\\" + guid_to_string(i->iid());
        ok = ok && put(h, ikey, "", i->name()) && put(h, ikey + "\\TypeLib", "", libid) &&
             put(h, ikey + "\\TypeLib", "Version", version_text(lib));
    }
    return ok;
}

void delete_class(reg::Hive& h, const ClassInfo& c) {
    h.delete_key(std::string(kClasses) + "CLSID\\" + guid_to_string(c.clsid()));
    h.delete_key(kClasses + c.prog_id);
    // With an empty name the key would be the bare classes prefix, which does not belong to this
    // class alone.
    if (!c.version_independent_prog_id.empty()) h.delete_key(kClasses + c.version_independent_prog_id);
}

std::set<std::string> bus_names_of(const Module& m) {
    std::set<std::string> names;
    // Classes of one library give the same bus name; the set reduces them to one service file.
    for (auto& f : m.factories()) names.insert(bus_name_for_library(f->info().library->name));
    return names;
}

// A file that could not be written, by the system's reason.
HRESULT write_failure(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT: return E_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS: return E_ACCESSDENIED;
    default: return STG_E_WRITEFAULT;
    }
}

// Runs the registry changes of one (un)registration; a store that cannot be read fails it with
// SELFREG_E_CLASS, one that cannot be written with the reason of the write, each with its cause,
// and nothing escapes an entry point.
HRESULT transact_classes(Scope scope, const std::function<bool(reg::Hive&)>& change, std::string* why) {
    try {
        if (reg::transact(root_of(scope), change)) return S_OK;
        // Every false from transact() gets this answer, so the text names the store and not the
        // key that failed.
        if (why) *why = "the registry store " + reg::store_file(root_of(scope)) + " refused the change";
        return E_ACCESSDENIED;
    } catch (const reg::StoreWriteError& e) {
        if (why) *why = e.what();
        return write_failure(e.error());
    } catch (const reg::StoreError& e) {
        if (why) *why = e.what();
        return SELFREG_E_CLASS;
    }
}

// The service files of a registration, written before its classes and put back as they were
// when the classes cannot be written: a registration is all or nothing.
class ServiceFiles {
public:
    ServiceFiles(std::set<std::string> names, Scope scope) : names_(std::move(names)), scope_(scope) {}

    HRESULT write(const std::string& server_path, std::string* why) {
        for (const std::string& name : names_) {
            const std::string path = service_file_path(name, scope_);
            std::ifstream in(path, std::ios::binary);
            // Empty optional and empty text differ: without a value the file could not be opened
            // and undo() removes the new one, while empty text means an empty file, which undo()
            // writes back.
            std::optional<std::string> before;
            if (in) before.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (!write_service_file(name, server_path, scope_)) {
                // Saved at once, since building the message may change errno.
                const int err = errno;
                if (why) *why = "cannot write the D-Bus service file " + path + ": " + std::strerror(err);
                undo();
                return write_failure(err);
            }
            // Noted only after a successful write: if the third of three names fails, undo()
            // handles the first two.
            written_.emplace_back(name, std::move(before));
        }
        return S_OK;
    }

    // Results of the restoring calls are ignored, so the caller reports the first failure.
    // Clearing the list makes a second call do nothing.
    void undo() {
        for (const auto& [name, before] : written_) {
            if (before) write_service_file_text(name, *before, scope_);
            else remove_service_file(name, scope_);
        }
        written_.clear();
    }

private:
    std::set<std::string> names_;
    Scope scope_;
    std::vector<std::pair<std::string, std::optional<std::string>>> written_;
};

}  // namespace

std::string server_command_text(const std::string& path) {
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

// Takes the path out of a quoted command and drops what follows: "/opt/a b/srv" -x in the store
// gives /opt/a b/srv. Text without an opening or a closing quote comes back whole, arguments
// included.
std::string server_path_from_text(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"') {
        auto close = text.find('"', 1);
        if (close != std::string::npos) return text.substr(1, close - 1);
    }
    return text;
}

HRESULT register_module(const Module& m, ServerKind kind, const std::string& server_path, Scope scope,
                        std::string* why) {
    // An in-process server gets an empty set, so write() and undo() have nothing to do.
    ServiceFiles services(kind == ServerKind::Local ? bus_names_of(m) : std::set<std::string>(), scope);
    if (const HRESULT hr = services.write(server_path, why); FAILED(hr)) return hr;
    const HRESULT hr = transact_classes(scope, [&](reg::Hive& h) {
        std::vector<const InterfaceInfo*> ifaces;
        for (auto& f : m.factories()) {
            if (!write_class(h, f->info(), kind, server_path)) return false;
            for (auto* i : interfaces_of(*f->info().coclass)) ifaces.push_back(i);
        }
        std::set<const TypeLibrary*> libs;
        for (auto& f : m.factories()) libs.insert(f->info().library);
        for (const TypeLibrary* lib : libs)
            if (!write_type_library(h, *lib, ifaces, server_path)) return false;
        return true;
    }, why);
    // write() has already undone its own partial work, so this covers a failed registry change.
    if (FAILED(hr)) services.undo();
    return hr;
}

HRESULT unregister_module(const Module& m, ServerKind kind, Scope scope, std::string* why) {
    HRESULT hr = transact_classes(scope, [&](reg::Hive& h) {
        for (auto& f : m.factories()) {
            delete_class(h, f->info());
            h.delete_key(std::string(kClasses) + "TypeLib\\" + guid_to_string(f->info().library->libid));
            for (auto* i : interfaces_of(*f->info().coclass))
                h.delete_key(std::string(kClasses) + "Interface\\" + guid_to_string(i->iid()));
        }
        return true;
    }, why);
    // The service files stay when the registry change fails, so the bus names are not removed
    // ahead of their classes.
    if (FAILED(hr)) return hr;
    if (kind == ServerKind::Local)
        for (const std::string& name : bus_names_of(m)) remove_service_file(name, scope);
    return S_OK;
}

HRESULT run_registration(StartMode mode, const Module& m, std::string* why) {
    const std::string exe = rtl::program_path();
    switch (mode) {
        case StartMode::RegServer: return register_module(m, ServerKind::Local, exe, Scope::Machine, why);
        case StartMode::UnregServer: return unregister_module(m, ServerKind::Local, Scope::Machine, why);
        case StartMode::RegServerPerUser: return register_module(m, ServerKind::Local, exe, Scope::User, why);
        case StartMode::UnregServerPerUser: return unregister_module(m, ServerKind::Local, Scope::User, why);
        // S_OK here only means that the mode asked for no registration.
        default: return S_OK;
    }
}

}  // namespace korvel::com
