// The Kenya printer's journal: read in compressed portions, erased only against the SHA-1 of its
// text as a driver writes it down.
#include <gtest/gtest.h>

#include "played_model.h"
#include "testing/sha1.h"

namespace korvel::testing {
namespace {

constexpr uint8_t kJournal = 120;
constexpr uint8_t kSyntaxError = 0xA1;

// A portion expanded as a driver expands it: escaped 0x7F, runs of blanks, LF to CR LF, and a
// line end after the portion.
std::string expanded(std::string_view portion, int& lines) {
    std::string out;
    for (size_t i = 0; i < portion.size(); ++i) {
        const auto b = static_cast<uint8_t>(portion[i]);
        // The byte after 0x7F decides: 0x7F 0x7F gives one 0x7F, and 0x7F 0x83 gives 0x83 - 0x80 =
        // 3 blanks. Other values up to 0x80 add nothing. A 0x7F at the very end has no partner and
        // is copied as it is.
        if (b == 0x7F && i + 1 < portion.size()) {
            const auto n = static_cast<uint8_t>(portion[++i]);
            if (n == 0x7F) out += '\x7F';
            else if (n > 0x80) out += std::string(n - 0x80, ' ');
        } else if (b == '\n') {
            out += "\r\n";
            ++lines;
        } else {
            out += portion[i];
        }
    }
    // The last line of a portion has no LF of its own, so it is counted here; `lines` adds up over
    // calls.
    ++lines;
    return out + "\r\n";
}

TEST(PortionJournal, DownloadAndErase) {
    PlayedModel printer("kenya");
    const std::string info = printer.send(kJournal, "I").data;
    // Each find starts one past the comma before, so the outermost gives the fourth comma and
    // substr keeps the first four items.
    EXPECT_EQ(info.substr(0, info.find(',', info.find(',', info.find(',', info.find(',') + 1) + 1) + 1)),
              "3,0,258,257");
    std::string text;
    int lines = 0;
    Reply r = printer.send(kJournal, "f");
    ASSERT_EQ(r.data.substr(0, 2), "P,");
    // The limit is 255 - 43 = 212 bytes, with the "P," mark counted in.
    EXPECT_LE(r.data.size(), 0xFFu - 0x2B) << "a portion fits one answer frame";
    text += expanded(std::string_view(r.data).substr(2), lines);
    EXPECT_EQ(lines, 8);
    int portions = 1;
    // "f" starts at the first portion and each "n" moves on by one. The last portion still carries
    // text after "F,"; a further "n" gives a bare "F".
    for (;;) {
        r = printer.send(kJournal, "n");
        ASSERT_TRUE(r.data.substr(0, 2) == "P," || r.data.substr(0, 2) == "F,") << r.data;
        text += expanded(std::string_view(r.data).substr(2), lines);
        ++portions;
        if (r.data[0] == 'F') break;
    }
    EXPECT_EQ(portions, 33) << "the last portion comes with the end mark";
    EXPECT_EQ(lines, 257);
    EXPECT_EQ(printer.send(kJournal, "n").data, "F");
    EXPECT_NE(text.find("#0050      BREAD\x7F   A 12.50\r\n"), std::string::npos);

    // Forty zeros have the length of a digest but do not match the text, so this must fail before
    // the real erase is tried.
    EXPECT_EQ(printer.send(kJournal, "E," + std::string(40, '0')).status[0], kSyntaxError);
    EXPECT_EQ(printer.send(kJournal, "f").data.substr(0, 2), "P,") << "a refused erase keeps the journal";
    // The digest covers the expanded text of all 33 portions, CR LF included, not the compressed
    // bytes received.
    EXPECT_EQ(printer.send(kJournal, "E," + sha1_hex(text)).data, "P");
    EXPECT_EQ(printer.send(kJournal, "f").data, "F");
    const std::string after = printer.send(kJournal, "I").data;
    EXPECT_EQ(after.substr(0, after.find(',', after.find(',', after.find(',', after.find(',') + 1) + 1) + 1)),
              "4,1,1,0");
}

TEST(Sha1, KnownDigests) {
    EXPECT_EQ(sha1_hex(""), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(sha1_hex("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    // A thousand bytes span several 64-byte blocks, so this also checks the state carried from one
    // block to the next.
    EXPECT_EQ(sha1_hex(std::string(1000, 'a')), "291E9A6C66994949B57BA5E650361E98FC36B1BA");
}

}  // namespace
}  // namespace korvel::testing
