// One object waits for a printer that never answers (read time-outs of 0: no limit): the server
// serves every other client and object meanwhile; a release of the waiting object, or the end
// of the server, ends the wait at once and answers the call. The waiting client is a raw
// connection, so that it can release the object while its call is still in flight.
#include <signal.h>
#include <systemd/sd-bus.h>

#include <optional>
#include <thread>

#include "platform/com/bus_names.h"
#include "platform/rtl/codepage.h"
#include "port_state.h"
#include "sorvik_world.h"
#include "testing/com_port_map.h"
#include "virtual_display.h"

namespace korvel::automation::test {
namespace {

using com::VARIANT;

constexpr char kInterface[] = "com.korvel.Sorvik.ICS_BGR_Harvin_KL";
constexpr uint8_t kDiagnostic = 90;

class WaitingClient {
public:
    struct Reply {
        bool done = false;
        std::string error;  // error name, "" for a return
        int32_t result = 0;
    };

    WaitingClient() { EXPECT_GE(sd_bus_open_user(&bus_), 0); }
    ~WaitingClient() {
        sd_bus_slot_unref(slot_);
        sd_bus_flush_close_unref(bus_);
    }

    std::string create() {
        com::CLSID clsid;
        EXPECT_EQ(com::CLSIDFromProgID(kProgId, clsid), com::S_OK);
        sd_bus_message* reply = nullptr;
        const char* path = nullptr;
        const int r = sd_bus_call_method(bus_, kBusName, com::factory_path(clsid).c_str(),
                                         std::string(com::kFactoryInterface).c_str(), "CreateInstance", nullptr,
                                         &reply, "");
        std::string p = r >= 0 && sd_bus_message_read(reply, "o", &path) > 0 ? path : "";
        sd_bus_message_unref(reply);
        return p;
    }
    // INIT_EX3 on a COM port with every read and write time-out 0: a wait without a limit.
    bool connect_without_time_limits(const std::string& path, int32_t port) {
        const int r = sd_bus_call_method(bus_, kBusName, path.c_str(), kInterface, "INIT_EX3", nullptr, nullptr,
                                         "iiuuuuuibbbbb", port, 115200, 0u, 0u, 0u, 0u, 0u, 1, 0, 0, 0, 0, 0);
        return r >= 0;
    }
    // Sends CMD_90_0_0 and returns at once; the reply is collected when it comes.
    Reply& send_diagnostic(const std::string& path) {
        const int r = sd_bus_call_method_async(bus_, &slot_, kBusName, path.c_str(), kInterface, "CMD_90_0_0",
                                               &WaitingClient::on_reply, &diagnostic_, "ssssssss", "", "", "", "",
                                               "", "", "", "");
        EXPECT_GE(r, 0);
        return diagnostic_;
    }
    bool release(const std::string& path) {
        return sd_bus_call_method(bus_, kBusName, path.c_str(), std::string(com::kObjectInterface).c_str(), "Release",
                                  nullptr, nullptr, "") >= 0;
    }
    // Handles what has arrived, without waiting.
    void drain() {
        while (sd_bus_process(bus_, nullptr) > 0) {
        }
    }
    // Waits for the diagnostic's reply (false when patience ran out).
    bool wait_for_diagnostic() {
        return wait_until([&] {
            drain();
            if (!diagnostic_.done) sd_bus_wait(bus_, 100000);
            return diagnostic_.done;
        }, std::chrono::seconds(30));
    }

private:
    static int on_reply(sd_bus_message* m, void* userdata, sd_bus_error*) {
        auto& reply = *static_cast<Reply*>(userdata);
        reply.done = true;
        if (const sd_bus_error* e = sd_bus_message_get_error(m)) {
            reply.error = e->name ? e->name : "?";
            return 0;
        }
        const char* texts[8] = {};
        sd_bus_message_read(m, "ssssssssi", &texts[0], &texts[1], &texts[2], &texts[3], &texts[4], &texts[5],
                            &texts[6], &texts[7], &reply.result);
        return 0;
    }

    sd_bus* bus_ = nullptr;
    sd_bus_slot* slot_ = nullptr;
    Reply diagnostic_;
};

class WaitingPrinter : public SorvikWorld {
protected:
    void TearDown() override {
        second_printer.stop();
        SorvikWorld::TearDown();
    }
    // COM1 is the simulator that stays silent on the diagnostic; COM2 one that answers.
    void set_up_printers() {
        register_with_printer();
        testing::map_com_port(2, second_printer.start_pty());
        simulator.on(kDiagnostic, [](const testing::Request&) { return testing::Reply::silence(); });
    }
    bool diagnostic_reached(testing::PrinterSimulator& printer) {
        return wait_until([&] {
            for (const auto& r : printer.requests())
                if (r.cmd == kDiagnostic) return true;
            printer.wait_for_requests(printer.requests().size() + 1, 100);
            return false;
        }, std::chrono::seconds(30));
    }

    testing::PrinterSimulator second_printer;
};

TEST_F(WaitingPrinter, OtherObjectsAndClientsAreServedWhileOneWaitsAndItsReleaseEndsTheWait) {
    set_up_printers();
    auto other = create();  // starts the server
    ASSERT_TRUE(other);
    WaitingClient waiting;
    const std::string path = waiting.create();
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(waiting.connect_without_time_limits(path, 1));
    WaitingClient::Reply& wait = waiting.send_diagnostic(path);
    ASSERT_TRUE(diagnostic_reached(simulator)) << "the first object waits for its printer";

    call(*other, u"INIT_Ex1", {VARIANT(2), VARIANT(115200)});
    com::BSTR serial;
    EXPECT_EQ(diagnostic(*other, serial), 0);
    EXPECT_EQ(serial, u"HV000123");
    std::thread third([] {
        for (int i = 0; i < 3; ++i) {
            auto object = create();
            ASSERT_TRUE(object);
            EXPECT_EQ(call(*object, u"GET_LASTERROR", {VARIANT(0)}).bstr(), u"Internal error!");
        }
    });
    third.join();
    waiting.drain();
    EXPECT_FALSE(wait.done) << "the first object is still waiting";

    // The release is answered once the object is gone; the call's reply came before it.
    ASSERT_TRUE(waiting.release(path));
    waiting.drain();
    ASSERT_TRUE(wait.done);
    EXPECT_EQ(wait.error, "");
    EXPECT_NE(wait.result, 0) << "the printer never answered";

    // The port is free again.
    simulator.clear_script();
    auto next = create();
    call(*next, u"INIT_Ex1", {VARIANT(1), VARIANT(115200)});
    EXPECT_EQ(diagnostic(*next, serial), 0);
}

// With or without the tray window: the wait is cut, the call answered, the port closed in order.
class ServerEnd : public WaitingPrinter, public ::testing::WithParamInterface<bool> {};

TEST_P(ServerEnd, TheEndOfTheServerEndsAWaitAndAnswersTheCall) {
    set_up_printers();
    std::optional<VirtualDisplay> display;
    std::optional<ShownOn> shown;
    if (GetParam()) {
        display.emplace();
        if (display->name().empty()) GTEST_SKIP() << "no Xvfb for the tray window";
        shown.emplace(*display);
    }
    ChildProcess server(kSorvik, {}, dir.string());
    shown.reset();
    ASSERT_TRUE(wait_until([] { return com::bus_name_has_owner(kBusName); }));
    WaitingClient waiting;
    const std::string path = waiting.create();
    ASSERT_TRUE(waiting.connect_without_time_limits(path, 1));
    WaitingClient::Reply& wait = waiting.send_diagnostic(path);
    ASSERT_TRUE(diagnostic_reached(simulator));

    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(), 0) << server.err();
    ASSERT_TRUE(waiting.wait_for_diagnostic());
    EXPECT_EQ(wait.error, "") << "the call got its answer before the server went";
    EXPECT_EQ(wait.result, -5) << "a command with outputs that got no answer";
    EXPECT_FALSE(left_exclusive(printer_port));
}

INSTANTIATE_TEST_SUITE_P(Display, ServerEnd, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithTrayWindow" : "Headless");
                         });

}  // namespace
}  // namespace korvel::automation::test
