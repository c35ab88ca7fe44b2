// The Jostel class served by sorvik beside Harvin: its registration keys, and a receipt from a
// client in this process through D-Bus and sorvik to the Jostel simulator.
#include "platform/rtl/codepage.h"
#include "sorvik_world.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

constexpr char kJostelProgId[] = "Sorvik.CS_BGR_Jostel_KL";
constexpr char kJostelClsid[] = "{DF7DAB14-EADA-49BD-9EA5-D5CB9C8D6C61}";
constexpr int kJostelPort = 2;

class JostelEndToEnd : public SorvikWorld {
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
    testing::PrinterSimulator jostel{"jostel"};
};

TEST_F(JostelEndToEnd, RegisteredBesideHarvin) {
    ASSERT_EQ(sorvik("-RegServerPerUser"), 0);
    const std::string cls = std::string("Software\\Classes\\CLSID\\") + kJostelClsid;
    auto text = [](const std::string& key) {
        return reg::read_string(reg::Root::CurrentUser, key, "").value_or("<missing>");
    };
    EXPECT_EQ(text(cls), "");
    EXPECT_EQ(text(cls + "\\LocalServer32"), kSorvik);
    EXPECT_EQ(text(cls + "\\ProgID"), kJostelProgId);
    EXPECT_EQ(text(cls + "\\Version"), "1.0");
    EXPECT_EQ(text(cls + "\\TypeLib"), "{84339388-D138-43BD-84D1-6ED10D3FEE82}");
    EXPECT_EQ(text(std::string("Software\\Classes\\") + kJostelProgId + "\\Clsid"), kJostelClsid);
    EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, cls + "\\LocalServer32\\ThreadingModel"));
    EXPECT_EQ(text("Software\\Classes\\CLSID\\{C1D753EB-3C0D-4E5B-A629-BA9352F37934}\\ProgID"), kProgId);
    ASSERT_EQ(sorvik("-UnregServerPerUser"), 0);
    EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, cls));
}

TEST_F(JostelEndToEnd, ClientPrintsAReceiptOnTheJostelPrinter) {
    register_with_printer();
    reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", jostel.start_pty(),
                      "COM" + std::to_string(kJostelPort));
    {
        com::ComPtr<com::IDispatch> printer;
        ASSERT_EQ(com::create_object(kJostelProgId, printer), com::S_OK);
        VARIANT none;
        com::ErrorInfo error;
        std::vector<VARIANT> init{VARIANT(kJostelPort), VARIANT(115200)};
        ASSERT_EQ(com::invoke_by_name(*printer, u"INIT_Ex1", init, &none, &error), com::S_OK);

        EXPECT_EQ(call(*printer, u"CMD_48_0_0", {u"1", u"0000", u"1"}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_49_6_1", {u"Хляб", u"Б", u"1.20"}), 0);
        EXPECT_EQ(call(*printer, u"CMD_51_0_0", {u"", u""}, 9), 0);
        EXPECT_EQ(texts[0], u"1.20");  // SubTotal
        EXPECT_EQ(call(*printer, u"CMD_53_0_1", {u"P", u""}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_90_0_0", {}, 8), 0);
        EXPECT_EQ(texts[6], u"JS004512");  // Serial
    }

    // The sale reached the Jostel printer in code page 1251, and nothing reached the Harvin one.
    bool sale_seen = false;
    for (const auto& r : jostel.requests())
        sale_seen |= r.cmd == 49 && r.data.find(rtl::wide_to_ansi(u"Хляб", 1251)) != std::string::npos;
    EXPECT_TRUE(sale_seen);
    EXPECT_TRUE(simulator.requests().empty());
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

}  // namespace
}  // namespace korvel::automation::test
