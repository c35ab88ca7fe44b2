// The data fields of the commands 60 to 124 under the four combinations of WITH_INPCHECK and
// AUTOCUT_ON, and the input rules that refuse a call before anything is sent.
#include "harvin_fixture.h"

namespace korvel::harvin::test {
namespace {

const std::string k30(30, 'n');
const std::string k35(35, 'l');
const std::string k40(40, 'm');

// The twelve inputs of CMD_83_0_0 with one of them replaced.
std::vector<std::string> fiscal_settings(size_t at = 0, std::string value = "2") {
    std::vector<std::string> inputs = {"2", "2", "BGN", "11110000", "20.00", "20.00", "9.00", "0.00",
                                       "0.00", "0.00", "0.00", "0.00"};
    inputs[at] = std::move(value);
    return inputs;
}
std::string joined_by_commas(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}
FieldCase fiscal_settings_refused(size_t at, const std::string& value, int32_t code) {
    const std::string sent = joined_by_commas(fiscal_settings(at, value));
    return refused_when_checked("CMD_83_0_0", fiscal_settings(at, value), sent, sent, code);
}

// The inputs of CMD_107_1_0: TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName.
std::vector<std::string> item(std::string plu, std::string price = "4.50") {
    return {"A", std::move(plu), "3", std::move(price), "", "10", "Milk"};
}

const FieldCase kCases[] = {
    // Receipt cancel and state, clock, sound and barcode.
    always("CMD_61_0_0", {"15-12-26", "12:30"}, "15-12-26\x20" "12:30"),
    refused_when_checked("CMD_61_0_0", {"15-12-26", ""}, "15-12-26 ", "15-12-26 ", -10500),
    always("CMD_84_0_1", {"5", "12345"}, "5\x3B" "12345"),
    refused_when_checked("CMD_84_0_1", {"1", k40}, "1;" + k40.substr(0, 32), "1;" + k40, -10502),

    // Fiscal memory, day totals and reports.
    always("CMD_66_0_1", {}, ""),
    always("CMD_66_0_0", {"-3", "0"}, "-3,0"),
    refused_when_checked("CMD_66_0_0", {"1.5", "2"}, "1.5,2", "1.5,2", -10510),
    refused_when_checked("CMD_73_0_0", {"1", "7a"}, "1,7a", "1,7a", -10510),
    always("CMD_69_0_0", {"0", "N"}, "\x30\x4E"),
    refused_when_checked("CMD_69_0_0", {"1", "N"}, "1N", "1N", -10504),
    refused_when_checked("CMD_69_0_0", {"", "N"}, "N", "N", -10500),
    always("CMD_70_0_0", {"100"}, "100"),
    refused_when_checked("CMD_70_0_0", {"12a"}, "12a", "12a", -10505),
    refused_when_checked("CMD_79_0_0", {"01122026", "31122026"}, "011220,311220", "01122026,31122026", -10502),
    refused_when_checked("CMD_79_0_0", {"", "311226"}, ",311226", ",311226", -10500),

    // Fiscal settings, payment names and departments.
    refused_when_checked("CMD_83_0_0", std::vector<std::string>(12), ",,,,,,,,,,,", ",,,,,,,,,,,", -10500),
    always("CMD_83_0_0", fiscal_settings(), "2,2,BGN,11110000,20.00,20.00,9.00,0.00,0.00,0.00,0.00,0.00"),
    refused_when_checked("CMD_83_0_0", fiscal_settings(2, "BGNLEV12"),
                         "2,2,BGNLEV,11110000,20.00,20.00,9.00,0.00,0.00,0.00,0.00,0.00",
                         "2,2,BGNLEV12,11110000,20.00,20.00,9.00,0.00,0.00,0.00,0.00,0.00", -10502),
    refused_when_checked("CMD_83_0_0", fiscal_settings(3, "1111000011"),
                         "2,2,BGN,11110000,20.00,20.00,9.00,0.00,0.00,0.00,0.00,0.00",
                         "2,2,BGN,1111000011,20.00,20.00,9.00,0.00,0.00,0.00,0.00,0.00", -10502),
    fiscal_settings_refused(0, "4", -10511),
    fiscal_settings_refused(0, "-1", -10512),
    fiscal_settings_refused(0, "x", -10512),
    fiscal_settings_refused(1, "1", -10504),
    fiscal_settings_refused(4, "9,5", -10505),
    fiscal_settings_refused(11, "x", -10505),
    always("CMD_85_0_1", {"K"}, "K"),
    refused_when_checked("CMD_85_0_1", {"IJ"}, "I", "IJ", -10502),
    refused_when_checked("CMD_85_0_0", {"IJ", k30}, "I," + k30.substr(0, 24), "IJ," + k30, -10502),
    refused_when_checked("CMD_85_0_0", {"i", "Card"}, "i,Card", "i,Card", -10504),
    always("CMD_87_0_0", {"3", "B", "X", "Y"}, "\x33\x2C\x42\x2C\x58\x0A\x59"),
    refused_when_checked("CMD_87_0_0", {"3", "B", "X", k35}, "3,B,X\n" + k35.substr(0, 34), "3,B,X\n" + k35,
                         -10502),
    refused_when_checked("CMD_87_0_0", {"0", "B", "X", "Y"}, "0,B,X\nY", "0,B,X\nY", -10512),
    refused_when_checked("CMD_87_0_0", {"61", "B", "X", "Y"}, "61,B,X\nY", "61,B,X\nY", -10511),
    refused_when_checked("CMD_87_0_0", {"7a", "B", "X", "Y"}, "7a,B,X\nY", "7a,B,X\nY", -10510),
    refused_when_checked("CMD_87_0_1", {"60", "B", k30}, "60,B," + k30.substr(0, 28), "60,B," + k30, -10502),
    always("CMD_87_0_1", {"1", "\xC1", "X"}, "1,\xC1,X"),
    always("CMD_88_0_0", {"60"}, "60"),
    refused_when_checked("CMD_88_0_0", {"7a"}, "7a", "7a", -10512),
    refused_when_checked("CMD_88_0_0", {"61"}, "61", "61", -10511),

    // Printer information.
    always("CMD_97_0_0", {}, ""),
    always("CMD_99_0_0", {}, ""),
    always("CMD_103_0_0", {}, ""),

    // Operators: only the passwords and the name are cut.
    refused_when_checked("CMD_101_0_0", {"03", "0000", "123456789"}, "03,0000,12345678", "03,0000,123456789",
                         -10502),
    always("CMD_101_0_0", {" 3", "1234", "5678"}, " 3,1234,5678"),
    refused_when_checked("CMD_101_0_0", {"0", "1234", "5678"}, "0,1234,5678", "0,1234,5678", -10512),
    refused_when_checked("CMD_101_0_0", {"17", "1234", "5678"}, "17,1234,5678", "17,1234,5678", -10511),
    refused_when_checked("CMD_101_0_0", {"x", "1234", "5678"}, "x,1234,5678", "x,1234,5678", -10511),
    refused_when_checked("CMD_101_0_0", {"1", "123", "5678"}, "1,123,5678", "1,123,5678", -10503),
    refused_when_checked("CMD_101_0_0", {"1", "1234", ""}, "1,1234,", "1,1234,", -10500),
    refused_when_checked("CMD_102_0_0", {"1", "1234", k30}, "1,1234," + k30.substr(0, 24), "1,1234," + k30, -10502),
    always("CMD_112_0_0", {"16"}, "16"),
    refused_when_checked("CMD_112_0_0", {"x"}, "x", "x", -10510),
    refused_when_checked("CMD_112_0_0", {"17"}, "17", "17", -10511),
    refused_when_checked("CMD_112_0_0", {"0"}, "0", "0", -10512),

    // Reports and duplicate.
    always("CMD_94_0_0", {"ABCDEF", "ABCDEF"}, "ABCDEF,ABCDEF"),
    refused_when_checked("CMD_94_0_0", {"01012026", "31122026"}, "010120,311220", "01012026,31122026", -10502),
    always("CMD_108_0_0", {"0", ""}, "\x30"),
    always("CMD_108_0_0", {"2", "5"}, "\x32\x35"),
    refused_when_checked("CMD_108_0_0", {"1", ""}, "1", "1", -10504),
    refused_when_checked("CMD_109_0_0", {"x"}, "x", "x", -10511),
    always("CMD_111_0_0", {"S", "1", "0"}, "S1,0"),

    // Printed line, display text and drawer.
    always("CMD_92_0_0", {"2"}, "\x32"),
    refused_when_checked("CMD_92_0_0", {"12"}, "12", "12", -10504),
    always("CMD_100_0_0", {k40}, k40),
    always("CMD_106_0_0", {"100"}, "100"),
    refused_when_checked("CMD_106_0_0", {"x"}, "x", "x", -10511),
    refused_when_checked("CMD_106_0_0", {""}, "", "", -10500),

    // Item database: the letter chooses the operation, and case matters.
    refused_when_checked("CMD_107_1_0", {"AB", "12", "3", "4.50", "", "10", k40}, "PA12,3,4.50,10," + k40.substr(0, 36),
                         "PAB12,3,4.50,10," + k40, -10502),
    always("CMD_107_1_0", {"A", "12", "3", "-5", "R", "10", "Milk"}, "PA12,3,-5,R10,Milk"),
    always("CMD_107_1_0", item("999999999", "999999.99"), "PA999999999,3,999999.99,10,Milk"),
    refused_when_checked("CMD_107_1_0", item("0"), "PA0,3,4.50,10,Milk", "PA0,3,4.50,10,Milk", -10512),
    refused_when_checked("CMD_107_1_0", item("1000000000"), "PA1000000000,3,4.50,10,Milk",
                         "PA1000000000,3,4.50,10,Milk", -10511),
    refused_when_checked("CMD_107_1_0", item("12a"), "PA12a,3,4.50,10,Milk", "PA12a,3,4.50,10,Milk", -10511),
    refused_when_checked("CMD_107_1_0", item("1", "1000000"), "PA1,3,1000000,10,Milk", "PA1,3,1000000,10,Milk",
                         -10506),
    refused_when_checked("CMD_107_1_0", item("1", "999999.9901"), "PA1,3,999999.9901,10,Milk",
                         "PA1,3,999999.9901,10,Milk", -10506),
    refused_when_checked("CMD_107_1_0", item("1", "abc"), "PA1,3,abc,10,Milk", "PA1,3,abc,10,Milk", -10506),
    always("CMD_107_0_0", {}, "I"),
    always("CMD_107_2_0", {"5", "1.5"}, "A5,1.5"),
    refused_when_checked("CMD_107_2_0", {"12a", "1"}, "A12a,1", "A12a,1", -10511),
    always("CMD_107_4_0", {}, "\x44\x41"),
    always("CMD_107_4_1", {"0"}, "D0"),
    always("CMD_107_4_1", {"1000000000"}, "D1000000000"),
    refused_when_checked("CMD_107_4_1", {"x"}, "Dx", "Dx", -10510),
    always("CMD_107_4_2", {"9", "1"}, "D9,1"),
    always("CMD_107_5_0", {"17"}, "R17"),
    refused_when_checked("CMD_107_5_0", {"12a"}, "R12a", "R12a", -10510),
    always("CMD_107_6_0", {"17"}, "F17"),
    always("CMD_107_7_0", {"17"}, "L17"),
    always("CMD_107_8_0", {}, "N"),
    always("CMD_107_9_0", {"17"}, "f17"),
    always("CMD_107_10_0", {"17"}, "l17"),
    always("CMD_107_11_0", {}, "n"),
    always("CMD_107_12_0", {"17"}, "X17"),
    always("CMD_107_12_1", {"17"}, "x17"),
    refused_when_checked("CMD_107_12_1", {"0"}, "x0", "x0", -10512),

    // Closure reads: first closure, kind digit, and in the range form the last closure.
    always("CMD_114_0_0", {"5"}, "5,0"),
    always("CMD_114_1_0", {"15"}, "15\x2C\x31"),
    always("CMD_114_1_1", {"1", "120"}, "1,1,120"),
    always("CMD_114_2_0", {"-3"}, "-3,2"),
    always("CMD_114_2_1", {"1", "120"}, "1,2,120"),
    always("CMD_114_3_0", {"0"}, "0,3"),
    always("CMD_114_3_1", {"007", "9"}, "007,3,9"),
    always("CMD_114_4_0", {"5"}, "5,4"),
    always("CMD_114_5_0", {"5"}, "5,5"),
    always("CMD_114_6_0", {"5"}, "5,6"),
    refused_when_checked("CMD_114_1_0", {"abc"}, "abc,1", "abc,1", -10510),
    refused_when_checked("CMD_114_1_0", {""}, ",1", ",1", -10500),
    refused_when_checked("CMD_114_6_0", {"1.5"}, "1.5,6", "1.5,6", -10510),
    refused_when_checked("CMD_114_1_1", {"1", "x"}, "1,1,x", "1,1,x", -10510),

    // Logo and the daily reports of commands 117 and 118.
    always("CMD_115_0_0", {"95", "FF00"}, "95,FF00"),
    refused_when_checked("CMD_115_0_0", {"96", "FF00"}, "96,FF00", "96,FF00", -10511),
    refused_when_checked("CMD_115_0_0", {"-1", "FF00"}, "-1,FF00", "-1,FF00", -10512),
    refused_when_checked("CMD_115_0_0", {"ab", "FF00"}, "ab,FF00", "ab,FF00", -10511),
    refused_when_checked("CMD_115_0_0", {"0", ""}, "0,", "0,", -10500),
    always("CMD_115_1_0", {"0"}, "R0"),
    refused_when_checked("CMD_115_1_0", {"96"}, "R96", "R96", -10511),
    always("CMD_117_0_0", {"0", ""}, "0"),
    always("CMD_117_0_0", {"2", "N"}, "2N"),
    always("CMD_118_0_0", {"2", "X"}, "2X"),
    refused_when_checked("CMD_117_0_0", {" ", ""}, " ", " ", -10504),
    refused_when_checked("CMD_118_0_0", {"a", ""}, "a", "a", -10504),

    // Electronic journal: the separators of each selection.
    always("CMD_119_0_0", {}, "C,P"),
    always("CMD_119_0_1", {"12"}, "C,R12"),
    always("CMD_119_0_2", {"12"}, "C,Z12"),
    always("CMD_119_1_0", {}, "I"),
    always("CMD_119_2_0", {"010126", "311226"}, "R,010126,311226"),
    always("CMD_119_2_1", {"12", "010126", "311226"}, "R,*12,010126,311226"),
    always("CMD_119_2_2", {"12"}, "R,*12"),
    always("CMD_119_2_3", {"Z", "01-01-26 00:00", "31-12-26 23:59"}, "R,Z,01-01-26 00:00,31-12-26 23:59"),
    always("CMD_119_3_0", {}, "N"),
    always("CMD_119_4_0", {"010126", "311226"}, "P,010126,311226"),
    always("CMD_119_4_1", {"010126", "311226"}, "P,<010126,311226,"),
    always("CMD_119_4_2", {"12", "010126", "311226"}, "P,*12010126,311226"),
    always("CMD_119_4_3", {"12", "010126", "311226"}, "P,<*12010126,311226"),
    always("CMD_119_4_4", {"12"}, "P,*12"),
    always("CMD_119_4_5", {"12"}, "P,<*12"),
    always("CMD_119_4_6", {"A", "x", "y"}, "P,A,x,y"),
    always("CMD_119_4_7", {"A", "x", "y"}, "P,<A,x,y"),
    refused_when_checked("CMD_119_0_1", {""}, "C,R", "C,R", -10500),
    refused_when_checked("CMD_119_2_0", {"01.01.26", "311226"}, "R,01.01.26,311226", "R,01.01.26,311226", -10510),
    refused_when_checked("CMD_119_4_2", {"12", "010126", "31-12-26"}, "P,*12010126,31-12-26", "P,*12010126,31-12-26",
                         -10510),
    refused_when_checked("CMD_119_2_3", {"z", "a", "b"}, "R,z,a,b", "R,z,a,b", -10504),
    refused_when_checked("CMD_119_4_6", {"AF", "a", "b"}, "P,AF,a,b", "P,AF,a,b", -10504),
    refused_when_checked("CMD_119_4_7", {"A", "a", ""}, "P,<A,a,", "P,<A,a,", -10500),
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Harvin60To124, DataField, ::testing::ValuesIn(kCases), case_name);

}  // namespace korvel::harvin::test
