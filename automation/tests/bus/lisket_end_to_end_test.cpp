// The Lisket class served by sorvik: its registration keys, and a receipt from a client in this
// process through D-Bus and sorvik to the Lisket simulator, with a member at an irregular
// DISPID on the way.
#include "platform/rtl/codepage.h"
#include "sorvik_world.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

constexpr char kLisketProgId[] = "Sorvik.CS_BGR_Lisket_KL";
constexpr char kLisketClsid[] = "{1294695B-FFD6-45E1-95EF-1D08A347A320}";
constexpr int kLisketPort = 4;

class LisketEndToEnd : public SorvikWorld {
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
    testing::PrinterSimulator lisket{"lisket"};
};

TEST_F(LisketEndToEnd, RegisteredWithItsProgId) {
    ASSERT_EQ(sorvik("-RegServerPerUser"), 0);
    const std::string cls = std::string("Software\\Classes\\CLSID\\") + kLisketClsid;
    auto text = [](const std::string& key) {
        return reg::read_string(reg::Root::CurrentUser, key, "").value_or("<missing>");
    };
    EXPECT_EQ(text(cls + "\\LocalServer32"), kSorvik);
    EXPECT_EQ(text(cls + "\\ProgID"), kLisketProgId);
    EXPECT_EQ(text(cls + "\\TypeLib"), "{84339388-D138-43BD-84D1-6ED10D3FEE82}");
    EXPECT_EQ(text(std::string("Software\\Classes\\") + kLisketProgId + "\\Clsid"), kLisketClsid);
    ASSERT_EQ(sorvik("-UnregServerPerUser"), 0);
    EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, cls));
}

TEST_F(LisketEndToEnd, ClientPrintsAReceiptOnTheLisketPrinter) {
    register_with_printer();
    reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", lisket.start_pty(),
                      "COM" + std::to_string(kLisketPort));
    {
        com::ComPtr<com::IDispatch> printer;
        ASSERT_EQ(com::create_object(kLisketProgId, printer), com::S_OK);
        VARIANT none;
        com::ErrorInfo error;
        std::vector<VARIANT> init{VARIANT(kLisketPort), VARIANT(115200)};
        // INIT_Ex1 at DISPID 364, one past its place in the rule of 200 plus the position.
        ASSERT_EQ(printer->Invoke(364, init, &none, &error), com::S_OK) << rtl::utf16_to_utf8(error.description);

        EXPECT_EQ(call(*printer, u"CMD_48_0_0", {u"1", u"0000", u"1"}, 2), 0);
        EXPECT_EQ(texts[0], u"519");  // Allreceipt
        EXPECT_EQ(call(*printer, u"CMD_49_6_1", {u"Сирене", u"Б", u"6.90"}), 0);
        EXPECT_EQ(call(*printer, u"CMD_51_0_0", {u"1", u"0"}, 9), 0);
        EXPECT_EQ(texts[0], u"6.90");  // SubTotal
        EXPECT_EQ(call(*printer, u"CMD_53_0_1", {u"P", u"10.00"}, 2), 0);
        EXPECT_EQ(texts[0], u"R");     // PaidCode: change is due
        EXPECT_EQ(texts[1], u"3.10");
        EXPECT_EQ(call(*printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_90_0_0", {}, 8), 0);
        EXPECT_EQ(texts[6], u"LK001234");  // Serial
    }

    // The sale reached the Lisket printer in code page 1251, and nothing reached the Harvin one.
    bool sale_seen = false;
    for (const auto& r : lisket.requests())
        sale_seen |= r.cmd == 49 && r.data == rtl::wide_to_ansi(u"Сирене\tБ6.90", 1251);
    EXPECT_TRUE(sale_seen);
    EXPECT_TRUE(simulator.requests().empty());
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

}  // namespace
}  // namespace korvel::automation::test
