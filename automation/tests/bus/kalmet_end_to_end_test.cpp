// The Kalmet class served by sorvik: its registration keys, and a receipt from a client in this
// process through D-Bus and sorvik to the Kalmet simulator, with the member at the end of the
// method table and the member of command 103, whose input stands among its outputs.
#include "platform/rtl/codepage.h"
#include "sorvik_world.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

constexpr char kKalmetProgId[] = "Sorvik.CS_BGR_Kalmet_KL";
constexpr char kKalmetClsid[] = "{82888A86-56DD-4536-8C64-3819287D5F4B}";
constexpr int kKalmetPort = 4;

class KalmetEndToEnd : public SorvikWorld {
protected:
    // Calls a member with `args`; returns its long result.
    int32_t call(com::IDispatch& object, std::u16string_view name, std::vector<VARIANT> args) {
        VARIANT result;
        com::ErrorInfo error;
        EXPECT_EQ(com::invoke_by_name(object, name, args, &result, &error), com::S_OK)
            << rtl::utf16_to_utf8(name) << ": " << rtl::utf16_to_utf8(error.description);
        return result.vt() == com::VT_I4 ? result.i4() : 0;
    }
    // The inputs, then `outputs` in-out texts read back from `texts`.
    int32_t call(com::IDispatch& object, std::u16string_view name, std::vector<BSTR> inputs, size_t outputs) {
        texts.assign(outputs, BSTR{});
        std::vector<VARIANT> args;
        for (auto& in : inputs) args.push_back(VARIANT(std::move(in)));
        for (auto& out : texts) args.push_back(VARIANT::by_ref(&out));
        return call(object, name, std::move(args));
    }
    std::vector<BSTR> texts;
    testing::PrinterSimulator kalmet{"kalmet"};
};

TEST_F(KalmetEndToEnd, RegisteredWithItsProgId) {
    ASSERT_EQ(sorvik("-RegServerPerUser"), 0);
    const std::string cls = std::string("Software\\Classes\\CLSID\\") + kKalmetClsid;
    auto text = [](const std::string& key) {
        return reg::read_string(reg::Root::CurrentUser, key, "").value_or("<missing>");
    };
    EXPECT_EQ(text(cls), "");
    EXPECT_EQ(text(cls + "\\LocalServer32"), kSorvik);
    EXPECT_EQ(text(cls + "\\ProgID"), kKalmetProgId);
    EXPECT_EQ(text(cls + "\\Version"), "1.0");
    EXPECT_EQ(text(cls + "\\TypeLib"), "{84339388-D138-43BD-84D1-6ED10D3FEE82}");
    EXPECT_EQ(text(std::string("Software\\Classes\\") + kKalmetProgId + "\\Clsid"), kKalmetClsid);
    EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, cls + "\\LocalServer32\\ThreadingModel"));
    ASSERT_EQ(sorvik("-UnregServerPerUser"), 0);
    EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, cls));
}

TEST_F(KalmetEndToEnd, ClientPrintsAReceiptOnTheKalmetPrinter) {
    register_with_printer();
    reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", kalmet.start_pty(),
                      "COM" + std::to_string(kKalmetPort));
    {
        com::ComPtr<com::IDispatch> printer;
        ASSERT_EQ(com::create_object(kKalmetProgId, printer), com::S_OK);
        EXPECT_EQ(call(*printer, u"INIT_Ex1", {VARIANT(kKalmetPort), VARIANT(115200)}), 0);

        EXPECT_EQ(call(*printer, u"CMD_48_0_0", {u"1", u"0000", u"1"}, 2), 0);
        EXPECT_EQ(texts[0], u"513");  // AllReceipt
        EXPECT_EQ(call(*printer, u"CMD_49_0_2", {u"Сирене", u"Б", u"6.80", u"1", u"0"}, 0), 0);
        EXPECT_EQ(call(*printer, u"CMD_49_6_1", {u"Хляб", u"Б", u"1.20"}, 0), 0);
        EXPECT_EQ(call(*printer, u"CMD_51_0_0", {u"1", u"1"}, 9), 0);
        EXPECT_EQ(texts[0], u"8.00");  // SubTotal

        // CMD_103_0_0: nine outputs, the input Inv, the last output. The simulator answers the
        // command with its status alone, which the output checks refuse.
        std::vector<BSTR> receipt(10);
        std::vector<VARIANT> args;
        for (size_t i = 0; i < 9; ++i) args.push_back(VARIANT::by_ref(&receipt[i]));
        args.push_back(VARIANT(u"0"));
        args.push_back(VARIANT::by_ref(&receipt[9]));
        EXPECT_EQ(call(*printer, u"CMD_103_0_0", std::move(args)), -10524);

        EXPECT_EQ(call(*printer, u"CMD_53_0_1", {u"P", u"10.00"}, 2), 0);
        EXPECT_EQ(texts[0], u"R");  // change
        EXPECT_EQ(texts[1], u"2.00");
        EXPECT_EQ(call(*printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_90_0_0", {}, 8), 0);
        EXPECT_EQ(texts[6], u"KL001234");  // Serial
        VARIANT text;
        com::ErrorInfo error;
        std::vector<VARIANT> bit{VARIANT(2), VARIANT(0)};
        ASSERT_EQ(com::invoke_by_name(*printer, u"GET_STATUS_DESCRIPTION", bit, &text, &error), com::S_OK);
        EXPECT_EQ(text.bstr(), u"# Свършила е хартията.");
    }

    // The sales and the current receipt's input reached the Kalmet printer in code page 1251, and
    // nothing reached the Harvin one.
    bool sale_seen = false, receipt_seen = false;
    for (const auto& r : kalmet.requests()) {
        sale_seen |= r.cmd == 49 && r.data == "\n" + rtl::wide_to_ansi(u"Сирене\tБ6.80*1,0", 1251);
        receipt_seen |= r.cmd == 103 && r.data == "0";
    }
    EXPECT_TRUE(sale_seen);
    EXPECT_TRUE(receipt_seen);
    EXPECT_TRUE(simulator.requests().empty());
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

}  // namespace
}  // namespace korvel::automation::test
