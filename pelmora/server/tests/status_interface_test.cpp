// The private status interface of TPelmora: each published method's twin answers as the method
// does and gives the status bytes of the answer it read, all clear without a driver.
#include "opos/status_interface/printer_status_interface.h"
#include "pelmora_fixture.h"

namespace korvel::pelmora::tests {
namespace {

using com::VARIANT;

struct TwinCall {
    com::HRESULT hr = com::E_NOINTERFACE;
    VARIANT result;
    printer_status::StatusBytes status;  // from a word that starts with every bit set
    bool lost = true, heard = true;      // the word's flags
};

class StatusInterfaceTest : public PelmoraTest {
protected:
    // CUSTOM_CMD's twin: the command, its input and output texts.
    TwinCall custom_command(int cmd) {
        com::ComPtr<com::IDispatch> status;
        EXPECT_EQ(com::query_interface(&object(), IPelmora_status_info().iid(), status), com::S_OK);
        TwinCall c;
        if (!status) return c;
        com::BSTR input = u"", output = u"";
        com::CY word{-1};
        std::vector<VARIANT> args{VARIANT(cmd), VARIANT::by_ref(&input), VARIANT::by_ref(&output),
                                  VARIANT::by_ref(com::VT_CY, &word)};
        com::ErrorInfo error;
        c.hr = status->Invoke(IPelmora_info().by_name("CUSTOM_CMD")->dispid, args, &c.result, &error);
        const printer_status::AnswerStatus answer = printer_status::answer_status(word);
        c.status = answer.bytes;
        c.lost = answer.lost;
        c.heard = answer.heard;
        return c;
    }
};

TEST_F(StatusInterfaceTest, ATwinGivesTheBitsOfGetBitStateOfItsOwnAnswer) {
    ASSERT_EQ(connect_serial(), 0);
    for (const korvel::testing::Status& wire : {korvel::testing::Status{0xC1, 0xBA, 0x8B, 0x80, 0x97, 0xBF},
                                                korvel::testing::Status{0xBE, 0xC5, 0xF4, 0xFF, 0xE8, 0xC0}}) {
        sim.on(43, [wire](const Request&) { return Reply::answer("", wire); });
        const size_t requests = sim.requests().size();
        const TwinCall twin = custom_command(43);
        ASSERT_EQ(twin.hr, com::S_OK);
        EXPECT_EQ(twin.status, wire);
        for (int byte = 0; byte < 6; ++byte)
            for (int bit = 0; bit < 8; ++bit)
                EXPECT_EQ(call(u"GET_BIT_STATE", {VARIANT(byte), VARIANT(bit)}).boolean(),
                          ((twin.status[byte] >> bit) & 1) != 0)
                    << byte << "." << bit;
        EXPECT_EQ(sim.requests().size(), requests + 2) << "the status command and the command, as CUSTOM_CMD sends";
    }
}

// An answer that fails its checks on every attempt is lost, though the printer was heard.
TEST_F(StatusInterfaceTest, ATwinTellsWhetherTheAnswerOfItsCommandWasLostOrHeard) {
    ASSERT_EQ(connect_serial(), 0);
    const TwinCall good = custom_command(43);
    ASSERT_EQ(good.hr, com::S_OK);
    EXPECT_FALSE(good.lost);
    EXPECT_TRUE(good.heard);
    sim.on(43, [](const Request&) {
        Reply damaged = Reply::answer("", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80});
        damaged.kind = Reply::Kind::BadChecksum;
        return damaged;
    });
    const TwinCall damaged = custom_command(43);
    ASSERT_EQ(damaged.hr, com::S_OK);
    EXPECT_TRUE(damaged.lost);
    EXPECT_TRUE(damaged.heard);
}

TEST_F(StatusInterfaceTest, AllClearWithoutADriver) {
    const TwinCall twin = custom_command(43);
    EXPECT_EQ(twin.hr, com::S_OK);
    EXPECT_FALSE(twin.result.boolean());
    EXPECT_EQ(twin.status, (printer_status::StatusBytes{}));
    EXPECT_FALSE(twin.lost);
    EXPECT_FALSE(twin.heard);
    EXPECT_TRUE(sim.requests().empty());
}

TEST_F(StatusInterfaceTest, StaysOutOfTheTypeLibrary) {
    EXPECT_EQ(object().type_info(), &IPelmora_info());
    EXPECT_EQ(Pelmora_coclass().private_interface, &IPelmora_status_info());
    EXPECT_EQ(IPelmora_status_info().members().size(), IPelmora_info().members().size()) << "no SILENT_AFTER";
}

}  // namespace
}  // namespace korvel::pelmora::tests
