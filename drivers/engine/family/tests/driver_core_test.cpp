// The driver core of every model: the status texts and the error bits in their order of
// examination, the result texts, the error texts emptied before every answer is read, the
// status readers inside the table, a receipt opening whose answer never comes, the raw commands
// and their Cyrillic shift, the status command 74, passwords out of the traces, and a data field
// longer than a frame. What differs between models comes from the record's driver_core.
#include <algorithm>
#include <iterator>
#include <numeric>

#include "drivers/engine/family/tests/driver_core_cases.h"
#include "drivers/engine/family/tests/family_topic.h"
#include "drivers/engine/model_profile.h"
#include "platform/rtl/clock.h"
#include "platform/serial/serial_port.h"

namespace korvel::engine::family::test {
namespace {

constexpr Topic kTopic = Topic::driver_core;

const std::string kLeadBg = cp1251("Неуспешно изпълнение на командата.\r\n");
const std::string kStatusHeadingBg = cp1251("Състояние на някои от статус байтовете:\r\n");
const std::string kCheckLinkBg = cp1251("Моля проверете връзката с фискалното устройство!");

// The family's texts of bits whose marks, blanks and stops are easy to get wrong.
const BitText kFamilyBitTexts[] = {
    {0, 0, {"# Получените данни имат синктактична грешка.", "# Incoming data has syntax error."}},
    {0, 1, {"# Кодът на получената команда е невалиден.", "# Code of incoming command is invalid."}},
    {0, 2, {"Часовникът не е установен.", "The clock needs setting."}},
    {0, 3, {"Не е свързан клиентски дисплей.", "Not connected a customer display."}},
    {0, 5, {"Обща грешка - някоя от  маркираните с ‘#’.", "General error - OR of all errors marked with \"#\"."}},
    {0, 6, {"Отворен е капакът на принтера.", "Printer cover is opened"}},
    {0, 7, {"Резервиран.", "Reserved."}},
    {1, 3, {"# Слаба батерия(Часовникът за реално време е в съст. RESET).", "# Low battery (the clock is in reset state)."}},
    {1, 6, {"Вграденият данъчен терминал не отговаря.", "The internal tax terminal does not respond."}},
    {2, 0, {"# Свършила е хартията.", "# No paper."}},
    {2, 2, {"Край на КЛЕН (по-малко от 1 MB от КЛЕН свободни).", "End of KLEN(less than 1 MB free KLEN)."}},
    {2, 4, {"Близък край на КЛЕН (по-малко от 10 MB от КЛЕН свободни).", "Coming end of KLEN (10MB free)."}},
    {2, 6, {"Много близък край на КЛЕН (само определени бонове).", "Very close near  end of KLEN."}},
    {3, 0, {"Sw1 е в положение ON.", "Status of Sw1."}},
    {3, 2, {"Sw3 е в положение ON.", "Status of Sw3."}},
    {3, 3, {"Sw4 е в положение ON.", "Status of Sw4."}},
    {3, 6, {"Sw7 е в положение ON.", "Status of Sw7."}},
    {3, 7, {"Резервиран.", "Reserved."}},
    {4, 4, {"* Фискалната памет е пълна.", "* Fiscal memory is fully engaged."}},
    {4, 5, {"Обща грешка - някоя от маркираните с  ‘*’.", "OR of all mistakes marked by \"*\"."}},
    {5, 0, {"* Фискалната памет е установена в режим READONLY.", "* The fiscal memory is in the \"read-only\" mode."}},
    {5, 3, {"Принтерът е във фискален режим.", "The printer is in a fiscal mode."}},
    {5, 5, {"Грешка при четене от фискалната памет.", "Error during reading from the fiscal memory."}},
    {5, 7, {"Резервиран.", "Reserved."}},
};

template <class Param>
class DriverCoreTest : public FamilyDriverTest<Param> {
protected:
    // The texts of the bits in their order, a line each, in one language.
    std::string texts_of(std::span<const StatusBit> bits, int language) {
        std::string lines;
        for (auto [byte, bit] : bits) lines += this->driver->GET_STATUS_DESCRIPTIONEX(byte, bit, language) + "\r\n";
        return lines;
    }
    bool is_error_bit(int byte, int bit) const {
        return std::ranges::any_of(cases.error_bits, [&](StatusBit b) { return b.byte == byte && b.bit == bit; });
    }

    const DriverCoreCases& cases = this->model().driver_core;
};

class DriverCore : public DriverCoreTest<const FamilyModel*>,
                   public ::testing::WithParamInterface<const FamilyModel*> {};

void expect_bit_texts(TemplateDriver& driver, const BitText& t) {
    SCOPED_TRACE(std::to_string(t.byte) + "." + std::to_string(t.bit));
    EXPECT_EQ(driver.GET_STATUS_DESCRIPTIONEX(t.byte, t.bit, 0), cp1251(t.text.bulgarian));
    for (int english : {1, 2, 5, 7}) EXPECT_EQ(driver.GET_STATUS_DESCRIPTIONEX(t.byte, t.bit, english), t.text.english);
}

TEST_P(DriverCore, StatusTextsOfTheFamilyAndOfTheModel) {
    for (const BitText& family : kFamilyBitTexts) {
        const auto own = std::ranges::find_if(
            cases.own_bit_texts, [&](const BitText& t) { return t.byte == family.byte && t.bit == family.bit; });
        if (own == cases.own_bit_texts.end()) expect_bit_texts(*driver, family);
    }
    for (const BitText& own : cases.own_bit_texts) expect_bit_texts(*driver, own);
}

TEST_P(DriverCore, AFreshDriverHasNoBitSetAndNoErrorText) {
    for (int byte = 0; byte < 6; ++byte) {
        for (int bit = 0; bit < 8; ++bit) EXPECT_FALSE(driver->GET_BIT_STATE(byte, bit)) << byte << "." << bit;
    }
    EXPECT_EQ(driver->GET_LASTERROR(0), "");
    EXPECT_EQ(driver->GET_LASTERROR(1), "");
}

TEST_P(DriverCore, ResultTextsOfTheCodes) {
    driver->SET_ERROR_MESSAGE(-10500);
    EXPECT_EQ(call("CMD_60_0_0", {}), 0);
    EXPECT_EQ(driver->LastErrorCode(), 0);
    EXPECT_EQ(driver->GET_LASTERROR(1), cases.success.english);
    EXPECT_EQ(driver->GET_LASTERROR(0), cp1251(cases.success.bulgarian));

    const char* const init = "Неуспешно изпълнение на вътрешна инициализация.";
    const std::pair<int32_t, TextPair> texts_of_codes[] = {
        {0, cases.success},
        {-10525, cases.timeout},
        {-10501, kUnknownError},
        {-74001, kUnknownError},
        {-74002, kUnknownError},
        {1, kUnknownError},
        {-2, {init, "Failed execution of internal initialization."}},
        {-3, {init, "Failed execution of internal initialization."}},
        {-10500, {"Липсващ входящ параметър.", "Missing input parameter."}},
        {-10502, {"Проверка за превишаване на горна граница на дължината на параметъра.",
                  "Check for exceeding the upper limit of the parameter (length)."}},
        {-10506, {"Проверка за превишаване на горна граница на параметъра.",
                  "Check for exceeding the upper limit of the parameter (Currency value)."}},
        {-10508, {"Проверка за превишаване на горна граница на параметъра.",
                  "Check for exceeding the upper limit of the parameter (QTY value)."}},
        {-10513, {"Проверка за превишаване на горна граница на дължината на параметъра.",
                  "Check for exceeding the upper limit."}},
        {-10517, {"Проверка за превишаване на горна граница на параметъра.(Currency value).",
                  "Check for exceeding the upper limit of the parameter (Currency value)."}},
        {-10518, {"Проверка за превишаване на долна граница на параметъра.(Currency value).",
                  "Check for exceeding the lower limit of the parameter (Currency value)."}},
        {-10524, {"При отговор от устройството - липсва изходящ параметър, описан в документацията.",
                  "Missing output parameter."}},
    };
    for (const auto& [code, texts] : texts_of_codes) {
        SCOPED_TRACE(code);
        driver->SET_ERROR_MESSAGE(code);
        EXPECT_EQ(driver->LastErrorCode(), code);
        EXPECT_EQ(driver->GET_LASTERROR(1), texts.english);
        EXPECT_EQ(driver->GET_LASTERROR(0), cp1251(texts.bulgarian));
        EXPECT_EQ(driver->GET_LASTERROR(2), "");
        EXPECT_EQ(driver->GET_LASTERROR(-1), "");
    }
}

TEST_P(DriverCore, EveryErrorBitFailsTheCommandInTheOrderOfExamination) {
    sim.push_for(60, Reply::answer("", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(call("CMD_60_0_0", {}), -4);
    EXPECT_EQ(driver->LastErrorMessage(), kLead + kStatusHeading + texts_of(cases.error_bits, 1));
    EXPECT_EQ(driver->GET_LASTERROR(0), kLeadBg + kStatusHeadingBg + texts_of(cases.error_bits, 0));
}

// The general error bit is named before the bits it gathers, each text keeps its marks, and a
// refused command is not sent again.
TEST_P(DriverCore, TheGeneralErrorBitComesFirst) {
    call("CMD_60_0_0", {});
    sim.clear_requests();
    sim.push_for(60, Reply::answer("", with_bits({{0, 0}, {0, 5}, {2, 0}})));
    EXPECT_EQ(call("CMD_60_0_0", {}), -4);
    EXPECT_EQ(sim.requests().size(), 1u);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading +
                                            "General error - OR of all errors marked with \"#\".\r\n"
                                            "# Incoming data has syntax error.\r\n# No paper.\r\n");
    EXPECT_EQ(driver->GET_LASTERROR(0), kLeadBg + kStatusHeadingBg +
                                            cp1251("Обща грешка - някоя от  маркираните с ‘#’.\r\n"
                                                   "# Получените данни имат синктактична грешка.\r\n"
                                                   "# Свършила е хартията.\r\n"));
}

// Bits that only report a state never fail a command, all of them at once either, and can be read.
// The diagnostic printout changes no state (a cancel would end the receipt that bit 2.3 reports).
TEST_P(DriverCore, StateBitsOnlySetTheirFlags) {
    Status status{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (auto [byte, bit] : cases.error_bits) status[static_cast<size_t>(byte)] &= static_cast<uint8_t>(~(1u << bit));
    sim.set_status(status);
    EXPECT_EQ(call("CMD_71_0_0", {}), 0);
    EXPECT_EQ(driver->GET_LASTERROR(1), cases.success.english);
    for (int byte = 0; byte < 6; ++byte) {
        for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(driver->GET_BIT_STATE(byte, bit), !is_error_bit(byte, bit));
    }
}

class SingleBit : public DriverCoreTest<ModelCase<int>>, public ::testing::WithParamInterface<ModelCase<int>> {};

// Each bit alone fails a command exactly when it is an error bit, and is named then.
TEST_P(SingleBit, FailsTheCommandOnlyWhenItIsAnErrorBit) {
    const int byte = GetParam().c / 8, bit = GetParam().c % 8;
    const bool error = is_error_bit(byte, bit);
    sim.push_for(60, Reply::answer("", with_bits({{byte, bit}})));
    EXPECT_EQ(call("CMD_60_0_0", {}), error ? -4 : 0);
    EXPECT_TRUE(driver->GET_BIT_STATE(byte, bit));
    const std::string named = kLead + kStatusHeading + driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 1) + "\r\n";
    EXPECT_EQ(driver->GET_LASTERROR(1), error ? named : std::string(cases.success.english));
}

// Every bit of the six status bytes, as byte * 8 + bit.
std::vector<int> every_bit() {
    std::vector<int> bits(48);
    std::iota(bits.begin(), bits.end(), 0);
    return bits;
}
std::string bit_name(const ::testing::TestParamInfo<ModelCase<int>>& info) {
    return "Bit" + std::to_string(info.param.c / 8) + "_" + std::to_string(info.param.c % 8);
}
KORVEL_FAMILY_CASES_NAMED(SingleBit, every_bit(), bit_name);

TEST_P(DriverCore, StatusReadersRefuseIndexesOutsideTheTable) {
    sim.set_status({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    call("CMD_60_0_0", {});
    EXPECT_TRUE(driver->GET_BIT_STATE(1, 0));
    EXPECT_TRUE(driver->GET_BIT_STATE(5, 7));
    const std::pair<int, int> outside[] = {{6, 0}, {-1, 0}, {0, -1}, {0, 8}, {5, 8}, {1, 9}, {100, 100}};
    for (auto [byte, bit] : outside) {
        SCOPED_TRACE(std::to_string(byte) + "." + std::to_string(bit));
        EXPECT_FALSE(driver->GET_BIT_STATE(byte, bit));   // (0, 8) is not the next byte's bit 0
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 0), "");
        EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 1), "");
    }
}

// The answer reader empties both error texts before it reads: after a refused command, a command
// that gets no answer asks to check the link on both sides, not with the earlier status texts;
// one with outputs ends as -5.
TEST_P(DriverCore, ACommandWithoutAnAnswerAsksToCheckTheLink) {
    sim.push_for(60, Reply::answer("", with_bits({{2, 0}})));
    EXPECT_EQ(call("CMD_60_0_0", {}), -4);
    const StatusBit no_paper[] = {{2, 0}};
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading + texts_of(no_paper, 1));
    EXPECT_EQ(driver->GET_LASTERROR(0), kLeadBg + kStatusHeadingBg + texts_of(no_paper, 0));
    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(60, Reply::nak());
    EXPECT_EQ(call("CMD_60_0_0", {}), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
    EXPECT_EQ(driver->GET_LASTERROR(0), kLeadBg + kCheckLinkBg);

    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(56, Reply::nak());
    std::vector<std::string> outputs;
    EXPECT_EQ(call("CMD_56_0_0", {}, outputs), -5);
    EXPECT_EQ(driver->LastErrorCode(), -5);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
    EXPECT_EQ(driver->GET_LASTERROR(0), kLeadBg + kCheckLinkBg);
}

// A refused receipt opening is -5; one whose answer never comes is -5 with empty outputs too,
// unless the model reports the time-out there (and only there).
TEST_P(DriverCore, AReceiptOpeningWithoutAnAnswer) {
    call("CMD_60_0_0", {});
    std::vector<std::string> outputs;
    sim.push_for(48, Reply::answer("1,1", with_bits({{1, 1}})));
    EXPECT_EQ(call("CMD_48_0_0", {"1", "0", "1"}, outputs), -5);

    rtl::ScopedVirtualClock clock;
    link().SET_TIMEOUTS(serial::MAXDWORD, 0, 0, 3000, 3000);   // reads come back at once
    for (int attempt = 0; attempt < 4; ++attempt) sim.push_for(48, Reply::silence());
    outputs = {"x", "y"};
    const int32_t result = call("CMD_48_0_0", {"1", "0", "1"}, outputs);
    EXPECT_EQ(outputs, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(link().TIMEOUT_ERROR, -10525);
    if (cases.receipt_opening_reports_timeout) {
        EXPECT_EQ(result, -10525);
        EXPECT_EQ(driver->GET_LASTERROR(1), cases.timeout.english);
    } else {
        EXPECT_EQ(result, -5);
        EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
    }
    EXPECT_EQ(call("CMD_48_0_1", {"1", "0", "1"}, outputs), -5);
}

// The printer's Cyrillic bytes are raised to code page 1251 in every answer but the journal's
// (the byte on the wire counts), also in a failed exchange; CUSTOM_CMD_2 hands a failed
// exchange's answer back as it came.
TEST_P(DriverCore, RawCommandsShiftThePrinterLettersButTheJournals) {
    const std::string printer_text = "\x80\xB0\xBF\x7F\x41\xC0", shifted = "\xC0\xF0\xFF\x7F\x41\xC0";
    const std::u16string wide_printer_text = u"\u0402\u00B0\u0457\u007FA\u0410";
    const std::u16string wide_shifted = u"\u0410\u0440\u044F\u007FA\u0410";
    const std::string journal = cases.journal_keeps_printer_bytes ? printer_text : shifted;
    for (int code : {38, 71, 90, 119, 255}) {
        sim.on(static_cast<uint8_t>(code), [&](const Request&) { return Reply::answer(printer_text); });
    }
    std::string data = "X", answer;
    for (int code : {38, 71, 90, 255, 119, 119 + 256}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(driver->CUSTOM_CMD(code, data, answer));
        EXPECT_EQ(sim.requests().back().cmd, wire_code(code));
        EXPECT_EQ(sim.requests().back().data, "X");
        EXPECT_EQ(answer, wire_code(code) == 119 ? journal : shifted);
    }
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, data), wide_shifted);
    EXPECT_EQ(driver->CUSTOM_CMD_2(119, data), cases.journal_keeps_printer_bytes ? wide_printer_text : wide_shifted);

    const Status refused = with_bits({{0, 1}});
    for (int code : {38, 90, 119}) {
        sim.on(static_cast<uint8_t>(code), [&](const Request&) { return Reply::answer(printer_text, refused); });
    }
    for (int code : {38, 90, 119}) {
        EXPECT_FALSE(driver->CUSTOM_CMD(code, data, answer)) << code;
        EXPECT_EQ(answer, code == 119 ? journal : shifted) << code;
    }
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, data), wide_printer_text);
}

TEST_P(DriverCore, StatusCommandChecksItsOptionAlwaysAndSetsNoErrorText) {
    std::string s[6];
    driver->SET_ERROR_MESSAGE(-10500);
    for (bool input_checks : {false, true}) {
        link().WITH_INPCHECK = input_checks;
        for (const char* option : {"w", "x", "W,X", " W"})
            EXPECT_EQ(driver->CMD_74_0_0(option, s[0], s[1], s[2], s[3], s[4], s[5]), -74002) << option;
        EXPECT_EQ(driver->CMD_74_0_0("", s[0], s[1], s[2], s[3], s[4], s[5]), -74001);
    }
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->LastErrorCode(), -10500);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Missing input parameter.");

    // Error bits never fail the status command: its bytes come back as decimal numbers, and the
    // code stays while both texts were emptied when the answer was read.
    sim.push_for(74, Reply::answer(""));   // the first-command status
    sim.push_for(74, Reply::answer("", {0x80, 0x82, 0x00, 0xFF, 0x01, 0x10}));
    EXPECT_EQ(driver->CMD_74_0_0("W", s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ(std::vector<std::string>(std::begin(s), std::end(s)),
              (std::vector<std::string>{"128", "130", "0", "255", "1", "16"}));
    EXPECT_EQ(sim.requests().back().data, "W");
    EXPECT_TRUE(driver->GET_BIT_STATE(1, 1));
    EXPECT_EQ(driver->LastErrorCode(), -10500);
    EXPECT_EQ(driver->GET_LASTERROR(0), "");
    EXPECT_EQ(driver->GET_LASTERROR(1), "");

    sim.push_for(74, Reply::answer("", with_bits({{0, 5}, {0, 0}, {2, 0}})));
    EXPECT_EQ(driver->CMD_74_0_0("X", s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ(sim.requests().back().data, "X");
    EXPECT_EQ(s[0], "161");
    EXPECT_EQ(s[2], "129");
    EXPECT_TRUE(driver->GET_BIT_STATE(0, 5));
    EXPECT_TRUE(driver->GET_BIT_STATE(2, 0));

    sim.push_for(74, Reply::answer("", {0x80, 0xA2, 0x80, 0x80, 0x80, 0x80}));
    EXPECT_EQ(driver->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    EXPECT_EQ(sim.requests().back().data, "");
    EXPECT_EQ(s[1], "162");
    EXPECT_EQ(driver->LastErrorCode(), -10500);

    for (int attempt = 0; attempt < 2; ++attempt) sim.push_for(74, Reply::nak());
    EXPECT_EQ(driver->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]), -4);
    for (const auto& byte : s) EXPECT_EQ(byte, "");
}

TEST_P(DriverCore, OperatorPasswordsNeverReachTheTrace) {
    answer_everything_empty();
    sim.on(48, [](const Request&) { return Reply::answer("1,1"); });
    EXPECT_EQ(call("CMD_48_0_0", {"1", "4242", "1"}), 0);
    EXPECT_EQ(link().tmpHEX_INPUT.find("34 32 34 32"), std::string::npos);
    EXPECT_NE(link().tmpHEX_INPUT.find("** ** ** ** ** ** ** ** 05"), std::string::npos);
    EXPECT_EQ(call("CMD_101_0_0", {"1", "4242", "9191"}), 0);
    EXPECT_EQ(link().tmpHEX_INPUT.find("34 32 34 32"), std::string::npos);
    EXPECT_EQ(link().tmpHEX_INPUT.find("39 31 39 31"), std::string::npos);
    EXPECT_EQ(call("CMD_102_0_0", {"1", "9191", "ANNA"}), 0);
    EXPECT_EQ(link().tmpHEX_INPUT.find("39 31 39 31"), std::string::npos);
}

// Fields that are never cut still cannot make a frame longer than it may be.
TEST_P(DriverCore, ADataFieldLongerThanAFrameIsRefusedBeforeAnythingIsSent) {
    answer_everything_empty();
    std::vector<std::string> client(7, text(40));
    client.front() = "123456789";
    for (bool autocut : {true, false}) {
        link().AUTOCUT_ON = autocut;
        if (!cases.client_fields_are_cut) {
            EXPECT_EQ(call("CMD_57_0_0", client), -3);
        }
        EXPECT_EQ(call("CMD_80_0_0", {text(220)}), -3);
    }
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->GET_LASTERROR(1), "Failed execution of internal initialization.");
    const auto logs = log_texts();
    ASSERT_GE(logs.size(), 2u);
    if (!cases.client_fields_are_cut) {
        EXPECT_EQ(logs[logs.size() - 2], std::string(model().class_name) +
                                             ".CMD_57_0_0.CONSTRUCT_INPUT: a data field of 255 "
                                                                   "bytes is refused, a frame carries at most 219");
    }
    EXPECT_EQ(logs.back(), std::string(model().class_name) +
                               ".CMD_80_0_0.CONSTRUCT_INPUT: a data field of 220 bytes is "
                                                     "refused, a frame carries at most 219");
    EXPECT_EQ(call("CMD_80_0_0", {text(219)}), 0);
}

KORVEL_FAMILY_TESTS(DriverCore);

}  // namespace
}  // namespace korvel::engine::family::test
