// Pelmora's link and base driver against the printer simulator: the status command before every
// command, the attempts, the frame checks, the bounds of a data field and of a busy printer, the
// failed open, and the log file of a connection.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <utility>

#include "tanzania_fixture.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/paths.h"
#include "testing/com_port_map.h"

namespace korvel::pelmora::tests {
namespace {

using TanzaniaBase = TanzaniaTest;

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST_F(TanzaniaBase, EveryCommandGoesAfterTheStatusCommandWithoutData) {
    sim.on(0x21, [](const Request&) { return Reply::answer(""); });
    std::string input = "", output;
    EXPECT_TRUE(driver->CUSTOM_CMD(0x121, input, output)) << "the low byte of the code is sent";
    const auto sent = sim.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].cmd, 74);
    EXPECT_EQ(sent[0].data, "");
    EXPECT_EQ(sent[1].cmd, 0x21);
    EXPECT_TRUE(sent[0].valid && sent[1].valid);
    EXPECT_EQ(sent[1].seq, static_cast<uint8_t>(sent[0].seq + 1));
}

TEST_F(TanzaniaBase, ADamagedAnswerIsAskedForAgainWithTheSameFrame) {
    Reply bad = Reply::answer("12,34");
    bad.kind = Reply::Kind::BadChecksum;
    sim.push_for(38, bad);
    sim.on(38, [](const Request&) { return Reply::answer("12,34"); });
    std::string input, output;
    EXPECT_TRUE(driver->CUSTOM_CMD(38, input, output));
    EXPECT_EQ(output, "12,34");
    const auto sent = commands();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].raw, sent[1].raw);
}

// A command refused on every attempt sends its one frame each time; the status command and the
// command after it take the next numbers (0x20 after 0x7F), never that of the frame that failed.
TEST_F(TanzaniaBase, ACommandAfterOneWithoutAnAnswerGoesOutUnderANewNumber) {
    driver->FSeqNumber = 0x7E;
    sim.on(38, [](const Request&) { return Reply::nak(); });
    std::string input, output;
    EXPECT_FALSE(driver->CUSTOM_CMD(38, input, output));
    sim.clear_script();
    sim.on(38, [](const Request&) { return Reply::answer(""); });
    EXPECT_TRUE(driver->CUSTOM_CMD(38, input, output));
    const auto sent = sim.requests();
    std::vector<std::pair<int, int>> seen;
    for (const Request& r : sent) seen.emplace_back(r.cmd, r.seq);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{74, 0x7E}, {38, 0x7F}, {38, 0x7F}, {74, 0x20}, {38, 0x21}}));
    EXPECT_EQ(sent[1].raw, sent[2].raw);
}

// The answer's data and status bytes come only from a frame that passed every check. A frame of
// another request is read and dropped, and the attempt then waits the byte wait out: short here.
TEST_F(TanzaniaBase, AnAnswerThatFailsItsChecksGivesNoDataAndNoStatus) {
    link().Close();
    link().set_CommTimeouts({200, 0, 200, 1000, 1000});
    ASSERT_EQ(link().Open(), 0);
    for (Reply::Kind kind : {Reply::Kind::BadChecksum, Reply::Kind::WrongSeq, Reply::Kind::WrongCmd}) {
        sim.clear_script();
        sim.clear_requests();
        Reply bad = Reply::answer("12,34", {0x80, 0x80, 0x88, 0x80, 0x80, 0x80});
        bad.kind = kind;
        sim.on(38, [bad](const Request&) { return bad; });
        std::string input, output;
        EXPECT_FALSE(driver->CUSTOM_CMD(38, input, output));
        EXPECT_EQ(output, "");
        EXPECT_FALSE(driver->GET_BIT_STATE(2, 3));
        std::vector<std::string> outputs;
        EXPECT_EQ(call("CMD_38_0_0", {}, outputs), -5);
        EXPECT_EQ(outputs, (std::vector<std::string>{"", ""})) << "ALWAYS_GET_OUTPUT has nothing to split";
        ASSERT_TRUE(sim.wait_for_requests(6));
        EXPECT_EQ(commands().size(), 4u) << "two attempts per command";
    }
}

// A good frame whose data holds a zero byte is the printer's answer: it is taken once, and its
// text ends at that byte.
TEST_F(TanzaniaBase, AnAnswerWithAZeroByteGivesTheTextUpToThatByte) {
    sim.on(38, [](const Request&) { return Reply::answer(std::string("12,3\0" "4", 6)); });
    std::string input, output;
    EXPECT_TRUE(driver->CUSTOM_CMD(38, input, output));
    EXPECT_EQ(output, "12,3");
    EXPECT_EQ(commands().size(), 1u);
}

// A failed attempt tells nothing of the printer: the status stays that of the last good answer,
// and the driver says that the answer was lost.
TEST_F(TanzaniaBase, AnAttemptThatCannotWriteKeepsTheStatusOfTheLastGoodAnswer) {
    sim.on(45, [](const Request&) { return Reply::answer("", {0x80, 0x80, 0x80, 0x80, 0x86, 0x9A}); });
    std::string input, output;
    EXPECT_TRUE(driver->CUSTOM_CMD(45, input, output));
    EXPECT_TRUE(driver->GET_BIT_STATE(4, 1));
    EXPECT_FALSE(driver->answer_lost());
    link().Close();
    EXPECT_FALSE(driver->CUSTOM_CMD(45, input, output));
    EXPECT_TRUE(driver->answer_lost());
    EXPECT_TRUE(driver->GET_BIT_STATE(4, 1));
    EXPECT_EQ(driver->status_byte(4), 0x86);
}

// A damaged answer is no answer: its status bytes are not taken.
TEST_F(TanzaniaBase, ADamagedAnswerLeavesTheStatusOfTheLastGoodAnswer) {
    std::string input, output;
    sim.push_for(45, Reply::answer("", {0x80, 0x80, 0x80, 0x80, 0x86, 0x9A}));
    ASSERT_TRUE(driver->CUSTOM_CMD(45, input, output));
    for (int n = 0; n < 2; ++n) {
        Reply damaged = Reply::answer("", {0, 0, 0, 0, 0, 0});
        damaged.kind = Reply::Kind::BadChecksum;
        sim.push_for(45, damaged);
    }
    EXPECT_FALSE(driver->CUSTOM_CMD(45, input, output));
    EXPECT_TRUE(driver->answer_lost());
    EXPECT_EQ(driver->status_byte(4), 0x86);
    EXPECT_EQ(driver->status_byte(5), 0x9A);
}

// An answer longer than a frame's one-byte length can carry (a journal read of 275 bytes) is a
// broken frame: its bytes are no status, and the status stays that of the last good answer.
TEST_F(TanzaniaBase, AnAnswerTooLongForItsFrameLeavesTheStatusOfTheLastGoodAnswer) {
    std::string input, output;
    sim.push_for(45, Reply::answer("", {0x80, 0x80, 0x80, 0x80, 0x86, 0x9A}));
    ASSERT_TRUE(driver->CUSTOM_CMD(45, input, output));
    sim.on(45, [](const Request&) { return Reply::answer(std::string(275, '\0'), {0, 0, 0, 0, 0, 0}); });
    EXPECT_FALSE(driver->CUSTOM_CMD(45, input, output));
    EXPECT_TRUE(driver->answer_lost());
    EXPECT_EQ(driver->status_byte(4), 0x86);
    EXPECT_EQ(driver->status_byte(5), 0x9A);
}

TEST_F(TanzaniaBase, BusyBytesBeforeTheAnswerAreWaitedFor) {
    Reply busy = Reply::answer("7,8");
    busy.busy_bytes = 40;
    sim.on(38, [busy](const Request&) { return busy; });
    std::string input, output;
    EXPECT_TRUE(driver->CUSTOM_CMD(38, input, output));
    EXPECT_EQ(output, "7,8");
    EXPECT_EQ(commands().size(), 1u);
}

TEST_F(TanzaniaBase, AnyOtherByteBeforeTheAnswerFailsTheAttempt) {
    Reply noise;
    noise.kind = Reply::Kind::Raw;
    noise.raw = "\x41";
    sim.push_for(38, noise);
    sim.on(38, [](const Request&) { return Reply::answer("7,8"); });
    std::string input, output;
    EXPECT_TRUE(driver->CUSTOM_CMD(38, input, output));
    EXPECT_EQ(commands().size(), 2u);
}

// A clock that moves a second every time it is read, so the printer's busy bytes outlast the
// overall wait while real time hardly passes.
class TickingClock : public rtl::Clock {
public:
    uint64_t now_ms() override { return now_ += 1000; }
    void sleep_ms(uint32_t ms) override { now_ += ms; }

private:
    std::atomic<uint64_t> now_{1000};
};

TEST_F(TanzaniaBase, APrinterThatStaysBusyIsGivenUpAfterTheOverallWait) {
    Reply busy = Reply::answer("7,8");
    busy.busy_bytes = 400;
    sim.on(38, [busy](const Request&) { return busy; });
    TickingClock clock;
    rtl::set_clock(&clock);
    std::string input, output;
    const bool ok = driver->CUSTOM_CMD(38, input, output);
    rtl::set_clock(nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(output, "");
    EXPECT_EQ(commands().size(), 2u);
}

TEST_F(TanzaniaBase, ADataFieldLongerThanAFrameCarriesSendsNothing) {
    std::string longest(link::frame::kMaxDataField, 'x'), output;
    sim.on(42, [](const Request&) { return Reply::answer(""); });
    EXPECT_TRUE(driver->CUSTOM_CMD(42, longest, output));
    sim.clear_requests();
    std::string too_long(link::frame::kMaxDataField + 1, 'x');
    sim.on(45, [](const Request&) { return Reply::answer("", {0xA1, 0x80, 0x80, 0x80, 0x80, 0x80}); });
    ASSERT_EQ(call("CMD_45_0_0", {}), -4);
    sim.clear_requests();
    EXPECT_FALSE(driver->CUSTOM_CMD(42, too_long, output));
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->LastErrorMessage(), "A data field of 220 bytes is longer than a frame carries (219).")
        << "not the texts of the command before";
    EXPECT_EQ(call("CMD_42_0_0", {too_long}), -3) << "a command method refuses it while building the data field";
    EXPECT_TRUE(sim.requests().empty());
}

TEST_F(TanzaniaBase, ASilentPrinterFailsEveryAttemptWithinTheReadTimeOuts) {
    link().Close();
    link().set_CommTimeouts({50, 0, 50, 1000, 1000});
    ASSERT_EQ(link().Open(), 0);
    sim.on(38, [](const Request&) { return Reply::silence(); });
    sim.on(74, [](const Request&) { return Reply::silence(); });
    std::string input, output;
    EXPECT_FALSE(driver->CUSTOM_CMD(38, input, output));
    EXPECT_EQ(sim.requests().size(), 4u) << "74 twice, then the command twice";
}

// A new link's time-outs are 3000, 0, 3200, 3000, 3000 ms; KORVEL_PELMORA_SILENT_AFTER_MS (tests
// of a damaged line) sets the wait for one byte when it is a positive number.
TEST(TanzaniaConnector, ANewLinkTakesTheByteWaitFromTheEnvironmentOnlyWhenPositive) {
    const std::pair<const char*, uint32_t> cases[] = {
        {nullptr, 3200}, {"250", 250}, {"0", 3200}, {"-5", 3200}, {"soon", 3200}, {"", 3200}};
    for (const auto& [text, ms] : cases) {
        if (text)
            ::setenv("KORVEL_PELMORA_SILENT_AFTER_MS", text, 1);
        else
            ::unsetenv("KORVEL_PELMORA_SILENT_AFTER_MS");
        const TConnector link(7, 115200, 0, 0, 8);
        const serial::COMMTIMEOUTS& t = link.CommTimeouts();
        const std::string value = text ? text : "(not set)";
        EXPECT_EQ(t.ReadTotalTimeoutConstant, ms) << value;
        EXPECT_EQ(t.ReadIntervalTimeout, 3000u) << value;
        EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 0u) << value;
        EXPECT_EQ(t.WriteTotalTimeoutMultiplier, 3000u) << value;
        EXPECT_EQ(t.WriteTotalTimeoutConstant, 3000u) << value;
    }
    ::unsetenv("KORVEL_PELMORA_SILENT_AFTER_MS");
}

TEST(TanzaniaConnector, AFailedOpenLeavesTheLinkClosed) {
    const auto world = korvel::testing::make_private_world("korvel_tanzania_open");
    TConnector missing(250, 115200, 0, 0, 8);
    missing.LOG_FOLDER = (world / "logs/").string();
    rtl::force_directories(missing.LOG_FOLDER);
    EXPECT_EQ(missing.Open(), -100);
    EXPECT_FALSE(missing.Active());
    EXPECT_NE(file_text(link::LogFileName(missing.LOG_FOLDER)).find("CONNECTOR.OPEN_THIS_RS:Error openning."),
              std::string::npos);

    korvel::testing::PrinterSimulator sim{"tanzania"};
    testing::map_com_port(9, sim.start_pty());
    TConnector odd(9, 115200, /*one and a half stop bits*/ 1, 0, 8);
    EXPECT_EQ(odd.Open(), -5);
    EXPECT_FALSE(odd.Active()) << "the port is closed again";
    odd.SERVICE_MODE = true;
    EXPECT_EQ(odd.Open(), 0) << "service mode keeps the port's line settings";
    EXPECT_TRUE(odd.Active());
    EXPECT_EQ(odd.Open(), 0);
    odd.Close();
    odd.Close();
    EXPECT_FALSE(odd.Active());
    std::filesystem::remove_all(world);
}

// A command that could not be sent says so: its last error texts name the port and why it did
// not open, in place of the empty texts of a success.
TEST_F(TanzaniaBase, ACommandOnAPortThatDoesNotExistNamesThePortAndWhy) {
    THarvin_TAN_100 missing(250, 115200);
    missing.set_LastErrorMessage("a text of an earlier command");
    std::string s[6];
    EXPECT_NE(missing.CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    for (const std::string& text : {missing.LastErrorMessage(), missing.LastErrorMessage_BG()}) {
        EXPECT_NE(text.find("COM250 (/dev/ttyS249): no such device"), std::string::npos) << text;
        EXPECT_NE(text.find("not sent"), std::string::npos) << text;
        EXPECT_EQ(text.find("earlier command"), std::string::npos) << text;
    }
}

size_t creation_lines(const std::string& text) {
    size_t lines = 0;
    for (size_t at = 0; (at = text.find("Log file creation", at)) != std::string::npos; ++at) ++lines;
    return lines;
}

TEST_F(TanzaniaBase, EveryConnectionStartsANewLogFile) {
    const std::string file = link::LogFileName(logs());
    link::WriteLogLine(logs(), "a line of the first connection");
    EXPECT_EQ(driver->SET_LOG_FOLDER(logs()), 0);
    const std::string text = file_text(file);
    EXPECT_EQ(creation_lines(text), 1u);
    EXPECT_EQ(text.find("first connection"), std::string::npos) << "the old log is deleted";
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);
    EXPECT_EQ(driver->SET_LOG_FOLDER(""), -1);
    EXPECT_EQ(driver->SET_LOG_FOLDER("/proc/no_such_folder/"), -1);
}

TEST_F(TanzaniaBase, ASymbolicLinkInPlaceOfTheLogIsRemovedNotFollowed) {
    const std::string file = link::LogFileName(logs());
    const std::string target = (world() / "elsewhere.txt").string();
    std::ofstream(target) << "keep";
    std::filesystem::remove(file);
    ASSERT_EQ(::symlink(target.c_str(), file.c_str()), 0);
    EXPECT_EQ(driver->SET_LOG_FOLDER(logs()), 0);
    EXPECT_EQ(file_text(target), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(creation_lines(file_text(file)), 1u);
}

TEST_F(TanzaniaBase, ALogThatCannotBeDeletedFailsTheFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may delete in any folder";
    ::chmod(logs().c_str(), 0500);
    EXPECT_EQ(driver->SET_LOG_FOLDER(logs()), -3);
    ::chmod(logs().c_str(), 0700);
}

TEST_F(TanzaniaBase, WithoutALogFolderLinesGoToTheStateFolderNotTheWorkingDirectory) {
    const std::filesystem::path cwd = world() / "cwd";
    std::filesystem::create_directories(cwd);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(cwd);
    TConnector missing(250, 115200, 0, 0, 8);
    EXPECT_EQ(missing.Open(), -100);
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_empty(cwd));
    EXPECT_NE(file_text(link::LogFileName((world() / "state/korvel/").string())).find("CONNECTOR.OPEN_THIS_RS:"),
              std::string::npos);
}

}  // namespace
}  // namespace korvel::pelmora::tests
