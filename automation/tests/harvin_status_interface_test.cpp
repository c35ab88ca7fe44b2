// The private status interface of the Harvin class: the six status bytes of the last answer in
// one call, the same bits GET_BIT_STATE reads, beside an unchanged published interface.
#include "automation/CS_BGR_Harvin_KL.h"
#include "automation/printer_status_interface.h"
#include "model_fixture.h"

namespace korvel::automation::test {
namespace {

constexpr ObjectClass kHarvin{"harvin", "CS_BGR_Harvin_KL"};
using HarvinStatusInterfaceTest = ClassObjectTest<kHarvin>;

// The status interface of an object, asked for by its IID.
com::ComPtr<com::IDispatch> status_interface(const Object& o) {
    com::ComPtr<com::IDispatch> status;
    EXPECT_EQ(com::query_interface(o.dispatch.get(), IPrinterStatus_info().iid(), status), com::S_OK);
    return status;
}

struct BytesCall {
    com::HRESULT hr;
    std::array<uint8_t, 6> bytes;
};

BytesCall status_bytes(com::IDispatch& status) {
    BytesCall c{com::S_OK, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}};
    std::vector<VARIANT> args;
    for (uint8_t& b : c.bytes) args.push_back(VARIANT::by_ref(com::VT_UI1, &b));
    com::ErrorInfo error;
    c.hr = status.call(1, args, nullptr, &error);
    return c;
}

TEST_F(HarvinStatusInterfaceTest, GivesTheBitsOfGetBitStateInOneCall) {
    const Object o = connected();
    const com::ComPtr<com::IDispatch> status = status_interface(o);
    ASSERT_TRUE(status);
    // Bits that a status rule looks at, set and clear, in every byte.
    for (const testing::Status& wire : {testing::Status{0xC1, 0xBA, 0x8B, 0x80, 0x97, 0xBF},
                                        testing::Status{0xBE, 0xC5, 0xF4, 0xFF, 0xE8, 0xC0}}) {
        simulator.set_status(wire);
        ASSERT_EQ(o.call(u"CMD_42_0_0", {VARIANT(u"text")}).hr, com::S_OK);
        const size_t requests = simulator.requests().size();
        const BytesCall read = status_bytes(*status);
        ASSERT_EQ(read.hr, com::S_OK);
        EXPECT_EQ(read.bytes, wire);
        for (int byte = 0; byte < 6; ++byte)
            for (int bit = 0; bit < 8; ++bit)
                EXPECT_EQ(o.call(u"GET_BIT_STATE", {VARIANT(byte), VARIANT(bit)}).result.boolean(),
                          ((read.bytes[byte] >> bit) & 1) != 0)
                    << byte << "." << bit;
        EXPECT_EQ(simulator.requests().size(), requests) << "read from the last answer, nothing sent";
    }
}

TEST_F(HarvinStatusInterfaceTest, FailsLikeGetBitStateBeforeAnyInit) {
    const Object o = object();
    const com::ComPtr<com::IDispatch> status = status_interface(o);
    ASSERT_TRUE(status);
    EXPECT_EQ(status_bytes(*status).hr, com::E_UNEXPECTED);
}

TEST_F(HarvinStatusInterfaceTest, StaysOutOfThePublishedInterface) {
    const Object o = object();
    EXPECT_EQ(o.dispatch->type_info(), &ICS_BGR_Harvin_KL_info());
    EXPECT_EQ(ICS_BGR_Harvin_KL_info().by_name("GET_STATUS_BYTES"), nullptr);
    // Only the Harvin class serves it.
    const Object other = make_object("CS_BGR_Jostel_KL");
    com::ComPtr<com::IDispatch> none;
    EXPECT_EQ(com::query_interface(other.dispatch.get(), IPrinterStatus_info().iid(), none), com::E_NOINTERFACE);
}

}  // namespace
}  // namespace korvel::automation::test
