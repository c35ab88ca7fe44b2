// The Dovrel class served by sorvik: its registration keys, and a receipt from a client in this
// process through D-Bus and sorvik to the Dovrel simulator, with members called by DISPID on
// the way.
#include "platform/rtl/codepage.h"
#include "sorvik_world.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

constexpr char kDovrelProgId[] = "Sorvik.CS_BGR_Dovrel_KL";
constexpr char kDovrelClsid[] = "{C83A1740-49C3-4085-8E01-433190B56F65}";
constexpr int kDovrelPort = 5;

class DovrelEndToEnd : public SorvikWorld {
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
    testing::PrinterSimulator dovrel{"dovrel"};
};

TEST_F(DovrelEndToEnd, RegisteredWithItsProgId) {
    ASSERT_EQ(sorvik("-RegServerPerUser"), 0);
    const std::string cls = std::string("Software\\Classes\\CLSID\\") + kDovrelClsid;
    auto text = [](const std::string& key) {
        return reg::read_string(reg::Root::CurrentUser, key, "").value_or("<missing>");
    };
    EXPECT_EQ(text(cls + "\\LocalServer32"), kSorvik);
    EXPECT_EQ(text(cls + "\\ProgID"), kDovrelProgId);
    EXPECT_EQ(text(cls + "\\TypeLib"), "{84339388-D138-43BD-84D1-6ED10D3FEE82}");
    EXPECT_EQ(text(std::string("Software\\Classes\\") + kDovrelProgId + "\\Clsid"), kDovrelClsid);
    ASSERT_EQ(sorvik("-UnregServerPerUser"), 0);
    EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, cls));
}

TEST_F(DovrelEndToEnd, ClientPrintsAReceiptOnTheDovrelPrinter) {
    register_with_printer();
    reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", dovrel.start_pty(),
                      "COM" + std::to_string(kDovrelPort));
    {
        com::ComPtr<com::IDispatch> printer;
        ASSERT_EQ(com::create_object(kDovrelProgId, printer), com::S_OK);
        VARIANT result;
        com::ErrorInfo error;
        std::vector<VARIANT> init{VARIANT(kDovrelPort), VARIANT(115200)};
        ASSERT_EQ(printer->Invoke(352, init, &result, &error), com::S_OK) << rtl::utf16_to_utf8(error.description);

        EXPECT_EQ(call(*printer, u"CMD_48_0_0", {u"1", u"0000", u"1"}, 2), 0);
        EXPECT_EQ(texts[0], u"343");  // AllReceipt
        EXPECT_EQ(call(*printer, u"CMD_49_6_1", {u"Баница", u"Б", u"2.20"}), 0);
        // CMD_49_9_3 at DISPID 379, past the built-in members.
        std::vector<VARIANT> sale{VARIANT(u"1"), VARIANT(u"1.30")};
        ASSERT_EQ(printer->Invoke(379, sale, &result, &error), com::S_OK);
        EXPECT_EQ(result.i4(), 0);
        EXPECT_EQ(call(*printer, u"CMD_51_0_0", {u"1", u"0"}, 9), 0);
        EXPECT_EQ(texts[0], u"3.50");  // SubTotal
        EXPECT_EQ(call(*printer, u"CMD_53_0_1", {u"P", u"5.00"}, 2), 0);
        EXPECT_EQ(texts[0], u"R");     // PaidCode: change is due
        EXPECT_EQ(texts[1], u"1.50");
        EXPECT_EQ(call(*printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_90_0_0", {}, 8), 0);
        EXPECT_EQ(texts[6], u"DV000731");  // Serial
        // GET_STATUS_DESCRIPTION at DISPID 353 reads the driver's table.
        std::vector<VARIANT> bit{VARIANT(0), VARIANT(7)};
        ASSERT_EQ(printer->Invoke(353, bit, &result, &error), com::S_OK);
        EXPECT_EQ(result.bstr(), u"Резервиран – винаги е 1.");
    }

    // The sale reached the Dovrel printer in code page 1251, and nothing reached the Harvin one.
    bool sale_seen = false;
    for (const auto& r : dovrel.requests())
        sale_seen |= r.cmd == 49 && r.data == rtl::wide_to_ansi(u"Баница\tБ2.20", 1251);
    EXPECT_TRUE(sale_seen);
    EXPECT_TRUE(simulator.requests().empty());
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

}  // namespace
}  // namespace korvel::automation::test
