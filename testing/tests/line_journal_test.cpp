// The printer records of the legacy line: their sums in cents, and the journal read line by
// line, plainly and in the compressed form, by number, and erased.
#include <gtest/gtest.h>

#include "played_model.h"

namespace korvel::testing {
namespace {

TEST(LineJournal, ReadsLineByLineUntilTheEndMark) {
    PlayedModel printer("kenya_legacy");
    EXPECT_EQ(printer.send(120, "I").data, "4,1,3,120,30000,32768");
    EXPECT_EQ(printer.send(120, "F").data, "P,        OMBREL SUPERMARKET");
    EXPECT_EQ(printer.send(120, "N").data, "P,MILK              12.50 A");
    EXPECT_EQ(printer.send(120, "N").data, "P,TOTAL             12.50");
    EXPECT_EQ(printer.send(120, "N").data, "F");
    EXPECT_EQ(printer.send(120, "F,2").data, "P,MILK              12.50 A");
    EXPECT_EQ(printer.send(120, "F,4").data, "F");
    // The compressed form: a run of blanks as 0x7F and 0x80 plus its length.
    EXPECT_EQ(printer.send(120, "f").data, "P,\x7F\x88OMBREL SUPERMARKET");
    EXPECT_EQ(printer.send(120, "n").data, "P,MILK\x7F\x8E" "12.50 A");
    printer.send(120, "n");
    EXPECT_EQ(printer.send(120, "n").data, "F");
    EXPECT_EQ(printer.send(120, "E,0123").data, "P");
    EXPECT_EQ(printer.send(120, "X").status[0], 0xA1) << "an unknown journal operation is a syntax error";
}

TEST(LegacyRecords, SumsInCentsAndCountersOfFourDigits) {
    PlayedModel kenya("kenya_legacy");
    kenya.send(48, "1,0000,1");
    kenya.send(49, "MILK\tA+12.50*1.000");
    EXPECT_EQ(kenya.send(51, "10").data, "1250,1250,0,0,0,0") << "the total and groups A to E";
    EXPECT_EQ(kenya.send(53, "\tP+20.00").data, "R750");
    kenya.send(56);
    EXPECT_EQ(kenya.send(69, "0").data, "5,1250,1250,0,0,0,0");

    PlayedModel legacy("sorvik_legacy");
    EXPECT_EQ(legacy.send(38).data, "0312,0");
    EXPECT_EQ(legacy.send(39).data, "0312");
    EXPECT_EQ(legacy.send(69, "2").data, "0013,0,0,0,0,0,0,0,0,0");
}

TEST(LineJournal, LegacyJournalInCodePage1251) {
    PlayedModel printer("sorvik_legacy");
    EXPECT_EQ(printer.send(120, "F").data.substr(0, 5), "P,   ");
    EXPECT_EQ(printer.send(120, "N").data.substr(0, 8), "P,\xD1\xC8\xD0\xC5\xCD\xC5");
    EXPECT_EQ(printer.send(120, "PS").data, "P");
    EXPECT_EQ(printer.send(90, "1").data.substr(0, 7), "OMBREL,");
}

}  // namespace
}  // namespace korvel::testing
