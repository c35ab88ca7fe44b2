// The server process seen from its clients: started for automation it ends after the last
// release; started by hand it keeps running until it is told to end; without a bus it says why.
#include <signal.h>
#include <stdlib.h>

#include "platform/rtl/codepage.h"
#include "sorvik_world.h"

namespace korvel::automation::test {
namespace {

using com::VARIANT;

using SorvikServer = SorvikWorld;

TEST_F(SorvikServer, StartedForClientsItServesThemInOneProcessAndEndsAfterTheLastRelease) {
    register_with_printer();
    auto first = create();
    ASSERT_TRUE(first);
    const pid_t server = bus_name_owner(kBusName);
    EXPECT_GT(server, 0);
    auto second = create();
    ASSERT_TRUE(second);
    EXPECT_EQ(bus_name_owner(kBusName), server);

    call(*first, u"INIT_Ex1", {VARIANT(1), VARIANT(115200)});
    com::BSTR serial;
    EXPECT_EQ(diagnostic(*first, serial), 0);
    EXPECT_EQ(serial, u"HV000123");
    EXPECT_EQ(call(*second, u"GET_LASTERROR", {VARIANT(0)}).bstr(), u"Internal error!");
    EXPECT_EQ(diagnostic(*second, serial), -1);

    first.reset();
    EXPECT_EQ(call(*second, u"GET_LASTERROR", {VARIANT(1)}).bstr(), u"Internal error!");
    EXPECT_EQ(bus_name_owner(kBusName), server);
    second.reset();
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

TEST_F(SorvikServer, ReleaseClosesThePortForTheNextObject) {
    register_with_printer();
    auto holder = create();
    call(*holder, u"INIT_Ex1", {VARIANT(1), VARIANT(115200)});
    auto other = create();
    call(*other, u"INIT_Ex1", {VARIANT(1), VARIANT(115200)});
    com::BSTR serial;
    EXPECT_LT(diagnostic(*other, serial), 0);  // the port is held by the first object
    holder.reset();
    call(*other, u"INIT_Ex1", {VARIANT(1), VARIANT(115200)});
    EXPECT_EQ(diagnostic(*other, serial), 0);
}

TEST_F(SorvikServer, StartedByHandItKeepsRunningUntilToldToEnd) {
    register_with_printer();
    ChildProcess server(kSorvik, {}, dir.string());
    ASSERT_TRUE(wait_until([] { return com::bus_name_has_owner(kBusName); }));
    auto object = create();
    ASSERT_TRUE(object);
    object.reset();
    object = create();  // the same process still serves
    ASSERT_TRUE(object);
    EXPECT_TRUE(server.running());

    // Told to end with an object alive: the question is asked (without a desktop its default
    // answer, Yes, ends the server).
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(), 0);
    EXPECT_NE(server.err().find("COM Server Warning"), std::string::npos);
}

TEST_F(SorvikServer, ASecondServerProcessLeavesTheNameToTheFirst) {
    register_with_printer();
    ChildProcess first(kSorvik, {}, dir.string());
    ASSERT_TRUE(wait_until([] { return com::bus_name_has_owner(kBusName); }));
    ChildProcess second(kSorvik, {"-Embedding"}, dir.string());
    EXPECT_NE(second.wait(), 0);
    EXPECT_TRUE(first.running());
    first.signal(SIGTERM);
    EXPECT_EQ(first.wait(), 0);
}

// Run from a terminal without a session bus, the server says what is missing and how to get it.
TEST_F(SorvikServer, WithoutASessionBusItSaysWhatIsMissing) {
    const std::string address = std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string runtime_dir = runtime ? runtime : "";
    const fs::path no_bus = dir / "runtime_without_a_bus";
    fs::create_directories(no_bus);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", no_bus.c_str(), 1);
    ChildProcess server(kSorvik, {}, dir.string());
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    if (runtime) setenv("XDG_RUNTIME_DIR", runtime_dir.c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");

    EXPECT_NE(server.wait(), 0);
    const std::string said = server.err();
    EXPECT_NE(said.find("no D-Bus session bus: DBUS_SESSION_BUS_ADDRESS is not set"), std::string::npos) << said;
    EXPECT_NE(said.find("dbus-run-session, as scripts/demo.sh does"), std::string::npos) << said;
}

}  // namespace
}  // namespace korvel::automation::test
