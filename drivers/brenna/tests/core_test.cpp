// The Brenna driver core: its status texts and error bits in their order, the result texts, a
// failed exchange in both languages, the raw commands and the status command 74, a time-out that
// ends as -5, passwords out of the traces, a data field longer than a frame, and every public
// method against a call by name.
#include <iterator>

#include "brenna_cases.h"
#include "drivers/engine/model_profile.h"
#include "drivers/engine/testkit/public_methods.h"
#include "platform/rtl/clock.h"
#include "platform/serial/serial_port.h"

namespace korvel::brenna::test {
namespace {

using engine::cp1251;

const std::string kLeadBg = cp1251("Неуспешно изпълнение на командата.\r\n");

struct BitText {
    int byte, bit;
    const char* bulgarian;   // UTF-8
    const char* english;
};

// The bit in which the model differs from the family, and texts whose marks, blanks and stops
// are easy to get wrong.
const BitText kBitTexts[] = {
    {2, 6, "Не се използува.", "Not used."},
    {0, 5, "Обща грешка - някоя от  маркираните с ‘#’.", "General error - OR of all errors marked with \"#\"."},
    {0, 6, "Отворен е капакът на принтера.", "Printer cover is opened"},
    {2, 4, "Близък край на КЛЕН (по-малко от 10 MB от КЛЕН свободни).", "Coming end of KLEN (10MB free)."},
    {3, 3, "Sw4 е в положение ON.", "Status of Sw4."},
    {4, 5, "Обща грешка - някоя от маркираните с  ‘*’.", "OR of all mistakes marked by \"*\"."},
    {5, 0, "* Фискалната памет е установена в режим READONLY.", "* The fiscal memory is in the \"read-only\" mode."},
    {5, 7, "Резервиран.", "Reserved."},
};

TEST_F(BrennaTest, StatusTextsOfTheModel) {
    for (const BitText& t : kBitTexts) {
        SCOPED_TRACE(std::to_string(t.byte) + "." + std::to_string(t.bit));
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(t.byte, t.bit, 0), cp1251(t.bulgarian));
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(t.byte, t.bit, 1), t.english);
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(t.byte, t.bit, 7), t.english);
    }
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(2, 0, 7), "# No paper.");
    // Outside bytes 0 to 5 and bits 0 to 7 the table is not read.
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(6, 0, 1), "");
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(0, -1, 0), "");
    EXPECT_FALSE(driver->GET_BIT_STATE(0, 8));
    EXPECT_FALSE(driver->GET_BIT_STATE(-1, 0));
}

// A second driver has a table of its own: the bits of one answer stay with its driver.
TEST_F(BrennaTest, EachDriverHasItsOwnTable) {
    const TBrenna_BGR_KL other(kComPort + 1, 9600);
    sim.push_for(45, Reply::answer("", with_bits({{0, 3}})));
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_TRUE(driver->GET_BIT_STATE(0, 3));
    EXPECT_FALSE(other.ERROR_SWITCHES[3].SW_VAL);
    EXPECT_EQ(other.ERROR_SWITCHES[8 * 2 + 6].ERR_MEN, "Not used.");
}

TEST_F(BrennaTest, NoErrorBitAndNoTextsAfterAnAnswerWithoutErrorBits) {
    sim.push_for(45, Reply::answer("", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    sim.push_for(45, Reply::answer("", {0x48, 0x80, 0x80, 0xFF, 0x80, 0x80}));   // 0.3, 0.6, the switches
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_TRUE(driver->GET_BIT_STATE(0, 3));
    EXPECT_TRUE(driver->GET_BIT_STATE(0, 6));
    EXPECT_TRUE(driver->GET_BIT_STATE(3, 6));
    EXPECT_FALSE(driver->GET_BIT_STATE(0, 5));
    EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
}

TEST_F(BrennaTest, ErrorBitsFailTheCommandAndAreNamedInTheirOrder) {
    sim.push_for(45, Reply::answer("", {0x21, 0x80, 0x01, 0x80, 0x80, 0x80}));   // 0.0, 0.5 and 2.0
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading +
                                            "General error - OR of all errors marked with \"#\".\r\n"
                                            "# Incoming data has syntax error.\r\n# No paper.\r\n");
    EXPECT_EQ(driver->GET_LASTERROR(0), kLeadBg + cp1251("Състояние на някои от статус байтовете:\r\n"
                                                         "Обща грешка - някоя от  маркираните с ‘#’.\r\n"
                                                         "# Получените данни имат синктактична грешка.\r\n"
                                                         "# Свършила е хартията.\r\n"));

    sim.push_for(45, Reply::answer("", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    std::string expected;
    for (auto [byte, bit] : std::vector<std::pair<int, int>>{{0, 5}, {0, 4}, {0, 2}, {0, 1}, {0, 0}, {1, 4},
                                                              {1, 3}, {1, 2}, {1, 1}, {1, 0}, {2, 2}, {2, 0},
                                                              {4, 5}, {4, 4}, {4, 0}, {5, 5}, {5, 2}, {5, 0}}) {
        expected += driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 1) + "\r\n";
    }
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading + expected);
}

// Which bits alone fail a command: the end of the journal does, its coming end does not.
struct SingleBit {
    int byte, bit;
    int32_t result;
};

class BrennaSingleBit : public BrennaTest, public ::testing::WithParamInterface<SingleBit> {};

TEST_P(BrennaSingleBit, FailsTheCommandOnlyWhenItIsAnErrorBit) {
    const SingleBit& b = GetParam();
    sim.push_for(45, Reply::answer("", with_bits({{b.byte, b.bit}})));
    EXPECT_EQ(driver->CMD_45_0_0(), b.result);
    EXPECT_TRUE(driver->GET_BIT_STATE(b.byte, b.bit));
    EXPECT_EQ(driver->GET_LASTERROR(1),
              b.result == 0 ? "Unknown error."
                            : kLead + kStatusHeading + driver->GET_STATUS_DESCRIPTIONEX(b.byte, b.bit, 1) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Brenna, BrennaSingleBit,
                         ::testing::Values(SingleBit{0, 3, 0}, SingleBit{0, 6, 0}, SingleBit{1, 5, 0},
                                           SingleBit{2, 1, 0}, SingleBit{2, 3, 0}, SingleBit{2, 4, 0},
                                           SingleBit{2, 6, 0}, SingleBit{3, 0, 0}, SingleBit{4, 3, 0},
                                           SingleBit{5, 1, 0}, SingleBit{0, 2, -4}, SingleBit{1, 0, -4},
                                           SingleBit{2, 2, -4}, SingleBit{4, 0, -4}, SingleBit{5, 5, -4}),
                         [](const ::testing::TestParamInfo<SingleBit>& info) {
                             return "Bit" + std::to_string(info.param.byte) + "_" + std::to_string(info.param.bit);
                         });

TEST_F(BrennaTest, ResultTextsOfTheCodes) {
    struct Expected {
        int32_t code;
        const char* english;
        const char* bulgarian;
    };
    const Expected cases[] = {
        {0, "Unknown error.", "Неизвестна грешка."},
        {-10501, "Unknown error.", "Неизвестна грешка."},
        {-10525, "Unknown error.", "Неизвестна грешка."},
        {-74001, "Unknown error.", "Неизвестна грешка."},
        {-3, "Failed execution of internal initialization.", "Неуспешно изпълнение на вътрешна инициализация."},
        {-10508, "Check for exceeding the upper limit of the parameter (QTY value).",
         "Проверка за превишаване на горна граница на параметъра."},
        {-10513, "Check for exceeding the upper limit.",
         "Проверка за превишаване на горна граница на дължината на параметъра."},
        {-10518, "Check for exceeding the lower limit of the parameter (Currency value).",
         "Проверка за превишаване на долна граница на параметъра.(Currency value)."},
        {-10524, "Missing output parameter.",
         "При отговор от устройството - липсва изходящ параметър, описан в документацията."},
    };
    for (const Expected& e : cases) {
        driver->SET_ERROR_MESSAGE(e.code);
        EXPECT_EQ(driver->LastErrorCode(), e.code);
        EXPECT_EQ(driver->GET_LASTERROR(1), e.english) << e.code;
        EXPECT_EQ(driver->GET_LASTERROR(0), cp1251(e.bulgarian)) << e.code;
        EXPECT_EQ(driver->GET_LASTERROR(2), "") << e.code;
    }
}

// The answer reader empties both texts: a command without an answer asks to check the link in
// both languages, whatever the command before left.
TEST_F(BrennaTest, ACommandWithoutAnAnswerAsksToCheckTheLink) {
    sim.push_for(45, Reply::answer("", with_bits({{0, 1}, {0, 0}})));
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading +
                                            "# Code of incoming command is invalid.\r\n"
                                            "# Incoming data has syntax error.\r\n");
    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(56, Reply::nak());
    std::string all, fiscal;
    EXPECT_EQ(driver->CMD_56_0_0(all, fiscal), -5);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
    EXPECT_EQ(driver->GET_LASTERROR(0), kLeadBg + cp1251("Моля проверете връзката с фискалното устройство!"));
}

// No method reports the link's read time-out: opening a receipt without an answer is -5.
TEST_F(BrennaTest, AReceiptOpeningWithoutAnswerIsMinusFive) {
    driver->CMD_33_0_0();
    rtl::ScopedVirtualClock clock;
    link().SET_TIMEOUTS(serial::MAXDWORD, 0, 0, 3000, 3000);   // reads come back at once
    for (int attempt = 0; attempt < 4; ++attempt) sim.push_for(48, Reply::silence());
    std::string all, fiscal;
    EXPECT_EQ(driver->CMD_48_0_0("1", "0", "1", all, fiscal), -5);
    EXPECT_NE(link().TIMEOUT_ERROR, 0);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
}

// The journal's answer keeps the printer's bytes; so does a command code whose byte on the wire
// is 119, for the printer answers it as the journal.
TEST_F(BrennaTest, RawCommandsShiftThePrinterLettersExceptInTheJournal) {
    const std::string printer_text = "\x80\xBF\x7F";
    sim.on(119, [&](const Request&) { return Reply::answer(printer_text); });
    sim.on(71, [&](const Request&) { return Reply::answer(printer_text); });
    std::string data, answer;
    EXPECT_TRUE(driver->CUSTOM_CMD(119, data, answer));
    EXPECT_EQ(answer, printer_text);
    EXPECT_TRUE(driver->CUSTOM_CMD(375, data, answer));
    EXPECT_EQ(sim.requests().back().cmd, 119);
    EXPECT_EQ(answer, printer_text);
    EXPECT_TRUE(driver->CUSTOM_CMD(71, data, answer));
    EXPECT_EQ(answer, "\xC0\xFF\x7F");
    EXPECT_EQ(driver->CUSTOM_CMD_2(71, data), u"\u0410\u044F\u007F");

    // A refused command: CUSTOM_CMD shifts its answer, CUSTOM_CMD_2 keeps the printer's bytes.
    sim.on(71, [&](const Request&) { return Reply::answer(printer_text, with_bits({{0, 1}})); });
    EXPECT_FALSE(driver->CUSTOM_CMD(71, data, answer));
    EXPECT_EQ(answer, "\xC0\xFF\x7F");
    EXPECT_EQ(driver->CUSTOM_CMD_2(71, data), u"\u0402\u0457\u007F");
}

TEST_F(BrennaTest, StatusCommandChecksItsOptionAlwaysAndSetsNoErrorText) {
    std::string s[6];
    driver->SET_ERROR_MESSAGE(-10500);
    for (bool input_checks : {false, true}) {
        link().WITH_INPCHECK = input_checks;
        for (const char* option : {"w", "W,X", " W"})
            EXPECT_EQ(driver->CMD_74_0_0(option, s[0], s[1], s[2], s[3], s[4], s[5]), -74002) << option;
        EXPECT_EQ(driver->CMD_74_0_0("", s[0], s[1], s[2], s[3], s[4], s[5]), -74001);
    }
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->GET_LASTERROR(1), "Missing input parameter.");

    sim.push_for(74, Reply::answer(""));   // the first-command status
    sim.push_for(74, Reply::answer("", {0x80, 0x80, 0x80, 0x88, 0x80, 0x80}));
    EXPECT_EQ(driver->CMD_74_0_0("W", s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ(sim.requests().back().data, "W");
    EXPECT_EQ(std::vector<std::string>(std::begin(s), std::end(s)),
              (std::vector<std::string>{"128", "128", "128", "136", "128", "128"}));

    // Error bits do not fail the status command; the table describes them afterwards.
    sim.push_for(74, Reply::answer("", {0x21, 0x80, 0x80, 0x80, 0x80, 0x80}));
    EXPECT_EQ(driver->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ(sim.requests().back().data, "");
    EXPECT_EQ(s[0], "33");
    EXPECT_TRUE(driver->GET_BIT_STATE(0, 5));
    EXPECT_EQ(driver->LastErrorCode(), -10500);

    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(74, Reply::nak());
    EXPECT_EQ(driver->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]), -4);
    for (const auto& byte : s) EXPECT_EQ(byte, "");
}

TEST_F(BrennaTest, OperatorPasswordsNeverReachTheTrace) {
    answer_everything_empty();
    sim.on(48, [](const Request&) { return Reply::answer("1,1"); });
    std::string all, fiscal;
    EXPECT_EQ(driver->CMD_48_0_0("1", "4242", "1", all, fiscal), 0);
    EXPECT_EQ(driver->CMD_102_0_0("1", "9191", "Ivan"), 0);
    EXPECT_EQ(link().tmpHEX_INPUT.find("34 32 34 32"), std::string::npos);
    EXPECT_EQ(link().tmpHEX_INPUT.find("39 31 39 31"), std::string::npos);
}

// Fields that are never cut still cannot make a frame longer than it may be.
TEST_F(BrennaTest, ADataFieldLongerThanAFrameIsRefusedBeforeAnythingIsSent) {
    answer_everything_empty();
    const std::string field(40, 'x');
    for (bool autocut : {true, false}) {
        link().AUTOCUT_ON = autocut;
        EXPECT_EQ(driver->CMD_57_0_0("123456789", field, field, field, field, field, field), -3);
        EXPECT_EQ(driver->CMD_80_0_0(text(220)), -3);
    }
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->GET_LASTERROR(1), "Failed execution of internal initialization.");
    const auto logs = log_texts();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back(), "TBrenna_BGR_KL.CMD_80_0_0.CONSTRUCT_INPUT: a data field of 220 bytes is refused, a frame "
                           "carries at most 219");
    EXPECT_EQ(driver->CMD_80_0_0(text(219)), 0);
}

const engine::testkit::PublicMethod<TBrenna_BGR_KL> kMethods[] = {
#define METHOD(name) {#name, &TBrenna_BGR_KL::name},
#include "u_Brenna_BGR_KL_method_list.inc"
#undef METHOD
};

class BrennaPublicMethods : public engine::testkit::PublicMethodTest<TBrenna_BGR_KL> {};

// 188 methods of the table; with the two of the status command the driver has 190.
TEST_F(BrennaPublicMethods, EveryPublicMethodRunsItsRow) {
    EXPECT_EQ(std::size(kMethods), 188u);
    EXPECT_EQ(std::size(kMethods), driver->command_table().commands().size());
    expect_each_runs_its_row(kMethods, "v0,v1,v2,v3,v4,v5,v6,v7,v8,v9,v10,v11,v12,v13");
}

}  // namespace
}  // namespace korvel::brenna::test
