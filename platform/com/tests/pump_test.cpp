// A member that pumps the application's events while it waits (as the drivers do) gets no
// second automation call delivered inside it: calls are handled one at a time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/com/auto_object.h"
#include "platform/com/dbus_client.h"
#include "platform/com/dbus_server.h"
#include "platform/rtl/events.h"

namespace korvel::com {
namespace {

using namespace std::chrono_literals;

const TypeLibrary kLibrary{"KorvelPumpTest", make_guid("{1E2F3A4B-0000-4000-8000-000000000000}"), 1, 0, "", 0};
// The order of the entries fixes the positions used below: call(1) is Wait and call(2) is Mark.
// The table is a function-local static, so it is built when kCoclass first asks for it during
// start-up.
const InterfaceInfo& pump_interface() {
    static const InterfaceInfo iface("IPump", make_guid("{1E2F3A4B-0000-4000-8000-000000000001}"),
                                     {member("Wait", 201, {}), member("Mark", 202, {retval(VT_BOOL)})});
    return iface;
}
const CoclassInfo kCoclass{"Pump", make_guid("{1E2F3A4B-0000-4000-8000-000000000002}"), &pump_interface(), nullptr, ""};

// Written by the member on the serving thread and polled by the test's own thread, hence atomic.
std::atomic<bool> waiting{false};

class Pump final : public AutoObject {
public:
    Pump(const ClassInfo& cls, IUnknown* outer) : AutoObject(cls, outer) {}

private:
    // Mark answers at once with the current state of the flag in its return slot; the other
    // member, Wait, falls through to the loop.
    void invoke_member(const MemberInfo& m, std::span<VARIANT> a) override {
        if (m.name == "Mark") {
            a[0] = VARIANT::boolean(waiting.load());
            return;
        }
        waiting = true;
        // For 300 ms the loop runs the pump about once a millisecond, which gives a queued Mark
        // many chances to be delivered while the flag is still true.
        auto end = std::chrono::steady_clock::now() + 300ms;
        while (std::chrono::steady_clock::now() < end) {
            rtl::process_messages();
            std::this_thread::sleep_for(1ms);
        }
        waiting = false;
    }
};

TEST(BusServer, APumpRunFromInsideAMemberDeliversNoOtherCall) {
    Module m;
    ClassInfo info;
    info.library = &kLibrary;
    info.coclass = &kCoclass;
    info.prog_id = "KorvelPumpTest.Pump";
    info.create = &create_object<Pump>;
    m.add(std::move(info));

    // With this option run() returns after the last object is released, which is what lets the
    // serving thread be joined at the end.
    BusServer server(m, {.end_after_last_release = true});
    std::atomic<int> pumped{0};
    std::thread serving([&] {
        if (FAILED(server.start())) return;
        // The pump refers to locals of this test, so it is set before run() and taken away again
        // after it.
        rtl::set_message_pump([&] {
            ++pumped;
            server.process();  // the application's loop finds the bus ready and asks
        });
        server.run();
        rtl::set_message_pump({});
    });
    // This has to match the name the server takes on the bus, which ends in the library name given
    // in kLibrary.
    const std::string name = "com.korvel.KorvelPumpTest";
    // Polls every millisecond and gives up after 5 seconds, so a server that fails to start makes
    // the test fail and not hang.
    auto until = [](auto pred) {
        for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
            if (pred()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    };
    ASSERT_TRUE(until([&] { return bus_name_has_owner(name); }));

    HRESULT waited = E_FAIL;
    // Wait blocks its caller until the loop is over, so it needs a thread of its own. The object
    // is released when that thread's function ends.
    std::thread waiting_client([&] {
        ComPtr<IDispatch> w;
        if (SUCCEEDED(create_remote_object(name, kCoclass.clsid, w))) waited = w->call(1, {}, nullptr, nullptr);
    });
    ComPtr<IDispatch> marker;
    ASSERT_EQ(create_remote_object(name, kCoclass.clsid, marker), S_OK);
    ASSERT_TRUE(until([] { return waiting.load(); }));
    VARIANT during_wait;
    // This call is sent while Wait is seen to be running. If calls are handled one at a time, Mark
    // runs after Wait has cleared the flag and answers false; run from inside the pump it would
    // answer true.
    ASSERT_EQ(marker->call(2, {}, &during_wait, nullptr), S_OK);
    EXPECT_FALSE(during_wait.boolean()) << "the second call ran inside the first";
    // Joined before the marker is released, so that the waiting client's object is gone and the
    // marker is the last one.
    waiting_client.join();
    EXPECT_EQ(waited, S_OK);
    // Had the pump not run at all, the false answer above would prove nothing.
    EXPECT_GT(pumped.load(), 0);
    marker.reset();  // the last release ends the server
    serving.join();
}

}  // namespace
}  // namespace korvel::com
