// The Pyrrel class served by sorvik: a client in this process driving it through D-Bus and sorvik
// to the Pyrrel simulator, its link properties included.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

using com::VARIANT;

class PyrrelEndToEnd : public ClassWorldTest<kPyrrel> {
protected:
    // A property read, or a write when a value is given.
    VARIANT property(com::IDispatch& object, std::u16string_view name, std::vector<VARIANT> value = {}) {
        VARIANT result;
        com::ErrorInfo error;
        EXPECT_EQ(com::invoke_by_name(object, name, value, value.empty() ? &result : nullptr, &error), com::S_OK)
            << rtl::utf16_to_utf8(name) << ": " << rtl::utf16_to_utf8(error.description);
        return result;
    }
};

TEST_F(PyrrelEndToEnd, ClientPrintsAReceiptAndSetsTheLinkOnThePyrrelPrinter) {
    {
        com::ComPtr<com::IDispatch> printer = connect();
        ASSERT_TRUE(printer);

        // The properties travel as the D-Bus methods get_<name> and put_<name>.
        property(*printer, u"repeatCount", {VARIANT(20)});
        EXPECT_EQ(property(*printer, u"repeatCount").i4(), 8);
        property(*printer, u"defaultTimeOut", {VARIANT::integer(com::VT_UINT, 10)});
        EXPECT_EQ(property(*printer, u"defaultTimeOut").ui4(), 100u);
        property(*printer, u"defaultTimeOut", {VARIANT::integer(com::VT_UINT, 3000)});
        EXPECT_EQ(property(*printer, u"codePage").ui2(), 1251);

        print_receipt(*printer, {.item = u"Хляб", .tax_group = u"Б", .price = u"1.20", .serial = u"PY010733"});
    }

    EXPECT_TRUE(printer_received(49, u"Хляб"));
    expect_harvin_untouched_and_server_gone();
}

}  // namespace
}  // namespace korvel::automation::test
