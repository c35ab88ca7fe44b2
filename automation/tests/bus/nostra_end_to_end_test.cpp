// The Nostra class served by sorvik beside Harvin: a receipt from a client in this process through
// D-Bus and sorvik to the Nostra simulator, after the parameter check of INIT_Ex1 has rewritten
// the register's setting.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

using NostraEndToEnd = ClassWorldTest<kNostra>;

TEST_F(NostraEndToEnd, ClientPrintsAReceiptOnTheNostraRegister) {
    const std::string read = "\x84" "5;1;";
    model_printer.on(255, [read](const testing::Request& r) {
        return testing::Reply::answer(r.data == read ? "5;1;;;;;;;;;;1;" : "D");
    });
    {
        com::ComPtr<com::IDispatch> printer = connect();
        ASSERT_TRUE(printer);
        EXPECT_EQ(call(*printer, u"CMD_48_0_0", {u"1", u"0", u"1"}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_49_6_1", {u"Хляб", u"Б", u"1.20"}), 0);
        EXPECT_EQ(call(*printer, u"CMD_51_0_0", {u"0", u"0"}, 9), 0);
        EXPECT_EQ(texts[0], u"1.20");  // SubTotal
        EXPECT_EQ(call(*printer, u"CMD_53_0_1", {u"P", u"1.20"}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_90_0_0", {}, 8), 0);
        EXPECT_EQ(texts[6], u"NS004512");  // Ser
    }

    // The setting was read and written, the sale reached the Nostra register in code page 1251,
    // and nothing reached the Harvin printer.
    std::vector<std::string> settings;
    for (const auto& r : model_printer.requests())
        if (r.cmd == 255) settings.push_back(r.data);
    EXPECT_EQ(settings, (std::vector<std::string>{read, "\x86" "5;1;;;;;;;;;;0;"}));
    EXPECT_TRUE(printer_received(49, u"Хляб"));
    expect_harvin_untouched_and_server_gone();
}

}  // namespace
}  // namespace korvel::automation::test
