// The core of the Tanzania driver: status bits and their texts, the result texts, the status
// command 74 and the raw command.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/rtl/codepage.h"
#include "tanzania_fixture.h"

namespace korvel::pelmora::tests {
namespace {

using TanzaniaCore = TanzaniaTest;

// Turns a UTF-8 literal into the single bytes of code page 1252, by way of UTF-16, so it compares
// equal to the driver's byte strings: the quote ‘ becomes 0x91.
std::string cp1252(const char* utf8) { return rtl::wide_to_ansi(rtl::utf8_to_utf16(utf8), 1252); }

TEST_F(TanzaniaCore, ErrorBitsFailACommandAndAreListedInTheirOrder) {
    // 0xA1 is 1010 0001: bits 5 and 0 of byte 0 are error bits, while bit 7 counts as none. The
    // message lists them from the high bit down, so bit 5 comes before bit 0.
    sim.on(45, [](const Request&) { return Reply::answer("", {0xA1, 0x80, 0x80, 0x80, 0x80, 0x80}); });
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->LastErrorCode(), -4);
    EXPECT_EQ(driver->LastErrorMessage(),
              "Unsuccessful command execution.\r\nSome of the status bytes:\r\n"
              "General error - OR of all errors marked with #\r\n# Incoming data has syntax error\r\n");
    EXPECT_TRUE(driver->GET_BIT_STATE(0, 5));
    EXPECT_TRUE(driver->GET_BIT_STATE(0, 0));
    EXPECT_FALSE(driver->GET_BIT_STATE(0, 1));
}

TEST_F(TanzaniaCore, AFailedCommandWithOutputsKeepsThePiecesOfItsAnswer) {
    // The answer carries data as well as error bits. The call still splits "12,34" at the comma
    // into its outputs, and the code is -5 instead of -4 because the method has outputs.
    sim.on(38, [](const Request&) { return Reply::answer("12,34", {0xA1, 0x80, 0x80, 0x80, 0x80, 0x80}); });
    std::string rec, glob;
    EXPECT_EQ(driver->CMD_38_0_0(rec, glob), -5);
    EXPECT_EQ(rec, "12");
    EXPECT_EQ(glob, "34");
    EXPECT_NE(driver->LastErrorMessage().find("Some of the status bytes:"), std::string::npos);
}

TEST_F(TanzaniaCore, BitsThatAreNoErrorsDoNotFailACommand) {
    // The first status adds bit 6 of byte 0. The second sets bits 5 and 3 of byte 1 (0xA8), bit 1
    // of byte 2, bits 1 to 3 of byte 4 (0x8E) and bits 1 to 4 of byte 5 (0x9E).
    for (Status s : {Status{0xC0, 0x80, 0x80, 0x80, 0x80, 0x80}, Status{0x80, 0xA8, 0x82, 0x80, 0x8E, 0x9E}}) {
        sim.on(45, [s](const Request&) { return Reply::answer("", s); });
        EXPECT_EQ(driver->CMD_45_0_0(), 0);
    }
    // Reads the status that the last pass of the loop left in the driver, where 0xA8 has bit 3
    // set.
    EXPECT_TRUE(driver->GET_BIT_STATE(1, 3)) << "battery low is only reported";
}

TEST_F(TanzaniaCore, EveryErrorBitFailsACommand) {
    // Pairs of status byte and bit, both counted from 0. Byte 3 has no entry.
    const std::pair<int, int> error_bits[] = {{0, 5}, {0, 4}, {0, 2}, {0, 1}, {0, 0}, {1, 4}, {1, 2}, {1, 1},
                                              {1, 0}, {2, 0}, {4, 5}, {4, 4}, {4, 0}, {5, 5}, {5, 0}};
    for (auto [byte, bit] : error_bits) {
        Status s = kIdle;
        // One bit is added to the idle status at a time, so a failure can come from that bit
        // alone: {4, 5} ORs 0x20 into byte 4.
        s[static_cast<size_t>(byte)] |= static_cast<uint8_t>(1u << bit);
        sim.on(45, [s](const Request&) { return Reply::answer("", s); });
        EXPECT_EQ(driver->CMD_45_0_0(), -4) << byte << "." << bit;
        // The expected line comes from the driver's own description, so this proves that exactly
        // one line is listed, not that its wording is right.
        EXPECT_EQ(driver->LastErrorMessage(), "Unsuccessful command execution.\r\nSome of the status bytes:\r\n" +
                                                  driver->GET_STATUS_DESCRIPTIONEX(byte, bit, 1) + "\r\n");
    }
}

TEST_F(TanzaniaCore, NoAnswerAsksToCheckTheLink) {
    // Without an answer there are no status bits to list, so the message points to the link
    // instead.
    sim.on(45, [](const Request&) { return Reply::nak(); });
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->LastErrorMessage(), "Unsuccessful command execution.\r\nPlease check the link with this fiscal!");
    // Language 0 is Bulgarian in code page 1251, where language 1 of the status texts is English.
    EXPECT_EQ(driver->GET_LASTERROR(0), rtl::wide_to_ansi(rtl::utf8_to_utf16("Неуспешно изпълнение на командата.\r\n"
                                                                            "Моля проверете връзката с фискалното "
                                                                            "устройство!"),
                                                          1251));
}

// Every method of the table sends its own command code once (after the status command), takes a
// good answer with 0 and fails on an error bit with -4, or -5 when it has outputs.
TEST_F(TanzaniaCore, EveryMethodSendsItsCommandAndFailsOnAnErrorBit) {
    const Status syntax_error{0xA1, 0x80, 0x80, 0x80, 0x80, 0x80};
    // The good answer below is empty, so the output check is off to let methods with outputs still
    // return 0.
    link().WITH_OUTPCHECK = false;
    for (const engine::Command& command : THarvin_TAN_100::command_table().commands()) {
        // The number of arguments must match the table, or the call returns -1 and sends nothing.
        // Empty values will do here.
        const std::vector<std::string> inputs(command.inputs.size());
        std::vector<std::string> outputs;
        const auto code = static_cast<uint8_t>(command.code);
        for (const bool refused : {false, true}) {
            const Status status = refused ? syntax_error : kIdle;
            sim.on(code, [status](const Request&) { return Reply::answer("", status); });
            sim.clear_requests();
            // A method without outputs gives 0, then -4; one with outputs gives 0, then -5.
            const int32_t expected = !refused ? 0 : command.outputs.empty() ? -4 : -5;
            EXPECT_EQ(call(command.name, inputs, outputs), expected) << command.name;
            EXPECT_EQ(driver->LastErrorCode(), expected) << command.name;
            EXPECT_EQ(driver->tmpBoRes, !refused) << command.name;
            const auto sent = commands();
            // Stops the test here when nothing was sent, since sent[0] would then read past an
            // empty vector.
            ASSERT_EQ(sent.size(), 1u) << command.name;
            EXPECT_EQ(sent[0].cmd, code) << command.name;
            EXPECT_EQ(sim.requests().size(), 2u) << command.name << ": the status command goes first";
        }
    }
}

TEST_F(TanzaniaCore, ResultTextsFollowTheCode) {
    set_switches(true, true);
    // With the switches on, an empty input is refused with its own code and text.
    EXPECT_EQ(driver->CMD_35_0_0(""), -10500);
    EXPECT_EQ(driver->LastErrorMessage(), "Missing input parameter.");
    EXPECT_EQ(driver->GET_LASTERROR(0), rtl::wide_to_ansi(rtl::utf8_to_utf16("Липсващ входящ параметър."), 1251));
    // Index 2 has no text and gives an empty string.
    EXPECT_EQ(driver->GET_LASTERROR(2), "");
    answer_everything_empty();
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_EQ(driver->LastErrorCode(), 0);
    // Code 0 has no text of its own, so callers must decide by the code and not by the message.
    EXPECT_EQ(driver->LastErrorMessage(), "Unknown error.") << "the texts after a success";
}

TEST_F(TanzaniaCore, StatusTextsAreEnglishInBothLanguages) {
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(0, 6, 1), "Cover is open");
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(0, 6, 0), "Cover is open");
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(4, 5, 1), cp1252("OR of all mistakes marked by ‘*’ from bytes 4 and 5"));
    // The same text with its bytes spelled out, so the check does not rest on the conversion
    // alone.
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(4, 5, 1), "OR of all mistakes marked by \x91*\x92 from bytes 4 and 5");
    // Valid bytes are 0 to 5 and valid bits 0 to 7. Just past either end the text is empty, and a
    // negative byte reads as an unset bit.
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(6, 0, 1), "");
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(0, 8, 1), "");
    EXPECT_FALSE(driver->GET_BIT_STATE(-1, 0));
}

TEST_F(TanzaniaCore, StatusCommandChecksItsOptionAndReadsTheSixBytes) {
    // The outputs start non-empty so that clearing them can be seen even when the call is refused.
    std::string s[6] = {"a", "b", "c", "d", "e", "f"};
    EXPECT_EQ(driver->CMD_74_0_0("", s[0], s[1], s[2], s[3], s[4], s[5]), -74001);
    // The option is case-sensitive: "x" is refused, while "X" is accepted below. An empty option
    // has a code of its own.
    EXPECT_EQ(driver->CMD_74_0_0("x", s[0], s[1], s[2], s[3], s[4], s[5]), -74002);
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(s[0], "") << "the outputs are cleared first";

    sim.set_status({0x80, 0x00, 0x00, 0x86, 0x00, 0x08});
    // A marker value: it must survive the successful call below.
    driver->set_LastErrorCode(-10500);
    EXPECT_EQ(driver->CMD_74_0_0("X", s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    // Each status byte comes back as a decimal number: 0x86 is "134" and 0x08 is "8".
    EXPECT_EQ((std::vector<std::string>(s, s + 6)), (std::vector<std::string>{"128", "0", "0", "134", "0", "8"}));
    EXPECT_EQ(driver->LastErrorCode(), -10500) << "74 sets no last error";
    const auto sent = sim.requests();
    // The driver's own status command goes out first with empty data, then the 74 that was asked
    // for.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].data, "");
    EXPECT_EQ(sent[1].data, "X");
}

TEST_F(TanzaniaCore, StatusCommandSucceedsWhateverItsErrorBits) {
    sim.set_status({0xA1, 0x80, 0x80, 0x80, 0x80, 0x80});
    std::string s[6];
    EXPECT_EQ(driver->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    // 0xA1 as a decimal number. The error bits are the result here, not a failure.
    EXPECT_EQ(s[0], "161");
    EXPECT_TRUE(driver->tmpBoRes);
    sim.on(74, [](const Request&) { return Reply::nak(); });
    // Only a missing answer fails the call, with -4 although the method has outputs, and the "161"
    // from before is cleared.
    EXPECT_EQ(driver->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]), -4);
    EXPECT_EQ(s[0], "");
}

TEST_F(TanzaniaCore, RawCommandHandsBackTheAnswerBytesUnchanged) {
    // Echoes the input behind bytes above 0x7F, so a conversion in either direction would show.
    sim.on(43, [](const Request& r) { return Reply::answer("\xE9t\xE9," + r.data); });
    std::string input = "caf\xE9", output = "old";
    EXPECT_TRUE(driver->CUSTOM_CMD(43, input, output));
    EXPECT_EQ(output, "\xE9t\xE9,caf\xE9");
    // This variant returns UTF-16, with byte 0xE9 widened to U+00E9.
    EXPECT_EQ(driver->CUSTOM_CMD_2(43, input), u"\u00E9t\u00E9,caf\u00E9");
}

TEST_F(TanzaniaCore, UnknownMethodsAndWrongArgumentsSendNothing) {
    std::vector<std::string> outputs;
    EXPECT_EQ(call("CMD_99_9_9", {}, outputs), -1);
    // The method exists but takes one argument. The mismatch is found before even the status
    // command goes out.
    EXPECT_EQ(call("CMD_35_0_0", {}, outputs), -1);
    EXPECT_TRUE(sim.requests().empty());
}

}  // namespace
}  // namespace korvel::pelmora::tests

namespace korvel::pelmora::tests {
namespace {

// Joins the content of every regular file under the folder whose path contains "_LOG", read as
// binary so that no byte is changed before the search.
std::string all_logs(const std::filesystem::path& world) {
    std::string text;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(world)) {
        if (!entry.is_regular_file() || entry.path().string().find("_LOG") == std::string::npos) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        text += all.str();
    }
    return text;
}

// Neither the driver nor its link writes the data of a command or an answer into a log, so
// passwords (commands 48, 101, 102, and the answer of 112) never reach one, failed or not.
TEST_F(TanzaniaCore, PasswordsNeverReachALog) {
    // Each command ends in another way: no answer, an error bit, a good answer and a broken
    // checksum, so each path that might log is taken.
    sim.on(101, [](const Request&) { return Reply::nak(); });
    sim.on(102, [](const Request&) { return Reply::answer("", {0xA1, 0x80, 0x80, 0x80, 0x80, 0x80}); });
    sim.on(112, [](const Request&) { return Reply::answer("1,2,3,4,5,6,7,8,9,Ann,S3cr3tPw"); });
    sim.on(48, [](const Request&) {
        Reply bad = Reply::answer("1,2");
        bad.kind = Reply::Kind::BadChecksum;
        return bad;
    });
    set_switches(true, true);
    std::vector<std::string> outputs;
    EXPECT_EQ(call("CMD_101_0_0", {"1", "S3cr3tPw", "N3wS3cr3"}), -4);
    EXPECT_EQ(call("CMD_102_0_0", {"1", "S3cr3tPw", "Ann"}), -4);
    // The password has 308 characters here and is refused by the input check with a code of its
    // own.
    EXPECT_EQ(call("CMD_102_0_0", {"1", "S3cr3tPw" + std::string(300, 'x'), "Ann"}), -10502);
    EXPECT_EQ(call("CMD_48_0_0", {"1", "73917391", "1"}, outputs), -5);
    EXPECT_EQ(call("CMD_112_0", {"1"}, outputs), 0);
    // Proves that the password did reach the driver, so its absence from the logs means something.
    EXPECT_EQ(outputs[10], "S3cr3tPw");
    // 11 characters and 250 more make 261 bytes of data.
    std::string raw = "1,S3cr3tPw," + std::string(250, 'y'), answer;
    EXPECT_FALSE(driver->CUSTOM_CMD(101, raw, answer)) << "too long for a frame";
    link().Close();
    raw = "1,S3cr3tPw,N3wS3cr3";
    EXPECT_FALSE(driver->CUSTOM_CMD(101, raw, answer)) << "the link is closed";
    const std::string logs = all_logs(world());
    // Without this, a run that wrote no log at all would pass the search below.
    EXPECT_FALSE(logs.empty());
    for (const char* secret : {"S3cr3tPw", "N3wS3cr3", "73917391"}) EXPECT_EQ(logs.find(secret), std::string::npos);
}

}  // namespace
}  // namespace korvel::pelmora::tests
