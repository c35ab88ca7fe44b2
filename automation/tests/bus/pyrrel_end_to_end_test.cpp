// The Pyrrel class served by sorvik: its registration keys, and a client in this process driving
// it through D-Bus and sorvik to the Pyrrel simulator, its link properties included.
#include "platform/rtl/codepage.h"
#include "sorvik_world.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

constexpr char kPyrrelProgId[] = "Sorvik.CS_BGR_Pyrrel_KL";
constexpr char kPyrrelClsid[] = "{04B6DE05-CA48-4D76-98C6-C5B86FC3CF1E}";
constexpr int kPyrrelPort = 4;

class PyrrelEndToEnd : public SorvikWorld {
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
    // A property read, or a write when a value is given.
    VARIANT property(com::IDispatch& object, std::u16string_view name, std::vector<VARIANT> value = {}) {
        VARIANT result;
        com::ErrorInfo error;
        EXPECT_EQ(com::invoke_by_name(object, name, value, value.empty() ? &result : nullptr, &error), com::S_OK)
            << rtl::utf16_to_utf8(name) << ": " << rtl::utf16_to_utf8(error.description);
        return result;
    }
    std::vector<BSTR> texts;
    testing::PrinterSimulator pyrrel{"pyrrel"};
};

TEST_F(PyrrelEndToEnd, Registered) {
    ASSERT_EQ(sorvik("-RegServerPerUser"), 0);
    const std::string cls = std::string("Software\\Classes\\CLSID\\") + kPyrrelClsid;
    auto text = [](const std::string& key) {
        return reg::read_string(reg::Root::CurrentUser, key, "").value_or("<missing>");
    };
    EXPECT_EQ(text(cls + "\\LocalServer32"), kSorvik);
    EXPECT_EQ(text(cls + "\\ProgID"), kPyrrelProgId);
    EXPECT_EQ(text(cls + "\\Version"), "1.0");
    EXPECT_EQ(text(std::string("Software\\Classes\\") + kPyrrelProgId + "\\Clsid"), kPyrrelClsid);
    ASSERT_EQ(sorvik("-UnregServerPerUser"), 0);
    EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, cls));
}

TEST_F(PyrrelEndToEnd, ClientPrintsAReceiptAndSetsTheLinkOnThePyrrelPrinter) {
    register_with_printer();
    reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", pyrrel.start_pty(),
                      "COM" + std::to_string(kPyrrelPort));
    {
        com::ComPtr<com::IDispatch> printer;
        ASSERT_EQ(com::create_object(kPyrrelProgId, printer), com::S_OK);
        VARIANT none;
        com::ErrorInfo error;
        std::vector<VARIANT> init{VARIANT(kPyrrelPort), VARIANT(115200)};
        ASSERT_EQ(com::invoke_by_name(*printer, u"INIT_Ex1", init, &none, &error), com::S_OK);

        // The properties travel as the D-Bus methods get_<name> and put_<name>.
        property(*printer, u"repeatCount", {VARIANT(20)});
        EXPECT_EQ(property(*printer, u"repeatCount").i4(), 8);
        property(*printer, u"defaultTimeOut", {VARIANT::integer(com::VT_UINT, 10)});
        EXPECT_EQ(property(*printer, u"defaultTimeOut").ui4(), 100u);
        property(*printer, u"defaultTimeOut", {VARIANT::integer(com::VT_UINT, 3000)});
        EXPECT_EQ(property(*printer, u"codePage").ui2(), 1251);

        EXPECT_EQ(call(*printer, u"CMD_48_0_0", {u"1", u"0000", u"1"}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_49_6_1", {u"Хляб", u"Б", u"1.20"}), 0);
        EXPECT_EQ(call(*printer, u"CMD_51_0_0", {u"", u""}, 9), 0);
        EXPECT_EQ(texts[0], u"1.20");  // SubTotal
        EXPECT_EQ(call(*printer, u"CMD_53_0_1", {u"P", u""}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_90_0_0", {}, 8), 0);
        EXPECT_EQ(texts[6], u"PY010733");  // Serial
    }

    bool sale_seen = false;
    for (const auto& r : pyrrel.requests())
        sale_seen |= r.cmd == 49 && r.data.find(rtl::wide_to_ansi(u"Хляб", 1251)) != std::string::npos;
    EXPECT_TRUE(sale_seen);
    EXPECT_TRUE(simulator.requests().empty());
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

}  // namespace
}  // namespace korvel::automation::test
