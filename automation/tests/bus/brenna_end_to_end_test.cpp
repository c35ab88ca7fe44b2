// The Brenna class served by sorvik: created by its CLSID and by its ProgID, and a receipt from a
// client in this process through D-Bus and sorvik to the Brenna simulator, with members reached
// at the irregular DISPIDs of the interface.
#include "platform/rtl/codepage.h"
#include "sorvik_world.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

constexpr char kBrennaProgId[] = "Sorvik.CS_BGR_Brenna_KL";
constexpr char kBrennaClsid[] = "{174F26D5-312C-4025-B12D-24AA5067C0FF}";
constexpr int kBrennaPort = 4;

class BrennaEndToEnd : public SorvikWorld {
protected:
    void SetUp() override {
        SorvikWorld::SetUp();
        register_with_printer();
        reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", brenna.start_pty(),
                          "COM" + std::to_string(kBrennaPort));
    }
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
    // Calls the member of a DISPID; its result.
    VARIANT invoke(com::IDispatch& object, com::DISPID dispid, std::vector<VARIANT> args) {
        VARIANT result;
        com::ErrorInfo error;
        EXPECT_EQ(object.Invoke(dispid, args, &result, &error), com::S_OK) << rtl::utf16_to_utf8(error.description);
        return result;
    }
    std::vector<BSTR> texts;
    testing::PrinterSimulator brenna{"brenna"};
};

// By CLSID and by ProgID the client gets an object of the Brenna class: its own status text
// member answers with the text of the bit the Brenna printer does not use.
TEST_F(BrennaEndToEnd, CreatedByItsClsidAndByItsProgId) {
    for (const char* name : {kBrennaClsid, kBrennaProgId}) {
        SCOPED_TRACE(name);
        com::ComPtr<com::IDispatch> printer;
        ASSERT_EQ(com::create_object(name, printer), com::S_OK);
        invoke(*printer, 361, {VARIANT(kBrennaPort), VARIANT(115200)});   // INIT_Ex1
        EXPECT_EQ(invoke(*printer, 362, {VARIANT(2), VARIANT(6)}).bstr(), u"Не се използува.");
    }
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

TEST_F(BrennaEndToEnd, ClientPrintsAReceiptOnTheBrennaPrinter) {
    {
        com::ComPtr<com::IDispatch> printer;
        ASSERT_EQ(com::create_object(kBrennaProgId, printer), com::S_OK);
        invoke(*printer, 361, {VARIANT(kBrennaPort), VARIANT(115200)});   // INIT_Ex1

        EXPECT_EQ(invoke(*printer, 207, {}).i4(), 0);   // CMD_41_0_1, at position 6
        EXPECT_EQ(call(*printer, u"CMD_48_0_0", {u"1", u"0000", u"1"}, 2), 0);
        EXPECT_EQ(texts[0], u"732");  // AllReceipt
        EXPECT_EQ(call(*printer, u"CMD_49_6_1", {u"Кашкавал", u"Б", u"12.40"}), 0);
        EXPECT_EQ(call(*printer, u"CMD_51_0_0", {u"1", u"0"}, 9), 0);
        EXPECT_EQ(texts[0], u"12.40");  // SubTotal
        EXPECT_EQ(call(*printer, u"CMD_53_0_1", {u"P", u"20.00"}, 2), 0);
        EXPECT_EQ(texts[0], u"R");      // PaidCode: change is due
        EXPECT_EQ(texts[1], u"7.60");
        EXPECT_EQ(call(*printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_90_0_0", {}, 8), 0);
        EXPECT_EQ(texts[6], u"BR005071");  // Serial
        BSTR rot_rec;
        EXPECT_EQ(invoke(*printer, 367, {VARIANT::by_ref(&rot_rec)}).i4(), -10524);   // CMD_124_0_0
        EXPECT_EQ(invoke(*printer, 364, {VARIANT(1)}).bstr(), u"Missing output parameter.");   // GET_LASTERROR
    }

    // The sale and the commands 41 and 124 reached the Brenna printer, and nothing reached the
    // Harvin one.
    bool sale_seen = false, switches_seen = false, rot_rec_seen = false;
    for (const auto& r : brenna.requests()) {
        sale_seen |= r.cmd == 49 && r.data == rtl::wide_to_ansi(u"Кашкавал\tБ12.40", 1251);
        switches_seen |= r.cmd == 41 && r.data.empty();
        rot_rec_seen |= r.cmd == 124;
    }
    EXPECT_TRUE(sale_seen);
    EXPECT_TRUE(switches_seen);
    EXPECT_TRUE(rot_rec_seen);
    EXPECT_TRUE(simulator.requests().empty());
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

}  // namespace
}  // namespace korvel::automation::test
