// The server process seen from its clients: started for automation it ends after the last
// release; started by hand it keeps running until it is told to end.
#include <signal.h>

#include "platform/rtl/codepage.h"
#include "sorvik_world.h"

namespace korvel::automation::test {
namespace {

using com::VARIANT;

using SorvikServer = SorvikWorld;

com::VARIANT call(com::IDispatch& object, std::u16string_view name, std::vector<VARIANT> args = {}) {
    VARIANT result;
    com::ErrorInfo error;
    EXPECT_EQ(com::invoke_by_name(object, name, args, &result, &error), com::S_OK)
        << rtl::utf16_to_utf8(name) << ": " << rtl::utf16_to_utf8(error.description);
    return result;
}

int32_t diagnostic(com::IDispatch& object, com::BSTR& serial) {
    std::vector<com::BSTR> texts(8);
    std::vector<VARIANT> args;
    for (auto& t : texts) args.push_back(VARIANT::by_ref(&t));
    const int32_t result = call(object, u"CMD_90_0_0", args).i4();
    serial = texts[6];
    return result;
}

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

}  // namespace
}  // namespace korvel::automation::test
