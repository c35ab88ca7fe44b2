#include "platform/com/activation.h"

#include <signal.h>
#include <systemd/sd-bus.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/com/bus_names.h"
#include "platform/com/call_deadline.h"
#include "platform/com/dbus_client.h"
#include "platform/com/inproc.h"
#include "platform/com/registration.h"
#include "platform/com/server_launch.h"
#include "platform/registry/registry.h"
#include "platform/rtl/stop.h"

namespace korvel::com {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(30);

std::optional<std::string> class_value(const CLSID& clsid, std::string_view subkey) {
    std::string key = "CLSID\\" + guid_to_string(clsid);
    if (!subkey.empty()) key += "\\" + std::string(subkey);
    return reg::read_string(reg::Root::ClassesRoot, key, "");
}

// A process that is gone or a zombie: a parent that does not reap may keep it one.
bool process_ended(pid_t pid) {
    if (kill(pid, 0) != 0) return errno == ESRCH;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t name_end = line.rfind(')');
    return name_end != std::string::npos && name_end + 2 < line.size() && line[name_end + 2] == 'Z';
}

// The end of a creation: the start limit, or the calling thread's deadline when that is earlier.
struct CreationEnd {
    CallDeadline::Clock::time_point at;
    bool deadline;  // the calling thread's
};
CreationEnd creation_end() {
    const auto limit = CallDeadline::Clock::now() + kStartTimeout;
    const auto deadline = CallDeadline::current();
    return deadline && *deadline < limit ? CreationEnd{*deadline, true} : CreationEnd{limit, false};
}

// Waits for a started server to take its name; gives up when it has ended, at `end`, or at a
// stop request of the calling thread.
bool wait_for_name(const std::string& bus_name, pid_t server, CallDeadline::Clock::time_point end) {
    while (CallDeadline::Clock::now() < end && !rtl::stop_requested()) {
        if (bus_name_has_owner(bus_name)) return true;
        if (process_ended(server)) return bus_name_has_owner(bus_name);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Whether any process took the name since the watch began. A server that is ending takes its
// name back when a creation reaches it, and the one started meanwhile then leaves at once: that
// start was not fruitless, another server serves.
class NameWatch {
public:
    explicit NameWatch(const std::string& bus_name) {
        if (open_automation_bus(&bus_) < 0) {
            bus_ = nullptr;
            return;
        }
        const std::string rule =
            "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',member='NameOwnerChanged',"
            "arg0='" + bus_name + "'";
        sd_bus_add_match(bus_, &slot_, rule.c_str(), &NameWatch::on_change, this);
    }
    ~NameWatch() {
        sd_bus_slot_unref(slot_);
        sd_bus_flush_close_unref(bus_);
    }
    NameWatch(const NameWatch&) = delete;
    NameWatch& operator=(const NameWatch&) = delete;
    bool taken() {
        while (bus_ && sd_bus_process(bus_, nullptr) > 0) {
        }
        return taken_;
    }

private:
    static int on_change(sd_bus_message* m, void* userdata, sd_bus_error*) {
        const char *name = nullptr, *old_owner = nullptr, *new_owner = nullptr;
        if (sd_bus_message_read(m, "sss", &name, &old_owner, &new_owner) >= 0 && new_owner && *new_owner)
            static_cast<NameWatch*>(userdata)->taken_ = true;
        return 0;
    }
    sd_bus* bus_ = nullptr;
    sd_bus_slot* slot_ = nullptr;
    bool taken_ = false;
};

// Whether a failed CreateInstance calls for another round: the server ended meanwhile (it
// ended during the call, gave up its name just before it, or refused it while ending).
bool server_went_away(HRESULT hr) {
    return hr == RPC_E_CALL_FAILED || hr == RPC_E_DISCONNECTED || hr == CO_E_SERVER_STOPPING;
}

HRESULT create_local(const CLSID& clsid, const std::string& command, ComPtr<IDispatch>& out) {
    auto prog_id = class_value(clsid, "ProgID");
    auto bus_name = prog_id ? bus_name_for_prog_id(*prog_id) : std::nullopt;
    if (!bus_name) return REGDB_E_CLASSNOTREG;
    // A server that is ending may still own its name; the next round starts a new one.
    // A server we started may also leave at once because another client's server took the
    // name, which may have ended in turn; a few starts in a row after which nobody took the
    // name are a failure to start.
    constexpr int kFruitlessStarts = 3;
    HRESULT hr = CO_E_SERVER_EXEC_FAILURE;
    const auto end = creation_end();
    for (int round = 0, fruitless = 0;; ++round) {
        if (rtl::stop_requested()) return RPC_E_CALL_CANCELED;
        if (CallDeadline::Clock::now() >= end.at) return end.deadline ? RPC_E_TIMEOUT : hr;
        if (round > 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!bus_name_has_owner(*bus_name)) {
            NameWatch watch(*bus_name);
            pid_t pid = launch_server(server_path_from_text(command));
            if (pid < 0) return CO_E_SERVER_EXEC_FAILURE;
            if (!wait_for_name(*bus_name, pid, end.at) && !watch.taken()) {
                if (++fruitless == kFruitlessStarts) return CO_E_SERVER_EXEC_FAILURE;
                continue;
            }
        }
        hr = create_remote_object(*bus_name, clsid, out);
        if (!server_went_away(hr)) return hr;
    }
}

HRESULT create_inproc(const CLSID& clsid, const std::string& library, IUnknown* outer, const IID& iid, void** out) {
    IClassFactory* factory = nullptr;
    HRESULT hr = get_inproc_class_object(server_path_from_text(library), clsid, &factory);
    if (FAILED(hr)) return hr;
    hr = factory->CreateInstance(outer, iid, out);
    factory->Release();
    return hr;
}

}  // namespace

HRESULT CLSIDFromString(std::string_view text, CLSID& clsid) {
    if (text.size() != 38 || text.front() != '{') return CO_E_CLASSSTRING;
    auto g = guid_from_string(text);
    if (!g) return CO_E_CLASSSTRING;
    clsid = *g;
    return S_OK;
}

HRESULT CLSIDFromProgID(std::string_view prog_id, CLSID& clsid) {
    std::string name(prog_id);
    try {
        for (int hop = 0; hop < 2 && !name.empty(); ++hop) {
            if (auto text = reg::read_string(reg::Root::ClassesRoot, name + "\\Clsid", ""))
                return CLSIDFromString(*text, clsid);
            auto current = reg::read_string(reg::Root::ClassesRoot, name + "\\CurVer", "");
            if (!current) break;
            name = *current;
        }
    } catch (const reg::StoreError&) {
        return REGDB_E_READREGDB;  // the store's own line on standard error says why
    }
    return CO_E_CLASSSTRING;
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, uint32_t context, const IID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    try {
        if (context & CLSCTX_INPROC_SERVER)
            if (auto library = class_value(clsid, "InprocServer32")) return create_inproc(clsid, *library, outer, iid, out);
        if (context & (CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER))
            if (auto command = class_value(clsid, "LocalServer32")) {
                if (outer) return CLASS_E_NOAGGREGATION;
                ComPtr<IDispatch> object;
                HRESULT hr = create_local(clsid, *command, object);
                return FAILED(hr) ? hr : object->QueryInterface(iid, out);
            }
    } catch (const reg::StoreError&) {
        return REGDB_E_READREGDB;  // the store's own line on standard error says why
    }
    return REGDB_E_CLASSNOTREG;
}

HRESULT create_object(std::string_view prog_id_or_clsid, ComPtr<IDispatch>& out) {
    out.reset();
    CLSID clsid;
    HRESULT hr = prog_id_or_clsid.starts_with("{") ? CLSIDFromString(prog_id_or_clsid, clsid)
                                                   : CLSIDFromProgID(prog_id_or_clsid, clsid);
    if (FAILED(hr)) return hr;
    void* p = nullptr;
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, &p);
    if (SUCCEEDED(hr)) out = ComPtr<IDispatch>::adopt(static_cast<IDispatch*>(p));
    return hr;
}

}  // namespace korvel::com
