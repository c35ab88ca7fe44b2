// The KalmetD class served by sorvik: its registration keys, and a receipt from a client in this
// process through D-Bus and sorvik to the KalmetD simulator.
#include "platform/rtl/codepage.h"
#include "sorvik_world.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

constexpr char kKalmetDProgId[] = "Sorvik.CS_BGR_Kalmet_D_KL";
constexpr char kKalmetDClsid[] = "{BBB4533C-FDAB-4219-9275-4E64338E57A6}";
constexpr int kKalmetDPort = 4;

class KalmetDEndToEnd : public SorvikWorld {
protected:
    // Calls a member; in-out texts are passed by reference and read back from `texts`.
    int32_t call(com::IDispatch& object, std::u16string_view name, std::vector<BSTR> inputs, size_t outputs = 0) {
        texts.assign(outputs, BSTR{});
        std::vector<VARIANT> args;
        for (auto& in : inputs) args.push_back(VARIANT(std::move(in)));
        for (auto& out : texts) args.push_back(VARIANT::by_ref(&out));
        VARIANT result;
        com::ErrorInfo error;
        EXPECT_EQ(com::invoke_by_name(object, name, args, &result, &error), com::S_OK)
            << rtl::utf16_to_utf8(name) << ": " << rtl::utf16_to_utf8(error.description);
        return result.vt() == com::VT_I4 ? result.i4() : 0;
    }
    std::vector<BSTR> texts;
    testing::PrinterSimulator kalmetd{"kalmetd"};
};

TEST_F(KalmetDEndToEnd, Registered) {
    ASSERT_EQ(sorvik("-RegServerPerUser"), 0);
    const std::string cls = std::string("Software\\Classes\\CLSID\\") + kKalmetDClsid;
    auto text = [](const std::string& key) {
        return reg::read_string(reg::Root::CurrentUser, key, "").value_or("<missing>");
    };
    EXPECT_EQ(text(cls), "");
    EXPECT_EQ(text(cls + "\\LocalServer32"), kSorvik);
    EXPECT_EQ(text(cls + "\\ProgID"), kKalmetDProgId);
    EXPECT_EQ(text(cls + "\\Version"), "1.0");
    EXPECT_EQ(text(cls + "\\TypeLib"), "{84339388-D138-43BD-84D1-6ED10D3FEE82}");
    EXPECT_EQ(text(std::string("Software\\Classes\\") + kKalmetDProgId), "");
    EXPECT_EQ(text(std::string("Software\\Classes\\") + kKalmetDProgId + "\\Clsid"), kKalmetDClsid);
    EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, cls + "\\LocalServer32\\ThreadingModel"));
    ASSERT_EQ(sorvik("-UnregServerPerUser"), 0);
    EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, cls));
    EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, std::string("Software\\Classes\\") + kKalmetDProgId));
}

TEST_F(KalmetDEndToEnd, ClientPrintsAReceiptOnTheKalmetDPrinter) {
    register_with_printer();
    reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", kalmetd.start_pty(),
                      "COM" + std::to_string(kKalmetDPort));
    {
        com::ComPtr<com::IDispatch> printer;
        ASSERT_EQ(com::create_object(kKalmetDProgId, printer), com::S_OK);
        VARIANT none;
        com::ErrorInfo error;
        std::vector<VARIANT> init{VARIANT(kKalmetDPort), VARIANT(115200)};
        ASSERT_EQ(com::invoke_by_name(*printer, u"INIT_Ex1", init, &none, &error), com::S_OK);

        EXPECT_EQ(call(*printer, u"CMD_48_0_0", {u"1", u"0000", u"1"}, 2), 0);
        EXPECT_EQ(texts[0], u"5121");   // AllReceipt
        EXPECT_EQ(call(*printer, u"CMD_49_9_1", {u"Сирене", u"1200", u"5.40"}), 0);
        EXPECT_EQ(call(*printer, u"CMD_49_6_1", {u"Хляб", u"Б", u"1.20"}), 0);
        EXPECT_EQ(call(*printer, u"CMD_51_0_0", {u"1", u"0"}, 9), 0);
        EXPECT_EQ(texts[0], u"6.60");   // SubTotal
        EXPECT_EQ(texts[2], u"1.20");   // TaxB
        EXPECT_EQ(call(*printer, u"CMD_53_0_1", {u"P", u"10.00"}, 2), 0);
        EXPECT_EQ(texts[0], u"R");      // PaidCode: the change follows
        EXPECT_EQ(texts[1], u"3.40");
        EXPECT_EQ(call(*printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_90_0_0", {}, 8), 0);
        EXPECT_EQ(texts[6], u"KD001804");   // Serial
    }

    // The department sale reached the KalmetD printer in code page 1251, and nothing reached the
    // Harvin one.
    bool sale_seen = false;
    for (const auto& r : kalmetd.requests())
        sale_seen |= r.cmd == 49 && r.data == rtl::wide_to_ansi(u"Сирене\t1200\t5.40", 1251);
    EXPECT_TRUE(sale_seen);
    EXPECT_TRUE(simulator.requests().empty());
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

}  // namespace
}  // namespace korvel::automation::test
