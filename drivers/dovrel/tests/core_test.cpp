// The Dovrel driver core: its status texts and error bits, the error texts of the result codes,
// the raw commands and the status command, a time-out that ends as -4 or -5, passwords out of
// the traces, and every public method against a call by name.
#include <iterator>

#include "drivers/engine/family/tests/family_cases.h"
#include "drivers/engine/model_profile.h"
#include "drivers/engine/testkit/public_methods.h"
#include "platform/rtl/clock.h"

namespace korvel::dovrel::test {
namespace {

using engine::cp1251;

struct BitText {
    int byte, bit;
    const char* bulgarian;   // UTF-8
    const char* english;
};

// The texts in which the model differs from the family, and a few that it shares.
const BitText kBitTexts[] = {
    {0, 3, "Не се използува.", "Not used."},
    {0, 7, "Резервиран – винаги е 1.", "Reserved - always 1."},
    {1, 3, "Слаба батерия(Предупр. при напр. под 7.4 V).", "# Low battery (Alert. voltage below 7.4 V)."},
    {1, 7, "Резервиран – винаги е 1.", "Reserved - always 1."},
    {2, 6, "Не се използува.", "Not used."},
    {3, 0, "Sw1 е в положение ON.", "Status of Sw1."},
    {3, 7, "Резервиран – винаги е 1.", "Reserved - always 1."},
    {5, 7, "Резервиран – винаги е 1.", "Reserved - always 1."},
    {0, 5, "Обща грешка - някоя от  маркираните с ‘#’.", "General error - OR of all errors marked with \"#\"."},
    {0, 6, "Отворен е капакът на принтера.", "Printer cover is opened"},
    {1, 6, "Вграденият данъчен терминал не отговаря.", "The internal tax terminal does not respond."},
    {4, 5, "Обща грешка - някоя от маркираните с  ‘*’.", "OR of all mistakes marked by \"*\"."},
    {5, 0, "* Фискалната памет е установена в режим READONLY.", "* The fiscal memory is in the \"read-only\" mode."},
};

TEST_F(DovrelTest, StatusTextsOfTheModel) {
    for (const BitText& t : kBitTexts) {
        SCOPED_TRACE(std::to_string(t.byte) + "." + std::to_string(t.bit));
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(t.byte, t.bit, 0), cp1251(t.bulgarian));
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(t.byte, t.bit, 1), t.english);
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(t.byte, t.bit, 5), t.english);
    }
}

TEST_F(DovrelTest, StatusReadersRefuseIndexesOutsideTheTable) {
    for (auto [byte, bit] : std::vector<std::pair<int, int>>{{6, 0}, {-1, 0}, {0, 8}, {0, -1}}) {
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 0), "") << byte << "." << bit;
        EXPECT_FALSE(driver->GET_BIT_STATE(byte, bit)) << byte << "." << bit;
    }
}

TEST_F(DovrelTest, ErrorBitsFailTheCommandAndNameTheBitsInTheirOrder) {
    sim.push_for(60, Reply::answer("", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(driver->CMD_60_0_0(), -4);
    std::string english, bulgarian;
    for (auto [byte, bit] : std::vector<std::pair<int, int>>{{0, 5}, {0, 4}, {0, 2}, {0, 1}, {0, 0}, {1, 6},
                                                              {1, 4}, {1, 1}, {1, 0}, {2, 0}, {4, 5}, {4, 4},
                                                              {4, 0}, {5, 5}, {5, 2}, {5, 0}}) {
        english += driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 1) + "\r\n";
        bulgarian += driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 0) + "\r\n";
    }
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading + english);
    EXPECT_EQ(driver->GET_LASTERROR(0),
              cp1251("Неуспешно изпълнение на командата.\r\nСъстояние на някои от статус байтовете:\r\n") + bulgarian);
}

TEST_F(DovrelTest, TheGeneralErrorAnInvalidCommandAndAFullFiscalMemoryInTheirOrder) {
    sim.push_for(60, Reply::answer("", with_bits({{0, 5}, {0, 1}, {4, 4}})));
    EXPECT_EQ(driver->CMD_60_0_0(), -4);
    EXPECT_EQ(driver->LastErrorMessage(), kLead + kStatusHeading +
                                              "General error - OR of all errors marked with \"#\".\r\n"
                                              "# Code of incoming command is invalid.\r\n"
                                              "* Fiscal memory is fully engaged.\r\n");
}

// Which bits alone fail a command: the tax terminal does; a cleared memory, a low battery and the
// end of the journal memory do not, whatever their marker.
struct SingleBit {
    int byte, bit;
    int32_t result;
};

class DovrelSingleBit : public DovrelTest, public ::testing::WithParamInterface<SingleBit> {};

TEST_P(DovrelSingleBit, FailsTheCommandOnlyWhenItIsAnErrorBit) {
    const SingleBit& b = GetParam();
    sim.push_for(60, Reply::answer("", with_bits({{b.byte, b.bit}})));
    EXPECT_EQ(driver->CMD_60_0_0(), b.result);
    EXPECT_TRUE(driver->GET_BIT_STATE(b.byte, b.bit));
    if (b.result == 0) {
        EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
    } else {
        EXPECT_EQ(driver->GET_LASTERROR(1),
                  kLead + kStatusHeading + driver->GET_STATUS_DESCRIPTIONEX(b.byte, b.bit, 1) + "\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Dovrel, DovrelSingleBit,
                         ::testing::Values(SingleBit{1, 2, 0}, SingleBit{1, 3, 0}, SingleBit{2, 2, 0},
                                           SingleBit{0, 3, 0}, SingleBit{0, 6, 0}, SingleBit{2, 1, 0},
                                           SingleBit{4, 3, 0}, SingleBit{1, 6, -4}, SingleBit{1, 4, -4},
                                           SingleBit{2, 0, -4}, SingleBit{5, 2, -4}, SingleBit{0, 2, -4}),
                         [](const ::testing::TestParamInfo<SingleBit>& info) {
                             return "Bit" + std::to_string(info.param.byte) + "_" + std::to_string(info.param.bit);
                         });

TEST_F(DovrelTest, SuccessAndUnlistedCodesReadUnknownError) {
    EXPECT_EQ(driver->CMD_60_0_0(), 0);
    EXPECT_EQ(driver->LastErrorCode(), 0);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неизвестна грешка."));
    EXPECT_EQ(driver->GET_LASTERROR(2), "");
    for (int32_t code : {-10501, -10525, 1}) {
        driver->SET_ERROR_MESSAGE(code);
        EXPECT_EQ(driver->LastErrorCode(), code);
        EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.") << code;
    }
    driver->SET_ERROR_MESSAGE(-2);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Failed execution of internal initialization.");
    driver->SET_ERROR_MESSAGE(-10513);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Check for exceeding the upper limit.");
    driver->SET_ERROR_MESSAGE(-10517);
    EXPECT_EQ(driver->GET_LASTERROR(0),
              cp1251("Проверка за превишаване на горна граница на параметъра.(Currency value)."));
}

// The answer reader empties both error texts: a command without an answer asks to check the
// link on both sides, not with the status texts of the command before.
TEST_F(DovrelTest, ACommandWithoutAnAnswerAsksToCheckTheLink) {
    sim.push_for(60, Reply::answer("", with_bits({{2, 0}})));
    EXPECT_EQ(driver->CMD_60_0_0(), -4);
    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(60, Reply::nak());
    EXPECT_EQ(driver->CMD_60_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неуспешно изпълнение на командата.\r\n"
                                               "Моля проверете връзката с фискалното устройство!"));
}

// A byte wait that runs out ends as -5 with empty outputs, the receipt opening included: the
// model reports no time-out code.
TEST_F(DovrelTest, ATimeOutEndsAsAFailedExchange) {
    driver->CMD_60_0_0();
    rtl::ScopedVirtualClock clock;
    link().SET_TIMEOUTS(serial::MAXDWORD, 0, 0, 3000, 3000);   // reads come back at once
    for (int attempt = 0; attempt < 4; ++attempt) sim.push_for(48, Reply::silence());
    std::string all = "x", fiscal = "y";
    EXPECT_EQ(driver->CMD_48_0_0("1", "0", "1", all, fiscal), -5);
    EXPECT_EQ(all, "");
    EXPECT_EQ(fiscal, "");
    EXPECT_NE(link().TIMEOUT_ERROR, 0);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
}

TEST_F(DovrelTest, RawCommandsShiftThePrinterLettersButNotThoseOfTheJournal) {
    const std::string printer_text = "\x80\xBF\x7F";
    sim.on(119, [&](const Request&) { return Reply::answer(printer_text); });
    sim.on(90, [&](const Request&) { return Reply::answer(printer_text); });
    std::string data, answer;
    EXPECT_TRUE(driver->CUSTOM_CMD(119, data, answer));
    EXPECT_EQ(answer, printer_text);
    // The exemption goes by the byte on the wire: 375 is command 119 to the printer.
    EXPECT_TRUE(driver->CUSTOM_CMD(375, data, answer));
    EXPECT_EQ(answer, printer_text);
    EXPECT_TRUE(driver->CUSTOM_CMD(90, data, answer));
    EXPECT_EQ(answer, "\xC0\xFF\x7F");
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, data), u"\u0410\u044F\u007F");
    // A refused command's answer is shifted by CUSTOM_CMD but comes back unshifted from
    // CUSTOM_CMD_2.
    sim.push_for(38, Reply::answer(printer_text, with_bits({{0, 1}})));
    EXPECT_FALSE(driver->CUSTOM_CMD(38, data, answer));
    EXPECT_EQ(answer, "\xC0\xFF\x7F");
    sim.push_for(90, Reply::answer(printer_text, with_bits({{0, 1}})));
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, data), u"\u0402\u0457\u007F");
}

TEST_F(DovrelTest, StatusCommandChecksItsOptionAndSetsNoErrorTexts) {
    std::string s[6];
    link().WITH_INPCHECK = false;
    EXPECT_EQ(driver->CMD_74_0_0("w", s[0], s[1], s[2], s[3], s[4], s[5]), -74002);
    EXPECT_EQ(driver->CMD_74_0_0("", s[0], s[1], s[2], s[3], s[4], s[5]), -74001);
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->LastErrorCode(), 0);
    // An error bit in the status does not fail the status command.
    sim.on(74, [](const Request&) { return Reply::answer("", {0x80, 0xA2, 0x80, 0x80, 0x80, 0x80}); });
    EXPECT_EQ(driver->CMD_74_0_0("X", s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ((std::vector<std::string>(s, s + 6)),
              (std::vector<std::string>{"128", "162", "128", "128", "128", "128"}));
    EXPECT_EQ(sim.requests().back().data, "X");
    EXPECT_EQ(driver->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ(sim.requests().back().data, "");
    EXPECT_TRUE(driver->GET_BIT_STATE(1, 1));
    EXPECT_EQ(driver->LastErrorCode(), 0);
}

TEST_F(DovrelTest, OperatorPasswordsNeverReachTheTrace) {
    sim.on(48, [](const Request&) { return Reply::answer("1,1"); });
    std::string all, fiscal;
    EXPECT_EQ(driver->CMD_48_0_0("1", "4242", "1", all, fiscal), 0);
    EXPECT_EQ(link().tmpHEX_INPUT.find("34 32 34 32"), std::string::npos);
    EXPECT_NE(link().tmpHEX_INPUT.find("** ** ** ** ** ** ** ** 05"), std::string::npos);
}

const engine::testkit::PublicMethod<TDovrel_BGR_KL> kMethods[] = {
#define METHOD(name) {#name, &TDovrel_BGR_KL::name},
#include "u_Dovrel_BGR_KL_method_list.inc"
#undef METHOD
};

class DovrelPublicMethods : public engine::testkit::PublicMethodTest<TDovrel_BGR_KL> {};

// 179 methods of the table; with the two of the status command the driver has 181. The commands
// 33, 34, 35, 45, 47, 52, 63 and 100 are not there.
TEST_F(DovrelPublicMethods, EveryPublicMethodRunsItsRow) {
    EXPECT_EQ(std::size(kMethods), 179u);
    EXPECT_EQ(std::size(kMethods), driver->command_table().commands().size());
    for (const auto& command : driver->command_table().commands())
        for (int absent : {33, 34, 35, 45, 47, 52, 63, 100}) EXPECT_NE(command.code, absent) << command.name;
    expect_each_runs_its_row(kMethods, "v0,v1,v2,v3,v4,v5,v6,v7,v8,v9,v10,v11,v12,v13");
}

}  // namespace
}  // namespace korvel::dovrel::test
