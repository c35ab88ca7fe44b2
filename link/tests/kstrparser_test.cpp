/*
 * Checks the text helpers: splitting, field and list lookup, and conversion between printer bytes,
 * code page 1251 and UTF-16. Most tests walk a table of inputs and expected results. The splitters
 * call the message pump while they work, and the tests use that hook to count the positions
 * examined or to throw from inside a split.
 */
#include "link/KStrParser.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/rtl/events.h"
#include "platform/ui/message_box.h"

namespace korvel::link::KStrParser {
namespace {

// Installs a message pump for the lifetime of the object.
class ScopedPump {
public:
    explicit ScopedPump(std::function<void()> pump) { rtl::set_message_pump(std::move(pump)); }
    // Puts an empty pump in place, not the previous one, so these objects must not be nested.
    // Leaving a pump installed would keep references to locals of a finished test.
    ~ScopedPump() { rtl::set_message_pump({}); }
};

struct SplitCase {
    std::u16string text;
    TStrings separators;
    TStrings pieces;
};

TEST(WS2Strings, SplitsAtEverySeparatorInOrder) {
    // A separator ends a piece, so one at the end of the text adds no empty piece: "12,34," gives
    // two, and "," gives a single empty one. Without separators the whole text is one piece, an
    // empty separator is passed over, and the order of the separators in the list does not matter.
    const SplitCase cases[] = {
        {u"", {u","}, {}},
        {u"P,0", {}, {u"P,0"}},
        {u"12,,34", {u","}, {u"12", u"", u"34"}},
        {u"12,34,", {u","}, {u"12", u"34"}},
        {u"1,2;3", {u",", u";"}, {u"1", u"2", u"3"}},
        {u"1;2,3", {u",", u";"}, {u"1", u"2", u"3"}},
        {u"a,b", {u"", u","}, {u"a", u"b"}},
        {u"abc", {u","}, {u"abc"}},
        {u",", {u","}, {u""}},
    };
    for (const auto& c : cases) {
        TStrings pieces;
        WS2Strings(c.text, pieces, c.separators);
        EXPECT_EQ(pieces, c.pieces) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(WS2Strings, AppendsToPieces) {
    TStrings pieces;
    WS2Strings(u"a", pieces, {u","});
    WS2Strings(u"b", pieces, {u","});
    EXPECT_EQ(pieces, (TStrings{u"a", u"b"}));
}

TEST(WS2Strings, FailureCarriesBothPrefixes) {
    ScopedPump pump([] { throw std::runtime_error("boom"); });
    TStrings pieces{u"kept"};
    try {
        WS2Strings(u"a,b", pieces, {u","});
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // The part from "Exception in" on is what KSplitZuno reports by itself for the same
        // failure; WS2Strings puts its own prefix before it. The comparison is exact, spelling
        // included.
        EXPECT_STREQ(e.what(), "WS2Strings: CALC_NEXT_SEP: Exception in \"KSplitZuno\" metod : boom");
    }
    // A failed split leaves the pieces of earlier calls and adds none of its own.
    EXPECT_EQ(pieces, (TStrings{u"kept"}));
}

TEST(KSplitZuno, SplitsAtNonOverlappingOccurrences) {
    // The search goes on after the whole delimiter: "aaaa" has "aa" at 0 and 2 and gives two empty
    // pieces, while "aaa" has it only at 0 and leaves "a". In "xaabz" the "a" at 1 starts no match
    // and stays in the piece "xa".
    const struct {
        std::u16string text, delimiter;
        TStrings pieces;
    } cases[] = {
        {u"a,b", u",", {u"a", u"b"}},
        {u",a,,b,", u",", {u"", u"a", u"", u"b"}},
        {u",", u",", {u""}},
        {u"abc", u",", {u"abc"}},
        {u"xaabz", u"ab", {u"xa", u"z"}},
        {u"aaaa", u"aa", {u"", u""}},
        {u"aaa", u"aa", {u"", u"a"}},
        {u"ab", u"abc", {u"ab"}},
    };
    for (const auto& c : cases) {
        // The entry already there shows that pieces are appended and the list is not cleared.
        TStrings list{u"before"};
        EXPECT_TRUE(KSplitZuno(c.text, c.delimiter, list));
        TStrings expected{u"before"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(list, expected) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(KSplitZuno, EmptyTextOrDelimiterAddsNothing) {
    TStrings list;
    EXPECT_FALSE(KSplitZuno(u"", u",", list));
    EXPECT_FALSE(KSplitZuno(u"a,b", u"", list));
    EXPECT_TRUE(list.empty());
}

TEST(KSplitZuno, PumpsMessagesOncePerPositionExamined) {
    int calls = 0;
    // The lambda holds a reference to calls, which is declared first and so outlives the pump.
    ScopedPump pump([&] { ++calls; });
    TStrings list;
    KSplitZuno(u"xaabz", u"ab", list);  // positions 0, 1, 2 (an occurrence, skipped whole) and 4
    EXPECT_EQ(calls, 4);
}

TEST(KSplitZuno, FailureMessage) {
    ScopedPump pump([] { throw std::runtime_error("boom"); });
    TStrings list;
    try {
        KSplitZuno(u"a,b", u",", list);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Exception in \"KSplitZuno\" metod : boom");
    }
}

TEST(PrinterChars, ShiftOnlyTheCyrillicBlock) {
    // Printer bytes 0x80 to 0xBF move up by 0x40 to 0xC0 to 0xFF, and back again; the rows hold
    // both ends of each range and their neighbours.
    const struct {
        unsigned char byte, to_cp1251, to_printer;
    } cases[] = {
        {0x00, 0x00, 0x00}, {0x7F, 0x7F, 0x7F}, {0x80, 0xC0, 0x80}, {0xBF, 0xFF, 0xBF},
        {0xC0, 0xC0, 0x80}, {0xFF, 0xFF, 0xBF}, {'A', 'A', 'A'},
    };
    for (const auto& c : cases) {
        const std::string in(1, static_cast<char>(c.byte));
        EXPECT_EQ(PrinterCharsToCP1251(in), std::string(1, static_cast<char>(c.to_cp1251))) << int(c.byte);
        EXPECT_EQ(CP1251ToPrinterChars(in), std::string(1, static_cast<char>(c.to_printer))) << int(c.byte);
    }
}

TEST(PrinterChars, WholeTextRoundTrips) {
    std::string printer;
    for (int b = 0x80; b <= 0xBF; ++b) printer += static_cast<char>(b);
    // The round trip holds only from the printer side: a CP1251 byte 0x80 stays 0x80 on the way to
    // the printer and comes back as 0xC0.
    EXPECT_EQ(CP1251ToPrinterChars(PrinterCharsToCP1251("x" + printer + "y")), "x" + printer + "y");
}

TEST(StringToCaseSelect, IgnoresTheCaseOfLatinLettersOnly) {
    const struct {
        std::u16string selector;
        std::vector<std::u16string> list;
        int index;
    } cases[] = {
        {u"ab", {u"x", u"AB"}, 1},
        {u"q", {u"x"}, -1},
        {u"Ab", {u"aB", u"ab"}, 0},
        {u"\u0430", {u"\u0410"}, -1},  // Cyrillic а / А compare exactly
        {u"\u0430", {u"\u0410", u"\u0430"}, 1},
        {u"", {u"a", u""}, 1},
        {u"a", {}, -1},
        {u"ab", {u"abc"}, -1},
    };
    // Records message boxes, so the check at the end can tell that a failed lookup shows none.
    ui::ScopedScriptedBoxes boxes;
    for (const auto& c : cases) EXPECT_EQ(StringToCaseSelect(c.selector, c.list), c.index);
    EXPECT_TRUE(boxes.boxes.shown.empty());
}

TEST(GetToken, TakesTheNthFieldBeforeASeparator) {
    // Longer than 255: a position or length kept in one byte would wrap, 300 becoming 44.
    const std::u16string long_field(300, u'x');
    // Fields count from 1, and a field exists only if a separator follows it, so the third of
    // "a;b;c" is empty but that of "a;b;c;" is "c". An empty result does not tell an empty field
    // from a missing one.
    const struct {
        std::u16string text;
        uint8_t n;
        std::u16string token;
    } cases[] = {
        {u"a;b;c", 1, u"a"}, {u"a;b;c", 2, u"b"}, {u"a;b;c", 3, u""}, {u"a;b;c;", 3, u"c"},
        {u"a;;c;", 2, u""},  {u"abc", 1, u""},    {u"a;b", 0, u""},   {u";", 1, u""},
        {long_field + u";" + long_field + u";", 2, long_field},
    };
    // The cast prints n as a number; a uint8_t would be streamed as a character.
    for (const auto& c : cases) EXPECT_EQ(GetToken(c.text, c.n, u';'), c.token) << int(c.n);
}

TEST(Conversions, CodePage1251) {
    // The space also ends the escape \xE1; an "A" right after it would be read as another hex
    // digit.
    EXPECT_EQ(WideStringTo_BGAnsiStr(u"\u0410\u0431 A"), "\xC0\xE1 A");
    // A character that the code page lacks becomes "?" and the call still succeeds.
    EXPECT_EQ(WideStringToAnsiString(u"\u4E2D", 1251), "?");
    EXPECT_EQ(AnsiStringToWideString("\xC0\xE1 A", 1251), u"\u0410\u0431 A");
    EXPECT_EQ(WideStringToAnsiString(u"", 1251), "");
    EXPECT_EQ(AnsiStringToWideString("", 1251), u"");
}

TEST(Conversions, RefusedCodePageGivesEmptyText) {
    // Even plain ASCII gives empty text here and no exception, so a caller cannot tell a refused
    // code page from empty input.
    EXPECT_EQ(WideStringToAnsiString(u"abc", 932), "");
    EXPECT_EQ(AnsiStringToWideString("abc", 932), u"");
}

}  // namespace
}  // namespace korvel::link::KStrParser
