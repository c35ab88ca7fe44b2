// The base driver's operations without frame protocol: splitting, conversions, raw send and
// read, the log folder and rounding.
#include "link/u_FP_BASE.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <thread>

#include "link_fixture.h"
#include "platform/rtl/codepage.h"

namespace korvel::link::test {
namespace {

// One call of Str2Strings and the pieces it must add. An empty separator means that its level is
// not used.
struct SplitCase {
    std::string text, sep1, sep2, sep3;
    TStrings pieces;
};

TEST(Str2StringsTest, SplitsAtUpToThreeSeparatorLevels) {
    // A separator at the very end adds no empty piece, while one in the middle or at the start
    // does: "P,F," gives two pieces, "P,,F" three, and "," alone a single empty one. In "xaabz"
    // the first a only looks like the start of "ab", so the search has to find the match one
    // character later. The last case checks that bytes of code page 1251 come out as Cyrillic
    // letters.
    const SplitCase cases[] = {
        {"", ",", "", "", {}},
        {"P,0", "", "", "", {u"P,0"}},
        {"W,X", ",", "", "", {u"W", u"X"}},
        {"P,,F", ",", "", "", {u"P", u"", u"F"}},
        {"P,F,", ",", "", "", {u"P", u"F"}},
        {",", ",", "", "", {u""}},
        {"xaabz", "ab", "", "", {u"xa", u"z"}},
        {"1;2,3", ",", ";", "", {u"1", u"2", u"3"}},
        {"a,b", ",", ";", "", {u"a", u"b"}},
        // A piece without the second separator is never split at the third.
        {"1;2:3,4:5", ",", ";", ":", {u"1", u"2", u"3", u"4:5"}},
        // Empty pieces of the second level give nothing at the third.
        {"1;;2", ",", ";", ":", {u"1", u"2"}},
        {"\xC0,\xFF", ",", "", "", {u"\u0410", u"\u044F"}},
    };
    TFP_BASE driver(1, 9600);
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.text + " | " + c.sep1 + " | " + c.sep2 + " | " + c.sep3);
        TStrings pieces;
        driver.Str2Strings(c.text, pieces, c.sep1, c.sep2, c.sep3);
        EXPECT_EQ(pieces, c.pieces);
    }
}

TEST(Str2StringsTest, AppendsToTheList) {
    TFP_BASE driver(1, 9600);
    // The entry already in the list must survive, as callers may collect several texts in one
    // list.
    TStrings pieces{u"old"};
    driver.Str2Strings("a,b", pieces, ",", "", "");
    EXPECT_EQ(pieces, (TStrings{u"old", u"a", u"b"}));
}

TEST(SplitZunoTest, AddsThePiecesBetweenDelimiters) {
    TFP_BASE driver(1, 9600);
    TStrings pieces{u"x"};
    // Of the five calls only the first two add anything: a, an empty piece and b, then a single a,
    // because the delimiter at the end opens no new piece. Empty text, an empty delimiter and a
    // null list must pass without effect.
    driver.SplitZuno("a,,b", ",", &pieces);
    driver.SplitZuno("a,", ",", &pieces);
    driver.SplitZuno("", ",", &pieces);
    driver.SplitZuno("abc", "", &pieces);
    driver.SplitZuno("abc", ",", nullptr);
    EXPECT_EQ(pieces, (TStrings{u"x", u"a", u"", u"b", u"a"}));
}

TEST(ConversionTest, WorkWithoutADriverObject) {
    EXPECT_EQ(TFP_BASE::WideStringToAnsiString(u"\u0410\u0431", 1251), "\xC0\xE1");
    EXPECT_EQ(TFP_BASE::WideStringToAnsiString(u"", 1251), "");
    EXPECT_EQ(TFP_BASE::AnsiStringToWideString("\xC0\xE1", 1251), u"\u0410\u0431");
    EXPECT_EQ(TFP_BASE::AnsiStringToWideString("", 1251), u"");
}

TEST(SciRoundTest, RoundsHalfAwayFromZeroOnTheTenthsWithTwoDecimals) {
    // SciRound is called without a driver, so there is no LOG_FOLDER to direct its lines; they are
    // read back below under an empty folder name, in a directory of the test's own.
    const ScopedCurrentDir cwd;
    // The value is first taken to two decimals and then its tenths digit decides: 2.4996 becomes
    // 2.50 and goes up to 3, while 2.49 has the tenths digit 4 and stays at 2. NaN and 1e300 have
    // no usable result; each gives 0 and one of the two log lines expected below.
    const std::pair<double, int64_t> cases[] = {
        {2.5, 3}, {2.4996, 3}, {2.49, 2}, {-2.5, -3}, {-2.49, -2}, {0.0, 0}, {7.05, 7}, {-0.6, -1},
        {123456789.5, 123456790}, {std::numeric_limits<double>::quiet_NaN(), 0}, {1e300, 0},
    };
    for (const auto& [x, rounded] : cases) EXPECT_EQ(TFP_BASE::SciRound(x), rounded) << x;
    EXPECT_EQ(log_texts(""), std::vector<std::string>(2, "TFP_BASE.SciRound: value out of range"));
}

TEST(SciRoundTest, RoundDRoundsAtTheGivenDecimal) {
    // A positive count is a number of decimals, a negative one a power of ten before the point, so
    // -2 rounds 1234.5 to whole hundreds. Halves go away from zero, as -1.25 to -1.3 shows.
    EXPECT_DOUBLE_EQ(static_cast<double>(TFP_BASE::RoundD(2.345, 2)), 2.35);
    EXPECT_DOUBLE_EQ(static_cast<double>(TFP_BASE::RoundD(-1.25, 1)), -1.3);
    EXPECT_DOUBLE_EQ(static_cast<double>(TFP_BASE::RoundD(1234.5, -2)), 1200.0);
}

// A driver on COM7, a pseudo-terminal whose other end the test holds.
class RawLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mapping has to be in place before Open(), which finds the device through it.
        registry.map_com_port(kComPort, pty.device());
        driver.LOG_FOLDER = logs.path();
        // The third value limits a single port read to 20 ms instead of the default 3200, so that
        // the short time-outs given to TOTAL_READ below can take effect.
        link().INIT_TIMEOUTS(0, 0, 20, 3000, 3000);
        ASSERT_EQ(link().Open(), 0);
    }
    TConnector& link() { return *driver.SERIAL_CONNECTION; }

    // Members are destroyed in reverse order, so the driver goes first, while its port, log folder
    // and registry still exist.
    ScopedRegistry registry;
    RawPty pty;
    TempDir logs;
    TestDriver driver{kComPort, 9600};
    std::string text;
};

TEST_F(RawLinkTest, TotalReadWithTerminatorStopsAtIt) {
    pty.write("AB\nCD");
    // With all five bytes waiting, the read has to stop at the terminator by itself and not for
    // want of input.
    wait_until_port_has(link().Handle(), 5);
    EXPECT_TRUE(driver.TOTAL_READ(true, 0x0A, 2000, text));
    EXPECT_EQ(text, "AB\n");
    const std::string& trace = link().HEX_ANSWER.text();
    EXPECT_EQ(trace.substr(0, 4), "[0][");
    EXPECT_TRUE(trace.ends_with("] Answer  : 41 42 0A ")) << trace;

    // CD must still be on the line after the first read. Without a terminator the read ends when
    // its time is over, and having received something counts as success.
    EXPECT_TRUE(driver.TOTAL_READ(false, 0, 200, text));
    EXPECT_EQ(text, "CD");
}

TEST_F(RawLinkTest, TotalReadWithoutAnyByteFails) {
    EXPECT_FALSE(driver.TOTAL_READ(true, 0x0A, 100, text));
    EXPECT_FALSE(driver.TOTAL_READ(false, 0, 100, text));
    EXPECT_FALSE(driver.TOTAL_READ(false, 0, -1, text));
    EXPECT_EQ(text, "");
    pty.write("xy");
    wait_until_port_has(link().Handle(), 2);
    EXPECT_FALSE(driver.TOTAL_READ(true, 0x0A, 100, text));   // the terminator never comes
    // A failed read still hands over what had arrived.
    EXPECT_EQ(text, "xy");
}

TEST_F(RawLinkTest, TotalReadWithNegativeTimeoutTakesWhatIsThere) {
    pty.write("AB");
    wait_until_port_has(link().Handle(), 2);
    EXPECT_TRUE(driver.TOTAL_READ(false, 0, -1, text));
    EXPECT_EQ(text, "AB");
}

TEST_F(RawLinkTest, LongTextIsCutTo1001BytesWithOneLogLine) {
    pty.write(std::string(1499, 'x') + "\n");
    EXPECT_TRUE(driver.TOTAL_READ(true, 0x0A, 5000, text));
    // The terminator is found at byte 1500, so the read succeeds; only the returned text is cut,
    // while answer_length() keeps the full count.
    EXPECT_EQ(text, std::string(1001, 'x'));
    EXPECT_EQ(driver.answer_length(), 1500);
    const auto texts = log_texts(logs.path());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Answer in \"GetFAnswer2String\" metod :" + std::string(1001, 'x'));
}

TEST_F(RawLinkTest, TotalReadStopsAtTheBufferAndLeavesTheRestOnTheLine) {
    const size_t total = TFP_BASE::BUFFER_SIZE + 7232;
    // The text is larger than a pseudo-terminal holds, so the write would block until somebody
    // reads; hence a thread of its own.
    std::thread writer([&] { pty.write(std::string(total - 1, 'z') + "\n"); });
    // The first read fills the buffer without meeting the terminator and fails. The second gets
    // the remaining 7231 letters and the line feed, 7232 bytes.
    EXPECT_FALSE(driver.TOTAL_READ(true, 0x0A, 10000, text));
    EXPECT_EQ(driver.answer_length(), TFP_BASE::BUFFER_SIZE);
    EXPECT_TRUE(driver.TOTAL_READ(true, 0x0A, 10000, text));
    writer.join();
    EXPECT_EQ(driver.answer_length(), 7232);
}

TEST_F(RawLinkTest, TotalReadOnAClosedLinkFailsAtOnce) {
    link().Close();
    // The minute allowed here must not be waited out on a closed link.
    EXPECT_FALSE(driver.TOTAL_READ(false, 0, 60000, text));
    EXPECT_EQ(text, "");
}

TEST_F(RawLinkTest, SendStrWritesTheConvertedBytesAndTheTerminator) {
    const ScopedCurrentDir cwd;
    EXPECT_TRUE(driver.SEND_STR(1251, u"\u0410b", true, 0x0A));
    EXPECT_TRUE(driver.SEND_STR(1251, u"c", false, 0x0A));
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the \xC0 escape.
    EXPECT_EQ(pty.read(4), "\xC0" "b\nc");
    EXPECT_FALSE(driver.SEND_STR(437, u"d", false, 0));   // a code page we do not have
    ASSERT_EQ(log_texts("").size(), 1u);
    EXPECT_TRUE(log_texts("")[0].starts_with("TFP_BASE.WideStringToAnsiString :"));
    EXPECT_TRUE(driver.SEND_STR(1251, u"", true, 0x0A));
    link().Close();
    // Empty text succeeds even on a closed link, since nothing is written for it, not even the
    // requested terminator; the unread() check at the end confirms that for the open link too.
    EXPECT_TRUE(driver.SEND_STR(1251, u"", true, 0x0A));
    EXPECT_FALSE(driver.SEND_STR(1251, u"e", false, 0));
    EXPECT_EQ(pty.unread(), 0u);
}

class SetLogFolderTest : public ::testing::Test {
protected:
    std::string file_in(const std::string& folder) { return LogFileName(folder); }
    TempDir dir;
    TFP_BASE driver{1, 9600};
};

TEST_F(SetLogFolderTest, CreatesTheFolderAndStartsANewFileOnEveryCall) {
    const std::string folder = dir.path() + "a/b/";
    EXPECT_EQ(driver.SET_LOG_FOLDER(rtl::utf8_to_utf16(folder)), 0);
    EXPECT_EQ(driver.LOG_FOLDER, folder);
    EXPECT_EQ(driver.SERIAL_CONNECTION->LOG_FOLDER, folder);
    WriteLogLine(folder, "more");
    EXPECT_EQ(driver.SET_LOG_FOLDER(rtl::utf8_to_utf16(folder)), 0);
    // The line "more" is gone, so the second call replaced the file instead of appending to it.
    EXPECT_EQ(log_texts(folder), std::vector<std::string>{"Log file creation"});
}

TEST_F(SetLogFolderTest, SymbolicLinkInPlaceOfTheFileIsReplacedNotFollowed) {
    const std::string target = dir.path() + "target.txt";
    {
        std::ofstream(target) << "keep";
    }
    ASSERT_EQ(::symlink(target.c_str(), file_in(dir.path()).c_str()), 0);
    EXPECT_EQ(driver.SET_LOG_FOLDER(rtl::utf8_to_utf16(dir.path())), 0);
    // Had the link been followed, starting the new log would have overwritten this content.
    EXPECT_EQ(read_file(target), "keep");
    EXPECT_EQ(log_texts(dir.path()), std::vector<std::string>{"Log file creation"});
}

TEST_F(SetLogFolderTest, FolderThatCannotBeCreatedGivesMinusOne) {
    // A regular file stands where a folder is needed, so nothing can be created below it, whatever
    // the user's rights.
    const std::string blocker = dir.path() + "file";
    {
        std::ofstream(blocker) << "x";
    }
    EXPECT_EQ(driver.SET_LOG_FOLDER(rtl::utf8_to_utf16(blocker + "/sub/")), -1);
    EXPECT_EQ(driver.SET_LOG_FOLDER(u""), -1);
    EXPECT_EQ(driver.LOG_FOLDER, "");
}

TEST_F(SetLogFolderTest, FileThatCannotBeReplacedOrCreatedFails) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any folder";
    const std::string folder = dir.path() + "locked/";
    // This call leaves a log file in the folder. Once the folder is read-only that file cannot be
    // removed, which gives -3; the folder empty/ has no file to replace, so there the creation
    // itself fails with -4. Write permission is given back at the end because the file in locked/
    // could not be deleted without it.
    ASSERT_EQ(driver.SET_LOG_FOLDER(rtl::utf8_to_utf16(folder)), 0);
    ::chmod(folder.c_str(), 0500);
    EXPECT_EQ(driver.SET_LOG_FOLDER(rtl::utf8_to_utf16(folder)), -3);
    const std::string empty = dir.path() + "empty/";
    ::mkdir(empty.c_str(), 0500);
    EXPECT_EQ(driver.SET_LOG_FOLDER(rtl::utf8_to_utf16(empty)), -4);
    ::chmod(folder.c_str(), 0700);
}

}  // namespace
}  // namespace korvel::link::test
