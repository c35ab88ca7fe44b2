#include "platform/com/dbus_client.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/com/bus_call.h"
#include "platform/com/bus_names.h"
#include "platform/com/client_connection.h"
#include "platform/com/call_deadline.h"
#include "platform/com/dbus_message.h"
#include "platform/com/invoke_args.h"
#include "platform/com/private_interfaces.h"
#include "platform/com/remote_type.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/stop.h"

namespace korvel::com {

namespace {

// The connection of the calling thread for questions to the bus itself (who owns a name). It
// closes when the thread ends; no object depends on it.
struct NameQueryBus {
    sd_bus* bus = nullptr;
    ~NameQueryBus() {
        if (bus) sd_bus_flush_close_unref(bus);
    }
};

sd_bus* name_query_bus() {
    thread_local NameQueryBus holder;
    if (holder.bus && sd_bus_is_open(holder.bus) <= 0) {
        // In a forked child the parent's connection is not ours to close.
        if (sd_bus_is_open(holder.bus) != -ECHILD) sd_bus_flush_close_unref(holder.bus);
        holder.bus = nullptr;
    }
    if (!holder.bus && open_automation_bus(&holder.bus) < 0) holder.bus = nullptr;
    return holder.bus;
}

// A method call of an object on `bus`, bounded as bus_call.h says. Negative: the failing HRESULT.
HRESULT call_object(sd_bus* bus, const std::string& peer, const std::string& path, std::string_view interface,
                    const char* member, sd_bus_error& e, sd_bus_message** reply,
                    const std::function<int(sd_bus_message*)>& append = {}) {
    *reply = nullptr;
    sd_bus_message* msg = nullptr;
    int r = sd_bus_message_new_method_call(bus, &msg, peer.c_str(), path.c_str(), std::string(interface).c_str(), member);
    if (r >= 0 && append) r = append(msg);
    if (r < 0) {
        sd_bus_message_unref(msg);
        return RPC_E_CALL_FAILED;
    }
    const CallEnd end = call_bounded(bus, msg, kObjectCallWait, &e, reply);
    sd_bus_message_unref(msg);
    return end == CallEnd::Answered ? S_OK : hresult_of(end, e);
}

const sd_bus_error kPassedDeadline = SD_BUS_ERROR_MAKE_CONST(SD_BUS_ERROR_TIMEOUT, "The server did not answer in time");

class RemoteObject;

// A private interface of the proxy's object (private_interfaces.h): its calls go over the
// proxy's connection to the object's path, under the interface's own D-Bus name.
class RemoteFacet final : public IDispatch {
public:
    RemoteFacet(RemoteObject& owner, const InterfaceInfo& iface);
    HRESULT QueryInterface(const IID& iid, void** out) override;
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override;
    const InterfaceInfo* type_info() override { return &iface_; }
    HRESULT GetIDsOfNames(std::u16string_view name, DISPID& id) override;
    HRESULT Invoke(DISPID id, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) override;
    HRESULT call(int position, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) override;

private:
    RemoteObject& owner_;  // held while the facet lives
    const InterfaceInfo& iface_;
    const std::string dbus_interface_;
    std::atomic<ULONG> refs_{1};
};

class RemotePoint final : public IConnectionPoint {
public:
    explicit RemotePoint(RemoteObject& owner) : owner_(owner) {}
    HRESULT QueryInterface(const IID& iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetConnectionInterface(IID& iid) override;
    HRESULT Advise(IDispatch* sink, uint32_t& cookie) override;
    HRESULT Unadvise(uint32_t cookie) override;

private:
    RemoteObject& owner_;
};

// A proxy keeps the connection its object was created on (client_connection.h): the server
// knows the object's owner by that connection. Every use of it holds the connection's lock.
class RemoteObject final : public IDispatch, public IConnectionPointContainer {
public:
    RemoteObject(std::shared_ptr<ClientConnection> connection, std::string peer, std::string path,
                 std::shared_ptr<const RemoteType> type)
        : connection_(std::move(connection)), bus_(connection_->bus()), peer_(std::move(peer)),
          path_(std::move(path)), type_(std::move(type)) {}

    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == type_->iface->iid())
            *out = static_cast<IDispatch*>(this);
        else if (iid == IID_IConnectionPointContainer && type_->events)
            *out = static_cast<IConnectionPointContainer*>(this);
        else if (const InterfaceInfo* facet = registered_private_interface(iid); facet && type_->iface) {
            *out = static_cast<IDispatch*>(new RemoteFacet(*this, *facet));
            return S_OK;
        } else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        ULONG n = --refs_;
        if (n == 0) delete this;
        return n;
    }

    const InterfaceInfo* type_info() override { return type_->iface.get(); }
    HRESULT GetIDsOfNames(std::u16string_view name, DISPID& id) override {
        const MemberInfo* m = type_->iface->by_name(rtl::utf16_to_utf8(name));
        id = m ? m->dispid : DISPID_UNKNOWN;
        return m ? S_OK : DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID id, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) override {
        return run(type_->iface->for_invoke(id, args.size()), args, result, error, true);
    }
    HRESULT call(int position, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) override {
        return run(type_->iface->by_position(position), args, result, error, false);
    }
    HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!type_->events || type_->events->iid() != iid) return CONNECT_E_NOCONNECTION;
        point_.AddRef();
        *out = &point_;
        return S_OK;
    }

    HRESULT advise(IDispatch* sink, uint32_t& cookie);
    HRESULT unadvise(uint32_t cookie);
    const InterfaceInfo& events() const { return *type_->events; }
    const std::string& library() const { return type_->library; }

    // A member of another interface of the same object, `dbus_interface` by its D-Bus name.
    HRESULT run_on(const std::string& dbus_interface, const InterfaceInfo& iface, const MemberInfo* m,
                   std::span<VARIANT> args, VARIANT* result, ErrorInfo* error, bool late_bound) {
        HRESULT hr = run(m, args, result, error, late_bound, &dbus_interface);
        if (FAILED(hr) && error) error->iid = iface.iid();
        return hr;
    }

private:
    // The release returns once the server's object is gone (its printer port closed), so what
    // the client does next never finds it still there. Its wait is bounded like every call's;
    // a release that could not wait for its answer has still reached the bus, and the server
    // ends the object once it reads it. A forked child leaves the parent's object as it is.
    // A stop request of the calling thread (a Close that ends a claim) does not cut the wait
    // short: the release itself ends the object's printer wait at once, and the port must be
    // free when the Close returns.
    ~RemoteObject() {
        if (!connection_->in_creating_process()) return;
        std::lock_guard guard(connection_->lock());
        sd_bus_slot_unref(signal_match_);
        sd_bus_error e = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        const rtl::StopFlag* stop = rtl::thread_stop_flag();
        rtl::set_thread_stop_flag(nullptr);
        const HRESULT released = call_object(bus_, peer_, path_, kObjectInterface, "Release", e, &reply);
        rtl::set_thread_stop_flag(stop);
        if (FAILED(released)) sd_bus_flush(bus_);
        sd_bus_message_unref(reply);
        sd_bus_error_free(&e);
    }

    HRESULT fail(HRESULT hr, const sd_bus_error& e, ErrorInfo* error, bool member_failed, bool late_bound) {
        if (error) {
            error->scode = hr;
            error->description = rtl::utf8_to_utf16(e.message ? e.message : "The server could not be reached");
            error->source = rtl::utf8_to_utf16(type_->prog_id);
            error->iid = type_->iface->iid();
        }
        return member_failed && late_bound ? DISP_E_EXCEPTION : hr;
    }

    HRESULT run(const MemberInfo* m, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error, bool late_bound,
                const std::string* other_interface = nullptr) {
        if (!m) return DISP_E_MEMBERNOTFOUND;
        std::vector<VARIANT> values;
        if (HRESULT hr = bind_arguments(*m, args, values); FAILED(hr)) return hr;
        sd_bus_error e = SD_BUS_ERROR_NULL;
        if (!connection_->in_creating_process()) return fail(RPC_E_CALL_FAILED, e, error, false, late_bound);
        std::lock_guard guard(connection_->lock());
        // A deadline that has passed sends nothing.
        if (const auto deadline = CallDeadline::current(); deadline && *deadline <= CallDeadline::Clock::now())
            return fail(RPC_E_TIMEOUT, kPassedDeadline, error, false, late_bound);
        sd_bus_message *msg = nullptr, *reply = nullptr;
        int r = other_interface
                    ? sd_bus_message_new_method_call(bus_, &msg, peer_.c_str(), path_.c_str(), other_interface->c_str(),
                                                     dbus_member_name(*m).c_str())
                    : sd_bus_message_new_method_call(bus_, &msg, peer_.c_str(), path_.c_str(),
                                                     type_->dbus_interface.c_str(), type_->member_name(*m).c_str());
        for (size_t i = 0; r >= 0 && i < m->params.size(); ++i)
            if (travels_in(m->params[i].dir)) r = append_value(msg, m->params[i].type, values[i]);
        // A member has no bound of its own: it may wait for a printer as long as the server
        // does, while the server shows it is alive.
        CallEnd end = CallEnd::Failed;
        if (r >= 0) end = call_bounded(bus_, msg, std::nullopt, &e, &reply);
        sd_bus_message_unref(msg);
        connection_->deliver_events();
        HRESULT hr = S_OK;
        if (end != CallEnd::Answered) {
            const bool ours = end == CallEnd::Failed && e.name && std::string_view(e.name).starts_with("com.korvel.HRESULT.");
            hr = fail(hresult_of(end, e), e, error, ours, late_bound);
        } else {
            for (size_t i = 0; r >= 0 && i < m->params.size(); ++i)
                if (travels_out(m->params[i].dir)) r = read_value(reply, m->params[i].type, values[i]);
            hr = r < 0 ? RPC_E_CALL_FAILED : return_arguments(*m, args, values, result);
        }
        sd_bus_message_unref(reply);
        sd_bus_error_free(&e);
        return hr;
    }

    // Read while the bus library processes the signal; delivered once the call that waits has
    // its answer.
    static int on_signal(sd_bus_message* m, void* userdata, sd_bus_error*) {
        auto& self = *static_cast<RemoteObject*>(userdata);
        const MemberInfo* mi = self.type_->events->by_name(sd_bus_message_get_member(m) ? sd_bus_message_get_member(m) : "");
        if (!mi || !self.sink_) return 0;
        std::vector<VARIANT> args;
        for (const ParamInfo& p : mi->params) {
            if (!travels_in(p.dir)) continue;
            VARIANT v;
            if (read_value(m, p.type, v) < 0) return 0;
            args.push_back(std::move(v));
        }
        self.connection_->queue_event([sink = self.sink_, dispid = mi->dispid, args = std::move(args)]() mutable {
            sink->Invoke(dispid, args, nullptr, nullptr);
        });
        return 0;
    }

    // A rule the bus refused costs the object its events, not the connection it shares.
    static int on_match_installed(sd_bus_message*, void*, sd_bus_error*) { return 0; }

    friend class RemotePoint;
    std::shared_ptr<ClientConnection> connection_;
    sd_bus* bus_;
    std::string peer_, path_;
    std::shared_ptr<const RemoteType> type_;
    std::atomic<ULONG> refs_{0};
    RemotePoint point_{*this};
    ComPtr<IDispatch> sink_;  // the sink and its match are used under the connection's lock
    uint32_t cookie_ = 0;
    sd_bus_slot* signal_match_ = nullptr;
};

// The match is the bus library's own: its rule reaches the bus before the Advise call does.
HRESULT RemoteObject::advise(IDispatch* sink, uint32_t& cookie) {
    if (!sink) return E_POINTER;
    if (!connection_->in_creating_process()) return RPC_E_DISCONNECTED;
    std::lock_guard guard(connection_->lock());
    if (sink_) return CONNECT_E_ADVISELIMIT;
    int r = sd_bus_match_signal_async(bus_, &signal_match_, peer_.c_str(), path_.c_str(), type_->dbus_events.c_str(),
                                      nullptr, &RemoteObject::on_signal, &RemoteObject::on_match_installed, this);
    if (r < 0) return RPC_E_DISCONNECTED;
    sd_bus_error e = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const std::string events_iid = guid_to_string(type_->events->iid());
    HRESULT hr = call_object(bus_, peer_, path_, kObjectInterface, "Advise", e, &reply,
                             [&](sd_bus_message* msg) { return sd_bus_message_append(msg, "s", events_iid.c_str()); });
    if (SUCCEEDED(hr) && sd_bus_message_read(reply, "u", &cookie_) < 0) hr = RPC_E_CALL_FAILED;
    sd_bus_message_unref(reply);
    sd_bus_error_free(&e);
    if (FAILED(hr)) {
        signal_match_ = sd_bus_slot_unref(signal_match_);
        return hr;
    }
    sink_ = ComPtr<IDispatch>(sink);
    cookie = cookie_;
    connection_->deliver_events();
    return S_OK;
}

HRESULT RemoteObject::unadvise(uint32_t cookie) {
    if (!connection_->in_creating_process()) return RPC_E_DISCONNECTED;
    std::lock_guard guard(connection_->lock());
    if (!sink_ || cookie != cookie_) return CONNECT_E_NOCONNECTION;
    sd_bus_error e = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    HRESULT hr = call_object(bus_, peer_, path_, kObjectInterface, "Unadvise", e, &reply,
                             [&](sd_bus_message* msg) { return sd_bus_message_append(msg, "u", cookie); });
    sd_bus_message_unref(reply);
    sd_bus_error_free(&e);
    sink_.reset();
    signal_match_ = sd_bus_slot_unref(signal_match_);
    connection_->deliver_events();
    return hr;
}

RemoteFacet::RemoteFacet(RemoteObject& owner, const InterfaceInfo& iface)
    : owner_(owner), iface_(iface), dbus_interface_(dbus_interface_name(owner.library(), iface.name())) {
    owner_.AddRef();
}

HRESULT RemoteFacet::QueryInterface(const IID& iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == iface_.iid()) {
        AddRef();
        *out = static_cast<IDispatch*>(this);
        return S_OK;
    }
    return owner_.QueryInterface(iid, out);
}

ULONG RemoteFacet::Release() {
    ULONG n = --refs_;
    if (n == 0) {
        RemoteObject& owner = owner_;
        delete this;
        owner.Release();
    }
    return n;
}

HRESULT RemoteFacet::GetIDsOfNames(std::u16string_view name, DISPID& id) {
    const MemberInfo* m = iface_.by_name(rtl::utf16_to_utf8(name));
    id = m ? m->dispid : DISPID_UNKNOWN;
    return m ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT RemoteFacet::Invoke(DISPID id, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) {
    return owner_.run_on(dbus_interface_, iface_, iface_.for_invoke(id, args.size()), args, result, error, true);
}

HRESULT RemoteFacet::call(int position, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) {
    return owner_.run_on(dbus_interface_, iface_, iface_.by_position(position), args, result, error, false);
}

HRESULT RemotePoint::QueryInterface(const IID& iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
        AddRef();
        *out = static_cast<IConnectionPoint*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}
ULONG RemotePoint::AddRef() { return owner_.AddRef(); }
ULONG RemotePoint::Release() { return owner_.Release(); }
HRESULT RemotePoint::GetConnectionInterface(IID& iid) {
    iid = owner_.events().iid();
    return S_OK;
}
HRESULT RemotePoint::Advise(IDispatch* sink, uint32_t& cookie) { return owner_.advise(sink, cookie); }
HRESULT RemotePoint::Unadvise(uint32_t cookie) { return owner_.unadvise(cookie); }

}  // namespace

bool bus_name_has_owner(const std::string& bus_name) {
    sd_bus* bus = name_query_bus();
    if (!bus) return false;
    sd_bus_message *msg = nullptr, *reply = nullptr;
    sd_bus_error e = SD_BUS_ERROR_NULL;
    int has = 0;
    int r = sd_bus_message_new_method_call(bus, &msg, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                           "org.freedesktop.DBus", "NameHasOwner");
    if (r >= 0) r = sd_bus_message_append(msg, "s", bus_name.c_str());
    if (r >= 0 && call_bounded(bus, msg, kBusDaemonWait, &e, &reply, Deadline::Ignored) == CallEnd::Answered)
        sd_bus_message_read(reply, "b", &has);
    sd_bus_message_unref(msg);
    sd_bus_message_unref(reply);
    sd_bus_error_free(&e);
    return has != 0;
}

HRESULT create_remote_object(const std::string& bus_name, const CLSID& clsid, ComPtr<IDispatch>& out) {
    out.reset();
    std::shared_ptr<ClientConnection> connection = connection_for_new_object();
    if (!connection) return CO_E_SERVER_EXEC_FAILURE;
    std::lock_guard guard(connection->lock());
    sd_bus* bus = connection->bus();
    sd_bus_error e = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    HRESULT hr = call_object(bus, bus_name, factory_path(clsid), kFactoryInterface, "CreateInstance", e, &reply);
    const char* path = nullptr;
    std::string peer;
    if (FAILED(hr)) {
        if (sd_bus_error_has_name(&e, SD_BUS_ERROR_UNKNOWN_OBJECT)) hr = REGDB_E_CLASSNOTREG;
    } else if (sd_bus_message_read(reply, "o", &path) < 0 || !sd_bus_message_get_sender(reply)) {
        hr = RPC_E_CALL_FAILED;
    } else {
        peer = sd_bus_message_get_sender(reply);
    }
    sd_bus_error_free(&e);
    if (FAILED(hr)) {
        sd_bus_message_unref(reply);
        return hr;
    }
    std::string object_path = path;
    sd_bus_message_unref(reply);
    auto type = remote_type(bus, peer, object_path, clsid, hr);
    auto* proxy = new RemoteObject(connection, peer, object_path, type ? type : std::make_shared<RemoteType>());
    ComPtr<IDispatch> holder(static_cast<IDispatch*>(proxy));  // releases the server's object on failure
    if (!type) return hr;
    out = holder;
    return S_OK;
}

}  // namespace korvel::com
