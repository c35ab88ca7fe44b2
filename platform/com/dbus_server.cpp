#include "platform/com/dbus_server.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdio>
#include <unordered_map>
#include <vector>

#include "platform/com/bus_names.h"
#include "platform/com/dbus_message.h"
#include "platform/com/dbus_vtable.h"
#include "platform/com/dispatch.h"
#include "platform/com/invoke_args.h"
#include "platform/com/typeinfo_wire.h"
#include "platform/rtl/codepage.h"

namespace korvel::com {

namespace {

class SignalSink;

struct Exported {
    BusServer::State* state = nullptr;
    ComPtr<IDispatch> object;
    const ClassInfo* cls = nullptr;
    const DbusVtable* methods = nullptr;
    std::string path, owner, dbus_interface, dbus_events;
    sd_bus_slot* slots[3] = {};
    ComPtr<SignalSink> sink;
    uint32_t cookie = 0;

    ~Exported();
    const InterfaceInfo* events() const { return cls->coclass->source_interface; }
};

struct FactoryExport {
    BusServer::State* state;
    ClassFactory* factory;
    sd_bus_slot* slot = nullptr;
};

// The event sink the server connects for a client: each event becomes a signal on the
// object's path, addressed to the object's owner, queued before the reply of the running call.
class SignalSink final : public IDispatch {
public:
    SignalSink(sd_bus* bus, Exported& x) : bus_(bus), x_(&x) {}
    void detach() { x_ = nullptr; }

    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || (x_ && iid == x_->events()->iid())) {
            AddRef();
            *out = static_cast<IDispatch*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        ULONG n = --refs_;
        if (n == 0) delete this;
        return n;
    }
    const InterfaceInfo* type_info() override { return x_ ? x_->events() : nullptr; }
    HRESULT GetIDsOfNames(std::u16string_view name, DISPID& id) override {
        const MemberInfo* m = x_ ? x_->events()->by_name(rtl::utf16_to_utf8(name)) : nullptr;
        id = m ? m->dispid : DISPID_UNKNOWN;
        return m ? S_OK : DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID id, std::span<VARIANT> args, VARIANT*, ErrorInfo*) override {
        return x_ ? emit(x_->events()->by_dispid(id), args) : RPC_E_DISCONNECTED;
    }
    HRESULT call(int position, std::span<VARIANT> args, VARIANT*, ErrorInfo*) override {
        return x_ ? emit(x_->events()->by_position(position), args) : RPC_E_DISCONNECTED;
    }

private:
    HRESULT emit(const MemberInfo* m, std::span<VARIANT> args) {
        if (!m) return DISP_E_MEMBERNOTFOUND;
        std::vector<VARIANT> values;
        if (HRESULT hr = bind_arguments(*m, args, values); FAILED(hr)) return hr;
        sd_bus_message* sig = nullptr;
        int r = sd_bus_message_new_signal(bus_, &sig, x_->path.c_str(), x_->dbus_events.c_str(), m->name.c_str());
        if (r >= 0) r = sd_bus_message_set_destination(sig, x_->owner.c_str());
        for (size_t i = 0; r >= 0 && i < m->params.size(); ++i)
            if (travels_in(m->params[i].dir)) r = append_value(sig, m->params[i].type, values[i]);
        if (r >= 0) r = sd_bus_send(bus_, sig, nullptr);
        sd_bus_message_unref(sig);
        return r < 0 ? RPC_E_DISCONNECTED : S_OK;
    }

    sd_bus* bus_;
    Exported* x_;
    ULONG refs_ = 0;
};

Exported::~Exported() {
    if (sink) {
        ComPtr<IConnectionPointContainer> cpc;
        if (object && SUCCEEDED(query_interface(object.get(), IID_IConnectionPointContainer, cpc))) {
            IConnectionPoint* cp = nullptr;
            if (SUCCEEDED(cpc->FindConnectionPoint(events()->iid(), &cp))) {
                cp->Unadvise(cookie);
                cp->Release();
            }
        }
        sink->detach();
    }
    for (sd_bus_slot* s : slots) sd_bus_slot_unref(s);
}

int fail(sd_bus_error* e, HRESULT hr, const std::string& description) {
    char fallback[40];
    std::snprintf(fallback, sizeof fallback, "HRESULT 0x%08X", static_cast<uint32_t>(hr));
    return sd_bus_error_set(e, error_name(hr).c_str(), description.empty() ? fallback : description.c_str());
}

bool caller_is_owner(sd_bus_message* m, const Exported& x, sd_bus_error* e, int& r) {
    const char* sender = sd_bus_message_get_sender(m);
    if (x.object && sender && x.owner == sender) return true;
    r = x.object ? sd_bus_error_set(e, SD_BUS_ERROR_ACCESS_DENIED, "The object belongs to another client")
                 : sd_bus_error_set(e, SD_BUS_ERROR_UNKNOWN_OBJECT, "The object has been released");
    return false;
}

bool same_user(sd_bus_message* m) {
    sd_bus_creds* c = nullptr;
    if (sd_bus_query_sender_creds(m, SD_BUS_CREDS_EUID | SD_BUS_CREDS_UID, &c) < 0) return false;
    uid_t uid = 0;
    bool known = sd_bus_creds_get_euid(c, &uid) >= 0 || sd_bus_creds_get_uid(c, &uid) >= 0;
    sd_bus_creds_unref(c);
    return known && uid == geteuid();
}

}  // namespace

struct BusServer::State {
    State(Module& m, Options o) : module(m), options(o) {}

    Module& module;
    Options options;
    sd_bus* bus = nullptr;
    std::string name, library;
    bool ended = false, in_call = false;
    uint64_t serial = 0;
    sd_bus_slot* owner_match = nullptr;
    std::vector<std::unique_ptr<FactoryExport>> factories;
    std::unordered_map<const InterfaceInfo*, std::unique_ptr<DbusVtable>> vtables;
    std::unordered_map<std::string, std::unique_ptr<Exported>> objects;
    // Released objects go when the message that released them has been handled.
    std::vector<std::unique_ptr<Exported>> released;

    const DbusVtable& vtable(const InterfaceInfo& iface, DbusVtable::Kind kind);
    void release(const std::string& path);
    void release_owned_by(const std::string& owner);
    void finish_releases();

    static int on_create(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_member(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_release(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_type_info(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_advise(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_unadvise(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_owner_changed(sd_bus_message* m, void* userdata, sd_bus_error* e);
};

namespace {
const sd_bus_vtable kFactoryVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD_WITH_NAMES("CreateInstance", "", , "o", SD_BUS_PARAM(object), BusServer::State::on_create,
                             SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

const sd_bus_vtable kObjectVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Release", "", "", BusServer::State::on_release, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD_WITH_NAMES("GetTypeInfo", "", , "ssa(ssa(sia(sqy)))a(ssa(sia(sqy)))",
                             SD_BUS_PARAM(prog_id) SD_BUS_PARAM(library) SD_BUS_PARAM(interface)
                                 SD_BUS_PARAM(events),
                             BusServer::State::on_type_info, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD_WITH_NAMES("Advise", "s", SD_BUS_PARAM(iid), "u", SD_BUS_PARAM(cookie),
                             BusServer::State::on_advise, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD_WITH_NAMES("Unadvise", "u", SD_BUS_PARAM(cookie), "", , BusServer::State::on_unadvise,
                             SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};
}  // namespace

const DbusVtable& BusServer::State::vtable(const InterfaceInfo& iface, DbusVtable::Kind kind) {
    auto& v = vtables[&iface];
    if (!v) v = std::make_unique<DbusVtable>(iface, kind, &State::on_member);
    return *v;
}

void BusServer::State::release(const std::string& path) {
    auto it = objects.find(path);
    if (it == objects.end()) return;
    released.push_back(std::move(it->second));
    objects.erase(it);
}

void BusServer::State::release_owned_by(const std::string& owner) {
    std::vector<std::string> paths;
    for (auto& [path, x] : objects)
        if (x->owner == owner) paths.push_back(path);
    for (auto& p : paths) release(p);
}

void BusServer::State::finish_releases() {
    if (released.empty()) return;
    released.clear();
    if (options.end_after_last_release && module.object_count() == 0) ended = true;
}

int BusServer::State::on_create(sd_bus_message* m, void* userdata, sd_bus_error* e) {
    auto& fe = *static_cast<FactoryExport*>(userdata);
    State& s = *fe.state;
    if (!same_user(m)) return sd_bus_error_set(e, SD_BUS_ERROR_ACCESS_DENIED, "The server serves its own user only");
    const ClassInfo& cls = fe.factory->info();
    void* p = nullptr;
    HRESULT hr = fe.factory->CreateInstance(nullptr, IID_IDispatch, &p);
    if (FAILED(hr)) return fail(e, hr, "The class could not create an object");
    auto x = std::make_unique<Exported>();
    x->state = &s;
    x->object = ComPtr<IDispatch>::adopt(static_cast<IDispatch*>(p));
    x->cls = &cls;
    x->owner = sd_bus_message_get_sender(m) ? sd_bus_message_get_sender(m) : "";
    x->path = object_path(s.library, cls.class_name(), ++s.serial);
    const InterfaceInfo& iface = *cls.coclass->default_interface;
    x->dbus_interface = dbus_interface_name(s.library, iface.name());
    x->methods = &s.vtable(iface, DbusVtable::Kind::Methods);
    int r = sd_bus_add_object_vtable(s.bus, &x->slots[0], x->path.c_str(), x->dbus_interface.c_str(),
                                     x->methods->table(), x.get());
    if (r >= 0)
        r = sd_bus_add_object_vtable(s.bus, &x->slots[1], x->path.c_str(), std::string(kObjectInterface).c_str(),
                                     kObjectVtable, x.get());
    if (r >= 0 && x->events()) {
        x->dbus_events = dbus_interface_name(s.library, x->events()->name());
        r = sd_bus_add_object_vtable(s.bus, &x->slots[2], x->path.c_str(), x->dbus_events.c_str(),
                                     s.vtable(*x->events(), DbusVtable::Kind::Signals).table(), x.get());
    }
    if (r >= 0) r = sd_bus_reply_method_return(m, "o", x->path.c_str());
    if (r < 0) {
        s.released.push_back(std::move(x));
        return r;
    }
    std::string path = x->path;
    s.objects.emplace(std::move(path), std::move(x));
    return 1;
}

int BusServer::State::on_member(sd_bus_message* m, void* userdata, sd_bus_error* e) {
    auto& x = *static_cast<Exported*>(userdata);
    State& s = *x.state;
    int r = 0;
    if (!caller_is_owner(m, x, e, r)) return r;
    const MemberInfo* mi = x.methods->member(sd_bus_message_get_member(m));
    if (!mi) return sd_bus_error_set(e, SD_BUS_ERROR_UNKNOWN_METHOD, "No such member");
    const size_t n = mi->arg_count();
    std::vector<VARIANT> storage(n), args(n);
    for (size_t i = 0; i < n; ++i) {
        const ParamInfo& p = mi->params[i];
        if (travels_in(p.dir)) {
            if (read_value(m, p.type, storage[i]) < 0)
                return sd_bus_error_set(e, SD_BUS_ERROR_INVALID_ARGS, "Arguments do not match the member");
        } else {
            storage[i] = empty_of(p.type);
        }
        args[i] = p.dir == ParamDir::In ? storage[i] : VARIANT::by_ref(&storage[i]);
    }
    VARIANT result;
    ErrorInfo info;
    ComPtr<IDispatch> object = x.object;
    s.in_call = true;
    HRESULT hr = object->call(mi->position, args, &result, &info);
    s.in_call = false;
    if (FAILED(hr)) return fail(e, hr, rtl::utf16_to_utf8(info.description));
    sd_bus_message* reply = nullptr;
    r = sd_bus_message_new_method_return(m, &reply);
    for (size_t i = 0; r >= 0 && i < mi->params.size(); ++i) {
        const ParamInfo& p = mi->params[i];
        if (!travels_out(p.dir)) continue;
        VARIANT v;
        if (FAILED(change_type(p.dir == ParamDir::Retval ? result : storage[i], p.type, v))) v = empty_of(p.type);
        r = append_value(reply, p.type, v);
    }
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r < 0 ? r : 1;
}

int BusServer::State::on_release(sd_bus_message* m, void* userdata, sd_bus_error* e) {
    auto& x = *static_cast<Exported*>(userdata);
    int r = 0;
    if (!caller_is_owner(m, x, e, r)) return r;
    x.state->release(x.path);
    return sd_bus_reply_method_return(m, "");
}

int BusServer::State::on_type_info(sd_bus_message* m, void* userdata, sd_bus_error* e) {
    auto& x = *static_cast<Exported*>(userdata);
    int r = 0;
    if (!caller_is_owner(m, x, e, r)) return r;
    sd_bus_message* reply = nullptr;
    r = sd_bus_message_new_method_return(m, &reply);
    if (r >= 0) r = sd_bus_message_append(reply, "ss", x.cls->prog_id.c_str(), x.state->library.c_str());
    if (r >= 0) r = sd_bus_message_open_container(reply, 'a', kInterfaceSignature);
    if (r >= 0) r = append_interface(reply, *x.cls->coclass->default_interface);
    if (r >= 0) r = sd_bus_message_close_container(reply);
    if (r >= 0) r = sd_bus_message_open_container(reply, 'a', kInterfaceSignature);
    if (r >= 0 && x.events()) r = append_interface(reply, *x.events());
    if (r >= 0) r = sd_bus_message_close_container(reply);
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r < 0 ? r : 1;
}

int BusServer::State::on_advise(sd_bus_message* m, void* userdata, sd_bus_error* e) {
    auto& x = *static_cast<Exported*>(userdata);
    int r = 0;
    if (!caller_is_owner(m, x, e, r)) return r;
    const char* iid_text = nullptr;
    if ((r = sd_bus_message_read(m, "s", &iid_text)) < 0) return r;
    auto iid = guid_from_string(iid_text ? iid_text : "");
    if (!iid || !x.events() || x.events()->iid() != *iid) return fail(e, CONNECT_E_NOCONNECTION, "No such event interface");
    if (x.sink) return fail(e, CONNECT_E_ADVISELIMIT, "An event sink is connected already");
    ComPtr<IConnectionPointContainer> cpc;
    HRESULT hr = query_interface(x.object.get(), IID_IConnectionPointContainer, cpc);
    IConnectionPoint* cp = nullptr;
    if (SUCCEEDED(hr)) hr = cpc->FindConnectionPoint(*iid, &cp);
    if (FAILED(hr)) return fail(e, hr, "The object has no such connection point");
    ComPtr<SignalSink> sink(new SignalSink(x.state->bus, x));
    uint32_t cookie = 0;
    hr = cp->Advise(sink.get(), cookie);
    cp->Release();
    if (FAILED(hr)) return fail(e, hr, "The event sink could not be connected");
    x.sink = sink;
    x.cookie = cookie;
    return sd_bus_reply_method_return(m, "u", cookie);
}

int BusServer::State::on_unadvise(sd_bus_message* m, void* userdata, sd_bus_error* e) {
    auto& x = *static_cast<Exported*>(userdata);
    int r = 0;
    if (!caller_is_owner(m, x, e, r)) return r;
    uint32_t cookie = 0;
    if ((r = sd_bus_message_read(m, "u", &cookie)) < 0) return r;
    if (!x.sink || cookie != x.cookie) return fail(e, CONNECT_E_NOCONNECTION, "No such connection");
    ComPtr<IConnectionPointContainer> cpc;
    IConnectionPoint* cp = nullptr;
    if (SUCCEEDED(query_interface(x.object.get(), IID_IConnectionPointContainer, cpc)) &&
        SUCCEEDED(cpc->FindConnectionPoint(x.events()->iid(), &cp))) {
        cp->Unadvise(cookie);
        cp->Release();
    }
    x.sink->detach();
    x.sink.reset();
    return sd_bus_reply_method_return(m, "");
}

int BusServer::State::on_owner_changed(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& s = *static_cast<State*>(userdata);
    const char *name = nullptr, *old_owner = nullptr, *new_owner = nullptr;
    if (sd_bus_message_read(m, "sss", &name, &old_owner, &new_owner) < 0) return 0;
    if (name && name[0] == ':' && new_owner && !*new_owner) s.release_owned_by(name);
    return 0;
}

BusServer::BusServer(Module& module) : BusServer(module, Options{}) {}
BusServer::BusServer(Module& module, Options options) : state_(std::make_unique<State>(module, options)) {}

BusServer::~BusServer() {
    state_->objects.clear();
    state_->released.clear();
    for (auto& f : state_->factories) sd_bus_slot_unref(f->slot);
    sd_bus_slot_unref(state_->owner_match);
    if (state_->bus) sd_bus_flush_close_unref(state_->bus);
}

HRESULT BusServer::start() {
    State& s = *state_;
    if (s.bus || s.module.factories().empty()) return E_UNEXPECTED;
    s.library = s.module.factories().front()->info().library->name;
    for (auto& f : s.module.factories())
        if (f->info().library->name != s.library) return E_UNEXPECTED;
    if (open_automation_bus(&s.bus) < 0) return CO_E_SERVER_EXEC_FAILURE;
    int r = sd_bus_match_signal(s.bus, &s.owner_match, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                "org.freedesktop.DBus", "NameOwnerChanged", &State::on_owner_changed, &s);
    for (auto& f : s.module.factories()) {
        if (r < 0) break;
        auto fe = std::make_unique<FactoryExport>(FactoryExport{&s, f.get()});
        r = sd_bus_add_object_vtable(s.bus, &fe->slot, factory_path(f->info().clsid()).c_str(),
                                     std::string(kFactoryInterface).c_str(), kFactoryVtable, fe.get());
        s.factories.push_back(std::move(fe));
    }
    if (r < 0) return CO_E_SERVER_EXEC_FAILURE;
    s.name = bus_name_for_library(s.library);
    r = sd_bus_request_name(s.bus, s.name.c_str(), 0);
    if (r == -EEXIST || r == -EALREADY) return kNameTaken;
    return r < 0 ? CO_E_SERVER_EXEC_FAILURE : S_OK;
}

int BusServer::fd() const { return state_->bus ? sd_bus_get_fd(state_->bus) : -1; }
int BusServer::events() const { return state_->bus ? sd_bus_get_events(state_->bus) : 0; }

uint64_t BusServer::timeout_usec() const {
    uint64_t t = UINT64_MAX;
    if (state_->bus) sd_bus_get_timeout(state_->bus, &t);
    return t;
}

bool BusServer::process() {
    State& s = *state_;
    if (s.ended || !s.bus) return false;
    if (s.in_call) return true;
    for (;;) {
        int r = sd_bus_process(s.bus, nullptr);
        s.finish_releases();
        if (r < 0) s.ended = true;
        if (r <= 0 || s.ended) break;
    }
    return !s.ended;
}

void BusServer::run() {
    while (process()) {
        int r = sd_bus_wait(state_->bus, UINT64_MAX);
        if (r < 0 && r != -EINTR) state_->ended = true;
    }
    if (state_->bus) sd_bus_flush(state_->bus);
}

void BusServer::quit() { state_->ended = true; }
bool BusServer::ended() const { return state_->ended; }
bool BusServer::in_call() const { return state_->in_call; }
size_t BusServer::object_count() const { return state_->objects.size(); }
const std::string& BusServer::bus_name() const { return state_->name; }

}  // namespace korvel::com
