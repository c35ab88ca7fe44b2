// The private status interface over a published one: every entry at its position and DISPID,
// each method with the six status bytes and the answer flags, as one output, before its result.
#include <gtest/gtest.h>
#include <utility>


#include "opos/status_interface/printer_status_interface.h"

namespace korvel::printer_status {
namespace {

// One entry for each shape a twin can take: an input with a result, an in-out with a result,
// inputs without a result, and a property.
std::vector<com::MemberInfo> published_members() {
    com::MemberInfo get_text = com::member("Text", 205, {com::retval(com::VT_BSTR)});
    // The kind is what makes the twin skip the status output, so it has to be set for the property
    // case to be tested.
    get_text.kind = com::MemberKind::PropertyGet;
    return {com::member("CMD_42_0_0", 201, {com::in("TheText"), com::retval(com::VT_I4)}),
            com::member("CMD_62_0_0", 202, {com::in_out("FP_ANSWER"), com::retval(com::VT_I4)}),
            com::member("INIT_Ex1", 203, {com::in("Port", com::VT_I4), com::in("BoudRate", com::VT_I4)}), get_text};
}

TEST(StatusInterface, TwinsEveryEntryAtItsPlaceWithTheStatusBeforeTheResult) {
    const std::vector<com::MemberInfo> published = published_members();
    const auto status = status_interface("IPelmora", published);
    ASSERT_EQ(status->members().size(), published.size()) << "Pelmora's class has no SILENT_AFTER";
    for (size_t i = 0; i < published.size(); ++i) {
        const com::MemberInfo& twin = status->members()[i];
        EXPECT_EQ(twin.name, published[i].name);
        // Positions count from 1, while the index i counts from 0.
        EXPECT_EQ(twin.position, static_cast<int>(i) + 1);
        EXPECT_EQ(twin.dispid, published[i].dispid);
        EXPECT_EQ(twin.kind, published[i].kind);
    }
    // Writes each parameter as its name with :out or :ret after it, so one comparison checks
    // order, name and direction; inputs and in-outs carry no suffix.
    const auto names = [](const com::MemberInfo& m) {
        std::vector<std::string> list;
        for (const com::ParamInfo& p : m.params)
            list.push_back(p.name + (p.dir == com::ParamDir::Out ? ":out" : p.dir == com::ParamDir::Retval ? ":ret" : ""));
        return list;
    };
    // Builds the expected list: the parameters before the status, the status, then the result if
    // there is one.
    auto with = [&](std::vector<std::string> head, std::vector<std::string> tail) {
        head.push_back("STATUS:out");
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    EXPECT_EQ(names(status->members()[0]), with({"TheText"}, {"Result:ret"}));
    EXPECT_EQ(names(status->members()[1]), with({"FP_ANSWER"}, {"Result:ret"}));
    // Without a result the status is the last parameter.
    EXPECT_EQ(names(status->members()[2]), with({"Port", "BoudRate"}, {}));
    EXPECT_EQ(names(status->members()[3]), std::vector<std::string>{"Result:ret"}) << "a property stays as it is";
    for (const com::ParamInfo& p : status->members()[0].params) {
        // The status is the only pure output here, since TheText is an input and the result has
        // its own direction.
        if (p.dir == com::ParamDir::Out) {
            EXPECT_EQ(p.type, com::VT_CY) << "one 64-bit integer";
        }
    }
}

TEST(StatusInterface, OnlyTheHarvinClassAddsSilentAfter) {
    const auto status = status_interface("ICS_BGR_Harvin_KL", published_members());
    // Four published entries and SILENT_AFTER make five.
    ASSERT_EQ(status->members().size(), published_members().size() + 1);
    const com::MemberInfo* silent = status->by_name(kSilentAfter);
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->dispid, kSilentAfterDispid);
    EXPECT_EQ(status_interface("IPelmora", published_members())->by_name(kSilentAfter), nullptr);
    // The two twins differ in their members, so each needs its own IID for a client to ask for the
    // right one.
    EXPECT_NE(status->iid(), status_interface("IPelmora", published_members())->iid());
    // A name that is not in the table of twinned interfaces throws instead of giving an interface
    // without an IID of its own.
    EXPECT_THROW(status_interface("ICS_BGR_Jostel_KL", published_members()), std::logic_error);
}

TEST(StatusInterface, The48BitsPackIntoSixBytes) {
    // Byte n gets bit n, so bytes 0 to 4 are 0x01 to 0x10; byte 5 gets bits 5 and 7, 0x20 + 0x80 =
    // 0xA0. A mix-up of byte and bit order would show in the last byte.
    const StatusBytes bytes = pack_status_bits([](int byte, int bit) { return bit == byte || (byte == 5 && bit == 7); });
    EXPECT_EQ(bytes, (StatusBytes{0x01, 0x02, 0x04, 0x08, 0x10, 0xA0}));
}

TEST(StatusInterface, TheSixBytesTravelAsOneWordByteNInBits8nTo8nPlus7) {
    // The second case has a different value in each byte, so swapped bytes would show; the 0xFF
    // cases check that the lowest and the highest byte do not spill into their neighbours.
    const struct {
        StatusBytes bytes;
        int64_t word;
    } cases[] = {
        {{}, 0},
        {{0x01, 0x02, 0x04, 0x08, 0x10, 0xA0}, 0xA0'10'08'04'02'01},
        {{0xFF, 0x00, 0x00, 0x00, 0x00, 0x00}, 0xFF},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}, 0xFF'00'00'00'00'00},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFF'FFFF'FFFF},
    };
    // Each case is checked in both directions, packing and unpacking.
    for (const auto& c : cases) {
        EXPECT_EQ(status_word(c.bytes).int64, c.word);
        EXPECT_EQ(status_bytes(com::CY{c.word}), c.bytes);
    }
}

// The flags sit in byte 6, above the bytes, and leave them as they are.
TEST(StatusInterface, TheLostAndHeardFlagsTravelInByteSixOfTheWord) {
    // Byte 5 is 0xFF, right below the flags, so a flag set one bit too low would be lost in it and
    // the expected word would not match.
    const StatusBytes bytes{0xFF, 0x80, 0x80, 0x80, 0x86, 0xFF};
    const struct {
        bool lost, heard;
        int64_t word;
    } cases[] = {
        {false, false, 0x00'FF'86'80'80'80'FF},
        {true, false, 0x01'FF'86'80'80'80'FF},
        {false, true, 0x02'FF'86'80'80'80'FF},
        {true, true, 0x03'FF'86'80'80'80'FF},
    };
    // Lost adds 1 and heard adds 2 in byte 6, so both together give 0x03. The last check reads the
    // bytes alone from a word with flags, which must leave the flags out.
    for (const auto& c : cases) {
        const AnswerStatus status{bytes, c.lost, c.heard};
        EXPECT_EQ(status_word(status).int64, c.word) << c.lost << c.heard;
        EXPECT_EQ(answer_status(com::CY{c.word}), status) << c.lost << c.heard;
        EXPECT_EQ(status_bytes(com::CY{c.word}), bytes);
    }
}

}  // namespace
}  // namespace korvel::printer_status
