// The Lisket driver core: status bits and their order of examination, the result texts, the raw
// commands, the status command 74, no time-out code from any method, passwords out of the
// traces, a data field longer than a frame, and every public method against a call by name.
#include <iterator>

#include "drivers/engine/model_profile.h"
#include "drivers/engine/testkit/public_methods.h"
#include "drivers/engine/family/tests/family_cases.h"
#include "platform/rtl/clock.h"
#include "platform/serial/serial_port.h"

namespace korvel::lisket::test {
namespace {

using engine::cp1251;

// The driver returns its Bulgarian texts in code page 1251, so the expected ones are converted
// before they are compared.
const std::string kLeadBg = cp1251("Неуспешно изпълнение на командата.\r\n");

TEST_F(LisketTest, StatusBitsNameTheFailingBitsInBothLanguages) {
    // 0xA4 is 0x80 + 0x20 + 0x04. Bits 5 and 2 are the error bits among them, and their texts
    // appear in that order, the higher bit first.
    sim.push_for(45, Reply::answer("", {0xA4, 0x80, 0x80, 0x80, 0x80, 0x80}));   // byte 0 = 24h
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading +
                                            "General error - OR of all errors marked with \"#\".\r\n"
                                            "The clock needs setting.\r\n");
    EXPECT_EQ(driver->GET_LASTERROR(0), kLeadBg + cp1251("Състояние на някои от статус байтовете:\r\n"
                                                         "Обща грешка - някоя от  маркираните с ‘#’.\r\n"
                                                         "Часовникът не е установен.\r\n"));

    // 0xC0 sets bit 6 of byte 0 and 0x88 sets bit 3 of byte 2. Neither makes a command fail, and
    // the texts of the failure before must be gone.
    sim.set_status({0xC0, 0x80, 0x88, 0x80, 0x80, 0x80});   // cover open, fiscal receipt open: no error bits
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
    EXPECT_TRUE(driver->GET_BIT_STATE(0, 6));
    // Bit 7 can be read like the others: byte 3 is 0x80, so only that bit is set.
    EXPECT_TRUE(driver->GET_BIT_STATE(3, 7));
    // Bit 5 was set by the first answer. Reading it as clear shows that each answer replaces the
    // stored status.
    EXPECT_FALSE(driver->GET_BIT_STATE(0, 5));
}

TEST_F(LisketTest, EveryErrorBitInItsOrderAndTheTextsOfTheTable) {
    // The first command brings a status exchange of its own, which is why the test of command 74
    // queues one reply more. Running command 33 gets that over before the answer under test is
    // queued.
    driver->CMD_33_0_0();
    sim.push_for(45, Reply::answer("", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    std::string expected;
    // With all 48 bits set, only these 18 may add a line: bytes upwards, bits downwards within a
    // byte. Byte 3 has none, and bits such as 3 and 6 of byte 0 must stay out of the text although
    // they are set.
    for (auto [byte, bit] : std::vector<std::pair<int, int>>{{0, 5}, {0, 4}, {0, 2}, {0, 1}, {0, 0}, {1, 4},
                                                              {1, 3}, {1, 2}, {1, 1}, {1, 0}, {2, 2}, {2, 0},
                                                              {4, 5}, {4, 4}, {4, 0}, {5, 5}, {5, 2}, {5, 0}}) {
        // The expected lines come from the driver's own table, so this part proves the choice and
        // order of the bits. The wording itself is pinned only for the descriptions compared
        // literally below.
        expected += driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 1) + "\r\n";
    }
    EXPECT_EQ(driver->LastErrorMessage(), kLead + kStatusHeading + expected);

    // Bit 6 of byte 2 is not an error bit, yet the table has a text for it.
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(2, 6, 1), "Not used.");
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(2, 6, 0), cp1251("Не се използува."));
    // A language number of 2 still gives the English description here.
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(2, 2, 2), "End of KLEN(less than 1 MB free KLEN).");
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(4, 5, 1), "OR of all mistakes marked by \"*\".");
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(4, 5, 0), cp1251("Обща грешка - някоя от маркираните с  ‘*’."));
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(6, 0, 1), "");   // outside the table
    EXPECT_FALSE(driver->GET_BIT_STATE(0, 8));
}

TEST_F(LisketTest, ResultTextsOfTheCodes) {
    struct Expected {
        int32_t code;
        const char* english;
        const char* bulgarian;
    };
    // Codes without a text of their own share the one of 0. The codes -10506 and -10517 have the
    // same English text but different Bulgarian ones, so both languages have to be compared for
    // each code.
    const Expected cases[] = {
        {0, "Unknown error.", "Неизвестна грешка."},
        {-10501, "Unknown error.", "Неизвестна грешка."},
        {-10525, "Unknown error.", "Неизвестна грешка."},
        {-74002, "Unknown error.", "Неизвестна грешка."},
        {-2, "Failed execution of internal initialization.", "Неуспешно изпълнение на вътрешна инициализация."},
        {-10506, "Check for exceeding the upper limit of the parameter (Currency value).",
         "Проверка за превишаване на горна граница на параметъра."},
        {-10513, "Check for exceeding the upper limit.",
         "Проверка за превишаване на горна граница на дължината на параметъра."},
        {-10517, "Check for exceeding the upper limit of the parameter (Currency value).",
         "Проверка за превишаване на горна граница на параметъра.(Currency value)."},
        {-10524, "Missing output parameter.",
         "При отговор от устройството - липсва изходящ параметър, описан в документацията."},
    };
    for (const Expected& e : cases) {
        // Sets the code and the texts of both languages without any exchange with the printer.
        driver->SET_ERROR_MESSAGE(e.code);
        EXPECT_EQ(driver->LastErrorCode(), e.code);
        EXPECT_EQ(driver->GET_LASTERROR(1), e.english) << e.code;
        EXPECT_EQ(driver->GET_LASTERROR(0), cp1251(e.bulgarian)) << e.code;
        EXPECT_EQ(driver->GET_LASTERROR(2), "");
    }
}

TEST_F(LisketTest, AFailedExchangeWithoutAnswerAsksToCheckTheLinkInBothLanguages) {
    driver->CMD_33_0_0();
    // Leaves a paper error behind on purpose: the next failure has no status bytes to describe,
    // and its text must not repeat this one.
    sim.push_for(45, Reply::answer("", with_bits({{2, 0}})));
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading + "# No paper.\r\n");
    // Both attempts at command 56 are rejected, so no answer exists and the result is -5, where an
    // answer with error bits gave -4.
    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(56, Reply::nak());
    std::string all, fiscal;
    EXPECT_EQ(driver->CMD_56_0_0(all, fiscal), -5);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
    EXPECT_EQ(driver->GET_LASTERROR(0), kLeadBg + cp1251("Моля проверете връзката с фискалното устройство!"));
}

// No method reports the link's read time-out: opening a receipt without an answer is -5.
TEST_F(LisketTest, AReceiptOpeningWithoutAnswerIsMinusFive) {
    driver->CMD_33_0_0();
    // Has to be in place before the opening command starts waiting for its answer.
    rtl::ScopedVirtualClock clock;
    link().SET_TIMEOUTS(serial::MAXDWORD, 0, 0, 3000, 3000);   // reads come back at once
    for (int attempt = 0; attempt < 4; ++attempt) sim.push_for(48, Reply::silence());
    std::string all, fiscal;
    EXPECT_EQ(driver->CMD_48_0_0("1", "0", "1", all, fiscal), -5);
    // The link does record its time-out code, but the method result stays -5 and the text is the
    // advice to check the link.
    EXPECT_EQ(link().TIMEOUT_ERROR, -10525);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
}

TEST_F(LisketTest, RawCommandsShiftThePrinterLettersExceptInTheJournal) {
    // Both ends of the shifted range and the byte just below it: 0x80 becomes 0xC0, 0xBF becomes
    // 0xFF, and 0x7F stays.
    const std::string printer_text = "\x80\xBF\x7F";
    sim.on(119, [&](const Request&) { return Reply::answer(printer_text); });
    sim.on(90, [&](const Request&) { return Reply::answer(printer_text); });
    std::string data, answer;
    EXPECT_TRUE(driver->CUSTOM_CMD(119, data, answer));
    EXPECT_EQ(answer, printer_text);
    // 375 is 0x177, whose low byte is 0x77, or 119. The answer stays unshifted, so the journal
    // exception holds for this number too.
    EXPECT_TRUE(driver->CUSTOM_CMD(119 + 256, data, answer));   // the byte on the wire is 119
    EXPECT_EQ(answer, printer_text);
    EXPECT_TRUE(driver->CUSTOM_CMD(90, data, answer));
    EXPECT_EQ(answer, "\xC0\xFF\x7F");
    // The shifted bytes 0xC0 and 0xFF are decoded from code page 1251 to U+0410 and U+044F.
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, data), u"\u0410\u044F\u007F");

    // A command that fails on its status bytes: CUSTOM_CMD_2 keeps the printer's bytes.
    sim.on(90, [&](const Request&) { return Reply::answer(printer_text, with_bits({{0, 1}})); });
    EXPECT_FALSE(driver->CUSTOM_CMD(90, data, answer));
    EXPECT_EQ(answer, "\xC0\xFF\x7F");
    // Without the shift, the same code page turns 0x80 and 0xBF into U+0402 and U+0457. CUSTOM_CMD
    // shifts its answer even on failure, so the two methods differ here.
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, data), u"\u0402\u0457\u007F");
}

TEST_F(LisketTest, StatusCommandChecksItsOptionAlwaysAndSetsNoErrorCode) {
    std::string s[6];
    // A known code set beforehand, so that the later checks can tell "left alone" from "set to 0".
    driver->SET_ERROR_MESSAGE(-10500);
    // The option is refused with the same codes whether the input checks are on or off.
    for (bool input_checks : {false, true}) {
        link().WITH_INPCHECK = input_checks;
        EXPECT_EQ(driver->CMD_74_0_0("w", s[0], s[1], s[2], s[3], s[4], s[5]), -74002);
        EXPECT_EQ(driver->CMD_74_0_0("", s[0], s[1], s[2], s[3], s[4], s[5]), -74001);
    }
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->LastErrorCode(), -10500);

    sim.push_for(74, Reply::answer(""));   // the first-command status
    sim.push_for(74, Reply::answer("", {0x80, 0x80, 0x80, 0x88, 0x80, 0x80}));
    EXPECT_EQ(driver->CMD_74_0_0("X", s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ(sim.requests().back().data, "X");
    // The status bytes come out as decimal text with their top bit included: 0x88 is "136".
    EXPECT_EQ(std::vector<std::string>(std::begin(s), std::end(s)),
              (std::vector<std::string>{"128", "128", "128", "136", "128", "128"}));
    // The code stays; both texts were emptied when the answer was read, not only the English one.
    EXPECT_EQ(driver->LastErrorCode(), -10500);
    EXPECT_EQ(driver->GET_LASTERROR(0), "");
    EXPECT_EQ(driver->GET_LASTERROR(1), "");

    // Error bits do not fail the status command, but the table describes them afterwards.
    sim.push_for(74, Reply::answer("", with_bits({{2, 0}})));
    // The same bit makes command 45 fail with -4. Here the result is 0, and the byte 0x81 is
    // returned as "129".
    EXPECT_EQ(driver->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ(s[2], "129");
    EXPECT_TRUE(driver->GET_BIT_STATE(2, 0));

    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(74, Reply::nak());
    // Two rejections give -4 from this method, not the -5 that command 56 returns.
    EXPECT_EQ(driver->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]), -4);
    for (const auto& byte : s) EXPECT_EQ(byte, "");
}

TEST_F(LisketTest, OperatorPasswordsNeverReachTheTrace) {
    answer_everything_empty();
    EXPECT_EQ(driver->CMD_101_0_0("1", "4242", "9191"), 0);
    // The trace holds the sent bytes in hex separated by blanks, so the passwords are searched for
    // in that form: "4242" would be 34 32 34 32.
    EXPECT_EQ(link().tmpHEX_INPUT.find("34 32 34 32"), std::string::npos);
    EXPECT_EQ(link().tmpHEX_INPUT.find("39 31 39 31"), std::string::npos);
}

TEST_F(LisketTest, ADataFieldLongerThanAFrameIsRefusedBeforeAnythingIsSent) {
    answer_everything_empty();
    // The frame limit holds whatever the cut switch says: 220 bytes are refused with -3 either
    // way.
    for (bool autocut : {true, false}) {
        link().AUTOCUT_ON = autocut;
        EXPECT_EQ(driver->CMD_80_0_0(text(220)), -3);
    }
    // Not even the status exchange of the first command has gone out.
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->GET_LASTERROR(1), "Failed execution of internal initialization.");
    const auto logs = log_texts();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back(), "TLisket_BGR_KL.CMD_80_0_0.CONSTRUCT_INPUT: a data field of 220 bytes is refused, a frame "
                           "carries at most 219");
    // 219 bytes is the last length that fits, and the refusals before do not keep the driver from
    // sending it.
    EXPECT_EQ(driver->CMD_80_0_0(text(219)), 0);
}

// The included list calls METHOD once for each name, which yields the name as text next to the
// member pointer. A listed name that the class lacks does not compile.
const engine::testkit::PublicMethod<TLisket_BGR_KL> kMethods[] = {
#define METHOD(name) {#name, &TLisket_BGR_KL::name},
#include "u_Lisket_BGR_KL_method_list.inc"
#undef METHOD
};

class LisketPublicMethods : public engine::testkit::PublicMethodTest<TLisket_BGR_KL> {};

TEST_F(LisketPublicMethods, EveryPublicMethodRunsItsRow) {
    // The fixed number must be changed by hand when a method is added or removed. The next check
    // ties the list to the command table, so an entry made in only one of them fails.
    EXPECT_EQ(std::size(kMethods), 187u);
    EXPECT_EQ(std::size(kMethods), driver->command_table().commands().size());
    // Enough comma items for the longest answer; the journal's text reads keep it whole.
    expect_each_runs_its_row(kMethods, items(14));
}

}  // namespace
}  // namespace korvel::lisket::test
