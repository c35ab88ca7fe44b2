// The journal's answers keep the printer's bytes; refused exchanges of the split and text
// answers; the unpublished methods whose codes reach the printer by their low byte.
#include "harvin_fixture.h"

namespace korvel::harvin::test {
namespace {

// The bytes a journal line can hold, in two parts that each fit a frame: CR LF and 0x20 to 0x7F,
// then 0x80 to 0xFF (0x80 to 0xBF are the printer's Cyrillic letters, 0x98 has no character in
// code page 1251).
std::string byte_range(int first, int last) {
    std::string bytes;
    for (int b = first; b <= last; ++b) bytes += static_cast<char>(b);
    return bytes;
}
const std::string kJournalParts[] = {"\r\n" + byte_range(0x20, 0x7F), byte_range(0x80, 0xFF)};

// The same text as every other command returns it: 0x80 to 0xBF raised by 0x40.
std::string shifted(std::string text) {
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0xBF) c = static_cast<char>(b + 0x40);
    }
    return text;
}

TEST_F(HarvinTest, JournalTextPassesByteForByte) {
    for (const std::string& text : kJournalParts) {
        sim.on(119, [text](const Request&) { return Reply::answer("P," + text); });
        std::string result, journal;
        EXPECT_EQ(driver->CMD_119_2_0("010126", "311226", result, journal), 0);
        EXPECT_EQ(result, "P");
        EXPECT_EQ(journal, text);
        EXPECT_EQ(driver->CMD_119_3_0(result, journal), 0);
        EXPECT_EQ(journal, text);
    }
}

TEST_F(HarvinTest, JournalSplitAnswersAreNotShiftedEither) {
    const std::string cyrillic = "\x80\x98\xBF";
    sim.on(119, [cyrillic](const Request&) { return Reply::answer("P,12," + cyrillic + ",SK"); });
    std::string result, docs, date_time, sk;
    EXPECT_EQ(driver->CMD_119_0_1("12", result, docs, date_time, sk), 0);
    EXPECT_EQ(date_time, cyrillic);
}

TEST_F(HarvinTest, OtherAnswersRaiseThePrinterCyrillicLetters) {
    const std::string& text = kJournalParts[1];
    sim.on(85, [text](const Request&) { return Reply::answer(text); });
    std::string name;
    EXPECT_EQ(driver->CMD_85_0_1("I", name), 0);
    EXPECT_EQ(name, shifted(text));
}

// A refused exchange: error bits 0.0 (syntax error) and 0.5 (general error) in the status bytes.
constexpr Status kRefused{0xA1, 0x80, 0x80, 0x80, 0x80, 0x80};

struct RefusedCase {
    const char* method;
    std::vector<std::string> inputs;
    std::string answer;
    int32_t result;
    std::vector<std::string> outputs;   // with ALWAYS_GET_OUTPUT on
};

const RefusedCase kRefusedCases[] = {
    {"CMD_119_0_0", {}, "F", -4, {}},
    {"CMD_119_2_2", {"1"}, "F,no text", -5, {"F", "no text"}},
    {"CMD_119_0_2", {"1"}, "F,3", -5, {"F", "3", "", ""}},
    {"CMD_64_0_0", {}, "F0012", -5, {"F", "0012", "", "", "", "", "", "", "", "", ""}},
    {"CMD_107_5_0", {"17"}, "F17,A", -5, {"F", "17", "A", "", "", "", "", "", ""}},
    {"CMD_62_0_1", {}, "15-12-26 12:30:45", -5, {"15", "12", "26", "12", "30", "45"}},
    {"CMD_60_0_0", {}, "", -4, {}},
};

TEST_F(HarvinTest, RefusedExchangesGiveTheirOutputsOnlyWhenAsked) {
    for (const auto& c : kRefusedCases) {
        const uint8_t code = static_cast<uint8_t>(driver->command_table().find(c.method)->code);
        const std::string answer = c.answer;
        sim.on(code, [answer](const Request&) { return Reply::answer(answer, kRefused); });
        for (bool always_get_output : {true, false}) {
            link().ALWAYS_GET_OUTPUT = always_get_output;
            std::vector<std::string> outputs;
            EXPECT_EQ(call(c.method, c.inputs, outputs), c.result) << c.method;
            EXPECT_EQ(outputs, always_get_output ? c.outputs : std::vector<std::string>(c.outputs.size())) << c.method;
            EXPECT_EQ(driver->GET_LASTERROR(1), "Unsuccessful command execution.\r\nSome of the status bytes:\r\n"
                                                "General error - OR of all errors marked with \"#\".\r\n"
                                                "# Incoming data has syntax error.\r\n")
                << c.method;
        }
    }
}

TEST_F(HarvinTest, UnpublishedMethodsSendTheLowByteOfTheirCodes) {
    answer_everything_empty();
    sim.on(62, [](const Request&) { return Reply::answer("7"); });
    sim.on(64, [](const Request&) { return Reply::answer("9"); });
    std::string rot_rec;
    EXPECT_EQ(driver->CMD_122_0_0(rot_rec), 0);
    EXPECT_EQ(rot_rec, "7");
    EXPECT_EQ(driver->CMD_124_0_0(rot_rec), 0);
    EXPECT_EQ(rot_rec, "9");

    const std::string long_text(101, 'x');
    EXPECT_EQ(driver->CMD_123_0_0(long_text), 0);
    link().AUTOCUT_ON = false;
    EXPECT_EQ(driver->CMD_123_0_0(long_text), 0);
    link().WITH_INPCHECK = true;
    EXPECT_EQ(driver->CMD_123_0_0(long_text), -10502);
    EXPECT_EQ(driver->CMD_123_0_0(""), -10500);

    const auto sent = commands();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].cmd, 62);
    EXPECT_EQ(sent[0].data, "");
    EXPECT_EQ(sent[1].cmd, 64);
    EXPECT_EQ(sent[2].cmd, 63);
    EXPECT_EQ(sent[2].data, long_text.substr(0, 100));
    EXPECT_EQ(sent[3].data, long_text);
}

}  // namespace
}  // namespace korvel::harvin::test
