// The automation layer against bare sd-bus, a call beside another object's wait against the
// same call alone, a call beside another client's huge arguments against the same bytes sent to
// no member, and the memory of an idle object in the server.
// The program starts a private bus (dbus-daemon) and registers itself, in a temporary
// registry folder, as the local server of a small class; the first CreateInstance starts it
// with "-Embedding". That server also serves the same member with bare sd-bus on a second
// connection, so both calls cross the same bus between the same two processes.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <systemd/sd-bus.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "bench/private_bus.h"
#include "platform/com/activation.h"
#include "platform/com/auto_object.h"
#include "platform/com/bus_names.h"
#include "platform/com/dbus_server.h"
#include "platform/com/registration.h"
#include "platform/com/switches.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/hand_off.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/stop.h"

using namespace korvel;
using namespace korvel::com;

namespace {

constexpr const char* kBareName = "com.korvel.KorvelBenchBare";
constexpr const char* kBarePath = "/bench";
constexpr const char* kBareInterface = "com.korvel.KorvelBenchBare";

const TypeLibrary kLibrary{"KorvelBench", make_guid("{7D3C8A10-52E4-4B7B-9F61-0C2B5A7E9D00}"), 1, 0, "", 0};
const InterfaceInfo& bench_interface() {
    static const InterfaceInfo iface("IBench", make_guid("{7D3C8A10-52E4-4B7B-9F61-0C2B5A7E9D01}"),
                                     {member("Concat", 201, {in("A"), in("B"), in("C"), retval(VT_BSTR)}),
                                      member("HeapInUse", 202, {retval(VT_R8)}),
                                      member("Wait", 203, {}),
                                      member("Wake", 204, {retval(VT_I4)}),
                                      member("Waiting", 205, {retval(VT_I4)})});
    return iface;
}
const CoclassInfo kCoclass{"Bench", make_guid("{7D3C8A10-52E4-4B7B-9F61-0C2B5A7E9D02}"), &bench_interface(), nullptr,
                           ""};

// A wait that stands for a printer that does not answer: Wait blocks until a Wake call on any
// object of the server (or until the object is stopped); Waiting counts the waits in progress.
struct WaitingRoom {
    std::mutex lock;
    std::condition_variable changed;
    int waiting = 0;
    bool woken = false;

    void wait() {
        rtl::hand_off_before_blocking();  // as a printer wait does
        std::unique_lock guard(lock);
        ++waiting;
        woken = false;
        while (!woken && !rtl::stop_requested()) changed.wait_for(guard, std::chrono::milliseconds(rtl::kStopPollMs));
        --waiting;
    }
    int32_t wake() {
        std::lock_guard guard(lock);
        woken = true;
        changed.notify_all();
        return waiting;
    }
    int32_t count() {
        std::lock_guard guard(lock);
        return waiting;
    }
};
WaitingRoom waiting_room;

class Bench final : public AutoObject {
public:
    Bench(const ClassInfo& cls, IUnknown* outer) : AutoObject(cls, outer) {}

private:
    void invoke_member(const MemberInfo& m, std::span<VARIANT> a) override {
        switch (m.dispid) {
            case 201: a[3] = VARIANT(a[0].bstr() + a[1].bstr() + a[2].bstr()); break;
            case 202: a[0] = VARIANT(static_cast<double>(mallinfo2().uordblks)); break;
            case 203: waiting_room.wait(); break;
            case 204: a[0] = VARIANT(waiting_room.wake()); break;
            case 205: a[0] = VARIANT(waiting_room.count()); break;
        }
    }
};

void add_factory() {
    ClassInfo info;
    info.library = &kLibrary;
    info.coclass = &kCoclass;
    info.prog_id = "KorvelBench.Bench";
    info.create = &create_object<Bench>;
    module().add(std::move(info));
}

int bare_concat(sd_bus_message* m, void*, sd_bus_error*) {
    const char *a = nullptr, *b = nullptr, *c = nullptr;
    int r = sd_bus_message_read(m, "sss", &a, &b, &c);
    if (r < 0) return r;
    std::string s = std::string(a) + b + c;
    return sd_bus_reply_method_return(m, "s", s.c_str());
}

const sd_bus_vtable kBareVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Concat", "sss", "s", bare_concat, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

void serve_bare(std::promise<void>& ready) {
    sd_bus* bus = nullptr;
    sd_bus_slot* slot = nullptr;
    if (sd_bus_open_user(&bus) >= 0) {
        sd_bus_add_object_vtable(bus, &slot, kBarePath, kBareInterface, kBareVtable, nullptr);
        // A server that is ending may hold the name still: the new one takes it over.
        sd_bus_request_name(bus, kBareName, SD_BUS_NAME_ALLOW_REPLACEMENT | SD_BUS_NAME_REPLACE_EXISTING);
    }
    ready.set_value();
    for (;;) {
        int r = sd_bus_process(bus, nullptr);
        if (r < 0) break;
        if (r == 0 && sd_bus_wait(bus, UINT64_MAX) < 0) break;
    }
}

int run_server(StartMode mode) {
    // The bare server is up before the layer's name appears, so a client that sees one sees both.
    std::promise<void> ready;
    std::thread(serve_bare, std::ref(ready)).detach();
    ready.get_future().wait();
    BusServer server(module(), {.end_after_last_release = started_for_client(mode)});
    if (FAILED(server.start())) return 1;
    server.run();
    return 0;
}

const BSTR kA = u"Касова бележка", kB = u"12.50", kC = u"Артикул №1";

ComPtr<IDispatch> make_object() {
    ComPtr<IDispatch> object;
    if (FAILED(create_object("KorvelBench.Bench", object))) std::fprintf(stderr, "cannot create the object\n");
    return object;
}

void layer_call(IDispatch& object) {
    VARIANT args[] = {VARIANT(kA), VARIANT(kB), VARIANT(kC)};
    VARIANT result;
    if (FAILED(object.call(1, args, &result, nullptr))) std::abort();
    benchmark::DoNotOptimize(result);
}

void bare_call(sd_bus* bus) {
    // The bare client converts the same UTF-16 texts, as a caller holding BSTRs must.
    std::string a = rtl::utf16_to_utf8(kA), b = rtl::utf16_to_utf8(kB), c = rtl::utf16_to_utf8(kC);
    sd_bus_message* reply = nullptr;
    const char* s = nullptr;
    sd_bus_error e = SD_BUS_ERROR_NULL;
    if (sd_bus_call_method(bus, kBareName, kBarePath, kBareInterface, "Concat", &e, &reply, "sss", a.c_str(),
                           b.c_str(), c.c_str()) < 0 ||
        sd_bus_message_read(reply, "s", &s) < 0) {
        std::fprintf(stderr, "bare call failed: %s\n", e.message ? e.message : "");
        std::abort();
    }
    BSTR result = rtl::utf8_to_utf16(s);
    benchmark::DoNotOptimize(result);
    sd_bus_message_unref(reply);
}

sd_bus* bare_client() {
    static sd_bus* bus = [] {
        sd_bus* b = nullptr;
        sd_bus_open_user(&b);
        return b;
    }();
    return bus;
}

void BM_LayerCall(benchmark::State& state) {
    auto object = make_object();
    for (auto _ : state) layer_call(*object);
}
BENCHMARK(BM_LayerCall);

void BM_BareSdBusCall(benchmark::State& state) {
    auto keeper = make_object();  // holds the server, which serves the bare member too
    for (auto _ : state) bare_call(bare_client());
}
BENCHMARK(BM_BareSdBusCall);

// Both calls in turn, so that the ratio does not depend on the order of the runs.
void BM_LayerOverBare(benchmark::State& state) {
    auto object = make_object();
    using clock = std::chrono::steady_clock;
    clock::duration layer{}, bare{};
    for (auto _ : state) {
        auto t0 = clock::now();
        for (int i = 0; i < 100; ++i) layer_call(*object);
        auto t1 = clock::now();
        for (int i = 0; i < 100; ++i) bare_call(bare_client());
        auto t2 = clock::now();
        layer += t1 - t0;
        bare += t2 - t1;
    }
    state.counters["ratio"] = static_cast<double>(layer.count()) / static_cast<double>(bare.count());
}
BENCHMARK(BM_LayerOverBare)->Iterations(50);

double median_of(std::vector<double> samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// The round trip of a call on one object, alone and while another client's call on another
// object waits in the server: blocks of each in turn, and the ratio of their median calls.
void BM_CallWhileAnotherWaits(benchmark::State& state) {
    auto object = make_object();
    std::vector<double> alone, beside_a_wait;
    auto timed_block = [&](std::vector<double>& samples) {
        for (int i = 0; i < 100; ++i) {
            const auto start = std::chrono::steady_clock::now();
            layer_call(*object);
            samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    };
    auto int_call = [&](int position) {
        VARIANT v;
        if (FAILED(object->call(position, {}, &v, nullptr))) std::abort();
        return v.i4();
    };
    for (auto _ : state) {
        timed_block(alone);
        std::thread waiting([] {
            auto other = make_object();
            if (other) other->call(3, {}, nullptr, nullptr);
        });
        while (int_call(5) == 0) std::this_thread::yield();
        timed_block(beside_a_wait);
        int_call(4);
        waiting.join();
    }
    const double alone_us = median_of(alone), beside_us = median_of(beside_a_wait);
    state.counters["alone_us"] = alone_us;
    state.counters["beside_wait_us"] = beside_us;
    state.counters["ratio"] = beside_us / alone_us;
}
BENCHMARK(BM_CallWhileAnotherWaits)->Iterations(20);

// Another client sends 8 MiB texts, one call after the other, on an object of its own.
class BigSender {
public:
    // `member`: Concat, refused for its long text; or a member the object does not have, which
    // costs only the bus's transport of the same bytes.
    explicit BigSender(const char* member) : member_(member) {
        sd_bus_open_user(&bus_);
        sd_bus_message* reply = nullptr;
        const char* path = nullptr;
        if (sd_bus_call_method(bus_, "com.korvel.KorvelBench", factory_path(kCoclass.clsid).c_str(),
                               std::string(kFactoryInterface).c_str(), "CreateInstance", nullptr, &reply, "") < 0 ||
            sd_bus_message_read(reply, "o", &path) < 0)
            std::abort();
        path_ = path;
        sd_bus_message_unref(reply);
        thread_ = std::thread([this] {
            const std::string text(8u << 20, 'a');
            while (!stop_) {
                sd_bus_call_method(bus_, "com.korvel.KorvelBench", path_.c_str(), "com.korvel.KorvelBench.IBench",
                                   member_, nullptr, nullptr, "sss", text.c_str(), "", "");
                ++calls_;
            }
        });
        while (calls_ == 0) std::this_thread::yield();
    }
    ~BigSender() {
        stop_ = true;
        thread_.join();
        sd_bus_flush_close_unref(bus_);
    }

private:
    const char* member_;
    sd_bus* bus_ = nullptr;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<int> calls_{0};
    std::thread thread_;
};

// The round trip of a call beside another client's 8 MiB calls, against the same round trip
// beside the same bytes sent to a member that does not exist.
void BM_CallBesideBigArguments(benchmark::State& state) {
    auto object = make_object();
    std::vector<double> beside_big, beside_bytes;
    auto timed_block = [&](std::vector<double>& samples, const char* member) {
        BigSender sender(member);
        for (int i = 0; i < 100; ++i) {
            const auto start = std::chrono::steady_clock::now();
            layer_call(*object);
            samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    };
    for (auto _ : state) {
        timed_block(beside_big, "Concat");
        timed_block(beside_bytes, "NoSuchMember");
    }
    const double big_us = median_of(beside_big), bytes_us = median_of(beside_bytes);
    state.counters["beside_big_us"] = big_us;
    state.counters["beside_bytes_us"] = bytes_us;
    state.counters["ratio"] = big_us / bytes_us;
}
BENCHMARK(BM_CallBesideBigArguments)->Iterations(5);

// Heap of the server for each object that a client holds and does not call.
void BM_IdleObjectMemory(benchmark::State& state) {
    auto keeper = make_object();
    auto heap = [&] {
        VARIANT v;
        keeper->call(2, {}, &v, nullptr);
        return v.r8();
    };
    constexpr int kObjects = 1000;
    double per_object = 0;
    for (auto _ : state) {
        double before = heap();
        std::vector<ComPtr<IDispatch>> objects;
        for (int i = 0; i < kObjects; ++i) objects.push_back(make_object());
        per_object = (heap() - before) / kObjects;
    }
    state.counters["server_bytes_per_object"] = per_object;
}
BENCHMARK(BM_IdleObjectMemory)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    add_factory();
    StartMode mode = parse_start_mode(argc, argv);
    if (started_for_client(mode)) return run_server(mode);

    char tmpl[] = "/tmp/korvel_com_bench_XXXXXX";
    std::string root = mkdtemp(tmpl);
    setenv("KORVEL_REGISTRY_DIR", (root + "/registry").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    pid_t daemon = bench::start_private_bus();
    if (daemon < 0 || FAILED(register_module(module(), ServerKind::Local, rtl::program_path(), Scope::User))) {
        std::fprintf(stderr, "com_bench: cannot set up the bus and the registration\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::stop_child(daemon);
    std::filesystem::remove_all(root);
    return 0;
}
