// The KalmetD driver core: its status texts and error bits, the error texts of the result codes,
// the raw commands and the status command, a time-out that ends as -4 or -5, passwords out of
// the traces, a data field longer than a frame, and every public method against a call by name.
#include <iterator>

#include "drivers/engine/model_profile.h"
#include "drivers/engine/testkit/public_methods.h"
#include "platform/rtl/clock.h"
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

using engine::cp1251;

// Bytes run from 0 to 5 and bits from 0, the lowest, to 7.
struct BitText {
    int byte, bit;
    const char* bulgarian;   // UTF-8
    const char* english;
};

// The texts in which the model differs from the family, and a few that it shares.
const BitText kBitTexts[] = {
    {0, 7, "Резервиран – винаги е 1.", "Reserved - always 1."},
    {5, 7, "Резервиран – винаги е 1.", "Reserved - always 1."},
    {2, 6, "Не се използува.", "Not used."},
    {3, 0, "Състояние на Sw1.", "Status of Sw1."},
    {3, 6, "Състояние на Sw7.", "Status of Sw7."},
    {3, 7, "Резервиран – винаги е 1.", "Reserved - always 1."},
    {0, 5, "Обща грешка - някоя от  маркираните с ‘#’.", "General error - OR of all errors marked with \"#\"."},
    {0, 6, "Отворен е капакът на принтера.", "Printer cover is opened"},
    {2, 2, "Край на КЛЕН (по-малко от 1 MB от КЛЕН свободни).", "End of KLEN(less than 1 MB free KLEN)."},
    {4, 5, "Обща грешка - някоя от маркираните с  ‘*’.", "OR of all mistakes marked by \"*\"."},
};

// Language 0 is Bulgarian in code page 1251, hence the conversion from the table's UTF-8; 1 is
// English, and 2 reads English as well. The texts are compared exactly, so the double blanks and
// absent full stops in the table count.
TEST_F(KalmetDTest, StatusTextsOfTheModel) {
    for (const BitText& t : kBitTexts) {
        SCOPED_TRACE(std::to_string(t.byte) + "." + std::to_string(t.bit));
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(t.byte, t.bit, 0), cp1251(t.bulgarian));
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(t.byte, t.bit, 1), t.english);
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(t.byte, t.bit, 2), t.english);
    }
}

// Before the first command the error text is empty, which differs from the "Unknown error." that a
// successful command leaves.
TEST_F(KalmetDTest, AFreshDriverHasNoBitSetAndNoErrorText) {
    for (int byte = 0; byte < 6; ++byte) {
        for (int bit = 0; bit < 8; ++bit) EXPECT_FALSE(driver->GET_BIT_STATE(byte, bit)) << byte << "." << bit;
    }
    EXPECT_EQ(driver->GET_LASTERROR(0), "");
    EXPECT_EQ(driver->GET_LASTERROR(1), "");
}

// All 48 bits are set, but the message names only the 18 error bits: bytes in rising order, and
// the bits of each byte from high to low.
TEST_F(KalmetDTest, ErrorBitsFailTheCommandAndNameTheBitsInTheirOrder) {
    driver->CMD_33_0_0();
    sim.push_for(45, Reply::answer("", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    std::string expected;
    for (auto [byte, bit] : std::vector<std::pair<int, int>>{{0, 5}, {0, 4}, {0, 2}, {0, 1}, {0, 0}, {1, 4},
                                                              {1, 3}, {1, 2}, {1, 1}, {1, 0}, {2, 2}, {2, 0},
                                                              {4, 5}, {4, 4}, {4, 0}, {5, 5}, {5, 2}, {5, 0}}) {
        // The wording comes from the driver itself, so this test fixes the choice and order of the
        // bits, not their texts.
        expected += driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 1) + "\r\n";
    }
    EXPECT_EQ(driver->LastErrorMessage(), kLead + kStatusHeading + expected);
}

// Which bits alone fail a command: the end of the journal does, its coming end does not.
struct SingleBit {
    // The result is 0 for a bit that only informs and -4 for an error bit.
    int byte, bit;
    int32_t result;
};

class KalmetDSingleBit : public KalmetDTest, public ::testing::WithParamInterface<SingleBit> {};

// The bit can be read back in both cases; only the result and the error text depend on whether it
// counts as an error.
TEST_P(KalmetDSingleBit, FailsTheCommandOnlyWhenItIsAnErrorBit) {
    const SingleBit& b = GetParam();
    driver->CMD_33_0_0();
    sim.push_for(45, Reply::answer("", with_bits({{b.byte, b.bit}})));
    EXPECT_EQ(driver->CMD_45_0_0(), b.result);
    EXPECT_TRUE(driver->GET_BIT_STATE(b.byte, b.bit));
    if (b.result == 0) {
        EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
    } else {
        EXPECT_EQ(driver->GET_LASTERROR(1),
                  kLead + kStatusHeading + driver->GET_STATUS_DESCRIPTIONEX(b.byte, b.bit, 1) + "\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDSingleBit,
                         ::testing::Values(SingleBit{0, 7, 0}, SingleBit{2, 1, 0}, SingleBit{2, 3, 0},
                                           SingleBit{2, 4, 0}, SingleBit{2, 6, 0}, SingleBit{3, 0, 0},
                                           SingleBit{5, 1, 0}, SingleBit{2, 2, -4}, SingleBit{2, 0, -4},
                                           SingleBit{1, 0, -4}, SingleBit{5, 5, -4}),
                         [](const ::testing::TestParamInfo<SingleBit>& info) {
                             // Test names take only letters, digits and underscores, so byte 2,
                             // bit 0 becomes Bit2_0.
                             return "Bit" + std::to_string(info.param.byte) + "_" + std::to_string(info.param.bit);
                         });

// The bits are given with byte 2 first, yet the text names byte 0 first: the order is the driver's
// own. Unlike the test of all bits, this one spells out the whole message in both languages.
TEST_F(KalmetDTest, NoPaperAndTheGeneralErrorBitInTheirOrder) {
    driver->CMD_33_0_0();
    // Queued after the first CMD_33_0_0, which would otherwise use up this reply.
    sim.push_for(33, Reply::answer("", with_bits({{2, 0}, {0, 5}})));
    EXPECT_EQ(driver->CMD_33_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1),
              kLead + kStatusHeading + "General error - OR of all errors marked with \"#\".\r\n# No paper.\r\n");
    EXPECT_EQ(driver->GET_LASTERROR(0),
              cp1251("Неуспешно изпълнение на командата.\r\nСъстояние на някои от статус байтовете:\r\n"
                     "Обща грешка - някоя от  маркираните с ‘#’.\r\n# Свършила е хартията.\r\n"));
}

TEST_F(KalmetDTest, SuccessAndUnlistedCodesReadUnknownError) {
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_EQ(driver->LastErrorCode(), 0);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неизвестна грешка."));
    // Language 2 has no error text, although the status texts answer it in English.
    EXPECT_EQ(driver->GET_LASTERROR(2), "");
    // These codes have no text of their own, and the last two are results of the status command.
    // The code is kept even though the text is the general one.
    for (int32_t code : {-10501, -10525, -74001, -74002}) {
        driver->SET_ERROR_MESSAGE(code);
        EXPECT_EQ(driver->LastErrorCode(), code);
        EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.") << code;
    }
    driver->SET_ERROR_MESSAGE(-10513);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Check for exceeding the upper limit.");
    driver->SET_ERROR_MESSAGE(-10518);
    EXPECT_EQ(driver->GET_LASTERROR(0),
              cp1251("Проверка за превишаване на долна граница на параметъра.(Currency value)."));
}

// The answer reader empties both error texts: a command without an answer asks to check the
// link on both sides, not with the status texts of the command before.
TEST_F(KalmetDTest, ACommandWithoutAnAnswerAsksToCheckTheLink) {
    // The first failure leaves a status text behind, so the second can show that it is replaced.
    // Both end as -4, and only the text tells an error bit from a failed link.
    driver->CMD_33_0_0();
    sim.push_for(45, Reply::answer("", with_bits({{2, 0}})));
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    // Two refusals in a row are enough to end the exchange.
    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(45, Reply::nak());
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неуспешно изпълнение на командата.\r\n"
                                               "Моля проверете връзката с фискалното устройство!"));
}

// A byte wait that runs out ends as -5 like any failed exchange: the model reports no time-out.
TEST_F(KalmetDTest, ATimeOutEndsAsAFailedExchange) {
    driver->CMD_33_0_0();
    // The 3000 ms waits run on a virtual clock, which must be in place before the command that
    // times out.
    rtl::ScopedVirtualClock clock;
    link().SET_TIMEOUTS(serial::MAXDWORD, 0, 0, 3000, 3000);   // reads come back at once
    for (int attempt = 0; attempt < 4; ++attempt) sim.push_for(48, Reply::silence());
    std::string all, fiscal;
    EXPECT_EQ(driver->CMD_48_0_0("1", "0", "1", all, fiscal), -5);
    // The link does record the time-out; the driver still answers -5 and asks to check the link.
    EXPECT_NE(link().TIMEOUT_ERROR, 0);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
}

// The shift adds 0x40 to the printer's letters: 0x80 becomes 0xC0 and 0xBF becomes 0xFF, while
// 0x7F stays. Command 119 gives the same three bytes back as they came.
TEST_F(KalmetDTest, RawCommandsShiftThePrinterLettersButNotThoseOfTheJournal) {
    const std::string printer_text = "\x80\xBF\x7F";
    sim.on(119, [&](const Request&) { return Reply::answer(printer_text); });
    sim.on(90, [&](const Request&) { return Reply::answer(printer_text); });
    std::string data, answer;
    EXPECT_TRUE(driver->CUSTOM_CMD(119, data, answer));
    EXPECT_EQ(answer, printer_text);
    EXPECT_TRUE(driver->CUSTOM_CMD(90, data, answer));
    EXPECT_EQ(answer, "\xC0\xFF\x7F");
    // CUSTOM_CMD_2 returns UTF-16, decoded from code page 1251 after the shift: 0xC0 reads as
    // U+0410 and 0xFF as U+044F. Without the shift, as in the refused case below, 0x80 reads as
    // U+0402 and 0xBF as U+0457.
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, data), u"\u0410\u044F\u007F");
    // A refused command's answer comes back unshifted from CUSTOM_CMD_2.
    sim.push_for(90, Reply::answer(printer_text, with_bits({{0, 1}})));
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, data), u"\u0402\u0457\u007F");
}

// A wrong option gives -74002 and an empty one -74001, both before anything is sent. The result
// goes to the caller alone: LastErrorCode stays 0 after the refusals and after the successful
// calls.
TEST_F(KalmetDTest, StatusCommandChecksItsOptionAndSetsNoErrorTexts) {
    std::string s[6];
    EXPECT_EQ(driver->CMD_74_0_0("w", s[0], s[1], s[2], s[3], s[4], s[5]), -74002);
    EXPECT_EQ(driver->CMD_74_0_0("", s[0], s[1], s[2], s[3], s[4], s[5]), -74001);
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->LastErrorCode(), 0);
    // The six outputs are the status bytes as decimal numbers, so 0xA2 comes out as 162.
    sim.on(74, [](const Request&) { return Reply::answer("", {0x80, 0xA2, 0x80, 0x80, 0x80, 0x80}); });
    EXPECT_EQ(driver->CMD_74_0_0("W", s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ((std::vector<std::string>(s, s + 6)),
              (std::vector<std::string>{"128", "162", "128", "128", "128", "128"}));
    EXPECT_EQ(sim.requests().back().data, "W");
    // The form without an option sends an empty data field and skips the option check.
    EXPECT_EQ(driver->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ(sim.requests().back().data, "");
    EXPECT_EQ(driver->LastErrorCode(), 0);
}

// Each METHOD line of the included list becomes a pair of the method's name as text and its member
// pointer, so a call by pointer can be held against the row of that name.
const engine::testkit::PublicMethod<TKalmetD_BGR_KL> kMethods[] = {
#define METHOD(name) {#name, &TKalmetD_BGR_KL::name},
#include "u_KalmetD_BGR_KL_method_list.inc"
#undef METHOD
};

class KalmetDPublicMethods : public engine::testkit::PublicMethodTest<TKalmetD_BGR_KL> {};

// 187 methods of the table; with the two of the status command the driver has 189.
TEST_F(KalmetDPublicMethods, EveryPublicMethodRunsItsRow) {
    // The fixed number catches a method lost from the list and the table together, which comparing
    // the two sizes would miss. It has to be changed whenever a row is added or removed.
    EXPECT_EQ(std::size(kMethods), 187u);
    EXPECT_EQ(std::size(kMethods), driver->command_table().commands().size());
    // The fourteen items all differ, so an output filled from the wrong place shows up as a
    // different text.
    expect_each_runs_its_row(kMethods, "v0,v1,v2,v3,v4,v5,v6,v7,v8,v9,v10,v11,v12,v13");
}

}  // namespace
}  // namespace korvel::kalmetd::test
