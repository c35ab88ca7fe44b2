#include "platform/com/dbus_server.h"

#include <poll.h>
#include <sys/epoll.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/com/bus_mailbox.h"
#include "platform/com/bus_names.h"
#include "platform/com/dbus_event_sink.h"
#include "platform/com/dbus_message.h"
#include "platform/com/dbus_vtable.h"
#include "platform/com/dispatch.h"
#include "platform/com/invoke_args.h"
#include "platform/com/lend_timer.h"
#include "platform/com/object_worker.h"
#include "platform/com/typeinfo_wire.h"
#include "platform/com/worker_pool.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/hand_off.h"
#include "platform/rtl/stop.h"

namespace korvel::com {

namespace {

constexpr char kReleased[] = "The object has been released";
constexpr char kStopping[] = "The server is ending";
constexpr char kBusDaemon[] = "org.freedesktop.DBus";

// A call message kept for a reply that is sent later. sd-bus objects are not thread-safe: a
// worker touches the message (and drops it) only under the connection lock.
class HeldCall {
public:
    explicit HeldCall(sd_bus_message* m) : m_(sd_bus_message_ref(m)) {}
    ~HeldCall() { sd_bus_message_unref(m_); }
    HeldCall(const HeldCall&) = delete;
    HeldCall& operator=(const HeldCall&) = delete;
    sd_bus_message* get() const { return m_; }

private:
    sd_bus_message* m_;
};

int set_error(sd_bus_error* e, HRESULT hr, const std::string& description) {
    char fallback[40];
    std::snprintf(fallback, sizeof fallback, "HRESULT 0x%08X", static_cast<uint32_t>(hr));
    return sd_bus_error_set(e, error_name(hr).c_str(), description.empty() ? fallback : description.c_str());
}

void reply_error(sd_bus_message* m, HRESULT hr, const std::string& description) {
    sd_bus_error e = SD_BUS_ERROR_NULL;
    set_error(&e, hr, description);
    sd_bus_reply_method_error(m, &e);
    sd_bus_error_free(&e);
}

// A member call on its way through the object's worker.
struct MemberCall {
    MemberCall(sd_bus_message* m, const MemberInfo& mi) : message(m), member(mi), storage(mi.arg_count()) {}
    HeldCall message;
    const MemberInfo& member;
    std::vector<VARIANT> storage;  // the arguments but the retval; the member writes the outputs here
    bool skipped = false;          // the object was stopped before the call began
    const char* refused = nullptr; // the D-Bus error of arguments that were refused
    HRESULT hr = S_OK;
    VARIANT result;
    ErrorInfo info;
};

// Off the bus thread, which is done with the message once the call is scheduled: only this
// call reads its body. False when the arguments were refused.
bool read_arguments(MemberCall& call) {
    sd_bus_message* m = call.message.get();
    for (size_t i = 0; i < call.storage.size(); ++i) {
        const ParamInfo& p = call.member.params[i];
        if (!travels_in(p.dir)) {
            call.storage[i] = empty_of(p.type);
            continue;
        }
        const int r = read_value(m, p.type, call.storage[i], kMaxTextArgumentBytes);
        if (r == -E2BIG) {
            call.hr = E_INVALIDARG;
            const std::string which = p.name.empty() ? "an argument" : "argument " + p.name;
            call.info.description = rtl::utf8_to_utf16("The text of " + which + " is longer than " +
                                                       std::to_string(kMaxTextArgumentBytes) + " bytes");
            return false;
        }
        if (r < 0) {
            call.refused = SD_BUS_ERROR_INVALID_ARGS;
            return false;
        }
    }
    return true;
}

struct Exported;
// What the vtable of a class's private interface is given: the object it belongs to.
struct PrivateExport {
    Exported* owner;
};

struct Exported {
    Exported(BusServer::State& s, WorkerPool& pool) : state(&s), worker(pool) {}
    BusServer::State* state = nullptr;
    ComPtr<IDispatch> object;  // once exported, used on the worker only
    ComPtr<IDispatch> private_object;  // the object's private interface, where its class has one; worker only
    const ClassInfo* cls = nullptr;
    const DbusVtable* methods = nullptr;
    const DbusVtable* private_methods = nullptr;
    std::string path, owner, dbus_interface, dbus_events, dbus_private;
    sd_bus_slot* slots[4] = {};
    PrivateExport private_export{this};
    ComPtr<SignalSink> sink;  // worker only
    uint32_t cookie = 0;      // worker only
    bool retiring = false;    // released: the worker finishes, then the object goes
    std::vector<std::unique_ptr<HeldCall>> releases;  // answered once the object is gone
    ObjectWorker worker;

    ~Exported() {
        for (sd_bus_slot* s : slots) sd_bus_slot_unref(s);
    }
    const InterfaceInfo* events() const { return cls->coclass->source_interface; }
    // On the worker: the event sink goes, then the object (which closes its printer port).
    void drop_object();
};

struct FactoryExport {
    BusServer::State* state;
    ClassFactory* factory;
    sd_bus_slot* slot = nullptr;
};

void Exported::drop_object() {
    if (sink) {
        ComPtr<IConnectionPointContainer> cpc;
        IConnectionPoint* cp = nullptr;
        if (SUCCEEDED(query_interface(object.get(), IID_IConnectionPointContainer, cpc)) &&
            SUCCEEDED(cpc->FindConnectionPoint(events()->iid(), &cp))) {
            cp->Unadvise(cookie);
            cp->Release();
        }
        sink->detach();
        sink.reset();
    }
    private_object.reset();
    object.reset();
}

bool caller_is_owner(sd_bus_message* m, const Exported& x, sd_bus_error* e, int& r) {
    const char* sender = sd_bus_message_get_sender(m);
    if (!x.retiring && sender && x.owner == sender) return true;
    r = x.retiring ? sd_bus_error_set(e, SD_BUS_ERROR_UNKNOWN_OBJECT, kReleased)
                   : sd_bus_error_set(e, SD_BUS_ERROR_ACCESS_DENIED, "The object belongs to another client");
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

uint32_t epoll_events(int poll_events) {
    return ((poll_events & POLLIN) ? EPOLLIN : 0u) | ((poll_events & POLLOUT) ? EPOLLOUT : 0u);
}

// Milliseconds until an absolute CLOCK_MONOTONIC time in microseconds (-1: none).
int poll_timeout_ms(uint64_t deadline_usec) {
    if (deadline_usec == UINT64_MAX) return -1;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t now_usec = static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
    if (deadline_usec <= now_usec) return 0;
    const uint64_t ms = (deadline_usec - now_usec + 999) / 1000;
    return ms > INT32_MAX ? INT32_MAX : static_cast<int>(ms);
}

}  // namespace

struct BusServer::State {
    State(Module& m, Options o) : module(m), options(o) {}

    Module& module;
    Options options;
    sd_bus* bus = nullptr;
    BusMailbox mailbox;
    WorkerPool pool;
    int epoll_fd = -1;      // the bus and the mailbox: what a front end's loop watches
    int bus_fd = -1;
    std::atomic<int> bus_events{-1};  // what the bus fd is watched for
    Watch watch;            // a descriptor of the program's own, beside them
    std::string name, library;
    bool name_owned = false;       // owned, or asked for
    bool release_pending = false;  // given up, and the bus has not confirmed it yet
    std::atomic<bool> ended{false};
    std::atomic<bool> stopping{false};  // shutting down: nothing new is taken on

    // run(): the thread that leads the loop runs a call of an idle object in place. When the
    // call is about to block, or once it has run for kLentRunLimitUs, the lead passes to a thread
    // of the pool, and the thread of the call ends up idle when the call is done.
    bool lending = false;                     // in run()
    std::unique_ptr<LendTimer> lend_timer;    // made by start(), kept until no thread of the pool runs
    std::atomic<std::thread::id> leader{};    // the thread that runs the loop now
    struct LentCall {
        Exported* object;
        ObjectWorker::Task task;
    };
    std::optional<LentCall> lent;  // claimed by on_member, run once sd_bus_process has returned
    std::mutex end_lock;
    std::condition_variable end_changed;
    uint64_t serial = 0;
    sd_bus_slot* owner_match = nullptr;
    std::vector<std::unique_ptr<FactoryExport>> factories;
    std::unordered_map<const InterfaceInfo*, std::unique_ptr<DbusVtable>> vtables;
    std::unordered_map<std::string, std::unique_ptr<Exported>> objects;

    const DbusVtable& vtable(const InterfaceInfo& iface, DbusVtable::Kind kind,
                             sd_bus_message_handler_t handler = &State::on_member);
    int take_call(sd_bus_message* m, Exported& x, bool on_private, sd_bus_error* e);
    void retire(Exported& x);
    void forget(const std::string& path);
    void release_owned_by(const std::string& owner);
    void give_up_name();
    void take_name_back();
    void answer(MemberCall& call);
    void schedule(Exported& x, ObjectWorker::Task task);
    bool run_lent();
    void pass_lead();
    void lead();
    bool leading() const { return leader.load() == std::this_thread::get_id(); }
    bool dispatch(bool* handed_on = nullptr);
    void watch_bus();
    void wait(int timeout_ms) const;
    uint64_t timeout_usec();

    static int on_create(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_member(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_private_member(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_release(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_type_info(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_advise(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_unadvise(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_owner_changed(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_name_released(sd_bus_message* m, void* userdata, sd_bus_error* e);
    static int on_name_requested(sd_bus_message* m, void* userdata, sd_bus_error* e);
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
    SD_BUS_METHOD_WITH_NAMES("GetTypeInfo", "", , "ssa(ssa(siya(sqy)))a(ssa(siya(sqy)))",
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

const DbusVtable& BusServer::State::vtable(const InterfaceInfo& iface, DbusVtable::Kind kind,
                                          sd_bus_message_handler_t handler) {
    auto& v = vtables[&iface];
    if (!v) v = std::make_unique<DbusVtable>(iface, kind, handler);
    return *v;
}

// The object stops at once: its running call's wait ends, the calls queued behind it are
// answered as refused, then the worker drops the object and the bus thread forgets it.
void BusServer::State::retire(Exported& x) {
    if (x.retiring) return;
    x.retiring = true;
    x.worker.request_stop();
    x.worker.finish([&x] {
        x.drop_object();
        x.state->mailbox.post([&x] { x.state->forget(x.path); });
    });
}

void BusServer::State::forget(const std::string& path) {
    auto it = objects.find(path);
    if (it == objects.end()) return;
    for (auto& release : it->second->releases) sd_bus_reply_method_return(release->get(), "");
    objects.erase(it);
    if (options.end_after_last_release && objects.empty() && module.object_count() == 0) give_up_name();
}

// A server started for clients ends after its last release, but a creation may be on its way
// to it meanwhile. So it gives its name up first and ends only once the bus has confirmed that:
// every call sent to the name before then arrives ahead of the confirmation and is served, and
// a creation among them takes the name back. What comes later goes to a new server.
void BusServer::State::give_up_name() {
    if (stopping) return;
    if (name_owned) {
        name_owned = false;
        release_pending = sd_bus_release_name_async(bus, nullptr, name.c_str(), &State::on_name_released, this) >= 0;
    }
    if (!release_pending) ended = true;
}

void BusServer::State::take_name_back() {
    if (name_owned || stopping) return;
    name_owned = sd_bus_request_name_async(bus, nullptr, name.c_str(), 0, &State::on_name_requested, this) >= 0;
}

int BusServer::State::on_name_released(sd_bus_message*, void* userdata, sd_bus_error*) {
    auto& s = *static_cast<State*>(userdata);
    s.release_pending = false;
    if (!s.name_owned && s.objects.empty() && s.module.object_count() == 0) s.ended = true;
    return 0;
}

// Another server may have taken the name meanwhile: this one then serves its objects without
// it and ends after their release.
int BusServer::State::on_name_requested(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& s = *static_cast<State*>(userdata);
    uint32_t result = 0;
    const bool owner = !sd_bus_message_is_method_error(m, nullptr) && sd_bus_message_read(m, "u", &result) > 0 &&
                       (result == 1 || result == 4);  // the primary owner now, or already
    if (!owner && s.name_owned) {
        s.name_owned = false;
        if (s.options.end_after_last_release && s.objects.empty() && !s.release_pending) s.ended = true;
    }
    return 0;
}

void BusServer::State::release_owned_by(const std::string& owner) {
    for (auto& [path, x] : objects)
        if (x->owner == owner) retire(*x);
}

void BusServer::State::answer(MemberCall& call) {
    sd_bus_message* m = call.message.get();
    if (call.skipped) return reply_error(m, ended ? CO_E_SERVER_STOPPING : RPC_E_DISCONNECTED,
                                         ended ? kStopping : kReleased);
    if (call.refused) {
        sd_bus_reply_method_errorf(m, call.refused, "Arguments do not match the member");
        return;
    }
    if (FAILED(call.hr)) return reply_error(m, call.hr, rtl::utf16_to_utf8(call.info.description));
    sd_bus_message* reply = nullptr;
    int r = sd_bus_message_new_method_return(m, &reply);
    for (size_t i = 0; r >= 0 && i < call.member.params.size(); ++i) {
        const ParamInfo& p = call.member.params[i];
        if (!travels_out(p.dir)) continue;
        const VARIANT* v = p.dir == ParamDir::Retval ? &call.result : &call.storage[i];
        VARIANT converted;
        if (v->vt() != p.type) {
            if (FAILED(change_type(*v, p.type, converted))) converted = empty_of(p.type);
            v = &converted;
        }
        r = append_value(reply, p.type, *v);
    }
    if (r >= 0) sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
}

// In run(), a call of an idle object runs in place on the thread that leads the loop, once
// sd_bus_process has returned: it costs no hand-over to another thread. The loop of a front end
// (process()) and a busy object queue the call on the object's worker.
void BusServer::State::schedule(Exported& x, ObjectWorker::Task task) {
    if (lending && !lent && leading() && x.worker.claim())
        lent = LentCall{&x, std::move(task)};
    else
        x.worker.post(std::move(task));
}

// Outside the connection lock, so that the next leader can take it. True when the loop went on
// on another thread meanwhile: the calling thread leads no more.
bool BusServer::State::run_lent() {
    if (!lent) return false;
    LentCall call = std::move(*lent);
    lent.reset();
    const LendTimer::Call timed = lend_timer->begin();
    {
        const rtl::ScopedLend lend([this, timed] {
            if (lend_timer->claim(timed)) pass_lead();
        });
        call.object->worker.run_claimed(call.task);
    }
    return !lend_timer->claim(timed);
}

void BusServer::State::pass_lead() {
    leader = std::thread::id{};
    pool.post([this] {
        leader = std::this_thread::get_id();
        lead();
    });
}

// Runs the loop while the calling thread leads it. The leader that finds the server ended stops
// every object, so that the calls lent to other threads end at once, and lets run() return.
void BusServer::State::lead() {
    for (;;) {
        bool handed_on = false;
        const bool going_on = !ended && dispatch(&handed_on) && !ended;  // dispatch() may end the server
        if (handed_on) return;
        if (!going_on) break;
        wait(poll_timeout_ms(timeout_usec()));
    }
    ended = true;
    {
        std::lock_guard connection(mailbox.connection());
        for (auto& [path, x] : objects) x->worker.request_stop();
    }
    {
        std::lock_guard guard(end_lock);
        leader = std::thread::id{};
    }
    end_changed.notify_all();
}

int BusServer::State::on_create(sd_bus_message* m, void* userdata, sd_bus_error* e) {
    auto& fe = *static_cast<FactoryExport*>(userdata);
    State& s = *fe.state;
    if (!same_user(m)) return sd_bus_error_set(e, SD_BUS_ERROR_ACCESS_DENIED, "The server serves its own user only");
    if (s.stopping || s.ended) return set_error(e, CO_E_SERVER_STOPPING, kStopping);
    const ClassInfo& cls = fe.factory->info();
    void* p = nullptr;
    HRESULT hr = fe.factory->CreateInstance(nullptr, IID_IDispatch, &p);
    if (FAILED(hr)) return set_error(e, hr, "The class could not create an object");
    auto x = std::make_unique<Exported>(s, s.pool);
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
    if (r >= 0 && cls.coclass->private_interface) {
        const InterfaceInfo& private_iface = *cls.coclass->private_interface;
        void* q = nullptr;
        r = SUCCEEDED(x->object->QueryInterface(private_iface.iid(), &q)) ? 0 : -ENOTSUP;
        if (r >= 0) {
            x->private_object = ComPtr<IDispatch>::adopt(static_cast<IDispatch*>(q));
            x->dbus_private = dbus_interface_name(s.library, private_iface.name());
            x->private_methods = &s.vtable(private_iface, DbusVtable::Kind::Methods, &State::on_private_member);
            r = sd_bus_add_object_vtable(s.bus, &x->slots[3], x->path.c_str(), x->dbus_private.c_str(),
                                         x->private_methods->table(), &x->private_export);
        }
    }
    if (r >= 0) r = sd_bus_reply_method_return(m, "o", x->path.c_str());
    if (r >= 0) s.take_name_back();
    std::string path = x->path;
    Exported& added = *s.objects.emplace(std::move(path), std::move(x)).first->second;
    if (r < 0) {
        s.retire(added);
        return r;
    }
    return 1;
}

int BusServer::State::on_member(sd_bus_message* m, void* userdata, sd_bus_error* e) {
    auto& x = *static_cast<Exported*>(userdata);
    return x.state->take_call(m, x, false, e);
}

int BusServer::State::on_private_member(sd_bus_message* m, void* userdata, sd_bus_error* e) {
    Exported& x = *static_cast<PrivateExport*>(userdata)->owner;
    return x.state->take_call(m, x, true, e);
}

// A call of the object's published or private interface takes its turn on the object's strand.
int BusServer::State::take_call(sd_bus_message* m, Exported& x, bool on_private, sd_bus_error* e) {
    int r = 0;
    if (!caller_is_owner(m, x, e, r)) return r;
    if (stopping) return set_error(e, CO_E_SERVER_STOPPING, kStopping);
    const MemberInfo* mi = (on_private ? x.private_methods : x.methods)->member(sd_bus_message_get_member(m));
    if (!mi) return sd_bus_error_set(e, SD_BUS_ERROR_UNKNOWN_METHOD, "No such member");
    auto call = std::make_shared<MemberCall>(m, *mi);
    // The arguments are read on the object's strand: a long one holds up no other client.
    schedule(x, [&x, call, on_private]() mutable {
        if (rtl::stop_requested()) {
            call->skipped = true;
        } else if (read_arguments(*call)) {
            std::vector<VARIANT> args;
            args.reserve(call->storage.size());
            for (size_t i = 0; i < call->storage.size(); ++i)
                args.push_back(call->member.params[i].dir == ParamDir::In ? std::move(call->storage[i])
                                                                           : VARIANT::by_ref(&call->storage[i]));
            IDispatch& target = on_private ? *x.private_object : *x.object;
            call->hr = target.call(call->member.position, args, &call->result, &call->info);
        }
        x.state->mailbox.send_now([&] {
            x.state->answer(*call);
            call.reset();
        });
    });
    return 1;
}

int BusServer::State::on_release(sd_bus_message* m, void* userdata, sd_bus_error* e) {
    auto& x = *static_cast<Exported*>(userdata);
    int r = 0;
    if (!caller_is_owner(m, x, e, r)) return r;
    x.releases.push_back(std::make_unique<HeldCall>(m));
    x.state->retire(x);
    return 1;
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

// Connecting and disconnecting the sink reach the object, so they take their turn on its worker.
struct SinkChange {
    explicit SinkChange(sd_bus_message* m) : message(m) {}
    HeldCall message;
    HRESULT hr = S_OK;
    std::string failure;
    uint32_t cookie = 0;
};

int BusServer::State::on_advise(sd_bus_message* m, void* userdata, sd_bus_error* e) {
    auto& x = *static_cast<Exported*>(userdata);
    int r = 0;
    if (!caller_is_owner(m, x, e, r)) return r;
    if (x.state->stopping) return set_error(e, CO_E_SERVER_STOPPING, kStopping);
    const char* iid_text = nullptr;
    if ((r = sd_bus_message_read(m, "s", &iid_text)) < 0) return r;
    auto iid = guid_from_string(iid_text ? iid_text : "");
    if (!iid || !x.events() || x.events()->iid() != *iid)
        return set_error(e, CONNECT_E_NOCONNECTION, "No such event interface");
    auto change = std::make_shared<SinkChange>(m);
    x.worker.post([&x, change]() mutable {
        auto fail = [&](HRESULT hr, const char* text) {
            change->hr = hr;
            change->failure = text;
        };
        ComPtr<IConnectionPointContainer> cpc;
        IConnectionPoint* cp = nullptr;
        if (rtl::stop_requested())
            fail(RPC_E_DISCONNECTED, kReleased);
        else if (x.sink)
            fail(CONNECT_E_ADVISELIMIT, "An event sink is connected already");
        else if (HRESULT hr = query_interface(x.object.get(), IID_IConnectionPointContainer, cpc); FAILED(hr) ||
                 FAILED(hr = cpc->FindConnectionPoint(x.events()->iid(), &cp)))
            fail(hr, "The object has no such connection point");
        if (cp) {
            ComPtr<SignalSink> sink(
                new SignalSink({x.state->bus, &x.state->mailbox, x.path, x.owner, x.dbus_events, x.events()}));
            if (HRESULT hr = cp->Advise(sink.get(), change->cookie); FAILED(hr)) {
                fail(hr, "The event sink could not be connected");
            } else {
                x.sink = sink;
                x.cookie = change->cookie;
            }
            cp->Release();
        }
        x.state->mailbox.post([change = std::move(change)] {
            if (FAILED(change->hr))
                reply_error(change->message.get(), change->hr, change->failure);
            else
                sd_bus_reply_method_return(change->message.get(), "u", change->cookie);
        });
    });
    return 1;
}

int BusServer::State::on_unadvise(sd_bus_message* m, void* userdata, sd_bus_error* e) {
    auto& x = *static_cast<Exported*>(userdata);
    int r = 0;
    if (!caller_is_owner(m, x, e, r)) return r;
    if (x.state->stopping) return set_error(e, CO_E_SERVER_STOPPING, kStopping);
    auto change = std::make_shared<SinkChange>(m);
    if ((r = sd_bus_message_read(m, "u", &change->cookie)) < 0) return r;
    x.worker.post([&x, change]() mutable {
        if (rtl::stop_requested()) {
            change->hr = RPC_E_DISCONNECTED;
            change->failure = kReleased;
        } else if (!x.sink || change->cookie != x.cookie) {
            change->hr = CONNECT_E_NOCONNECTION;
            change->failure = "No such connection";
        } else {
            ComPtr<IConnectionPointContainer> cpc;
            IConnectionPoint* cp = nullptr;
            if (SUCCEEDED(query_interface(x.object.get(), IID_IConnectionPointContainer, cpc)) &&
                SUCCEEDED(cpc->FindConnectionPoint(x.events()->iid(), &cp))) {
                cp->Unadvise(x.cookie);
                cp->Release();
            }
            x.sink->detach();
            x.sink.reset();
        }
        x.state->mailbox.post([change = std::move(change)] {
            if (FAILED(change->hr))
                reply_error(change->message.get(), change->hr, change->failure);
            else
                sd_bus_reply_method_return(change->message.get(), "");
        });
    });
    return 1;
}

int BusServer::State::on_owner_changed(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& s = *static_cast<State*>(userdata);
    // Any client may address a signal of this name to the server: only the bus's own counts.
    const char* sender = sd_bus_message_get_sender(m);
    if (!sender || std::string_view(sender) != kBusDaemon) return 0;
    const char *name = nullptr, *old_owner = nullptr, *new_owner = nullptr;
    if (sd_bus_message_read(m, "sss", &name, &old_owner, &new_owner) < 0) return 0;
    if (name && name[0] == ':' && new_owner && !*new_owner) s.release_owned_by(name);
    return 0;
}

// Everything pending: what the workers handed back (replies, signals, objects gone) and the
// bus's messages, until there is nothing left or the server has ended. False once the
// connection has failed.
bool BusServer::State::dispatch(bool* handed_on) {
    for (;;) {
        int r = 0;
        bool posted = false;
        {
            std::lock_guard guard(mailbox.connection());
            posted = mailbox.run_posted();
            if (ended && !stopping) break;
            r = sd_bus_process(bus, nullptr);
        }
        const bool ran_in_place = lent.has_value();
        if (run_lent()) {
            *handed_on = true;  // the loop went on on another thread
            return true;
        }
        if (r < 0) return false;
        if (r == 0 && !posted) break;
        // After a call that ran in place the next wait looks at the socket, instead of a read that
        // most often finds nothing; the library is processed at once when it holds messages.
        if (ran_in_place && poll_timeout_ms(timeout_usec()) != 0) break;
    }
    std::lock_guard guard(mailbox.connection());
    watch_bus();
    return true;
}

void BusServer::State::watch_bus() {
    const int wanted = sd_bus_get_events(bus);
    if (wanted < 0 || wanted == bus_events) return;
    epoll_event ev{};
    ev.events = epoll_events(wanted);
    ev.data.fd = sd_bus_get_fd(bus);
    if (epoll_ctl(epoll_fd, bus_events < 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, ev.data.fd, &ev) == 0) bus_events = wanted;
}

// The server's own loop polls its descriptors directly: a wake-up through the epoll descriptor
// would cost a second wait queue on every message.
void BusServer::State::wait(int timeout_ms) const {
    const int wanted = bus_events;
    pollfd p[3] = {{bus_fd, static_cast<short>(wanted < 0 ? POLLIN : wanted), 0},
                   {mailbox.fd(), POLLIN, 0},
                   {watch.fd, POLLIN, 0}};
    if (poll(p, watch.fd >= 0 ? 3 : 2, timeout_ms) > 0 && (p[2].revents & POLLIN)) watch.ready();
}

BusServer::BusServer(Module& module) : BusServer(module, Options{}) {}
BusServer::BusServer(Module& module, Options options) : state_(std::make_unique<State>(module, options)) {}

BusServer::~BusServer() { shutdown(); }

HRESULT BusServer::start() {
    State& s = *state_;
    if (s.bus || s.module.factories().empty()) return E_UNEXPECTED;
    s.library = s.module.factories().front()->info().library->name;
    for (auto& f : s.module.factories())
        if (f->info().library->name != s.library) return E_UNEXPECTED;
    // Made before the bus is reached: a server that could not hand a long call on never takes its name.
    if (!s.lend_timer) s.lend_timer = std::make_unique<LendTimer>([&s] { s.pass_lead(); });
    s.epoll_fd = epoll_create1(EPOLL_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = s.mailbox.fd();
    if (s.epoll_fd < 0 || !s.mailbox.valid() || epoll_ctl(s.epoll_fd, EPOLL_CTL_ADD, s.mailbox.fd(), &ev) < 0)
        return CO_E_SERVER_EXEC_FAILURE;
    if (open_automation_bus(&s.bus) < 0) {
        s.bus = nullptr;
        return kNoBus;
    }
    s.mailbox.set_bus(s.bus);
    s.bus_fd = sd_bus_get_fd(s.bus);
    int r = sd_bus_match_signal(s.bus, &s.owner_match, kBusDaemon, "/org/freedesktop/DBus",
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
    if (r < 0) return CO_E_SERVER_EXEC_FAILURE;
    s.name_owned = true;
    s.watch_bus();
    return S_OK;
}

int BusServer::fd() const { return state_->epoll_fd; }
int BusServer::events() const { return POLLIN; }

uint64_t BusServer::State::timeout_usec() {
    uint64_t t = UINT64_MAX;
    std::lock_guard guard(mailbox.connection());
    if (bus) sd_bus_get_timeout(bus, &t);
    return t;
}

uint64_t BusServer::timeout_usec() const { return state_->timeout_usec(); }

bool BusServer::process() {
    State& s = *state_;
    if (s.ended || s.stopping || !s.bus) return false;
    if (!s.dispatch()) s.ended = true;
    return !s.ended;
}

void BusServer::run() {
    State& s = *state_;
    if (s.ended || s.stopping || !s.bus) return;
    s.lending = true;
    s.leader = std::this_thread::get_id();
    s.lead();
    std::unique_lock guard(s.end_lock);
    s.end_changed.wait(guard, [&s] { return s.ended && s.leader.load() == std::thread::id{}; });
    s.lending = false;
}

void BusServer::watch(Watch w) { state_->watch = std::move(w); }

void BusServer::quit() {
    State* s = state_.get();
    s->mailbox.post([s] { s->ended = true; });
}

void BusServer::shutdown() {
    State& s = *state_;
    if (s.bus && !s.stopping) {
        {
            std::lock_guard guard(s.mailbox.connection());
            s.stopping = true;
            s.ended = true;
            // Without the name no new call comes our way; what came before it went is in the queue.
            if (s.name_owned) sd_bus_release_name(s.bus, s.name.c_str());
            s.name_owned = false;
            for (auto& [path, x] : s.objects) s.retire(*x);
        }
        bool connected = true;
        while (!s.objects.empty()) {
            if (connected) connected = s.dispatch();
            if (!connected) {
                std::lock_guard guard(s.mailbox.connection());
                s.mailbox.run_posted();
            }
            if (!s.objects.empty()) s.wait(connected ? poll_timeout_ms(timeout_usec()) : -1);
        }
        if (connected) s.dispatch();
    }
    s.objects.clear();  // their workers have ended: nothing else sends now
    s.pool.join();
    s.lend_timer.reset();
    std::lock_guard guard(s.mailbox.connection());
    s.mailbox.set_bus(nullptr);
    for (auto& f : s.factories) f->slot = sd_bus_slot_unref(f->slot);
    s.owner_match = sd_bus_slot_unref(s.owner_match);
    if (s.bus) {
        // The bus daemon reads a connection in order: once it has answered this ping, it has taken
        // every reply sent before. Without it, a close with the daemon's signals still unread in
        // the socket can make the daemon drop the connection before it reads the last replies.
        sd_bus_call_method(s.bus, kBusDaemon, "/org/freedesktop/DBus", "org.freedesktop.DBus.Peer", "Ping", nullptr,
                           nullptr, "");
        s.bus = sd_bus_flush_close_unref(s.bus);
    }
    if (s.epoll_fd >= 0) close(s.epoll_fd);
    s.epoll_fd = -1;
}

bool BusServer::ended() const { return state_->ended; }

size_t BusServer::object_count() const {
    size_t n = 0;
    for (const auto& [path, x] : state_->objects) n += x->retiring ? 0 : 1;
    return n;
}

const std::string& BusServer::bus_name() const { return state_->name; }

}  // namespace korvel::com
