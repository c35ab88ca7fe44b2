// The pelmora process seen from its clients over the bus: one process serves every client with
// objects of their own and ends after the last release when a client started it; ON_ERROR
// arrives before the reply of the call that raised it; the [in, out] outputs of a member come
// back to the client's process.
#include <signal.h>

#include <optional>
#include <thread>

#include "automation/tests/bus/port_state.h"
#include "automation/tests/bus/virtual_display.h"
#include "pelmora_world.h"

namespace korvel::pelmora::test {
namespace {

using com::VARIANT;
using testing::Reply;
using testing::Request;

using PelmoraServer = PelmoraWorld;

// Records the events the server raises. The sink lives on the test's stack, so its reference
// counts are fixed numbers and no release deletes it. QueryInterface hands out the same object for
// whatever interface is asked.
class EventSink final : public com::IDispatch {
public:
    com::HRESULT QueryInterface(const com::IID& iid, void** out) override {
        *out = static_cast<com::IDispatch*>(this);
        return com::S_OK;
    }
    com::ULONG AddRef() override { return 2; }
    com::ULONG Release() override { return 1; }
    const com::InterfaceInfo* type_info() override { return nullptr; }
    com::HRESULT GetIDsOfNames(std::u16string_view, com::DISPID&) override { return com::DISP_E_UNKNOWNNAME; }
    // Events are taken by their dispatch id. Missing arguments are tolerated: with one argument
    // the text is empty, with none the code is 0 as well.
    com::HRESULT Invoke(com::DISPID id, std::span<com::VARIANT> args, com::VARIANT*, com::ErrorInfo*) override {
        events.push_back({id, args.size() > 0 ? args[0].i4() : 0, args.size() > 1 ? args[1].bstr() : u""});
        return com::S_OK;
    }
    com::HRESULT call(int, std::span<com::VARIANT>, com::VARIANT*, com::ErrorInfo*) override { return com::E_NOTIMPL; }

    struct Event {
        com::DISPID id;
        int32_t code;
        com::BSTR text;
    };
    std::vector<Event> events;
};

constexpr com::IID kEvents = com::make_guid("{807FAF3B-D037-4F52-8E3E-281A61433BD6}");

TEST_F(PelmoraServer, StartedForClientsItServesThemInOneProcessAndEndsAfterTheLastRelease) {
    register_with_printer();
    auto first = create();
    ASSERT_TRUE(first);
    const pid_t server = bus_name_owner(kBusName);
    EXPECT_GT(server, 0);
    auto second = create();
    ASSERT_TRUE(second);
    // The same owner process id after the second create shows that no second server was started
    // for it.
    EXPECT_EQ(bus_name_owner(kBusName), server);

    EXPECT_EQ(connect(*first), 0);
    EXPECT_EQ(call(*second, u"GetLastErrorCode").i4(), 0) << "a second object has its own state";
    // INIT_MY_FP was called on the first object alone, so the second still has nothing to connect
    // with and answers -200.
    EXPECT_EQ(call(*second, u"CONNECT_TO_PRINTER").i4(), -200);
    first.reset();
    EXPECT_EQ(bus_name_owner(kBusName), server);
    second.reset();
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

// Started without -Embedding, the server outlives the release of its last object. The second
// create shows that it still serves, and SIGTERM then ends it with code 0.
TEST_F(PelmoraServer, StartedByHandItKeepsRunningUntilToldToEnd) {
    register_with_printer();
    ChildProcess server(kPelmora, {}, dir.string());
    ASSERT_TRUE(wait_until([] { return com::bus_name_has_owner(kBusName); }));
    auto object = create();
    ASSERT_TRUE(object);
    object.reset();
    object = create();
    ASSERT_TRUE(object);
    EXPECT_TRUE(server.running());
    object.reset();
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(), 0);
}

// A call that waits on a silent printer (each of its two tries would wait the link's 3.2 s read
// time-out) is answered when SIGTERM ends the server, with or without its tray window: the wait
// was cut, not left to the process's end, and the port was closed in order.
class PelmoraEnd : public PelmoraWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(PelmoraEnd, SigtermEndsAWaitOnASilentPrinterAndAnswersTheCall) {
    register_with_printer();
    std::optional<automation::test::VirtualDisplay> display;
    std::optional<automation::test::ShownOn> shown;
    if (GetParam()) {
        display.emplace();
        if (display->name().empty()) GTEST_SKIP() << "no Xvfb for the tray window";
        shown.emplace(*display);
    }
    ChildProcess server(kPelmora, {}, dir.string());
    // The display setting is held just long enough for the server to be started under it. In the
    // headless run both optionals stay empty and this does nothing.
    shown.reset();
    ASSERT_TRUE(wait_until([] { return com::bus_name_has_owner(kBusName); }));
    // Both results are written by the caller thread and read after its join. Starting from E_FAIL,
    // a call that brought no answer can't look like a success.
    com::HRESULT answered = com::E_FAIL;
    int32_t result = 0;
    {
        auto object = create();
        ASSERT_TRUE(object);
        ASSERT_EQ(connect(*object), 0);
        // The silence is set up after connecting, so that connecting still gets its answers.
        // Clearing the requests makes the wait below count those of this call alone.
        simulator.on(90, [](const Request&) { return Reply::silence(); });
        simulator.clear_requests();
        std::thread caller([&] {
            std::vector<com::BSTR> outputs(5);
            std::vector<VARIANT> args;
            // The arguments point into outputs, which is given its full size first. Growing it
            // afterwards could move its elements and leave the pointers dangling.
            for (auto& out : outputs) args.push_back(VARIANT::by_ref(&out));
            VARIANT value;
            answered = com::invoke_by_name(*object, u"CMD_90_0_0", args, &value, nullptr);
            if (answered == com::S_OK) result = value.i4();
        });
        // The outcome is kept and asserted after the join. A failed ASSERT returns from the test
        // at once, and destroying a thread that is still joinable terminates the whole test
        // program.
        const bool waiting = simulator.wait_for_requests(1);
        server.signal(SIGTERM);
        EXPECT_EQ(server.wait(), 0) << server.err();
        caller.join();
        ASSERT_TRUE(waiting) << "the call reached the printer";
        object.detach();  // its server is gone: no release goes out
    }
    EXPECT_EQ(answered, com::S_OK) << "the call got its answer before the server went";
    EXPECT_EQ(result, -5) << "a command with outputs that got no answer";
    EXPECT_FALSE(automation::test::left_exclusive(printer_port));
}

// The parameter picks the run: false gives Headless and true gives WithTrayWindow as the suffix of
// the test's name.
INSTANTIATE_TEST_SUITE_P(Display, PelmoraEnd, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithTrayWindow" : "Headless");
                         });

TEST_F(PelmoraServer, OnErrorArrivesBeforeTheReply) {
    register_with_printer();
    auto object = create();
    EventSink sink;
    uint32_t cookie = 0;
    ASSERT_EQ(com::advise(*object, kEvents, &sink, cookie), com::S_OK);
    EXPECT_EQ(call(*object, u"CONNECT_TO_PRINTER").i4(), -200);
    // The count is read right after the call returns, with no waiting. An event that arrived later
    // than the reply would fail here.
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].id, 201);
    EXPECT_EQ(sink.events[0].code, -200);
    EXPECT_EQ(sink.events[0].text, u"Internal error:[Create base object].");
    EXPECT_EQ(connect(*object), 0);
    EXPECT_EQ(sink.events.size(), 1u) << "a connection that works raises nothing";
    // The sink is declared after the object and so is destroyed before it. It has to be unadvised
    // while it still exists.
    ASSERT_EQ(com::unadvise(*object, kEvents, cookie), com::S_OK);
}

TEST_F(PelmoraServer, AllOutputsOfAMemberReachTheClient) {
    register_with_printer();
    simulator.on(112, [](const Request&) { return Reply::answer("1,2,3.00,4,5.00,6,7.00,8,9.00,Ann,0000"); });
    auto object = create();
    ASSERT_EQ(connect(*object), 0);
    // The outputs start with a text the printer doesn't send, so one that was not written back
    // would show. args[0] is the input and output n is args[n + 1]: the answer's tenth field, Ann,
    // lands in outputs[9].
    std::vector<com::BSTR> outputs(11, u"passed in");
    std::vector<VARIANT> args = {VARIANT(u"1")};
    for (auto& out : outputs) args.push_back(VARIANT::by_ref(&out));
    EXPECT_EQ(call(*object, u"CMD_112_0", args).i4(), 0);
    EXPECT_EQ(outputs[0], u"1");
    EXPECT_EQ(outputs[9], u"Ann");
    EXPECT_EQ(outputs[10], u"0000");
}

TEST_F(PelmoraServer, WithADisplayThatCannotBeReachedItRunsHeadless) {
    register_with_printer();
    ::setenv("DISPLAY", ":97531", 1);
    ChildProcess server(kPelmora, {"-Embedding"}, dir.string());
    ::unsetenv("DISPLAY");
    ASSERT_TRUE(wait_until([] { return com::bus_name_has_owner(kBusName); }));
    auto object = create();
    ASSERT_TRUE(object);
    EXPECT_EQ(connect(*object), 0);
    object.reset();
    // No signal is sent: with -Embedding, the release of the last object is enough to end the
    // server with code 0.
    EXPECT_EQ(server.wait(), 0) << server.err();
}

TEST_F(PelmoraServer, WithoutABusItSaysWhy) {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The values are copied because setenv and unsetenv may invalidate the pointers that getenv
    // returned.
    const std::string saved = address ? address : "";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved_runtime = runtime ? runtime : "";
    // D-Bus clients may fall back to a socket named bus in XDG_RUNTIME_DIR when no address is set.
    // An empty folder there closes that way too, so the real session bus isn't found.
    fs::create_directories(dir / "no-bus");
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("XDG_RUNTIME_DIR", (dir / "no-bus").c_str(), 1);
    ChildProcess child(kPelmora, {"-Embedding"}, dir.string());
    const int code = child.wait();
    ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    if (runtime) ::setenv("XDG_RUNTIME_DIR", saved_runtime.c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_NE(code, 0);
    EXPECT_NE(child.err().find("DBUS_SESSION_BUS_ADDRESS is not set"), std::string::npos);
}

}  // namespace
}  // namespace korvel::pelmora::test
