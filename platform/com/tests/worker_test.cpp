// Each object of a local server runs its calls on a worker of its own: a call that waits holds
// up neither the bus nor other objects; calls of one object wait their turn, in order, and never
// nest; a release, the client's end or the server's end stops a wait at once and every call that
// reached the server is answered. On the client's side each object's proxy has a connection of
// its own and serves any thread; a call under a deadline fails when it passes. The server runs
// on a thread of this process, so its objects report to the test what they do; every wait of
// the test is for one of those reports or for a reply.
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/auto_object.h"
#include "platform/com/bus_names.h"
#include "platform/com/call_deadline.h"
#include "platform/com/dbus_client.h"
#include "platform/com/dbus_message.h"
#include "platform/com/dbus_server.h"
#include "platform/com/lend_timer.h"
#include "platform/com/worker_pool.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/hand_off.h"
#include "platform/rtl/stop.h"

namespace korvel::com {
namespace {

using namespace std::chrono_literals;

// A bound on waits for things that do happen; reaching it fails the test, it never passes one.
constexpr auto kPatience = 30s;

const TypeLibrary kLibrary{"KorvelWorkerTest", make_guid("{1E2F3A4B-0000-4000-8000-000000000010}"), 1, 0, "", 0};
constexpr char kName[] = "com.korvel.KorvelWorkerTest";
constexpr char kInterface[] = "com.korvel.KorvelWorkerTest.IGate";

const InterfaceInfo& gate_interface() {
    static const InterfaceInfo iface("IGate", make_guid("{1E2F3A4B-0000-4000-8000-000000000011}"),
                                     {member("Wait", 201, {in("Tag", VT_I4), retval(VT_BOOL)}),
                                      member("Mark", 202, {in("Tag", VT_I4), retval(VT_I4)}),
                                      member("Raise", 203, {in("Count", VT_I4), retval(VT_I4)}),
                                      member("Thread", 204, {in("Tag", VT_I4), retval(VT_I4)}),
                                      member("Spin", 205, {in("Tag", VT_I4), retval(VT_I4)}),
                                      member("Length", 206, {in("Text", VT_BSTR), retval(VT_I4)})});
    return iface;
}
const InterfaceInfo& gate_events() {
    static const InterfaceInfo events("IGateEvents", make_guid("{1E2F3A4B-0000-4000-8000-000000000012}"),
                                      {member("Raised", 1, {in("Index", VT_I4)})}, InterfaceInfo::Kind::DispInterface);
    return events;
}
const CoclassInfo kCoclass{"Gate", make_guid("{1E2F3A4B-0000-4000-8000-000000000013}"), &gate_interface(),
                           &gate_events(), ""};

// What the objects report, and the gate their waits wait for.
struct Stage {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> log;
    bool gate_open = false;
    std::vector<std::thread::id> threads;  // the threads that ran a call, the server's own first

    int thread_index(std::thread::id id) {
        std::lock_guard guard(lock);
        const auto found = std::find(threads.begin(), threads.end(), id);
        if (found != threads.end()) return static_cast<int>(found - threads.begin());
        threads.push_back(id);
        return static_cast<int>(threads.size()) - 1;
    }

    void note(std::string line) {
        {
            std::lock_guard guard(lock);
            log.push_back(std::move(line));
        }
        changed.notify_all();
    }
    bool has(const std::string& line) {
        std::lock_guard guard(lock);
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    bool wait_for(const std::string& line) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, kPatience, [&] { return std::find(log.begin(), log.end(), line) != log.end(); });
    }
    void open_gate() {
        {
            std::lock_guard guard(lock);
            gate_open = true;
        }
        changed.notify_all();
    }
    // Runs, as a printer that streams bytes keeps a read going, until the gate opens: it never
    // blocks and never looks at its stop flag.
    void spin_until_gate_opens() {
        for (;;) {
            {
                std::lock_guard guard(lock);
                if (gate_open) return;
            }
            std::this_thread::yield();
        }
    }
    // Waits, as a printer wait does, until the gate opens or the object is stopped; true when stopped.
    bool wait_at_gate() {
        rtl::hand_off_before_blocking();
        std::unique_lock guard(lock);
        while (!gate_open) {
            if (rtl::stop_requested()) return true;
            changed.wait_for(guard, std::chrono::milliseconds(rtl::kStopPollMs));
        }
        return false;
    }
    std::vector<std::string> lines() {
        std::lock_guard guard(lock);
        return log;
    }
};
Stage* stage = nullptr;

class Gate final : public AutoObject {
public:
    Gate(const ClassInfo& cls, IUnknown* outer) : AutoObject(cls, outer) {}
    ~Gate() override { stage->note("destroyed"); }

private:
    void invoke_member(const MemberInfo& m, std::span<VARIANT> a) override {
        if (m.name == "Length") {
            a[1] = VARIANT(static_cast<int32_t>(a[0].bstr().size()));
            return;
        }
        const std::string tag = std::to_string(a[0].i4());
        const int inside = ++inside_;
        stage->note("enter " + tag);
        if (m.name == "Wait") {
            const bool stopped = stage->wait_at_gate();
            a[1] = VARIANT::boolean(stopped);
        } else if (m.name == "Mark") {
            a[1] = VARIANT(inside);
        } else if (m.name == "Spin") {
            stage->spin_until_gate_opens();
            a[1] = VARIANT(stage->thread_index(std::this_thread::get_id()));
        } else if (m.name == "Thread") {
            a[1] = VARIANT(stage->thread_index(std::this_thread::get_id()));
        } else {
            for (int32_t i = 0; i < a[0].i4(); ++i) {
                VARIANT index[] = {VARIANT(i)};
                fire_event(1, index);
            }
            a[1] = a[0];
        }
        stage->note("leave " + tag);
        --inside_;
    }
    std::atomic<int> inside_{0};
};

// A connection of its own with calls in flight, standing for one client.
class RawClient {
public:
    struct Reply {
        bool done = false;
        std::string error;  // the error name, "" for a return
        std::string error_text;
        int value = 0;      // the "b" or "i" retval
        int order = 0;      // the how-manieth reply of this client
    };

    RawClient() { EXPECT_GE(sd_bus_open_user(&bus_), 0); }
    ~RawClient() { close(); }
    void close() {
        for (sd_bus_slot* s : slots_) sd_bus_slot_unref(s);
        slots_.clear();
        if (bus_) bus_ = sd_bus_flush_close_unref(bus_);
    }

    std::string create() {
        sd_bus_message* reply = nullptr;
        const char* path = nullptr;
        int r = sd_bus_call_method(bus_, kName, factory_path(kCoclass.clsid).c_str(), std::string(kFactoryInterface).c_str(),
                                   "CreateInstance", nullptr, &reply, "");
        std::string p = r >= 0 && sd_bus_message_read(reply, "o", &path) > 0 ? path : "";
        sd_bus_message_unref(reply);
        return p;
    }
    // Sends a member call with one integer and collects its reply as it comes.
    Reply& send(const std::string& path, const char* member, int32_t tag) {
        return send_call(path, kInterface, member, [tag](sd_bus_message* m) { return sd_bus_message_append(m, "i", tag); });
    }
    Reply& send_text(const std::string& path, const std::string& text) {
        return send_call(path, kInterface, "Length",
                         [&text](sd_bus_message* m) { return sd_bus_message_append(m, "s", text.c_str()); });
    }
    Reply& send_release(const std::string& path) {
        return send_call(path, std::string(kObjectInterface).c_str(), "Release", [](sd_bus_message*) { return 0; });
    }
    // Processes the connection until pred holds (false when patience ran out).
    bool pump_until(const std::function<bool()>& pred) {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            const int r = sd_bus_process(bus_, nullptr);
            if (r < 0) return pred();
            if (r == 0) sd_bus_wait(bus_, 100000);
        }
        return true;
    }
    void drain() {
        while (sd_bus_process(bus_, nullptr) > 0) {
        }
    }
    sd_bus* bus() const { return bus_; }

private:
    Reply& send_call(const std::string& path, const char* interface, const char* member,
                     const std::function<int(sd_bus_message*)>& append) {
        auto& target = replies_.emplace_back(std::make_unique<Entry>(this))->reply;
        sd_bus_message* m = nullptr;
        sd_bus_slot* slot = nullptr;
        int r = sd_bus_message_new_method_call(bus_, &m, kName, path.c_str(), interface, member);
        if (r >= 0) r = append(m);
        if (r >= 0) r = sd_bus_call_async(bus_, &slot, m, &RawClient::on_reply, replies_.back().get(), UINT64_MAX);
        sd_bus_message_unref(m);
        EXPECT_GE(r, 0) << member;
        slots_.push_back(slot);
        return target;
    }
    struct Entry {
        explicit Entry(RawClient* c) : client(c) {}
        RawClient* client;
        Reply reply;
    };
    static int on_reply(sd_bus_message* m, void* userdata, sd_bus_error*) {
        auto& entry = *static_cast<Entry*>(userdata);
        Reply& r = entry.reply;
        r.done = true;
        r.order = ++entry.client->replies_seen_;
        if (const sd_bus_error* e = sd_bus_message_get_error(m)) {
            r.error = e->name ? e->name : "?";
            r.error_text = e->message ? e->message : "";
        } else if (sd_bus_message_has_signature(m, "b")) {
            sd_bus_message_read(m, "b", &r.value);
        } else if (sd_bus_message_has_signature(m, "i")) {
            sd_bus_message_read(m, "i", &r.value);
        }
        return 0;
    }

    sd_bus* bus_ = nullptr;
    std::vector<std::unique_ptr<Entry>> replies_;
    std::vector<sd_bus_slot*> slots_;
    int replies_seen_ = 0;
};

class Workers : public ::testing::Test {
protected:
    void SetUp() override {
        stage = &stage_;
        ClassInfo info;
        info.library = &kLibrary;
        info.coclass = &kCoclass;
        info.prog_id = "KorvelWorkerTest.Gate";
        info.create = &create_object<Gate>;
        module_.add(std::move(info));
        server_ = std::make_unique<BusServer>(module_);
        std::promise<HRESULT> started;
        serving_ = std::thread([&] {
            stage_.thread_index(std::this_thread::get_id());
            started.set_value(server_->start());
            server_->run();
            server_->shutdown();  // on the bus thread, as a server's main does
        });
        ASSERT_EQ(started.get_future().get(), S_OK);
    }
    void TearDown() override {
        stage_.open_gate();
        end_server();
        server_.reset();
        stage = nullptr;
    }
    void end_server() {
        server_->quit();
        if (serving_.joinable()) serving_.join();
    }
    ComPtr<IDispatch> create() {
        ComPtr<IDispatch> object;
        EXPECT_EQ(create_remote_object(kName, kCoclass.clsid, object), S_OK);
        return object;
    }
    static int32_t mark(IDispatch& object, int32_t tag) {
        VARIANT args[] = {VARIANT(tag)};
        VARIANT result;
        EXPECT_EQ(object.call(2, args, &result, nullptr), S_OK);
        return result.i4();
    }
    // Which thread ran the call: 0 for the thread that called run(), then in the order first seen.
    static int32_t thread_of_call(IDispatch& object) {
        VARIANT args[] = {VARIANT(0)};
        VARIANT result;
        EXPECT_EQ(object.call(4, args, &result, nullptr), S_OK);
        return result.i4();
    }

    Stage stage_;
    Module module_;
    std::unique_ptr<BusServer> server_;
    std::thread serving_;
};

TEST_F(Workers, ACallThatWaitsHoldsUpNoOtherObjectNoCreationAndNoIntrospection) {
    RawClient waiting;
    const std::string path = waiting.create();
    RawClient::Reply& wait = waiting.send(path, "Wait", 1);
    ASSERT_TRUE(stage_.wait_for("enter 1"));

    auto other = create();
    ASSERT_TRUE(other);
    EXPECT_EQ(mark(*other, 2), 1);
    std::thread third([] {
        for (int i = 0; i < 3; ++i) {
            ComPtr<IDispatch> object;
            EXPECT_EQ(create_remote_object(kName, kCoclass.clsid, object), S_OK);
        }
        RawClient tool;
        sd_bus_message* reply = nullptr;
        EXPECT_GE(sd_bus_call_method(tool.bus(), kName, "/", "org.freedesktop.DBus.Introspectable", "Introspect",
                                     nullptr, &reply, ""),
                  0);
        sd_bus_message_unref(reply);
    });
    third.join();
    EXPECT_TRUE(stage_.wait_for("destroyed")) << "the third client's objects went";

    waiting.drain();
    EXPECT_FALSE(wait.done);
    EXPECT_FALSE(stage_.has("leave 1"));
    stage_.open_gate();
    ASSERT_TRUE(waiting.pump_until([&] { return wait.done; }));
    EXPECT_EQ(wait.error, "");
    EXPECT_EQ(wait.value, 0) << "the wait ended at the gate, not by a stop";
}

// The thread that leads the loop runs a call of an idle object in place; a call that blocks
// passes the lead to another thread, which then runs the calls in place; the thread of the
// waiting call leads no more once the call is done. (A call that a loaded machine keeps from
// running for a while passes the lead on by time too: so the test names no thread but run()'s.)
TEST_F(Workers, TheLeaderRunsACallInPlaceAndPassesTheLeadWhenTheCallWaits) {
    auto quick = create();
    ASSERT_TRUE(quick);
    EXPECT_EQ(thread_of_call(*quick), 0) << "run()'s own thread";

    RawClient waiting;
    const std::string path = waiting.create();
    RawClient::Reply& wait = waiting.send(path, "Wait", 1);
    ASSERT_TRUE(stage_.wait_for("enter 1"));
    EXPECT_NE(thread_of_call(*quick), 0) << "run()'s own thread is in the waiting call";

    stage_.open_gate();
    ASSERT_TRUE(waiting.pump_until([&] { return wait.done; }));
    EXPECT_EQ(wait.value, 0);
    EXPECT_NE(thread_of_call(*quick), 0);
}

// A call that never blocks, and never looks at its stop flag, holds the loop's thread only for a
// moment: then another thread takes the loop over, and the thread of the call goes idle once the
// call is done.
TEST_F(Workers, ACallThatRunsWithoutBlockingPassesTheLeadOnByTime) {
    auto quick = create();
    ASSERT_TRUE(quick);
    EXPECT_EQ(thread_of_call(*quick), 0);

    RawClient spinning;
    const std::string path = spinning.create();
    RawClient::Reply& spin = spinning.send(path, "Spin", 1);
    ASSERT_TRUE(stage_.wait_for("enter 1"));
    const int32_t during = thread_of_call(*quick);
    std::thread([] {
        ComPtr<IDispatch> object;
        EXPECT_EQ(create_remote_object(kName, kCoclass.clsid, object), S_OK);
    }).join();
    EXPECT_TRUE(stage_.wait_for("destroyed"));
    spinning.drain();
    EXPECT_FALSE(spin.done);

    stage_.open_gate();
    ASSERT_TRUE(spinning.pump_until([&] { return spin.done; }));
    EXPECT_NE(during, spin.value) << "the loop went on on another thread while the call spun";
    EXPECT_NE(thread_of_call(*quick), 0) << "run()'s own thread, lent to a call, leads no more";
}

// A text argument is read on the object's strand, after the calls before it, and one beyond the
// bound is refused before it is decoded; meanwhile other clients are served.
TEST_F(Workers, TextArgumentsAreReadOnTheStrandAndBoundedInLength) {
    RawClient big;
    const std::string path = big.create();
    RawClient::Reply& wait = big.send(path, "Wait", 1);
    ASSERT_TRUE(stage_.wait_for("enter 1"));
    const std::string longest(kMaxTextArgumentBytes, 'a'), too_long(kMaxTextArgumentBytes + 1, 'a'),
        huge(8u << 20, 'a');
    RawClient::Reply& fits = big.send_text(path, longest);
    RawClient::Reply& refused = big.send_text(path, too_long);
    std::vector<RawClient::Reply*> huge_calls;
    for (int i = 0; i < 4; ++i) huge_calls.push_back(&big.send_text(path, huge));
    ASSERT_GE(sd_bus_flush(big.bus()), 0) << "every call has left the client";

    auto other = create();
    ASSERT_TRUE(other);
    EXPECT_EQ(mark(*other, 2), 1) << "another client is answered while the big calls are in flight";
    big.drain();
    EXPECT_FALSE(fits.done || refused.done) << "the arguments wait for the object's turn";

    stage_.open_gate();
    ASSERT_TRUE(big.pump_until([&] {
        return wait.done && fits.done && refused.done &&
               std::all_of(huge_calls.begin(), huge_calls.end(), [](auto* r) { return r->done; });
    }));
    EXPECT_EQ(fits.error, "");
    EXPECT_EQ(fits.value, static_cast<int>(kMaxTextArgumentBytes));
    EXPECT_EQ(refused.error, error_name(E_INVALIDARG));
    EXPECT_EQ(refused.error_text, "The text of argument Text is longer than 65536 bytes");
    for (auto* r : huge_calls) EXPECT_EQ(r->error, error_name(E_INVALIDARG));
}

TEST_F(Workers, CallsOfOneObjectWaitTheirTurnInOrderAndNeverNest) {
    RawClient client;
    const std::string first = client.create(), second = client.create();
    RawClient::Reply& wait = client.send(first, "Wait", 1);
    ASSERT_TRUE(stage_.wait_for("enter 1"));
    RawClient::Reply& two = client.send(first, "Mark", 2);
    RawClient::Reply& three = client.send(first, "Mark", 3);
    // The server takes one client's messages in order: once the other object has answered, the
    // two calls wait in the first object's queue.
    RawClient::Reply& elsewhere = client.send(second, "Mark", 9);
    ASSERT_TRUE(client.pump_until([&] { return elsewhere.done; }));
    EXPECT_FALSE(two.done || three.done);
    EXPECT_FALSE(stage_.has("enter 2"));

    stage_.open_gate();
    ASSERT_TRUE(client.pump_until([&] { return wait.done && two.done && three.done; }));
    EXPECT_LT(wait.order, two.order);
    EXPECT_LT(two.order, three.order);
    EXPECT_EQ(two.value, 1) << "no call ran inside another";
    EXPECT_EQ(three.value, 1);
    std::vector<std::string> first_object;
    for (const std::string& line : stage_.lines())
        if (line != "enter 9" && line != "leave 9") first_object.push_back(line);
    EXPECT_EQ(first_object, (std::vector<std::string>{"enter 1", "leave 1", "enter 2", "leave 2", "enter 3", "leave 3"}));
}

TEST_F(Workers, AReleaseDuringAWaitEndsItRefusesTheQueueAndIsAnsweredOnceTheObjectIsGone) {
    RawClient client;
    const std::string path = client.create();
    RawClient::Reply& wait = client.send(path, "Wait", 1);
    ASSERT_TRUE(stage_.wait_for("enter 1"));
    RawClient::Reply& queued = client.send(path, "Mark", 2);
    RawClient::Reply& release = client.send_release(path);
    ASSERT_TRUE(client.pump_until([&] { return release.done; }));

    EXPECT_EQ(release.error, "");
    EXPECT_TRUE(stage_.has("destroyed")) << "the object is gone before its release is answered";
    ASSERT_TRUE(wait.done);
    EXPECT_EQ(wait.error, "");
    EXPECT_EQ(wait.value, 1) << "the wait was stopped";
    ASSERT_TRUE(queued.done);
    EXPECT_EQ(queued.error, error_name(RPC_E_DISCONNECTED));
    EXPECT_FALSE(stage_.has("enter 2"));
    EXPECT_LT(wait.order, release.order);

    RawClient::Reply& late = client.send(path, "Mark", 3);
    ASSERT_TRUE(client.pump_until([&] { return late.done; }));
    EXPECT_EQ(late.error, SD_BUS_ERROR_UNKNOWN_OBJECT);
}

TEST_F(Workers, AClientThatGoesAwayDuringAWaitEndsIt) {
    RawClient client;
    const std::string path = client.create();
    client.send(path, "Wait", 1);
    ASSERT_TRUE(stage_.wait_for("enter 1"));
    client.close();
    EXPECT_TRUE(stage_.wait_for("destroyed"));
    EXPECT_TRUE(stage_.has("leave 1"));
}

class RecordingSink final : public IDispatch {
public:
    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (iid != IID_IUnknown && iid != IID_IDispatch && iid != gate_events().iid()) return E_NOINTERFACE;
        *out = static_cast<IDispatch*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    const InterfaceInfo* type_info() override { return &gate_events(); }
    HRESULT GetIDsOfNames(std::u16string_view, DISPID&) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, std::span<VARIANT> args, VARIANT*, ErrorInfo*) override {
        indexes.push_back(args[0].i4());
        return S_OK;
    }
    HRESULT call(int, std::span<VARIANT>, VARIANT*, ErrorInfo*) override { return E_NOTIMPL; }
    std::vector<int32_t> indexes;
};

TEST_F(Workers, TheEventsOfACallArriveInOrderBeforeItsReply) {
    RawClient waiting;  // a wait elsewhere changes nothing
    waiting.send(waiting.create(), "Wait", 1);
    ASSERT_TRUE(stage_.wait_for("enter 1"));

    auto object = create();
    RecordingSink sink;
    uint32_t cookie = 0;
    ASSERT_EQ(advise(*object, gate_events().iid(), &sink, cookie), S_OK);
    VARIANT count[] = {VARIANT(50)};
    VARIANT result;
    ASSERT_EQ(object->call(3, count, &result, nullptr), S_OK);
    std::vector<int32_t> expected(50);
    for (int32_t i = 0; i < 50; ++i) expected[static_cast<size_t>(i)] = i;
    EXPECT_EQ(sink.indexes, expected);
    ASSERT_EQ(unadvise(*object, gate_events().iid(), cookie), S_OK);
    ASSERT_EQ(object->call(3, count, &result, nullptr), S_OK);
    EXPECT_EQ(sink.indexes.size(), 50u);
}

TEST_F(Workers, TheEndOfTheServerStopsTheWaitsAndAnswersEveryCall) {
    RawClient client;
    const std::string path = client.create();
    RawClient::Reply& wait = client.send(path, "Wait", 1);
    ASSERT_TRUE(stage_.wait_for("enter 1"));
    RawClient::Reply& queued = client.send(path, "Mark", 2);
    RawClient::Reply& after = client.send(path, "Wait", 3);
    // Both calls have reached the server once a later call on the factory is answered.
    EXPECT_FALSE(client.create().empty());
    end_server();

    ASSERT_TRUE(client.pump_until([&] { return wait.done && queued.done && after.done; }));
    EXPECT_EQ(wait.error, "");
    EXPECT_EQ(wait.value, 1) << "the wait was stopped";
    EXPECT_EQ(queued.error, error_name(CO_E_SERVER_STOPPING));
    EXPECT_EQ(after.error, error_name(CO_E_SERVER_STOPPING));
    EXPECT_TRUE(stage_.has("destroyed"));
    EXPECT_FALSE(bus_name_has_owner(kName));
}

// A proxy serves any thread: the tests below make objects on one thread and call them from others.
// Two objects made on one thread are called from two threads at once: one waits in the server
// while the other's call goes on, since neither borrows the other's connection.
TEST_F(Workers, TwoObjectsMadeOnOneThreadAreCalledFromTwoThreadsAtOnce) {
    auto waiting = create(), other = create();
    ASSERT_TRUE(waiting && other);
    std::future<VARIANT> wait = std::async(std::launch::async, [&] {
        VARIANT args[] = {VARIANT(1)};
        VARIANT result;
        EXPECT_EQ(waiting->call(1, args, &result, nullptr), S_OK);
        return result;
    });
    std::future<int32_t> marked;
    struct OpenAtEnd {
        Stage& stage;
        ~OpenAtEnd() { stage.open_gate(); }  // before the calls are joined, should the test stop early
    } open_at_end{stage_};
    ASSERT_TRUE(stage_.wait_for("enter 1"));
    marked = std::async(std::launch::async, [&] { return mark(*other, 2); });
    ASSERT_EQ(marked.wait_for(kPatience), std::future_status::ready) << "the call waited for the other object's wait";
    EXPECT_EQ(marked.get(), 1);
    EXPECT_FALSE(stage_.has("leave 1"));
    stage_.open_gate();
    EXPECT_FALSE(wait.get().boolean()) << "the wait ended at the gate";
}

// Two threads that call one object at once are served one after the other, each with its own
// answer.
TEST_F(Workers, OneObjectCalledFromTwoThreadsAtOnceAnswersEachItsOwn) {
    auto object = create();
    ASSERT_TRUE(object);
    constexpr int kCalls = 300;
    std::atomic<int> wrong{0};
    const auto caller = [&](size_t base) {
        for (size_t i = 0; i < kCalls; ++i) {
            const size_t length = base + i % 50;
            VARIANT args[] = {VARIANT(std::u16string(length, u'x'))};
            VARIANT result;
            if (object->call(6, args, &result, nullptr) != S_OK || result.i4() != static_cast<int32_t>(length)) ++wrong;
        }
    };
    std::thread first(caller, 0), second(caller, 100);
    first.join();
    second.join();
    EXPECT_EQ(wrong.load(), 0);
}

// An object outlives the thread that made it: another thread calls it, gets its events, and its
// release reaches the server before the release returns.
TEST_F(Workers, AnObjectOutlivesTheThreadThatMadeIt) {
    ComPtr<IDispatch> object;
    std::thread([&] { object = create(); }).join();
    ASSERT_TRUE(object);
    EXPECT_EQ(mark(*object, 5), 1);
    RecordingSink sink;
    uint32_t cookie = 0;
    ASSERT_EQ(advise(*object, gate_events().iid(), &sink, cookie), S_OK);
    VARIANT count[] = {VARIANT(3)};
    VARIANT result;
    ASSERT_EQ(object->call(3, count, &result, nullptr), S_OK);
    EXPECT_EQ(sink.indexes, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_FALSE(stage_.has("destroyed"));
    object.reset();
    EXPECT_TRUE(stage_.has("destroyed"));
}

// The unique names of the connections on the bus.
std::set<std::string> connections() {
    std::set<std::string> names;
    sd_bus* bus = nullptr;
    EXPECT_GE(sd_bus_open_user(&bus), 0);
    sd_bus_message* reply = nullptr;
    EXPECT_GE(sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                 "ListNames", nullptr, &reply, ""),
              0);
    char** listed = nullptr;
    if (reply && sd_bus_message_read_strv(reply, &listed) >= 0)
        for (char** n = listed; n && *n; ++n) {
            if (**n == ':') names.insert(*n);
            free(*n);
        }
    free(listed);
    sd_bus_message_unref(reply);
    const char* own = nullptr;
    if (sd_bus_get_unique_name(bus, &own) >= 0) names.erase(own);
    sd_bus_flush_close_unref(bus);
    return names;
}

// Counts the connections in `names` that the bus says have gone.
int on_connection_gone(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& watch = *static_cast<std::pair<std::set<std::string>, size_t>*>(userdata);
    const char *name = nullptr, *old_owner = nullptr, *new_owner = nullptr;
    if (sd_bus_message_read(m, "sss", &name, &old_owner, &new_owner) >= 0 && !*new_owner && watch.first.count(name))
        ++watch.second;
    return 0;
}

// Each object is made on a connection of its own, its calls open none, and its release closes it.
TEST_F(Workers, EachObjectHasAConnectionOfItsOwnThatItsReleaseCloses) {
    const std::set<std::string> before = connections();
    const auto added = [&] {
        std::set<std::string> now;
        for (const std::string& name : connections())
            if (!before.count(name)) now.insert(name);
        return now;
    };
    auto first = create(), second = create();
    ASSERT_TRUE(first && second);
    std::pair<std::set<std::string>, size_t> watch{added(), 0};
    EXPECT_EQ(watch.first.size(), 2u);
    EXPECT_EQ(mark(*first, 1), 1);
    EXPECT_EQ(mark(*second, 2), 1);
    EXPECT_EQ(added(), watch.first) << "a call opens no connection";

    RawClient observer;
    sd_bus_slot* slot = nullptr;
    ASSERT_GE(sd_bus_match_signal(observer.bus(), &slot, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "NameOwnerChanged", &on_connection_gone, &watch),
              0);
    first.reset();
    second.reset();
    EXPECT_TRUE(observer.pump_until([&] { return watch.second == watch.first.size(); }));
    sd_bus_slot_unref(slot);
}

// A call that the server does not answer by its deadline fails then, with a text that says so;
// the server still waits, until the release of the object ends the wait; then a new object
// serves as before.
TEST_F(Workers, ACallPastItsDeadlineFailsAndTheReleaseEndsTheServersWait) {
    auto object = create();
    ASSERT_TRUE(object);
    VARIANT args[] = {VARIANT(1)};
    VARIANT result;
    ErrorInfo error;
    const auto start = std::chrono::steady_clock::now();
    {
        const CallDeadline deadline(200ms);
        EXPECT_EQ(object->call(1, args, &result, &error), RPC_E_TIMEOUT);
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms) << "not before the deadline";
    EXPECT_EQ(error.scode, RPC_E_TIMEOUT);
    EXPECT_EQ(rtl::utf16_to_utf8(error.description), "The server did not answer in time");
    ASSERT_TRUE(stage_.wait_for("enter 1"));
    EXPECT_FALSE(stage_.has("leave 1")) << "the gate is shut: the server still waits";

    object.reset();
    EXPECT_TRUE(stage_.has("destroyed")) << "the release returns once the server's object is gone";
    EXPECT_TRUE(stage_.has("leave 1"));
    auto next = create();
    ASSERT_TRUE(next);
    EXPECT_EQ(mark(*next, 2), 1);
}

// A deadline that has passed already (the earlier of two nested ones holds) fails the call
// without sending it. The answer to a call that came after its deadline is dropped: the next
// call of the same object, without a deadline, reads its own answer.
TEST_F(Workers, APassedDeadlineSendsNothingAndALateAnswerIsDropped) {
    auto object = create();
    ASSERT_TRUE(object);
    VARIANT result;
    {
        const CallDeadline passed(0ms);
        const CallDeadline later(1h);
        VARIANT args[] = {VARIANT(5)};
        EXPECT_EQ(object->call(2, args, &result, nullptr), RPC_E_TIMEOUT);
    }
    {
        const CallDeadline deadline(100ms);
        VARIANT args[] = {VARIANT(1)};
        EXPECT_EQ(object->call(1, args, &result, nullptr), RPC_E_TIMEOUT);
    }
    ASSERT_TRUE(stage_.wait_for("enter 1"));
    stage_.open_gate();
    ASSERT_TRUE(stage_.wait_for("leave 1"));
    EXPECT_EQ(mark(*object, 2), 1) << "Mark's own answer, not the late one of Wait";
    EXPECT_EQ(mark(*object, 3), 1);
    EXPECT_FALSE(stage_.has("enter 5")) << "the call past its deadline never reached the server";
}

// A job of the pool never waits for another: two jobs that each wait for the other both end.
// Once the loop has gone on on another thread, that thread may begin a call before the call it
// took over from has claimed its end: the earlier call's claim must not take the later one's.
TEST(LendTimer, ACallClaimsOnlyItsOwnEnd) {
    std::promise<void> handed_off;
    LendTimer timer([&] { handed_off.set_value(); });
    const LendTimer::Call earlier = timer.begin();
    const LendTimer::Call later = timer.begin();
    EXPECT_FALSE(timer.claim(earlier));
    if (!timer.claim(later)) handed_off.get_future().wait();  // the timer was first: a slow machine
    EXPECT_FALSE(timer.claim(later)) << "an end is claimed once";
}

// A stream of short calls over several of the timer's periods leaves the timer armed for an
// earlier call when a long one begins: the long call must still be handed off, also after a
// hand-off. The stream's length only makes that case likely; the outcome never depends on time.
TEST(LendTimer, ALongCallAfterAStreamOfShortOnesIsHandedOff) {
    std::mutex lock;
    std::condition_variable changed;
    int hand_offs = 0;
    LendTimer timer([&] {
        std::lock_guard guard(lock);
        ++hand_offs;
        changed.notify_all();
    });
    int expected = 0;
    for (int round = 0; round < 2; ++round) {
        const auto stream_end = std::chrono::steady_clock::now() + std::chrono::microseconds(5 * kLentRunLimitUs);
        while (std::chrono::steady_clock::now() < stream_end)
            if (!timer.claim(timer.begin())) ++expected;  // the timer was first: a slow machine
        const LendTimer::Call long_call = timer.begin();
        ++expected;
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return hand_offs == expected; });
        EXPECT_FALSE(timer.claim(long_call));
    }
}

TEST(WorkerPool, AJobNeverWaitsForAnother) {
    WorkerPool pool;
    std::promise<void> first, second;
    std::atomic<int> ended{0};
    pool.post([&] {
        first.set_value();
        second.get_future().wait();
        ++ended;
    });
    pool.post([&] {
        second.set_value();
        first.get_future().wait();
        ++ended;
    });
    pool.join();
    EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace korvel::com
