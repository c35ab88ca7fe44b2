// Status bits, result texts, failed exchanges, the status command 74, the raw commands and the
// status readers of the Harvin driver.
#include "drivers/engine/model_profile.h"
#include "harvin_fixture.h"
#include "platform/rtl/clock.h"
#include "platform/serial/serial_port.h"

namespace korvel::harvin::test {
namespace {

using engine::cp1251;

TEST_F(HarvinTest, StatusCommandGoesOnceBeforeTheFirstCommandOfADriver) {
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_EQ(driver->CMD_33_0_0(), 0);
    const auto sent = sim.requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].cmd, 74);
    EXPECT_EQ(sent[0].data, "");
    EXPECT_EQ(sent[1].cmd, 45);
    EXPECT_EQ(sent[2].cmd, 33);
}

TEST_F(HarvinTest, CallRefusedByItsChecksSendsNothingNotEvenTheStatusCommand) {
    link().WITH_INPCHECK = true;
    EXPECT_EQ(driver->CMD_35_0_0(""), -10500);
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->CMD_35_0_0("Hello"), 0);
    ASSERT_EQ(sim.requests().size(), 2u);
    EXPECT_EQ(sim.requests()[0].cmd, 74);
}

TEST_F(HarvinTest, SuccessLeavesCodeZeroAndEmptyTexts) {
    link().WITH_INPCHECK = true;
    EXPECT_EQ(driver->CMD_35_0_0(""), -10500);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Missing input parameter.");
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Липсващ входящ параметър."));
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_EQ(driver->LastErrorCode(), 0);
    EXPECT_EQ(driver->GET_LASTERROR(0), "");
    EXPECT_EQ(driver->GET_LASTERROR(1), "");
}

TEST_F(HarvinTest, NoValidAnswerGivesMinusFourOrMinusFiveAndAsksToCheckTheLink) {
    driver->CMD_33_0_0();   // the first-command status is behind us
    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(45, Reply::nak());
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неуспешно изпълнение на командата.\r\n"
                                               "Моля проверете връзката с фискалното устройство!"));

    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(38, Reply::nak());
    std::string all, err;
    EXPECT_EQ(driver->CMD_38_0_0(all, err), -5);
    EXPECT_EQ(driver->LastErrorCode(), -5);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
}

TEST_F(HarvinTest, ErrorBitsFailTheCommandOnceAndNameTheBitsInTheirOrder) {
    driver->CMD_33_0_0();
    sim.clear_requests();
    sim.push_for(38, Reply::answer("15,0", with_bits({{0, 0}, {0, 5}})));
    std::string all, err;
    EXPECT_EQ(driver->CMD_38_0_0(all, err), -5);
    EXPECT_EQ(sim.requests().size(), 1u);   // a refusal is not sent again
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading +
                                            "General error - OR of all errors marked with \"#\".\r\n"
                                            "# Incoming data has syntax error.\r\n");
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неуспешно изпълнение на командата.\r\n"
                                               "Състояние на някои от статус байтовете:\r\n"
                                               "Обща грешка - някоя от  маркираните с ‘#’.\r\n"
                                               "# Получените данни имат синктактична грешка.\r\n"));

    sim.push_for(45, Reply::answer("", with_bits({{2, 0}})));
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading + "# No paper.\r\n");
}

TEST_F(HarvinTest, EveryErrorBitInTheOrderOfExamination) {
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
}

TEST_F(HarvinTest, BitsOutsideTheErrorListNeverFailACommandButCanBeRead) {
    sim.set_status({0xC8, 0xE0, 0xFA, 0xFF, 0xCE, 0xDA});   // only bits outside the 18
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_TRUE(driver->GET_BIT_STATE(2, 1));   // little paper left
    EXPECT_TRUE(driver->GET_BIT_STATE(2, 3));   // fiscal receipt open
    for (int bit = 0; bit < 8; ++bit) EXPECT_TRUE(driver->GET_BIT_STATE(3, bit));
    EXPECT_FALSE(driver->GET_BIT_STATE(2, 0));
}

TEST_F(HarvinTest, AlwaysGetOutputSplitsTheAnswerOfAFailedExchangeWithoutChecks) {
    driver->CMD_33_0_0();
    std::string all, err;
    sim.push_for(38, Reply::answer("-1,0", with_bits({{1, 1}})));   // -1 would fail the check
    EXPECT_EQ(driver->CMD_38_0_0(all, err), -5);
    EXPECT_EQ(all, "-1");
    EXPECT_EQ(err, "0");

    link().ALWAYS_GET_OUTPUT = false;
    sim.push_for(38, Reply::answer("15,0", with_bits({{1, 1}})));
    EXPECT_EQ(driver->CMD_38_0_0(all, err), -5);
    EXPECT_EQ(all, "");
    EXPECT_EQ(err, "");
}

TEST_F(HarvinTest, ReceiptOpeningReportsAByteWaitThatRanOut) {
    driver->CMD_33_0_0();
    std::string all, fiscal;
    sim.push_for(48, Reply::answer("1,1", with_bits({{1, 1}})));
    EXPECT_EQ(driver->CMD_48_0_0("1", "0", "1", all, fiscal), -5);

    rtl::ScopedVirtualClock clock;
    link().SET_TIMEOUTS(serial::MAXDWORD, 0, 0, 3000, 3000);   // reads come back at once
    for (int attempt = 0; attempt < 4; ++attempt) sim.push_for(48, Reply::silence());
    EXPECT_EQ(driver->CMD_48_0_0("1", "0", "1", all, fiscal), -10525);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Error reading data - exit by timeout.");
    EXPECT_EQ(driver->CMD_48_0_1("1", "0", "1", all, fiscal), -5);
}

TEST_F(HarvinTest, StatusCommandChecksItsOptionAlwaysAndSetsNoErrorTexts) {
    std::string s[6];
    EXPECT_EQ(driver->CMD_74_0_0("w", s[0], s[1], s[2], s[3], s[4], s[5]), -74002);
    EXPECT_EQ(driver->CMD_74_0_0("", s[0], s[1], s[2], s[3], s[4], s[5]), -74001);
    EXPECT_EQ(driver->CMD_74_0_0("W,X", s[0], s[1], s[2], s[3], s[4], s[5]), -74002);
    EXPECT_TRUE(sim.requests().empty());

    link().WITH_INPCHECK = true;
    driver->CMD_35_0_0("");   // leaves -10500 in the last error
    sim.push_for(74, Reply::answer("", {0x80, 0x21, 0x00, 0xFF, 0x01, 0x10}));   // the first-command status
    sim.push_for(74, Reply::answer("", {0x80, 0x21, 0x00, 0xFF, 0x01, 0x10}));
    EXPECT_EQ(driver->CMD_74_0_0("X", s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ((std::vector<std::string>(s, s + 6)), (std::vector<std::string>{"128", "33", "0", "255", "1", "16"}));
    EXPECT_EQ(sim.requests().back().data, "X");
    EXPECT_EQ(driver->LastErrorCode(), -10500);

    EXPECT_EQ(driver->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ(sim.requests().back().data, "");
    EXPECT_EQ(s[0], "128");

    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(74, Reply::nak());
    EXPECT_EQ(driver->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]), -4);
    EXPECT_EQ(s[0], "");
}

TEST(HarvinProfile, ResultTexts) {
    const auto& p = harvin_profile();
    EXPECT_EQ(p.class_name, "THarvin_BGR_KL");
    EXPECT_EQ(p.result_texts.at(-3).english, "Failed execution of internal initialization.");
    EXPECT_EQ(p.result_texts.at(-10524).bulgarian,
              cp1251("При отговор от устройството - липсва изходящ параметър, описан в документацията."));
    EXPECT_EQ(p.result_texts.at(-10513).english, "Check for exceeding the upper limit.");
    EXPECT_EQ(p.result_texts.count(-10501), 0u);
    EXPECT_EQ(p.unknown_result.english, "Unknown error.");
}

TEST_F(HarvinTest, SetErrorMessageCoversEveryCode) {
    driver->SET_ERROR_MESSAGE(-10501);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неизвестна грешка."));
    driver->SET_ERROR_MESSAGE(-74001);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
    driver->SET_ERROR_MESSAGE(-2);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Failed execution of internal initialization.");
    driver->SET_ERROR_MESSAGE(-10525);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Error reading data - exit by timeout.");
    EXPECT_EQ(driver->LastErrorCode(), -10525);
    driver->SET_ERROR_MESSAGE(0);
    EXPECT_EQ(driver->LastErrorCode(), 0);
    EXPECT_EQ(driver->GET_LASTERROR(0), "");
    EXPECT_EQ(driver->GET_LASTERROR(2), "");
}

TEST_F(HarvinTest, StatusDescriptionsAndBitsOutsideTheTableAreEmptyAndFalse) {
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(4, 5, 0), cp1251("Обща грешка - някоя от маркираните с  ‘*’."));
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(4, 5, 7), "OR of all mistakes marked by \"*\".");
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(2, 6, 1), "Very close near  end of KLEN.");
    sim.set_status({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    driver->CMD_45_0_0();
    EXPECT_TRUE(driver->GET_BIT_STATE(5, 7));
    for (auto [byte, bit] : std::vector<std::pair<int, int>>{{6, 0}, {0, 8}, {-1, 0}, {0, -1}, {1, 9}, {100, 100}}) {
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 0), "") << byte << "." << bit;
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 1), "") << byte << "." << bit;
        EXPECT_FALSE(driver->GET_BIT_STATE(byte, bit)) << byte << "." << bit;
    }
}

TEST_F(HarvinTest, RawCommandsRaiseThePrintersLettersExceptInTheJournal) {
    const std::string printer_text = "\x80\xBF\x7F\xC0";
    sim.on(119, [&](const Request&) { return Reply::answer(printer_text); });
    sim.on(90, [&](const Request&) { return Reply::answer(printer_text); });
    std::string data = "X", answer;
    EXPECT_TRUE(driver->CUSTOM_CMD(119, data, answer));
    EXPECT_EQ(answer, printer_text);
    EXPECT_TRUE(driver->CUSTOM_CMD(90, data, answer));
    EXPECT_EQ(answer, "\xC0\xFF\x7F\xC0");
    EXPECT_EQ(sim.requests().back().data, "X");
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, data), u"\u0410\u044F\u007F\u0410");
    EXPECT_EQ(driver->CUSTOM_CMD_2(119, data), u"\u0402\u0457\u007F\u0410");

    // After a failure the first entry still shifts the answer, the second returns it unshifted.
    sim.push_for(90, Reply::answer(printer_text, with_bits({{0, 1}})));
    EXPECT_FALSE(driver->CUSTOM_CMD(90, data, answer));
    EXPECT_EQ(answer, "\xC0\xFF\x7F\xC0");
    sim.push_for(90, Reply::answer(printer_text, with_bits({{0, 1}})));
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, data), u"\u0402\u0457\u007F\u0410");
}

TEST_F(HarvinTest, CallByName) {
    std::vector<std::string> outputs{"stale"};
    sim.on(38, [](const Request&) { return Reply::answer("15,0"); });
    EXPECT_EQ(driver->call_method("CMD_38_0_0", {}, outputs), 0);
    EXPECT_EQ(outputs, (std::vector<std::string>{"15", "0"}));
    EXPECT_EQ(driver->call_method("CMD_74_0_0", {"X"}, outputs), 0);
    EXPECT_EQ(outputs.size(), 6u);
    EXPECT_EQ(outputs[0], "128");

    const size_t sent = sim.requests().size();
    EXPECT_EQ(driver->call_method("CMD_999_0_0", {}, outputs), -1);
    EXPECT_EQ(driver->call_method("CMD_35_0_0", {}, outputs), -1);
    EXPECT_EQ(driver->call_method("CMD_74_0_0", {}, outputs), -1);
    EXPECT_EQ(sim.requests().size(), sent);
    EXPECT_EQ(driver->LastErrorCode(), -1);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Failed execution of internal initialization.");
    const auto logs = log_texts();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0], "THarvin_BGR_KL.CMD_999_0_0: no such method");
    EXPECT_EQ(logs[1], "THarvin_BGR_KL.CMD_35_0_0: wrong number of inputs");
}

}  // namespace
}  // namespace korvel::harvin::test
