// The private status interface of the Harvin class: each published method's twin answers as the
// method does and gives the status bytes of the answer it read; SILENT_AFTER bounds the waits of
// the object's links; the published interface stays as it is.
#include "automation/CS_BGR_Harvin_KL.h"
#include "model_fixture.h"
#include "opos/status_interface/printer_status_interface.h"

namespace korvel::automation::test {
namespace {

constexpr ObjectClass kHarvin{"harvin", "CS_BGR_Harvin_KL"};
using HarvinStatusInterfaceTest = ClassObjectTest<kHarvin>;

// Asks the object for its status interface by the IID of the type description. The check is not
// fatal, so a refused query hands back a null pointer; callers assert the pointer before they use
// it.
com::ComPtr<com::IDispatch> status_interface(const Object& o) {
    com::ComPtr<com::IDispatch> status;
    EXPECT_EQ(com::query_interface(o.dispatch.get(), ICS_BGR_Harvin_KL_status_info().iid(), status), com::S_OK);
    return status;
}

// What one twin call hands back. The status and the two flags are taken from the status word;
// call_twin fills them after the call, so the defaults here stand only until then.
struct TwinCall {
    com::HRESULT hr = com::E_FAIL;
    VARIANT result;
    printer_status::StatusBytes status;  // from a word that starts with every bit set
    bool lost = true, heard = true;      // the word's flags
    com::ErrorInfo error;
};

// The twin of `member` with its In arguments and its [in, out] texts, by DISPID.
TwinCall call_twin(com::IDispatch& status, std::string_view member, std::vector<VARIANT> inputs,
                   std::vector<com::BSTR>* in_outs = nullptr) {
    // member must be a name the status interface has, because the lookup's result is dereferenced
    // at once.
    const com::MemberInfo& twin = *ICS_BGR_Harvin_KL_status_info().by_name(member);
    TwinCall c;
    std::vector<VARIANT> args;
    auto input = inputs.begin();
    size_t in_out = 0;
    // All 64 bits are set before the call, so a bit that the twin failed to write would show as 1
    // in the decoded status.
    com::CY word{-1};
    // The twin's own description decides the order of the arguments: inputs and in_outs are used
    // up from the front as their directions come, and each Out parameter gets the status word.
    // inputs and in_outs must hold as many entries as the twin declares. A return value is not
    // among the arguments; it comes back through c.result.
    for (const com::ParamInfo& p : twin.params) {
        if (p.dir == com::ParamDir::In) args.push_back(*input++);
        if (p.dir == com::ParamDir::InOut) args.push_back(VARIANT::by_ref(&(*in_outs)[in_out++]));
        if (p.dir == com::ParamDir::Out) args.push_back(VARIANT::by_ref(com::VT_CY, &word));
    }
    // The word is decoded even when Invoke fails, so callers look at hr before they trust the
    // status or the flags.
    c.hr = status.Invoke(twin.dispid, args, &c.result, &c.error);
    const printer_status::AnswerStatus answer = printer_status::answer_status(word);
    c.status = answer.bytes;
    c.lost = answer.lost;
    c.heard = answer.heard;
    return c;
}

TEST_F(HarvinStatusInterfaceTest, ATwinAnswersAsItsMemberWithTheStatusOfItsAnswerInOneRequest) {
    const Object o = connected();
    const com::ComPtr<com::IDispatch> status = status_interface(o);
    ASSERT_TRUE(status);
    ASSERT_EQ(o.call(u"CMD_42_0_0", {VARIANT(u"first")}).hr, com::S_OK);  // the first command's status goes first
    for (const testing::Status& wire : {testing::Status{0x80, 0x80, 0x80, 0x80, 0x86, 0x9A},
                                        testing::Status{0xC1, 0xBA, 0x8B, 0x80, 0x97, 0xBF}}) {
        simulator.set_status(wire);
        const int32_t published = o.call(u"CMD_42_0_0", {VARIANT(u"text")}).result.i4();
        // Counted after the published call and before the twin, so the difference at the end of
        // the pass covers the twin and the 48 bit queries that follow it.
        const size_t requests = simulator.requests().size();
        const TwinCall twin = call_twin(*status, "CMD_42_0_0", {VARIANT(u"text")});
        ASSERT_EQ(twin.hr, com::S_OK);
        EXPECT_EQ(twin.result.i4(), published);
        EXPECT_EQ(twin.status, wire);
        // Each of the 6 x 8 bits is read back through the published interface, which shows that
        // the twin left the object with the same status it returned. For the first wire status,
        // byte 4 is 0x86, so bits 1, 2 and 7 are true and the others false.
        for (int byte = 0; byte < 6; ++byte)
            for (int bit = 0; bit < 8; ++bit)
                EXPECT_EQ(o.call(u"GET_BIT_STATE", {VARIANT(byte), VARIANT(bit)}).result.boolean(),
                          ((twin.status[byte] >> bit) & 1) != 0)
                    << byte << "." << bit;
        EXPECT_EQ(simulator.requests().size(), requests + 1) << "the command only";
    }
}

// The flags of the twin's own command: a good answer is heard and not lost, one that fails its
// checks on every attempt is lost although the printer was heard.
TEST_F(HarvinStatusInterfaceTest, ATwinTellsWhetherTheAnswerOfItsCommandWasLostOrHeard) {
    const Object o = connected();
    const com::ComPtr<com::IDispatch> status = status_interface(o);
    ASSERT_TRUE(status);
    const TwinCall good = call_twin(*status, "CMD_42_0_0", {VARIANT(u"text")});
    ASSERT_EQ(good.hr, com::S_OK);
    EXPECT_FALSE(good.lost);
    EXPECT_TRUE(good.heard);

    // The handler stays in place for every request of command 42, so a retry meets the same bad
    // checksum. The reply carries status bytes of its own, which must not reach the caller because
    // the answer failed its checks.
    simulator.on(42, [](const testing::Request&) {
        testing::Reply damaged = testing::Reply::answer("", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80});
        damaged.kind = testing::Reply::Kind::BadChecksum;
        return damaged;
    });
    const TwinCall damaged = call_twin(*status, "CMD_42_0_0", {VARIANT(u"text")});
    // A failed exchange with the printer is told by a result other than 0, while the call itself
    // still gives S_OK.
    ASSERT_EQ(damaged.hr, com::S_OK);
    EXPECT_NE(damaged.result.i4(), 0);
    EXPECT_TRUE(damaged.lost);
    EXPECT_TRUE(damaged.heard);
    EXPECT_EQ(damaged.status, good.status) << "the status of the last good answer";
}

TEST_F(HarvinStatusInterfaceTest, ATwinGivesTheOutputsOfItsMember) {
    const Object o = connected();
    const com::ComPtr<com::IDispatch> status = status_interface(o);
    ASSERT_TRUE(status);
    com::BSTR published_answer;
    ASSERT_EQ(o.call(u"CMD_62_0_0", {VARIANT::by_ref(&published_answer)}).hr, com::S_OK);
    // Sized before the call, because call_twin passes the elements by reference and the vector
    // must not reallocate meanwhile.
    std::vector<com::BSTR> outputs(1);
    const TwinCall twin = call_twin(*status, "CMD_62_0_0", {}, &outputs);
    ASSERT_EQ(twin.hr, com::S_OK);
    EXPECT_EQ(twin.result.i4(), 0);
    EXPECT_FALSE(outputs[0].empty());
    // The two texts come from separate requests and need not be equal, so only their lengths are
    // compared.
    EXPECT_EQ(outputs[0].size(), published_answer.size());
}

TEST_F(HarvinStatusInterfaceTest, ATwinFailsLikeItsMemberBeforeAnyInit) {
    const Object o = object();
    const com::ComPtr<com::IDispatch> status = status_interface(o);
    ASSERT_TRUE(status);
    // The object has had no INIT member. The dispatch call reports DISP_E_EXCEPTION, and the
    // reason, E_UNEXPECTED, stands in the error's scode.
    const TwinCall twin = call_twin(*status, "GET_BIT_STATE", {VARIANT(0), VARIANT(0)});
    EXPECT_EQ(twin.hr, com::DISP_E_EXCEPTION);
    EXPECT_EQ(twin.error.scode, com::E_UNEXPECTED);
}

TEST_F(HarvinStatusInterfaceTest, SilentAfterBoundsTheWaitsOfEveryLinkOfTheObjectOnly) {
    {
        // The block ends this object's life before the next one takes the same port.
        const Object published_only = connected();
        EXPECT_EQ(published_only.link().silent_after_ms, 0u) << "the published class keeps its waits";
    }
    const Object o = object();
    const com::ComPtr<com::IDispatch> status = status_interface(o);
    ASSERT_TRUE(status);
    std::vector<VARIANT> args{VARIANT(3200)};
    // Set before any INIT member, when the object has no link yet: the object has to remember 3200
    // and give it to the link that INIT_Ex1 makes.
    ASSERT_EQ(status->Invoke(printer_status::kSilentAfterDispid, args, nullptr, nullptr), com::S_OK);
    ASSERT_EQ(o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)}).hr, com::S_OK);
    EXPECT_EQ(o.link().silent_after_ms, 3200u);
    EXPECT_EQ(o.link().EXIT_BYTIMEVAR, 120000u) << "busy bytes keep their wait";
    ASSERT_EQ(o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)}).hr, com::S_OK);
    EXPECT_EQ(o.link().silent_after_ms, 3200u) << "a new link keeps it";

    // A negative time is refused as an invalid argument, and the 3200 set before stays in force on
    // the current link.
    std::vector<VARIANT> negative{VARIANT(-1)};
    com::ErrorInfo error;
    EXPECT_EQ(status->Invoke(printer_status::kSilentAfterDispid, negative, nullptr, &error), com::DISP_E_EXCEPTION);
    EXPECT_EQ(error.scode, com::E_INVALIDARG);
    EXPECT_EQ(o.link().silent_after_ms, 3200u);
}

TEST_F(HarvinStatusInterfaceTest, StaysOutOfThePublishedInterface) {
    const Object o = object();
    EXPECT_EQ(o.dispatch->type_info(), &ICS_BGR_Harvin_KL_info());
    EXPECT_EQ(ICS_BGR_Harvin_KL_info().by_name("SILENT_AFTER"), nullptr);
    // One twin for each published member and SILENT_AFTER itself make the published count plus
    // one.
    EXPECT_EQ(ICS_BGR_Harvin_KL_status_info().members().size(), ICS_BGR_Harvin_KL_info().members().size() + 1)
        << "SILENT_AFTER";
    // Only the Harvin class serves it.
    const Object other = make_object("CS_BGR_Jostel_KL");
    com::ComPtr<com::IDispatch> none;
    EXPECT_EQ(com::query_interface(other.dispatch.get(), ICS_BGR_Harvin_KL_status_info().iid(), none),
              com::E_NOINTERFACE);
}

}  // namespace
}  // namespace korvel::automation::test
