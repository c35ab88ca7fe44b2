#include "platform/com/dbus_client.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/com/bus_call_wait.h"
#include "platform/com/bus_names.h"
#include "platform/com/call_deadline.h"
#include "platform/com/dbus_message.h"
#include "platform/com/invoke_args.h"
#include "platform/com/remote_type.h"
#include "platform/rtl/codepage.h"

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

// Delivers the signals that arrived with a reply. The server sends them before the reply, so
// sd_bus_call has queued them already; a bus with nothing queued asks for no processing (a zero
// time-out), and is left alone rather than read once more only to find the socket empty.
void deliver_queued(sd_bus* bus) {
    uint64_t timeout = UINT64_MAX;
    if (sd_bus_get_timeout(bus, &timeout) <= 0 || timeout != 0) return;
    while (sd_bus_process(bus, nullptr) > 0) {
    }
}

// What sd_bus_call waits for an answer under the calling thread's deadline: for ever without
// one, nothing (nullopt) once it has passed. A zero would mean the library's default instead.
std::optional<uint64_t> answer_wait_usec() {
    const auto deadline = CallDeadline::current();
    if (!deadline) return UINT64_MAX;
    const auto left = std::chrono::ceil<std::chrono::microseconds>(*deadline - CallDeadline::Clock::now()).count();
    if (left <= 0) return std::nullopt;
    return static_cast<uint64_t>(left);
}

const sd_bus_error kNoAnswerInTime = SD_BUS_ERROR_MAKE_CONST(SD_BUS_ERROR_TIMEOUT, "The server did not answer in time");

class RemoteObject;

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

// A proxy owns the connection its object was created on: the server knows the object's owner by
// that connection, and ends the object when it closes. An sd-bus connection serves one thread at
// a time, so every use of it holds the proxy's lock; the lock is recursive because an event sink
// may call its object back while its event is delivered.
class RemoteObject final : public IDispatch, public IConnectionPointContainer {
public:
    // Takes over `bus`.
    RemoteObject(sd_bus* bus, std::string peer, std::string path, std::shared_ptr<const RemoteType> type)
        : bus_(bus), peer_(std::move(peer)), path_(std::move(path)), type_(std::move(type)) {}

    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == type_->iface->iid())
            *out = static_cast<IDispatch*>(this);
        else if (iid == IID_IConnectionPointContainer && type_->events)
            *out = static_cast<IConnectionPointContainer*>(this);
        else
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

private:
    // The release returns once the server's object is gone (its printer port closed), so what
    // the client does next never finds it still there; only then the connection closes. A server
    // that does not answer within the bus's default time-out is not waited for any longer.
    // A forked child leaves the parent's object and connection as they are.
    ~RemoteObject() {
        if (!in_creating_process()) return;
        sd_bus_slot_unref(signal_match_);
        sd_bus_call_method(bus_, peer_.c_str(), path_.c_str(), std::string(kObjectInterface).c_str(), "Release",
                           nullptr, nullptr, "");
        sd_bus_flush_close_unref(bus_);
    }

    // A forked child's copy of the connection and of its lock, which another thread of the parent
    // may have held at the fork, are not used.
    bool in_creating_process() const { return getpid() == creator_; }

    HRESULT fail(HRESULT hr, const sd_bus_error& e, ErrorInfo* error, bool member_failed, bool late_bound) {
        if (error) {
            error->scode = hr;
            error->description = rtl::utf8_to_utf16(e.message ? e.message : "The server could not be reached");
            error->source = rtl::utf8_to_utf16(type_->prog_id);
            error->iid = type_->iface->iid();
        }
        return member_failed && late_bound ? DISP_E_EXCEPTION : hr;
    }

    HRESULT run(const MemberInfo* m, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error, bool late_bound) {
        if (!m) return DISP_E_MEMBERNOTFOUND;
        std::vector<VARIANT> values;
        if (HRESULT hr = bind_arguments(*m, args, values); FAILED(hr)) return hr;
        sd_bus_error e = SD_BUS_ERROR_NULL;
        if (!in_creating_process()) return fail(RPC_E_CALL_FAILED, e, error, false, late_bound);
        std::lock_guard guard(lock_);
        const std::optional<uint64_t> wait_usec = answer_wait_usec();
        if (!wait_usec) return fail(RPC_E_TIMEOUT, kNoAnswerInTime, error, false, late_bound);
        sd_bus_message *msg = nullptr, *reply = nullptr;
        int r = sd_bus_message_new_method_call(bus_, &msg, peer_.c_str(), path_.c_str(), type_->dbus_interface.c_str(),
                                               type_->member_name(*m).c_str());
        for (size_t i = 0; r >= 0 && i < m->params.size(); ++i)
            if (travels_in(m->params[i].dir)) r = append_value(msg, m->params[i].type, values[i]);
        // An answer that comes after the deadline reaches no one: sd_bus_process drops a reply
        // nobody waits for, so the next call on this connection reads only its own.
        if (r >= 0) r = call_unless_stopped(bus_, msg, *wait_usec, &e, &reply);
        sd_bus_message_unref(msg);
        deliver_queued(bus_);
        HRESULT hr = S_OK;
        if (r < 0) {
            bool ours = e.name && std::string_view(e.name).starts_with("com.korvel.HRESULT.");
            if (r == -ETIMEDOUT && *wait_usec != UINT64_MAX && !ours) {
                hr = fail(RPC_E_TIMEOUT, kNoAnswerInTime, error, false, late_bound);
            } else {
                hr = e.name ? hresult_from_bus_error(e) : RPC_E_CALL_FAILED;
                hr = fail(hr, e, error, ours, late_bound);
            }
        } else {
            for (size_t i = 0; r >= 0 && i < m->params.size(); ++i)
                if (travels_out(m->params[i].dir)) r = read_value(reply, m->params[i].type, values[i]);
            hr = r < 0 ? RPC_E_CALL_FAILED : return_arguments(*m, args, values, result);
        }
        sd_bus_message_unref(reply);
        sd_bus_error_free(&e);
        return hr;
    }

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
        ComPtr<IDispatch> sink = self.sink_;
        sink->Invoke(mi->dispid, args, nullptr, nullptr);
        return 0;
    }

    friend class RemotePoint;
    const pid_t creator_ = getpid();
    std::recursive_mutex lock_;  // held for every use of bus_, and of the sink and its match
    sd_bus* bus_;
    std::string peer_, path_;
    std::shared_ptr<const RemoteType> type_;
    std::atomic<ULONG> refs_{0};
    RemotePoint point_{*this};
    ComPtr<IDispatch> sink_;
    uint32_t cookie_ = 0;
    sd_bus_slot* signal_match_ = nullptr;
};

HRESULT RemoteObject::advise(IDispatch* sink, uint32_t& cookie) {
    if (!sink) return E_POINTER;
    if (!in_creating_process()) return RPC_E_DISCONNECTED;
    std::lock_guard guard(lock_);
    if (sink_) return CONNECT_E_ADVISELIMIT;
    int r = sd_bus_match_signal(bus_, &signal_match_, peer_.c_str(), path_.c_str(), type_->dbus_events.c_str(),
                                nullptr, &RemoteObject::on_signal, this);
    if (r < 0) return RPC_E_DISCONNECTED;
    sd_bus_error e = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    r = sd_bus_call_method(bus_, peer_.c_str(), path_.c_str(), std::string(kObjectInterface).c_str(), "Advise", &e,
                           &reply, "s", guid_to_string(type_->events->iid()).c_str());
    HRESULT hr = r < 0 ? hresult_from_bus_error(e) : S_OK;
    if (r >= 0 && sd_bus_message_read(reply, "u", &cookie_) < 0) hr = RPC_E_CALL_FAILED;
    sd_bus_message_unref(reply);
    sd_bus_error_free(&e);
    if (FAILED(hr)) {
        signal_match_ = sd_bus_slot_unref(signal_match_);
        return hr;
    }
    sink_ = ComPtr<IDispatch>(sink);
    cookie = cookie_;
    return S_OK;
}

HRESULT RemoteObject::unadvise(uint32_t cookie) {
    if (!in_creating_process()) return RPC_E_DISCONNECTED;
    std::lock_guard guard(lock_);
    if (!sink_ || cookie != cookie_) return CONNECT_E_NOCONNECTION;
    sd_bus_error e = SD_BUS_ERROR_NULL;
    int r = sd_bus_call_method(bus_, peer_.c_str(), path_.c_str(), std::string(kObjectInterface).c_str(), "Unadvise",
                               &e, nullptr, "u", cookie);
    HRESULT hr = r < 0 ? hresult_from_bus_error(e) : S_OK;
    sd_bus_error_free(&e);
    sink_.reset();
    signal_match_ = sd_bus_slot_unref(signal_match_);
    return hr;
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
    sd_bus_message* reply = nullptr;
    int has = 0;
    int r = sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "NameHasOwner", nullptr, &reply, "s", bus_name.c_str());
    if (r >= 0) sd_bus_message_read(reply, "b", &has);
    sd_bus_message_unref(reply);
    return has != 0;
}

HRESULT create_remote_object(const std::string& bus_name, const CLSID& clsid, ComPtr<IDispatch>& out) {
    out.reset();
    sd_bus* bus = nullptr;
    if (open_automation_bus(&bus) < 0) return CO_E_SERVER_EXEC_FAILURE;
    sd_bus_error e = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const std::string factory = factory_path(clsid);
    int r = sd_bus_call_method(bus, bus_name.c_str(), factory.c_str(), std::string(kFactoryInterface).c_str(),
                               "CreateInstance", &e, &reply, "");
    HRESULT hr = S_OK;
    const char* path = nullptr;
    std::string peer;
    if (r < 0)
        hr = sd_bus_error_has_name(&e, SD_BUS_ERROR_UNKNOWN_OBJECT) ? REGDB_E_CLASSNOTREG : hresult_from_bus_error(e);
    else if (sd_bus_message_read(reply, "o", &path) < 0 || !sd_bus_message_get_sender(reply))
        hr = RPC_E_CALL_FAILED;
    else
        peer = sd_bus_message_get_sender(reply);
    sd_bus_error_free(&e);
    if (FAILED(hr)) {
        sd_bus_message_unref(reply);
        sd_bus_flush_close_unref(bus);
        return hr;
    }
    std::string object_path = path;
    sd_bus_message_unref(reply);
    auto type = remote_type(bus, peer, object_path, clsid, hr);
    auto* proxy = new RemoteObject(bus, peer, object_path, type ? type : std::make_shared<RemoteType>());
    ComPtr<IDispatch> holder(static_cast<IDispatch*>(proxy));  // releases the server's object on failure
    if (!type) return hr;
    out = holder;
    return S_OK;
}

}  // namespace korvel::com
