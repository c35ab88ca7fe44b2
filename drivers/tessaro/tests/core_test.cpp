// The Tessaro driver core: the seventeen error bits in their order (the attached printer's among
// them), the texts that differ from the family's, the Cyrillic shift on every answer (command 119
// included), the status command, no time-out code from any method, a data field longer than a
// frame, and every public method against a call by name.
#include <iterator>

#include "drivers/engine/testkit/public_methods.h"
#include "platform/rtl/clock.h"
#include "platform/serial/serial_port.h"
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

using engine::cp1251;

TEST_F(TessaroTest, TheAttachedPrinterBitsFailACommand) {
    driver->CMD_33_0_0();
    sim.push_for(45, Reply::answer("", with_bits({{0, 4}})));
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading + "No connection with the printing device.\r\n");
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неуспешно изпълнение на командата.\r\n"
                                               "Състояние на някои от статус байтовете:\r\n"
                                               "Няма връзка с печатащото устройство.\r\n"));
    sim.push_for(45, Reply::answer("", with_bits({{2, 2}})));
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading + "No paper control tape.\r\n");
}

TEST_F(TessaroTest, AnswerWithS0Hex82FailsOnTheInvalidCodeBit) {
    driver->CMD_33_0_0();
    sim.push_for(45, Reply::answer("", {0x82, 0x80, 0x80, 0x80, 0x80, 0x80}));
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading + "# Code of incoming command is invalid.\r\n");
}

TEST_F(TessaroTest, SeventeenErrorBitsInTheirOrder) {
    driver->CMD_33_0_0();
    sim.push_for(45, Reply::answer("", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    std::string expected;
    for (auto [byte, bit] : std::vector<std::pair<int, int>>{{0, 5}, {0, 4}, {0, 2}, {0, 1}, {0, 0}, {1, 4},
                                                              {1, 3}, {1, 2}, {1, 1}, {1, 0}, {2, 2}, {2, 0},
                                                              {4, 5}, {4, 4}, {4, 0}, {5, 2}, {5, 0}}) {
        expected += driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 1) + "\r\n";
    }
    EXPECT_EQ(driver->LastErrorMessage(), kLead + kStatusHeading + expected);
}

// Bits that are no error only set their flags: switches, receipts, drawer, display, the free
// fiscal-memory records, the numbers set.
TEST_F(TessaroTest, StateBitsOnlySetTheirFlags) {
    driver->CMD_33_0_0();
    sim.set_status({0xC8, 0xE0, 0xE8, 0xFF, 0x8E, 0xBA});
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неизвестна грешка."));
    EXPECT_EQ(driver->GET_LASTERROR(2), "");
    EXPECT_TRUE(driver->GET_BIT_STATE(3, 0));
    EXPECT_TRUE(driver->GET_BIT_STATE(2, 3));
    EXPECT_TRUE(driver->GET_BIT_STATE(2, 6));
    EXPECT_TRUE(driver->GET_BIT_STATE(5, 5));
    EXPECT_FALSE(driver->GET_BIT_STATE(0, 5));
    EXPECT_FALSE(driver->GET_BIT_STATE(6, 0));   // outside the table
    EXPECT_FALSE(driver->GET_BIT_STATE(0, 8));
}

TEST_F(TessaroTest, TheTextsOfTheUnitsOwnBits) {
    struct Expected {
        int byte, bit;
        const char* english;
        const char* bulgarian;
    };
    const Expected cases[] = {
        {0, 4, "No connection with the printing device.", "Няма връзка с печатащото устройство."},
        {0, 6, "Printer cover is opened", "Отворен е капакът на принтера."},
        {1, 3, "Low battery.", "Напрежението на батерията е ниско."},
        {1, 5, "Not used.", "Не се използува."},
        {1, 6, "Open a document (for dot matrix printing).", "Отворен е документ (за матричен печат)."},
        {2, 1, "Not used.", "Не се използува."},
        {2, 2, "No paper control tape.", "Няма хартия за контролната лента."},
        {2, 4, "Not used.", "Не се използува."},
        {2, 6, "Open a drawer.", "Отворено е чекмеджето."},
        {4, 5, "OR of all mistakes marked by \"*\".", "Обща грешка - някоя от маркираните с  ‘*’."},
        {5, 2, "The last record in the fiscal memory is not successful.", "Последният запис във ФП не е успешен."},
        {5, 4, "Tax rates have been entered at least once.", "Данъчните ставки са зададени поне веднъж."},
        {5, 5, "Serial and fiscal numbers are set.",
         "Зададени са индивидуален номер на принтера и номер на фискалната памет."},
    };
    for (const Expected& e : cases) {
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(e.byte, e.bit, 1), e.english);
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(e.byte, e.bit, 2), e.english);
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(e.byte, e.bit, 0), cp1251(e.bulgarian));
    }
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(6, 0, 1), "");
}

TEST_F(TessaroTest, ResultTextsOfTheCodes) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "Unknown error."},
        {-10501, "Unknown error."},
        {-10525, "Unknown error."},
        {-3, "Failed execution of internal initialization."},
        {-10502, "Check for exceeding the upper limit of the parameter (length)."},
        {-10513, "Check for exceeding the upper limit."},
        {-10524, "Missing output parameter."},
    };
    for (const auto& [code, english] : cases) {
        driver->SET_ERROR_MESSAGE(code);
        EXPECT_EQ(driver->LastErrorCode(), code);
        EXPECT_EQ(driver->GET_LASTERROR(1), english) << code;
    }
}

// No command keeps the printer's bytes: the answers of 119 are shifted like all others.
TEST_F(TessaroTest, RawCommandsShiftThePrinterLettersOfEveryCommand) {
    const std::string printer_text = "\xB0\x41\x80\xBF";
    for (int code : {119, 90, 119 + 256}) {
        sim.on(code & 0xFF, [&](const Request&) { return Reply::answer(printer_text); });
        std::string data, answer;
        EXPECT_TRUE(driver->CUSTOM_CMD(code, data, answer));
        EXPECT_EQ(answer, "\xF0\x41\xC0\xFF") << code;
    }
    std::string data;
    EXPECT_EQ(driver->CUSTOM_CMD_2(119, data), u"\u0440A\u0410\u044F");
    sim.on(119, [&](const Request&) { return Reply::answer(printer_text, with_bits({{0, 1}})); });
    std::string answer;
    EXPECT_FALSE(driver->CUSTOM_CMD(119, data, answer));
    EXPECT_EQ(answer, "\xF0\x41\xC0\xFF");   // shifted after a failure too
    sim.on(119, [&](const Request&) { return Reply::answer("\xB0\x31\x32"); });
    std::string doc;
    EXPECT_EQ(driver->CMD_119_0_0(doc), 0);
    EXPECT_EQ(doc, "\xF0\x31\x32");
}

TEST_F(TessaroTest, StatusCommandChecksItsOptionAlwaysAndSetsNoErrorCode) {
    std::string s[6];
    driver->SET_ERROR_MESSAGE(-10500);
    for (bool input_checks : {false, true}) {
        link().WITH_INPCHECK = input_checks;
        EXPECT_EQ(driver->CMD_74_0_0("x", s[0], s[1], s[2], s[3], s[4], s[5]), -74002);
        EXPECT_EQ(driver->CMD_74_0_0(" W", s[0], s[1], s[2], s[3], s[4], s[5]), -74002);
        EXPECT_EQ(driver->CMD_74_0_0("", s[0], s[1], s[2], s[3], s[4], s[5]), -74001);
    }
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->LastErrorCode(), -10500);
    sim.push_for(74, Reply::answer(""));   // the first-command status
    sim.push_for(74, Reply::answer("", {0x80, 0x80, 0x80, 0x88, 0x80, 0x80}));
    EXPECT_EQ(driver->CMD_74_0_0("W", s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ(std::vector<std::string>(std::begin(s), std::end(s)),
              (std::vector<std::string>{"128", "128", "128", "136", "128", "128"}));
    EXPECT_EQ(driver->LastErrorCode(), -10500);
}

// No method reports the link's read time-out: opening a receipt without an answer is -5.
TEST_F(TessaroTest, AReceiptOpeningWithoutAnswerIsMinusFive) {
    driver->CMD_33_0_0();
    rtl::ScopedVirtualClock clock;
    link().SET_TIMEOUTS(serial::MAXDWORD, 0, 0, 3000, 3000);   // reads come back at once
    for (int attempt = 0; attempt < 4; ++attempt) sim.push_for(48, Reply::silence());
    std::string all, fiscal;
    EXPECT_EQ(driver->CMD_48_0_0("1", "0", "1", all, fiscal), -5);
    EXPECT_EQ(link().TIMEOUT_ERROR, -10525);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
}

TEST_F(TessaroTest, ADataFieldLongerThanAFrameIsRefusedBeforeAnythingIsSent) {
    answer_everything_empty();
    for (bool autocut : {true, false}) {
        link().AUTOCUT_ON = autocut;
        EXPECT_EQ(driver->CMD_120_0_1("L", text(220)), -3);
    }
    EXPECT_TRUE(sim.requests().empty());
    const auto logs = log_texts();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().rfind("TFP_Tessaro.CMD_120_0_1.CONSTRUCT_INPUT: ", 0), 0u);
    EXPECT_EQ(driver->CMD_120_0_1("L", text(217)), 0);
}

TEST_F(TessaroTest, OperatorPasswordsNeverReachTheTrace) {
    answer_everything_empty();
    EXPECT_EQ(driver->CMD_102_0_0("1", "4242", "ANNA"), 0);
    EXPECT_EQ(link().tmpHEX_INPUT.find("34 32 34 32"), std::string::npos);
}

const engine::testkit::PublicMethod<TFP_Tessaro> kMethods[] = {
#define METHOD(name) {#name, &TFP_Tessaro::name},
#include "u_Tessaro_method_list.inc"
#undef METHOD
};

class TessaroPublicMethods : public engine::testkit::PublicMethodTest<TFP_Tessaro> {};

TEST_F(TessaroPublicMethods, EveryPublicMethodRunsItsRow) {
    EXPECT_EQ(std::size(kMethods), 160u);
    EXPECT_EQ(std::size(kMethods), driver->command_table().commands().size());
    expect_each_runs_its_row(kMethods, items(14));
}

}  // namespace
}  // namespace korvel::tessaro::test
