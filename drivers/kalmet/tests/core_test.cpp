// The Kalmet driver core: its status texts and the error bits in their order of examination,
// result texts, the error texts emptied before every answer is read, the raw commands and their
// Cyrillic shift, the status command 74, the status readers inside the table, a data field
// longer than a frame, and every public method against a call by name on the wire.
#include <iterator>

#include "drivers/engine/model_profile.h"
#include "drivers/engine/testkit/public_methods.h"
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

using engine::cp1251;

TEST_F(KalmetTest, StatusTextsOfTheModel) {
    for (int byte = 0; byte < 6; ++byte) {
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(byte, 7, 1), "Reserved - always 1.") << byte;
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(byte, 7, 0), cp1251("Резервиран – винаги е 1.")) << byte;
    }
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(2, 6, 1), "Not used.");
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(2, 6, 0), cp1251("Не се използува."));
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(3, 0, 7), "Status of Sw1.");
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(3, 6, 0), cp1251("Състояние на Sw7."));
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(0, 6, 1), "Printer cover is opened");
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(0, 5, 0), cp1251("Обща грешка - някоя от  маркираните с ‘#’."));
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(4, 5, 1), "OR of all mistakes marked by \"*\".");
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(2, 2, 1), "End of KLEN(less than 1 MB free KLEN).");
    for (int byte = 0; byte < 6; ++byte)
        for (int bit = 0; bit < 8; ++bit) EXPECT_FALSE(driver->GET_BIT_STATE(byte, bit));
}

TEST_F(KalmetTest, SuccessAndUnlistedCodesReadUnknownError) {
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_EQ(driver->LastErrorCode(), 0);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неизвестна грешка."));
    for (int32_t code : {-10501, -10525, -74001}) {
        driver->SET_ERROR_MESSAGE(code);
        EXPECT_EQ(driver->LastErrorCode(), code);
        EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.") << code;
    }
    driver->SET_ERROR_MESSAGE(-2);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Failed execution of internal initialization.");
    driver->SET_ERROR_MESSAGE(-10513);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Check for exceeding the upper limit.");
    driver->SET_ERROR_MESSAGE(-10518);
    EXPECT_EQ(driver->GET_LASTERROR(0),
              cp1251("Проверка за превишаване на долна граница на параметъра.(Currency value)."));
    EXPECT_EQ(driver->GET_LASTERROR(2), "");
    EXPECT_EQ(driver->GET_LASTERROR(-1), "");
}

// Which bits refuse a command, and in which order their texts are listed.
struct StatusCase {
    testing::Status status;
    std::string english;   // the texts of the refusing bits; empty: the command succeeds
};

const StatusCase kStatusCases[] = {
    {{0x82, 0x80, 0x80, 0x80, 0x80, 0x80}, "# Code of incoming command is invalid.\r\n"},
    {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, ""},
    {{0x80, 0x80, 0x8A, 0x80, 0x80, 0x80}, ""},
    {{0x80, 0x80, 0x81, 0x80, 0x80, 0x80}, "# No paper.\r\n"},
    {{0x80, 0x80, 0x84, 0x80, 0x80, 0x80}, "End of KLEN(less than 1 MB free KLEN).\r\n"},
    {{0x80, 0x80, 0x90, 0x80, 0x80, 0x80}, ""},
    {{0xA1, 0x80, 0x80, 0x80, 0x80, 0x80},
     "General error - OR of all errors marked with \"#\".\r\n# Incoming data has syntax error.\r\n"},
    {{0xC8, 0xE0, 0xFA, 0xFF, 0xCE, 0xDA}, ""},   // every bit that only reports a state
};

class KalmetStatus : public KalmetTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(KalmetStatus, OnlyTheErrorBitsRefuseACommandInTheirOrder) {
    sim.push_for(90, Reply::answer("x", GetParam().status));
    std::string data = "1", answer;
    EXPECT_EQ(driver->CUSTOM_CMD(90, data, answer), GetParam().english.empty());
    EXPECT_EQ(driver->LastErrorMessage(), GetParam().english);
    EXPECT_EQ(driver->LastErrorMessage_BG().empty(), GetParam().english.empty());
}

INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetStatus, ::testing::ValuesIn(kStatusCases));

TEST_F(KalmetTest, EveryErrorBitRefusesInTheOrderOfExamination) {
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

// The answer reader empties both error texts before it reads: after a refused command, a command
// that gets no answer asks to check the link on both sides, not with the earlier status texts.
TEST_F(KalmetTest, BothErrorTextsAreEmptiedBeforeEveryAnswerIsRead) {
    driver->CMD_33_0_0();
    sim.push_for(56, Reply::answer("", with_bits({{2, 0}})));
    std::string all, fiscal;
    EXPECT_EQ(driver->CMD_56_0_0(all, fiscal), -5);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading + "# No paper.\r\n");
    EXPECT_EQ(driver->GET_LASTERROR(0),
              cp1251("Неуспешно изпълнение на командата.\r\n"
                     "Състояние на някои от статус байтовете:\r\n# Свършила е хартията.\r\n"));
    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(45, Reply::nak());
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неуспешно изпълнение на командата.\r\n"
                                               "Моля проверете връзката с фискалното устройство!"));
}

TEST_F(KalmetTest, StatusCommandChecksItsOptionAlwaysAndSetsNoErrorTexts) {
    std::string s[6];
    driver->SET_ERROR_MESSAGE(-10500);
    EXPECT_EQ(driver->CMD_74_0_0("w", s[0], s[1], s[2], s[3], s[4], s[5]), -74002);
    EXPECT_EQ(driver->CMD_74_0_0("", s[0], s[1], s[2], s[3], s[4], s[5]), -74001);
    EXPECT_EQ(driver->CMD_74_0_0("W,X", s[0], s[1], s[2], s[3], s[4], s[5]), -74002);
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->LastErrorCode(), -10500);

    // Error bits never fail the status command: its bytes come back as decimal numbers.
    sim.push_for(74, Reply::answer("", {0x80, 0x82, 0x00, 0xFF, 0x01, 0x10}));   // before the first command
    sim.push_for(74, Reply::answer("", {0x80, 0x82, 0x00, 0xFF, 0x01, 0x10}));
    EXPECT_EQ(driver->CMD_74_0_0("W", s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ((std::vector<std::string>{s, s + 6}), (std::vector<std::string>{"128", "130", "0", "255", "1", "16"}));
    EXPECT_EQ(sim.requests().back().data, "W");
    EXPECT_EQ(driver->LastErrorCode(), -10500);
    EXPECT_TRUE(driver->GET_BIT_STATE(1, 1));
    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(74, Reply::nak());
    EXPECT_EQ(driver->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]), -4);
    EXPECT_EQ(s[0], "");
}

// The printer's Cyrillic bytes are raised to code page 1251 in every answer but the journal's,
// also in a failed exchange; CUSTOM_CMD_2 hands a failed exchange's answer back as it came.
TEST_F(KalmetTest, RawCommandsShiftThePrinterBytesButTheJournals) {
    const std::string printer_text = "\x80\xBF\x7F";
    sim.on(119, [&](const Request&) { return Reply::answer(printer_text); });
    sim.on(90, [&](const Request&) { return Reply::answer(printer_text); });
    std::string data, answer;
    EXPECT_TRUE(driver->CUSTOM_CMD(119, data, answer));
    EXPECT_EQ(answer, printer_text);
    EXPECT_TRUE(driver->CUSTOM_CMD(119 + 256, data, answer));
    EXPECT_EQ(sim.requests().back().cmd, 119);
    EXPECT_EQ(answer, printer_text);
    EXPECT_TRUE(driver->CUSTOM_CMD(90, data, answer));
    EXPECT_EQ(answer, "\xC0\xFF\x7F");
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, data), link::TFP_BASE::AnsiStringToWideString("\xC0\xFF\x7F", 1251));

    sim.clear_script();
    sim.push_for(90, Reply::answer(printer_text, with_bits({{0, 1}})));
    EXPECT_FALSE(driver->CUSTOM_CMD(90, data, answer));
    EXPECT_EQ(answer, "\xC0\xFF\x7F");
    sim.push_for(90, Reply::answer(printer_text, with_bits({{0, 1}})));
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, data), link::TFP_BASE::AnsiStringToWideString(printer_text, 1251));
}

TEST_F(KalmetTest, StatusReadersRefuseIndexesOutsideTheTable) {
    sim.set_status({0x80, 0x81, 0x80, 0x80, 0x80, 0x80});   // bit 1.0
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_TRUE(driver->GET_BIT_STATE(1, 0));
    EXPECT_FALSE(driver->GET_BIT_STATE(0, 8));   // not the next byte's bit 0
    for (auto [byte, bit] : std::vector<std::pair<int, int>>{{6, 0}, {-1, 0}, {0, -1}, {0, 8}, {5, 8}}) {
        EXPECT_FALSE(driver->GET_BIT_STATE(byte, bit)) << byte << "." << bit;
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 0), "") << byte << "." << bit;
    }
}

const engine::testkit::PublicMethod<TKalmet_BGR_KL> kMethods[] = {
#define METHOD(name) {#name, &TKalmet_BGR_KL::name},
#include "u_Kalmet_BGR_KL_method_list.inc"
#undef METHOD
};

class KalmetPublicMethods : public engine::testkit::PublicMethodTest<TKalmet_BGR_KL> {};

TEST_F(KalmetPublicMethods, EveryPublicMethodRunsItsRow) {
    EXPECT_EQ(std::size(kMethods), 187u);
    EXPECT_EQ(std::size(kMethods), driver->command_table().commands().size());
    // Enough comma items for the longest answer; the journal's text reads keep it whole.
    expect_each_runs_its_row(kMethods, "v0,v1,v2,v3,v4,v5,v6,v7,v8,v9,v10,v11,v12,v13");
}

}  // namespace
}  // namespace korvel::kalmet::test
