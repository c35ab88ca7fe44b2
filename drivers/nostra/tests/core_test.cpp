// The Nostra driver core: its status texts (bit 5.5 with two texts that say different things),
// its ten error bits in their order, the result texts, a failed exchange that ends as -4 or -5
// without the link's time-out code, and every public method against a call by name.
#include <iterator>

#include "drivers/engine/model_profile.h"
#include "drivers/engine/testkit/public_methods.h"
#include "platform/rtl/clock.h"
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::nostra::test {
namespace {

using engine::cp1251;

struct BitText {
    int byte, bit;
    const char* bulgarian;   // UTF-8
    const char* english;
};

const BitText kBitTexts[] = {
    {0, 2, "Резервиран – винаги е 0.", "Reserved."},
    {0, 5, "Обща грешка - някоя от  маркираните с ‘#’.", "General error - OR of all errors marked with \"#\"."},
    {0, 7, "Резервиран – винаги е 1.", "Reserved."},
    {1, 5, "Резервиран – винаги е 0.", "Reserved."},
    {1, 6, "Вграденият данъчен терминал не отговаря.", "The internal tax terminal does not respond."},
    {2, 1, "Резервиран – винаги е 0.", "Reserved."},
    {2, 6, "Не се използува.", "Not used."},
    {3, 3, "Резервиран – винаги е 0.", "Reserved."},
    {3, 7, "Резервиран – винаги е 1.", "Reserved."},
    {4, 0, "Резервиран – винаги е 0.", "Reserved."},
    {4, 5, "Обща грешка - някоя от маркираните с  ‘*’.", "OR of all mistakes marked by \"*\"."},
    {5, 2, "Резервиран – винаги е 0.", "Reserved."},
    {5, 3, "Касата е във фискален режим.", "The printer is in a fiscal mode."},
    // The register documents the two texts of bit 5.5 so: they differ.
    {5, 5, "Резервиран – винаги е 0.", "Error during reading from the fiscal memory."},
    {5, 7, "Резервиран – винаги е 1.", "Reserved."},
};

TEST_F(NostraTest, StatusTextsOfTheModel) {
    for (const BitText& t : kBitTexts) {
        SCOPED_TRACE(std::to_string(t.byte) + "." + std::to_string(t.bit));
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(t.byte, t.bit, 0), cp1251(t.bulgarian));
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(t.byte, t.bit, 1), t.english);
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(t.byte, t.bit, 7), t.english);
    }
}

TEST_F(NostraTest, TenErrorBitsFailTheCommandInTheirOrder) {
    driver->CMD_33_0_0();
    sim.push_for(33, Reply::answer("", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(driver->CMD_33_0_0(), -4);
    std::string english, bulgarian;
    for (auto [byte, bit] : std::vector<std::pair<int, int>>{{0, 5}, {0, 1}, {0, 0}, {1, 6}, {1, 1}, {1, 0},
                                                              {2, 2}, {2, 0}, {4, 5}, {4, 4}}) {
        english += driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 1) + "\r\n";
        bulgarian += driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 0) + "\r\n";
    }
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading + english);
    EXPECT_EQ(driver->GET_LASTERROR(0),
              cp1251("Неуспешно изпълнение на командата.\r\nСъстояние на някои от статус байтовете:\r\n") + bulgarian);
}

// Which bits alone fail a command.
struct SingleBit {
    int byte, bit;
    int32_t result;
};

class NostraSingleBit : public NostraTest, public ::testing::WithParamInterface<SingleBit> {};

TEST_P(NostraSingleBit, FailsTheCommandOnlyWhenItIsAnErrorBit) {
    const SingleBit& b = GetParam();
    driver->CMD_33_0_0();
    sim.push_for(33, Reply::answer("", with_bits({{b.byte, b.bit}})));
    EXPECT_EQ(driver->CMD_33_0_0(), b.result);
    EXPECT_TRUE(driver->GET_BIT_STATE(b.byte, b.bit));
    EXPECT_EQ(driver->GET_LASTERROR(1),
              b.result == 0 ? "Unknown error."
                            : kLead + kStatusHeading + driver->GET_STATUS_DESCRIPTIONEX(b.byte, b.bit, 1) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Nostra, NostraSingleBit,
                         ::testing::Values(SingleBit{0, 2, 0}, SingleBit{0, 4, 0}, SingleBit{0, 6, 0},
                                           SingleBit{1, 2, 0}, SingleBit{2, 3, 0}, SingleBit{2, 4, 0},
                                           SingleBit{4, 0, 0}, SingleBit{5, 0, 0}, SingleBit{5, 2, 0},
                                           SingleBit{5, 3, 0}, SingleBit{5, 5, 0}, SingleBit{0, 0, -4},
                                           SingleBit{1, 6, -4}, SingleBit{2, 2, -4}, SingleBit{4, 4, -4}),
                         [](const ::testing::TestParamInfo<SingleBit>& info) {
                             return "Bit" + std::to_string(info.param.byte) + "_" + std::to_string(info.param.bit);
                         });

TEST_F(NostraTest, FiscalMemoryFullAfterItsGeneralBit) {
    driver->CMD_33_0_0();
    sim.push_for(33, Reply::answer("", with_bits({{4, 4}, {4, 5}})));
    EXPECT_EQ(driver->CMD_33_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1),
              kLead + kStatusHeading + "OR of all mistakes marked by \"*\".\r\n* Fiscal memory is fully engaged.\r\n");
}

TEST_F(NostraTest, SuccessAndUnlistedCodesReadUnknownError) {
    EXPECT_EQ(driver->CMD_33_0_0(), 0);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Неизвестна грешка."));
    EXPECT_EQ(driver->GET_LASTERROR(2), "");
    EXPECT_EQ(driver->GET_LASTERROR(-1), "");
    for (int32_t code : {-10501, -10525}) {
        driver->SET_ERROR_MESSAGE(code);
        EXPECT_EQ(driver->LastErrorCode(), code);
        EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.") << code;
    }
    driver->SET_ERROR_MESSAGE(-10513);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Check for exceeding the upper limit.");
    driver->SET_ERROR_MESSAGE(-10506);
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251("Проверка за превишаване на горна граница на параметъра."));
}

// A byte wait that runs out ends as -5 like any failed exchange, also for the receipt opening:
// the model reports no time-out code.
TEST_F(NostraTest, ATimeOutOfTheReceiptOpeningEndsAsAFailedExchange) {
    driver->CMD_33_0_0();
    rtl::ScopedVirtualClock clock;
    link().SET_TIMEOUTS(serial::MAXDWORD, 0, 0, 3000, 3000);   // reads come back at once
    for (int attempt = 0; attempt < 4; ++attempt) sim.push_for(48, Reply::silence());
    std::string all, fiscal;
    EXPECT_EQ(driver->CMD_48_0_0("1", "0", "1", all, fiscal), -5);
    EXPECT_NE(link().TIMEOUT_ERROR, 0);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
}

TEST_F(NostraTest, TheRawCommandShiftsEveryAnswerButTheJournals) {
    const std::string printer_text = "\x80\xBF\x7F";
    for (uint8_t cmd : {119, 255}) sim.on(cmd, [&](const Request&) { return Reply::answer(printer_text); });
    std::string data, answer;
    EXPECT_TRUE(driver->CUSTOM_CMD(119, data, answer));
    EXPECT_EQ(answer, printer_text);
    EXPECT_TRUE(driver->CUSTOM_CMD(255, data, answer));
    EXPECT_EQ(sim.requests().back().cmd, 255);
    EXPECT_EQ(answer, "\xC0\xFF\x7F");
}

const engine::testkit::PublicMethod<TQX_BGR_Nostra_KLL> kMethods[] = {
#define METHOD(name) {#name, &TQX_BGR_Nostra_KLL::name},
#include "u_QX_BGR_Nostra_KL_method_list.inc"
#undef METHOD
};

class NostraPublicMethods : public engine::testkit::PublicMethodTest<TQX_BGR_Nostra_KLL> {};

TEST_F(NostraPublicMethods, EveryPublicMethodRunsItsRow) {
    EXPECT_EQ(std::size(kMethods), 164u);
    EXPECT_EQ(std::size(kMethods), driver->command_table().commands().size());
    expect_each_runs_its_row(kMethods, "v0,v1,v2,v3,v4,v5,v6,v7,v8,v9,v10,v11,v12,v13");
}

// The commands that the register lacks have no method.
TEST_F(NostraTest, NoMethodsForTheCommandsTheRegisterLacks) {
    for (const auto& command : driver->command_table().commands()) {
        for (int lacking : {34, 36, 41, 45, 84, 122, 123, 124}) EXPECT_NE(command.code, lacking) << command.name;
        if (command.code == 119) EXPECT_TRUE(command.name == "CMD_119_2_3" || command.name == "CMD_119_3_0");
    }
}

}  // namespace
}  // namespace korvel::nostra::test
