#include "platform/com/remote_type.h"

#include <map>
#include <mutex>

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

// Keyed by the server's unique name, which the bus never gives twice, and the class.
class TypeCache {
public:
    std::shared_ptr<const RemoteType> find(const std::string& key) {
        std::lock_guard guard(lock_);
        auto it = types_.find(key);
        return it == types_.end() ? nullptr : it->second;
    }
    // Two creations that asked at once keep the first answer.
    std::shared_ptr<const RemoteType> add(const std::string& key, std::shared_ptr<const RemoteType> type) {
        std::lock_guard guard(lock_);
        return types_.emplace(key, std::move(type)).first->second;
    }

private:
    std::mutex lock_;
    std::map<std::string, std::shared_ptr<const RemoteType>> types_;
};

TypeCache& cache() {
    static TypeCache instance;
    return instance;
}

}  // namespace

std::shared_ptr<const RemoteType> remote_type(sd_bus* bus, const std::string& peer, const std::string& path,
                                              const CLSID& clsid, HRESULT& hr) {
    const std::string key = peer + guid_to_string(clsid);
    if (auto known = cache().find(key)) return known;
    sd_bus_error e = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    int r = sd_bus_call_method(bus, peer.c_str(), path.c_str(), std::string(kObjectInterface).c_str(), "GetTypeInfo",
                               &e, &reply, "");
    auto t = std::make_shared<RemoteType>();
    hr = r < 0 ? hresult_from_bus_error(e) : read_type(reply, *t);
    sd_bus_message_unref(reply);
    sd_bus_error_free(&e);
    if (FAILED(hr)) return nullptr;
    return cache().add(key, std::move(t));
}

}  // namespace korvel::com
