// The driver core where the models of the set agree: the result texts, status texts in their
// order of examination, the error texts emptied before every answer is read, the status readers
// inside the table, the journal's bytes, passwords out of the traces, and a data field longer
// than a frame.
#include "drivers/engine/family/tests/family_cases.h"
#include "drivers/engine/model_profile.h"

namespace korvel::engine::family::test {
namespace {

TEST_F(KORVEL_FAMILY_TEST, SuccessAndUnlistedCodesReadUnknownError) {
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_EQ(driver->LastErrorCode(), 0);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неизвестна грешка."));
    for (int32_t code : {-10501, -10525, -74001}) {
        driver->SET_ERROR_MESSAGE(code);
        EXPECT_EQ(driver->LastErrorCode(), code);
        EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.") << code;
    }
    driver->SET_ERROR_MESSAGE(-3);
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неуспешно изпълнение на вътрешна инициализация."));
    driver->SET_ERROR_MESSAGE(-10517);
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Проверка за превишаване на горна граница на параметъра.(Currency value)."));
    EXPECT_EQ(driver->GET_LASTERROR(2), "");
}

TEST_F(KORVEL_FAMILY_TEST, ErrorBitsFailTheCommandAndNameTheBitsInTheirOrder) {
    driver->CMD_33_0_0();
    sim.push_for(45, Reply::answer("", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    std::string expected;
    for (auto [byte, bit] : std::vector<std::pair<int, int>>{{0, 5}, {0, 4}, {0, 2}, {0, 1}, {0, 0}, {1, 4},
                                                              {1, 3}, {1, 2}, {1, 1}, {1, 0}, {2, 2}, {2, 0},
                                                              {4, 5}, {4, 4}, {4, 0}, {5, 5}, {5, 2}, {5, 0}}) {
        expected += driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 1) + "\r\n";
    }
    EXPECT_EQ(driver->LastErrorMessage(), kLead + kStatusHeading + expected);

    sim.set_status({0xC8, 0x80, 0x88, 0x80, 0x80, 0x80});   // cover open, fiscal receipt open: no error bits
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(2, 0, 5), "# No paper.");
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(0, 5, 0), cp1251("Обща грешка - някоя от  маркираните с ‘#’."));
}

// The answer reader empties both error texts before it reads: after a refused command, a command
// that gets no answer asks to check the link on both sides, not with the earlier status texts.
TEST_F(KORVEL_FAMILY_TEST, BothErrorTextsAreEmptiedBeforeEveryAnswerIsRead) {
    driver->CMD_33_0_0();
    sim.push_for(45, Reply::answer("", with_bits({{2, 0}})));
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading + "# No paper.\r\n");
    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(45, Reply::nak());
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неуспешно изпълнение на командата.\r\n"
                                               "Моля проверете връзката с фискалното устройство!"));
}

TEST_F(KORVEL_FAMILY_TEST, StatusReadersRefuseIndexesOutsideTheTable) {
    sim.set_status({0x80, 0x81, 0x80, 0x80, 0x80, 0x80});   // bit 1.0
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_TRUE(driver->GET_BIT_STATE(1, 0));
    EXPECT_FALSE(driver->GET_BIT_STATE(0, 8));   // not the next byte's bit 0
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(0, 8, 1), "");
    for (auto [byte, bit] : std::vector<std::pair<int, int>>{{6, 0}, {-1, 0}, {0, -1}, {5, 8}}) {
        EXPECT_FALSE(driver->GET_BIT_STATE(byte, bit)) << byte << "." << bit;
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 0), "") << byte << "." << bit;
    }
}

TEST_F(KORVEL_FAMILY_TEST, JournalAnswersKeepThePrinterBytesAlsoUnderACodeAbove255) {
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
}

TEST_F(KORVEL_FAMILY_TEST, OperatorPasswordsNeverReachTheTrace) {
    sim.on(48, [](const Request&) { return Reply::answer("1,1"); });
    std::string all, fiscal;
    EXPECT_EQ(driver->CMD_48_0_0("1", "4242", "1", all, fiscal), 0);
    EXPECT_EQ(link().tmpHEX_INPUT.find("34 32 34 32"), std::string::npos);
    EXPECT_NE(link().tmpHEX_INPUT.find("** ** ** ** ** ** ** ** 05"), std::string::npos);
}

TEST_F(KORVEL_FAMILY_TEST, ADataFieldLongerThanAFrameIsRefusedBeforeAnythingIsSent) {
    answer_everything_empty();
    const std::string field(40, 'x');
    for (bool autocut : {true, false}) {
        link().AUTOCUT_ON = autocut;
        EXPECT_EQ(driver->CMD_57_0_0("123456789", field, field, field, field, field, field), -3);
    }
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->GET_LASTERROR(1), "Failed execution of internal initialization.");
    const auto logs = log_texts();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back(), std::string(kClassName) +
                               ".CMD_57_0_0.CONSTRUCT_INPUT: a data field of 255 bytes is refused, a frame "
                               "carries at most 219");
}

}  // namespace
}  // namespace korvel::engine::family::test
