// The property tables: which index answers what, to whom, and what may be written.
#include "opos/capabilities.h"
#include "service_fixture.h"

namespace korvel::kestova::test {
namespace {

using Properties = ServiceTest;

// Each read or write leaves its own ResultCode, so the checks hold only in this order. Index 1
// answers 0 and leaves the closed error, index 8 still answers a value, and a capability can be
// read at any time.
TEST_F(Properties, OnAClosedObject) {
    EXPECT_EQ(so->GetPropertyNumber(8), 1013001);
    EXPECT_EQ(so->GetPropertyNumber(1), 0);
    EXPECT_EQ(so->ResultCode, OPOS_E_CLOSED);
    // 123 is planted so that getting it back through index 6 shows that the read neither refuses
    // nor resets the field.
    so->ResultCode = 123;
    EXPECT_EQ(so->GetPropertyNumber(6), 123) << "ResultCode itself is left as it is";
    EXPECT_EQ(so->ResultCode, 123);
    EXPECT_EQ(so->GetPropertyNumber(16513), 0) << "a capability readable always, before any OpenService";
    EXPECT_EQ(so->GetPropertyString(1000001), u"Error");
    EXPECT_EQ(so->ResultCode, OPOS_E_CLOSED);
    // The index that has just refused a read takes a write while closed. The field is checked
    // directly, because reading it through the getter would answer "Error" again.
    so->SetPropertyString(1000001, u"set before opening");
    EXPECT_EQ(so->ResultCode, OPOS_SUCCESS);
    EXPECT_EQ(so->CheckHealthText, u"set before opening");
}

TEST_F(Properties, DefaultsOfOpenService) {
    ASSERT_EQ(open(), OPOS_SUCCESS);
    const std::pair<int32_t, int32_t> numbers[] = {{14, 2000}, {16007, 46}, {16016, 46}, {16035, 24},
                                                   {16017, 6}, {16018, 2},  {16019, 8},  {501, 1}};
    for (auto [index, value] : numbers) {
        EXPECT_EQ(so->GetPropertyNumber(index), value) << index;
        EXPECT_EQ(so->ResultCode, OPOS_SUCCESS) << index;
    }
    EXPECT_EQ(so->GetPropertyString(1016002), u" 1, P, N, C, D, i, j, K, L ");
    EXPECT_EQ(so->GetPropertyString(1000002), u" Korvel fiscal printer Ombrel Kenya ");
    EXPECT_EQ(so->GetPropertyString(1000004), u"SERVICE_OBJECT_DESCRIPTION");
    // A refused read also answers 0, so the value alone can't tell a disabled device from a
    // refusal; the ResultCode does.
    EXPECT_EQ(so->GetPropertyNumber(3), 0);
    EXPECT_EQ(so->ResultCode, OPOS_E_NOTCLAIMED) << "DeviceEnabled of an object that does not hold the claim";
}

TEST_F(Properties, UnknownAndRefusedIndexes) {
    ready();
    for (int32_t index : {2, 10, 11, 12, 16003, 16014, 16026, 16028, 99999}) {
        EXPECT_EQ(so->GetPropertyNumber(index), 0) << index;
        EXPECT_EQ(so->ResultCode, OPOS_E_ILLEGAL) << index;
    }
    for (int32_t index : {1016003, 1016004, 1016006, 1016007, 42}) {
        EXPECT_EQ(so->GetPropertyString(index), u"Error") << index;
        EXPECT_EQ(so->ResultCode, OPOS_E_ILLEGAL) << index;
    }
}

TEST_F(Properties, CapabilitiesAreTheFixedTable) {
    ASSERT_EQ(open(), OPOS_SUCCESS);
    // The loop compares the object with the shared table, so a changed entry would pass here. The
    // two literal checks after it catch a change to their own entries.
    for (const opos::Capability& c : opos::kFiscalCapabilities) EXPECT_EQ(so->GetPropertyNumber(c.pidx), c.value) << c.name;
    EXPECT_EQ(so->GetPropertyNumber(16516), 1) << "CapOrderAdjustmentFirst";
    EXPECT_EQ(so->GetPropertyNumber(16541), 0) << "CapTrainingMode";
}

TEST_F(Properties, SensorsAskThePrinterEachTimeTheFiscalMemoryOnlyAtEnabling) {
    ready();
    EXPECT_EQ(so->GetPropertyNumber(16005), 0);
    // The fake's status answer changes between two reads of the same index, and the value goes
    // from 0 to 1. Each read sends its own 74, so nothing is kept from the read before.
    fp().answer(74, {true, "", {0x80, 0xA0, 0x80, 0x80, 0x86, 0x92}});
    EXPECT_EQ(so->GetPropertyNumber(16005), 1);
    EXPECT_EQ(commands(), (std::vector<int32_t>{74, 74}));
    // If reading 16025 asked the printer, it would now see the 10; it still gives 1500.
    fp().answer(68, {true, "10"});
    EXPECT_EQ(so->GetPropertyNumber(16025), 1500) << "as read at enabling";
}

TEST_F(Properties, Writes) {
    ready();
    struct Write {
        int32_t index, number, result;
    };
    // The order matters for 16034: 3 is taken first, then 5 and 7 are refused, so reading back 3
    // below shows that a refused write leaves the old value. For 16035 the values 0 and 51 lie
    // just outside the range and 50 is its upper end.
    const Write writes[] = {
        {16035, 0, OPOS_E_ILLEGAL}, {16035, 51, OPOS_E_ILLEGAL}, {16035, 50, OPOS_SUCCESS},
        {16013, 1, OPOS_E_ILLEGAL}, {16013, 0, OPOS_SUCCESS},    {16032, 2, OPOS_E_ILLEGAL},
        {16032, 4, OPOS_SUCCESS},   {16034, 3, OPOS_SUCCESS},    {16034, 5, OPOS_E_ILLEGAL},
        {16034, 7, OPOS_E_ILLEGAL}, {16033, 2, OPOS_E_ILLEGAL},  {16033, 1, OPOS_SUCCESS},
        {16028, 1, OPOS_E_ILLEGAL}, {16031, 77, OPOS_SUCCESS},   {16008, 1, OPOS_SUCCESS},
        {13, 5, OPOS_SUCCESS},      {999, 1, OPOS_E_ILLEGAL},
    };
    for (const Write& w : writes) {
        so->SetPropertyNumber(w.index, w.number);
        EXPECT_EQ(so->ResultCode, w.result) << w.index << " := " << w.number;
    }
    EXPECT_EQ(so->GetPropertyNumber(16035), 50);
    EXPECT_EQ(so->GetPropertyNumber(16034), 3);
    EXPECT_EQ(so->GetPropertyNumber(16031), 77);

    // The state is set directly, without driving a receipt. Index 16034 took a write in the
    // monitor state above, but now the receipt state refuses it with an extended code.
    so->PrinterState = FPTR_PS_FISCAL_RECEIPT;
    so->SetPropertyNumber(16034, 4);
    EXPECT_EQ(so->ResultCode, OPOS_E_EXTENDED);
    EXPECT_EQ(so->ResultCodeExtended, OPOS_EFPTR_WRONG_STATE);
    so->SetPropertyNumber(16035, 10);
    EXPECT_EQ(so->ResultCodeExtended, 0) << "every write starts from extended 0";

    so->SetPropertyString(1016004, u"header");
    EXPECT_EQ(so->ResultCode, OPOS_E_ILLEGAL);
}

TEST_F(Properties, GuardedWritesNeedAnEnabledDevice) {
    ASSERT_EQ(open(), OPOS_SUCCESS);
    // This same write succeeds in Writes after ready(); here the object is only open, so it is
    // refused for the missing claim.
    so->SetPropertyNumber(16031, 1);
    EXPECT_EQ(so->ResultCode, OPOS_E_NOTCLAIMED);
    so->SetPropertyNumber(16035, 10);
    EXPECT_EQ(so->ResultCode, OPOS_SUCCESS) << "MessageType needs an open object only";
}

}  // namespace
}  // namespace korvel::kestova::test
