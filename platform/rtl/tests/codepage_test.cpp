/*
 * Checks the conversions between byte strings in a code page, UTF-16 and UTF-8. The parameterized
 * test runs the full byte range through each table page, and the tables after it pin single
 * characters, combining marks and text that cannot be converted. The code page behind CP_ACP is
 * shared by the process, so the test that changes it also puts it back.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/rtl/codepage.h"

namespace korvel::rtl {
namespace {

std::string all_bytes() {
    std::string s;
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

class EightBitPage : public ::testing::TestWithParam<uint16_t> {};

TEST_P(EightBitPage, EveryByteRoundTripsThroughItsOwnCharacter) {
    const std::u16string wide = ansi_to_wide(all_bytes(), GetParam());
    ASSERT_EQ(wide.size(), 256u);
    // 256 different characters mean that no two bytes collide, without which the way back could
    // not restore each byte.
    EXPECT_EQ(std::set<char16_t>(wide.begin(), wide.end()).size(), 256u) << "two bytes share a character";
    EXPECT_EQ(wide_to_ansi(wide, GetParam()), all_bytes());
    EXPECT_TRUE(byte_per_character(GetParam()));
}

TEST(CodePage, OnlyTheTablePagesAreAByteACharacter) {
    EXPECT_TRUE(byte_per_character(CP_ACP));
    EXPECT_FALSE(byte_per_character(65001));
    EXPECT_FALSE(byte_per_character(866));
}

INSTANTIATE_TEST_SUITE_P(CodePages, EightBitPage, ::testing::Values(1251, 1252));

TEST(CodePage, KnownCharacters) {
    struct Case {
        uint16_t cp;
        uint8_t byte;
        char16_t ch;
    };
    // Bytes to which the page assigns no character, such as 0x98 in 1251 or 0x81 in 1252, become
    // the control character of the same number. That keeps the mapping one-to-one.
    const Case cases[] = {
        {1251, 0xC0, u'А'}, {1251, 0xFF, u'я'}, {1251, 0xA8, u'Ё'}, {1251, 0xB9, u'№'},
        {1251, 0x88, u'€'}, {1251, 0x98, 0x0098}, {1251, 0xA5, u'Ґ'}, {1251, 0x7F, 0x007F},
        {1252, 0x80, u'€'}, {1252, 0x81, 0x0081}, {1252, 0x8D, 0x008D}, {1252, 0x8F, 0x008F},
        {1252, 0x90, 0x0090}, {1252, 0x9D, 0x009D}, {1252, 0x9F, u'Ÿ'}, {1252, 0xE9, u'é'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ansi_to_wide(std::string(1, static_cast<char>(c.byte)), c.cp), std::u16string(1, c.ch))
            << c.cp << " byte " << int(c.byte);
    }
}

TEST(CodePage, CompositeCharactersAndMissingOnes) {
    struct Case {
        std::u16string text;
        uint16_t cp;
        std::string bytes;
    };
    // A combining mark joins its base when the page has the composed character and otherwise
    // vanishes without a '?'. Only a missing base character leaves a '?', and a surrogate pair
    // leaves one, not two.
    const Case cases[] = {
        {u"И\u0306", 1251, "\xC9"},           // Й
        {u"е\u0308ж", 1251, "\xB8\xE6"},       // ё ж
        {u"e\u0301", 1252, "\xE9"},            // é
        {u"e\u0301", 1251, "e"},               // 1251 has no é: the mark is dropped
        {u"A\u0304\u0301", 1252, "\xC1"},      // no A with macron; the acute still joins
        {u"\u0301x", 1252, "x"},               // a mark without a base
        {u"中x", 1251, "?x"},                  // missing character
        {u"Я", 1252, "?"},
        {u"\U0001F600", 1251, "?"},            // a surrogate pair is one character
        {u"\xD800z", 1251, "?z"},              // an unpaired surrogate
        {u"", 1251, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(wide_to_ansi(c.text, c.cp), c.bytes) << utf16_to_utf8(c.text);
}

TEST(CodePage, AnsiCodePageAndUnsupportedPages) {
    EXPECT_EQ(ansi_code_page(), 1251);
    EXPECT_EQ(wide_to_ansi(u"Ж", CP_ACP), "\xC6");
    set_ansi_code_page(1252);
    EXPECT_EQ(ansi_to_wide("\xC6", CP_ACP), u"Æ");
    // Other tests here expect 1251 behind CP_ACP, so the page must not stay at 1252.
    set_ansi_code_page(1251);

    EXPECT_TRUE(code_page_supported(65001));
    EXPECT_FALSE(code_page_supported(866));
    // An unsupported page throws even for plain ASCII text; there is no fallback to another page.
    EXPECT_THROW(wide_to_ansi(u"a", 866), CodePageError);
    EXPECT_THROW(ansi_to_wide("a", 437), CodePageError);
    EXPECT_THROW(set_ansi_code_page(866), CodePageError);
    // 65001 is UTF-8, so Ж and é survive together, which neither 1251 nor 1252 allows.
    EXPECT_EQ(wide_to_ansi(u"Жé", 65001), "Жé");
    EXPECT_EQ(ansi_to_wide("Жé", 65001), u"Жé");
}

TEST(Utf, RoundTripAndReplacement) {
    const std::u16string text = u"aЖ€\U0001F600z";
    EXPECT_EQ(utf8_to_utf16(utf16_to_utf8(text)), text);
    EXPECT_EQ(utf16_to_utf8(u"\xDC00"), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16_to_utf8(u"HARVIN,1.00BG 10Jan24"), "HARVIN,1.00BG 10Jan24");  // ASCII only
    // The ASCII start must not decide how the rest is handled: the unpaired surrogate becomes
    // U+FFFD (EF BF BD) and the letter after it is still encoded.
    EXPECT_EQ(utf16_to_utf8(u"HARVIN,1.00BG \xDC00Ж"), "HARVIN,1.00BG \xEF\xBF\xBD\xD0\x96");

    struct Case {
        std::string utf8;
        std::u16string wide;
    };
    // A valid start that is cut short gives one replacement for all its bytes: E2 82 becomes a
    // single U+FFFD. Where the first two bytes can never begin a character, as in ED A0 80, each
    // byte gets its own, here three.
    const Case invalid[] = {
        {"\xC3", u"\xFFFD"},                          // cut short at the end
        {"\xE2\x82" "A", u"\xFFFD" "A"},              // cut short before a letter
        {"\xC0\xAF", u"\xFFFD\xFFFD"},                // overlong
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},      // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // above U+10FFFF
        {"\x80x", u"\xFFFDx"},                        // a lone continuation byte
        {"\xFF", u"\xFFFD"},
    };
    for (const auto& c : invalid) EXPECT_EQ(utf8_to_utf16(c.utf8), c.wide);
}

}  // namespace
}  // namespace korvel::rtl
