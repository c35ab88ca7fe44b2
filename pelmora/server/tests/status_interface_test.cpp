// The private status interface of TPelmora: the six status bytes of the last answer in one call,
// the bits GET_BIT_STATE reads, all clear without a driver.
#include "pelmora_fixture.h"

namespace korvel::pelmora::tests {
namespace {

using com::VARIANT;

struct BytesCall {
    com::HRESULT hr;
    std::array<uint8_t, 6> bytes;
};

class StatusInterfaceTest : public PelmoraTest {
protected:
    BytesCall status_bytes() {
        com::ComPtr<com::IDispatch> status;
        EXPECT_EQ(com::query_interface(&object(), IPrinterStatus_info().iid(), status), com::S_OK);
        BytesCall c{com::E_NOINTERFACE, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}};
        if (!status) return c;
        std::vector<VARIANT> args;
        for (uint8_t& b : c.bytes) args.push_back(VARIANT::by_ref(com::VT_UI1, &b));
        com::ErrorInfo error;
        c.hr = status->call(1, args, nullptr, &error);
        return c;
    }
};

TEST_F(StatusInterfaceTest, GivesTheBitsOfGetBitStateInOneCall) {
    ASSERT_EQ(connect_serial(), 0);
    for (const korvel::testing::Status& wire : {korvel::testing::Status{0xC1, 0xBA, 0x8B, 0x80, 0x97, 0xBF},
                                                korvel::testing::Status{0xBE, 0xC5, 0xF4, 0xFF, 0xE8, 0xC0}}) {
        sim.on(43, [wire](const Request&) { return Reply::answer("", wire); });
        com::BSTR input = u"", output = u"";
        call(u"CUSTOM_CMD", {VARIANT(43), VARIANT::by_ref(&input), VARIANT::by_ref(&output)});
        const size_t requests = sim.requests().size();
        const BytesCall read = status_bytes();
        ASSERT_EQ(read.hr, com::S_OK);
        EXPECT_EQ(read.bytes, wire);
        for (int byte = 0; byte < 6; ++byte)
            for (int bit = 0; bit < 8; ++bit)
                EXPECT_EQ(call(u"GET_BIT_STATE", {VARIANT(byte), VARIANT(bit)}).boolean(),
                          ((read.bytes[byte] >> bit) & 1) != 0)
                    << byte << "." << bit;
        EXPECT_EQ(sim.requests().size(), requests) << "read from the last answer, nothing sent";
    }
}

TEST_F(StatusInterfaceTest, AllClearWithoutADriver) {
    const BytesCall read = status_bytes();
    EXPECT_EQ(read.hr, com::S_OK);
    EXPECT_EQ(read.bytes, (std::array<uint8_t, 6>{}));
    EXPECT_TRUE(sim.requests().empty());
}

TEST_F(StatusInterfaceTest, StaysOutOfTheTypeLibrary) {
    EXPECT_EQ(object().type_info(), &IPelmora_info());
    EXPECT_EQ(IPelmora_info().by_name("GET_STATUS_BYTES"), nullptr);
    EXPECT_EQ(Pelmora_coclass().private_interface, &IPrinterStatus_info());
}

}  // namespace
}  // namespace korvel::pelmora::tests
