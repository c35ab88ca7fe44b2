#include "platform/com/remote_type.h"

#include <map>
#include <mutex>

#include "platform/com/bus_call.h"
#include "platform/com/bus_names.h"
#include "platform/com/typeinfo_wire.h"

namespace korvel::com {

namespace {

HRESULT read_type(sd_bus_message* reply, RemoteType& t) {
    const char *prog_id = nullptr, *library = nullptr;
    if (sd_bus_message_read(reply, "ss", &prog_id, &library) < 0) return RPC_E_CALL_FAILED;
    t.prog_id = prog_id;
    t.library = library;
    std::unique_ptr<InterfaceInfo>* targets[] = {&t.iface, &t.events};
    for (auto* target : targets) {
        if (sd_bus_message_enter_container(reply, 'a', kInterfaceSignature) < 0) return RPC_E_CALL_FAILED;
        int r = 0;
        if (!sd_bus_message_at_end(reply, false)) r = read_interface(reply, *target);
        if (r < 0 || sd_bus_message_exit_container(reply) < 0) return RPC_E_CALL_FAILED;
    }
    if (!t.iface) return RPC_E_CALL_FAILED;
    t.dbus_interface = dbus_interface_name(t.library, t.iface->name());
    for (const MemberInfo& m : t.iface->members()) t.member_names.push_back(dbus_member_name(m));
    if (t.events) t.dbus_events = dbus_interface_name(t.library, t.events->name());
    return S_OK;
}

// One entry per class: the tables of the server process that serves it now. A server that
// starts anew (the bus gives it a new unique name) replaces its predecessor's entry, so the
// cache keeps no more than one entry per class however often its servers end and start.
class TypeCache {
public:
    std::shared_ptr<const RemoteType> find(const std::string& clsid, const std::string& peer) {
        std::lock_guard guard(lock_);
        auto it = types_.find(clsid);
        return it == types_.end() || it->second.peer != peer ? nullptr : it->second.type;
    }
    // Two creations that asked the same server at once keep the first answer.
    std::shared_ptr<const RemoteType> add(const std::string& clsid, const std::string& peer,
                                          std::shared_ptr<const RemoteType> type) {
        std::lock_guard guard(lock_);
        Entry& entry = types_[clsid];
        if (entry.peer != peer || !entry.type) entry = {peer, std::move(type)};
        return entry.type;
    }
    size_t size() {
        std::lock_guard guard(lock_);
        return types_.size();
    }

private:
    struct Entry {
        std::string peer;
        std::shared_ptr<const RemoteType> type;
    };
    std::mutex lock_;
    std::map<std::string, Entry> types_;
};

TypeCache& cache() {
    static TypeCache instance;
    return instance;
}

}  // namespace

std::shared_ptr<const RemoteType> remote_type(sd_bus* bus, const std::string& peer, const std::string& path,
                                              const CLSID& clsid, HRESULT& hr) {
    const std::string key = guid_to_string(clsid);
    if (auto known = cache().find(key, peer)) return known;
    sd_bus_error e = SD_BUS_ERROR_NULL;
    sd_bus_message *msg = nullptr, *reply = nullptr;
    CallEnd end = CallEnd::Failed;
    if (sd_bus_message_new_method_call(bus, &msg, peer.c_str(), path.c_str(), std::string(kObjectInterface).c_str(),
                                       "GetTypeInfo") >= 0)
        end = call_bounded(bus, msg, kObjectCallWait, &e, &reply);
    sd_bus_message_unref(msg);
    auto t = std::make_shared<RemoteType>();
    hr = end == CallEnd::Answered ? read_type(reply, *t) : hresult_of(end, e);
    sd_bus_message_unref(reply);
    sd_bus_error_free(&e);
    if (FAILED(hr)) return nullptr;
    return cache().add(key, peer, std::move(t));
}

size_t remote_type_entries() { return cache().size(); }

}  // namespace korvel::com
