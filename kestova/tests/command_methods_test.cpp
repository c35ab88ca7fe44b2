// The command methods of the Kenya driver: the data field each one sends, how the answer is cut
// into its outputs, and the result codes.
#include <gtest/gtest.h>

#include "fake_kenya_driver.h"

namespace korvel::kestova::test {
namespace {

// One row of the table below: call runs one command method on the driver, and cmd and data are the
// exchange it must produce. The method name also becomes the name of the test.
struct FieldCase {
    const char* method;
    // The rows take the base class KenyaDriver, so they exercise its real building of the data
    // field; the fake passed in records the exchange.
    std::function<int32_t(KenyaDriver&)> call;
    int32_t cmd;
    std::string data;
};

class DataFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(DataFields, SentAsTheRowBuildsThem) {
    FakeKenyaDriver fp;
    EXPECT_EQ(GetParam().call(fp), 0);
    // A method that split its work over two exchanges, or repeated one, would fail here before the
    // contents are compared.
    ASSERT_EQ(fp.sent.size(), 1u);
    EXPECT_EQ(fp.sent[0], (Exchange{GetParam().cmd, GetParam().data}));
}

// The outputs are references and need a variable to bind to. The rows share this one, so its
// content after a call says nothing about a single output.
std::string s;  // an output nobody reads
// Sixty characters pass whole through CMD_42_0_0 but are cut to 48 by CMD_54_0_0. The string has
// to be defined before the table, whose rows copy it while they are initialized.
const std::string k60(60, 'x');

// The rows pin the separators. In command 49 the quantity follows an asterisk and the unit a
// number sign, and the last value follows a semicolon in the 49_1 methods but a comma in the 49_2
// ones. CMD_49_0_6 differs from CMD_49_0_10 by a leading line feed. An empty argument keeps its
// place, so "1", "" and "7" give "1,,7". CMD_61_0_0 takes the first eight characters of each text,
// and CMD_114_2_1 puts a fixed 2 between its two arguments.
const FieldCase kFields[] = {
    {"CMD_42_0_0", [](KenyaDriver& d) { return d.CMD_42_0_0(k60); }, 42, k60},
    {"CMD_43_0_0", [](KenyaDriver& d) { return d.CMD_43_0_0("6", "Thank you"); }, 43, "6Thank you"},
    {"CMD_49_0_10", [](KenyaDriver& d) { return d.CMD_49_0_10("Bread", "A", "1.50", "2.000"); }, 49,
     "Bread\tA1.50*2.000"},
    {"CMD_49_0_6", [](KenyaDriver& d) { return d.CMD_49_0_6("Second", "B", "1.50", "2.000"); }, 49,
     "\nSecond\tB1.50*2.000"},
    {"CMD_49_1_10", [](KenyaDriver& d) { return d.CMD_49_1_10("Bread", "A", "1.50", "2.000", "-0.50"); }, 49,
     "Bread\tA1.50*2.000;-0.50"},
    {"CMD_49_1_3", [](KenyaDriver& d) { return d.CMD_49_1_3("A", "1.50", "2.000", "kg", "0.50"); }, 49,
     "\tA1.50*2.000#kg;0.50"},
    {"CMD_49_2_10", [](KenyaDriver& d) { return d.CMD_49_2_10("Bread", "A", "1.50", "2.000", "-10.00"); }, 49,
     "Bread\tA1.50*2.000,-10.00"},
    {"CMD_49_2_3", [](KenyaDriver& d) { return d.CMD_49_2_3("A", "1.50", "2.000", "kg", "5.00"); }, 49,
     "\tA1.50*2.000#kg,5.00"},
    {"CMD_54_0_0", [](KenyaDriver& d) { return d.CMD_54_0_0(k60); }, 54, k60.substr(0, 48)},
    {"CMD_60_0_0", [](KenyaDriver& d) { return d.CMD_60_0_0(); }, 60, ""},
    {"CMD_61_0_0", [](KenyaDriver& d) { return d.CMD_61_0_0("05-03-14 and more", "09:07:02 extra"); }, 61,
     "05-03-14 09:07:02"},
    {"CMD_73_0_0", [](KenyaDriver& d) { return d.CMD_73_0_0("5", "12"); }, 73, "5,12"},
    {"CMD_94_0_0", [](KenyaDriver& d) { return d.CMD_94_0_0("010324", "310324"); }, 94, "010324,310324"},
    {"CMD_95_0_0", [](KenyaDriver& d) { return d.CMD_95_0_0("1", "9"); }, 95, "1,9"},
    {"CMD_109_0_0", [](KenyaDriver& d) { return d.CMD_109_0_0("1"); }, 109, "1"},
    {"CMD_48_0_0", [](KenyaDriver& d) { return d.CMD_48_0_0("1", "", "7", s, s); }, 48, "1,,7"},
    {"CMD_51_0_0", [](KenyaDriver& d) { return d.CMD_51_0_0(s, s, s, s, s, s); }, 51, "11"},
    {"CMD_51_0_1", [](KenyaDriver& d) { return d.CMD_51_0_1("-10.00", s, s, s, s, s, s); }, 51, "11,-10.00"},
    {"CMD_51_0_2", [](KenyaDriver& d) { return d.CMD_51_0_2("1.50", s, s, s, s, s, s); }, 51, "11;1.50"},
    {"CMD_53_0_0", [](KenyaDriver& d) { return d.CMD_53_0_0("P", "5.00", s, s); }, 53, "\tP+5.00"},
    {"CMD_53_1_0", [](KenyaDriver& d) { return d.CMD_53_1_0(s, s); }, 53, "\t"},
    {"CMD_69_0_0", [](KenyaDriver& d) { return d.CMD_69_0_0("0", s, s, s, s, s, s, s); }, 69, "0"},
    {"CMD_70_0_0", [](KenyaDriver& d) { return d.CMD_70_0_0("-5.00", s, s, s, s); }, 70, "-5.00"},
    {"CMD_76_0_0", [](KenyaDriver& d) { return d.CMD_76_0_0(s, s, s, s); }, 76, "T"},
    {"CMD_83_1_0", [](KenyaDriver& d) { return d.CMD_83_1_0(s, s, s, s, s, s, s, s); }, 83, ""},
    {"CMD_90_0_0", [](KenyaDriver& d) { return d.CMD_90_0_0(s, s, s, s, s, s, s, s); }, 90, "1"},
    {"CMD_114_2_1", [](KenyaDriver& d) { return d.CMD_114_2_1("1", "42", s, s, s, s, s, s, s, s, s); }, 114,
     "1,2,42"},
};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// a new row needs a method text that meets both.
INSTANTIATE_TEST_SUITE_P(Kenya, DataFields, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.method); });

TEST(CommandMethods, ADataFieldThatNoFrameCarriesIsRefusedBeforeAnythingIsSent) {
    FakeKenyaDriver fp;
    // The limit itself is still allowed; one character more gives -3. The count of one exchange
    // below shows that the longer field was refused without being sent.
    EXPECT_EQ(fp.CMD_42_0_0(std::string(kMaxDataField, 'x')), 0);
    EXPECT_EQ(fp.CMD_42_0_0(std::string(kMaxDataField + 1, 'x')), -3);
    EXPECT_EQ(fp.sent.size(), 1u);
}

TEST(CommandMethods, ResultCodesOfAFailedExchange) {
    FakeKenyaDriver fp;
    // The handler answers whatever command comes, so the three methods below meet the same failed
    // exchange and differ only in their result codes.
    fp.handler = [](int32_t, const std::string&) { return Reply{false, "P12,", kSound}; };
    EXPECT_EQ(fp.CMD_60_0_0(), -4) << "without outputs";
    std::string all, fiscal;
    EXPECT_EQ(fp.CMD_56_0_0(all, fiscal), -5) << "with outputs";
    // The comma at the end is a separator, so the first piece is "P12" without it.
    EXPECT_EQ(all, "P12") << "the outputs hold the pieces of what came";
    EXPECT_FALSE(fp.tmpBoRes);
    // This method has outputs but answers -4, not -5. The "x" put in beforehand shows that the
    // output is really emptied.
    std::string s0 = "x", s1, s2, s3, s4, s5;
    EXPECT_EQ(fp.CMD_74_0_1(s0, s1, s2, s3, s4, s5), -4);
    EXPECT_EQ(s0, "") << "no status texts after a failed exchange";
}

TEST(CommandMethods, AnswersAreCutIntoTheOutputs) {
    FakeKenyaDriver fp;
    // Starting from "x" makes an output that was left untouched differ from one that was set to
    // empty.
    std::string open = "x", sales = "x", amount = "x", tender = "x";
    // The answer is cut into "1", "" and "1250". The fourth output has no piece and is emptied,
    // not left at "x".
    fp.answer(76, {true, "1,,1250,"});
    EXPECT_EQ(fp.CMD_76_0_0(open, sales, amount, tender), 0);
    EXPECT_EQ(open, "1");
    EXPECT_EQ(sales, "") << "an empty piece between two commas";
    EXPECT_EQ(amount, "1250") << "empty pieces are counted";
    EXPECT_EQ(tender, "") << "a comma at the end adds no piece";

    // One zero byte counts as an empty answer. It is built with a count because a text literal
    // would end at that byte and give a string of length 0.
    fp.answer(76, {true, std::string(1, '\0')});
    EXPECT_EQ(fp.CMD_76_0_0(open, sales, amount, tender), 0) << "an answer without data";
    EXPECT_EQ(open, "");

    std::string code, out;
    // The first character is the code and the rest of the first piece is the second output: "R"
    // leaves that empty, and "R2.50,ignored" gives "R" and "2.50".
    fp.answer(53, {true, "R"});
    EXPECT_EQ(fp.CMD_53_0_0("P", "5.00", code, out), 0);
    EXPECT_EQ(code, "R");
    EXPECT_EQ(out, "");
    fp.answer(53, {true, "R2.50,ignored"});
    EXPECT_EQ(fp.CMD_53_0_0("P", "5.00", code, out), 0);
    EXPECT_EQ(out, "2.50");

    std::string error, closure, a, b, c, d, e, special, date;
    // "P41" is split after its first character. Counted from 0, that piece is number 0, the five
    // numbers are 1 to 5, special is 8 and the date is 9, so a date needs a tenth piece.
    fp.answer(64, {true, "P41,1,2,3,4,5,six,seven,8"});
    EXPECT_EQ(fp.CMD_64_0_0(error, closure, a, b, c, d, e, special, date), 0);
    EXPECT_EQ(error, "P");
    EXPECT_EQ(closure, "41");
    EXPECT_EQ(e, "5");
    EXPECT_EQ(special, "8") << "pieces 6 and 7 are not used";
    EXPECT_EQ(date, "") << "nine pieces: no date";
    fp.answer(64, {true, "P41,1,2,3,4,5,6,7,8,050324"});
    EXPECT_EQ(fp.CMD_64_0_0(error, closure, a, b, c, d, e, special, date), 0);
    EXPECT_EQ(date, "050324");

    std::string name, rev, fwdate, fwtime, chk, sw, serial, fm;
    fp.answer(90, {true, "Ombrel KE,1.50 12Mar24 1200,ABCD,00110000,KE001,FM01"});
    EXPECT_EQ(fp.CMD_90_0_0(name, rev, fwdate, fwtime, chk, sw, serial, fm), 0);
    EXPECT_EQ(std::vector<std::string>({name, rev, fwdate, fwtime, chk, sw, serial, fm}),
              std::vector<std::string>({"Ombrel KE", "1.50", "12Mar24", "1200", "ABCD", "00110000", "KE001", "FM01"}))
        << "only the firmware field is cut at blanks";
    // Two blanks in a row enclose an empty piece, so the date becomes empty and "12Mar24" moves on
    // to the time. The three fields missing at the end empty the outputs that the previous answer
    // had filled.
    fp.answer(90, {true, "Ombrel,1.50  12Mar24,ABCD"});
    EXPECT_EQ(fp.CMD_90_0_0(name, rev, fwdate, fwtime, chk, sw, serial, fm), 0);
    EXPECT_EQ(std::vector<std::string>({name, rev, fwdate, fwtime, chk, sw, serial, fm}),
              std::vector<std::string>({"Ombrel", "1.50", "", "12Mar24", "ABCD", "", "", ""}))
        << "every blank of the firmware field cuts";
}

TEST(CommandMethods, StatusBytesAsDecimalTexts) {
    FakeKenyaDriver fp;
    // The texts come from the status bytes, not from the answer's data. The bytes count as
    // unsigned, so 0x80 becomes "128" and 255 does not turn into -1.
    fp.answer(74, {true, "ignored", {0x80, 0x81, 0, 255, 0x86, 0x92}});
    std::string s0, s1, s2, s3, s4, s5;
    EXPECT_EQ(fp.CMD_74_0_1(s0, s1, s2, s3, s4, s5), 0);
    EXPECT_EQ(std::vector<std::string>({s0, s1, s2, s3, s4, s5}),
              std::vector<std::string>({"128", "129", "0", "255", "134", "146"}));
    EXPECT_TRUE(fp.tmpBoRes);
}

}  // namespace
}  // namespace korvel::kestova::test
