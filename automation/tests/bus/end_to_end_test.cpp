// A client program creates the Harvin class on the session bus, which starts sorvik; sorvik's
// driver prints a receipt on the simulator; sorvik ends by itself after the client is done.
#include "platform/rtl/codepage.h"
#include "sorvik_world.h"
#include "testing/com_port_map.h"

namespace korvel::automation::test {
namespace {

using EndToEnd = SorvikWorld;

TEST_F(EndToEnd, ClientPrintsAReceiptThroughSorvik) {
    register_with_printer();
    // Each "--" ends one member call and starts the next, so a single client process runs the
    // whole receipt on one object. Arguments travel as text, even the numeric port and speed of
    // INIT_Ex1.
    ChildProcess client(kComClient,
                        {kProgId,     "INIT_Ex1",   "1",          "115200",     "--",   "CMD_48_0_0", "1",
                         "0000",      "1",          "--",         "CMD_49_6_1", "Хляб", "Б",          "1.20",
                         "--",        "CMD_51_0_0", "",           "",           "--",   "CMD_53_0_1", "P",
                         "",          "--",         "CMD_56_0_0", "--",         "CMD_90_0_0"},
                        dir.string());
    ASSERT_EQ(client.wait(), 0) << client.err();
    const std::string out = client.out();
    // Each line is searched for on its own, so neither the order of the lines nor extra output is
    // checked. The subtotal of 1.20 is the price of the one item sold above.
    for (const char* line : {"INIT_Ex1\n", "CMD_48_0_0 = 0\n", "CMD_49_6_1 = 0\n", "CMD_51_0_0 = 0\n",
                             "  SubTotal = 1.20\n", "CMD_53_0_1 = 0\n", "  PaidCode = R\n", "CMD_56_0_0 = 0\n",
                             "CMD_90_0_0 = 0\n", "  Serial = HV000123\n"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
    }

    // The sale reached the printer in code page 1251.
    bool sale_seen = false;
    // The name is compared as code page 1251 bytes, so a sale sent as UTF-8 would not match. One
    // matching request of command 49 is enough.
    for (const auto& r : simulator.requests())
        sale_seen |= r.cmd == 49 && r.data.find(rtl::wide_to_ansi(u"Хляб", 1251)) != std::string::npos;
    EXPECT_TRUE(sale_seen);

    // Nobody holds an object: the server has ended.
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

TEST_F(EndToEnd, TwoClientsAtOnceShareOneServer) {
    register_with_printer();
    // This reference keeps the server running for the whole test, which gives the process id read
    // next something stable to be compared with.
    auto held = create();
    ASSERT_TRUE(held);
    const pid_t server = bus_name_owner(kBusName);
    ChildProcess client(kComClient, {kProgId, "INIT_Ex1", "1", "115200", "--", "CMD_90_0_0"}, dir.string());
    ASSERT_EQ(client.wait(), 0) << client.err();
    EXPECT_NE(client.out().find("  Serial = HV000123\n"), std::string::npos);
    EXPECT_EQ(bus_name_owner(kBusName), server);
    // Released only after the comparison: with no object held, the server could end and the name
    // lose its owner.
    held.reset();
}

// A member's negative result is a failed call: the run goes on, and the exit status says so.
TEST_F(EndToEnd, AClientWhoseMemberFailedEndsWithAFailure) {
    register_with_printer();
    // Port 5 leads to a path that this test never creates, so the printer cannot be reached
    // through it.
    testing::map_com_port(5, (dir / "no_such_tty").string());
    ChildProcess client(kComClient, {kProgId, "INIT_Ex1", "5", "115200", "--", "CMD_90_0_0", "--", "GET_LASTERROR", "0"},
                        dir.string());
    EXPECT_EQ(client.wait(), 1) << client.err();
    const std::string out = client.out();
    // The minus sign accepts any negative result, without tying the test to one error code.
    EXPECT_NE(out.find("CMD_90_0_0 = -"), std::string::npos) << out;
    EXPECT_NE(out.find("GET_LASTERROR = "), std::string::npos) << "the calls after it still run\n" << out;
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

TEST_F(EndToEnd, ClientHelpIsUsageOnStandardOutputAndAnUnknownArgumentAnError) {
    struct Case {
        std::vector<std::string> args;
        int status;
        bool usage_on_output;
    } cases[] = {{{"--help"}, 0, true}, {{"-h"}, 0, true}, {{"--bogus", "CMD_90_0_0"}, 2, false}, {{}, 2, false}};
    // No server is registered here, so the client has to settle its arguments without one.
    for (const Case& c : cases) {
        ChildProcess client(kComClient, c.args, dir.string());
        EXPECT_EQ(client.wait(), c.status) << c.args.size();
        const std::string& usage = c.usage_on_output ? client.out() : client.err();
        EXPECT_NE(usage.find("Usage: com-client PROGID|{CLSID} MEMBER"), std::string::npos) << c.args.size();
        EXPECT_NE(usage.find("Exit status:"), std::string::npos);
        // The stream not chosen must stay empty: for "--bogus" the usage goes to standard error
        // and standard output holds nothing.
        EXPECT_EQ(c.usage_on_output ? client.err() : client.out(), "");
    }
}

}  // namespace
}  // namespace korvel::automation::test
