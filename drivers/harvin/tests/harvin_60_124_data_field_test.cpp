// The data fields of the commands 60 to 124 under the four combinations of WITH_INPCHECK and
// AUTOCUT_ON, and the input rules that refuse a call before anything is sent.
#include "harvin_fixture.h"

namespace korvel::harvin::test {
namespace {

const std::string k30(30, 'n');
const std::string k35(35, 'l');
const std::string k40(40, 'm');

const FieldCase kCases[] = {
    // Receipt cancel and state, clock, sound and barcode.
    always("CMD_61_0_0", {"15-12-26", "12:30"}, "15-12-26\x20" "12:30"),
    refused_when_checked("CMD_61_0_0", {"15-12-26", ""}, "15-12-26 ", "15-12-26 ", -10500),
    always("CMD_84_0_1", {"5", "12345"}, "5\x3B" "12345"),
    refused_when_checked("CMD_84_0_1", {"1", k40}, "1;" + k40.substr(0, 32), "1;" + k40, -10502),

    // Service cash.
    always("CMD_70_0_0", {"100"}, "100"),
    refused_when_checked("CMD_70_0_0", {"12a"}, "12a", "12a", -10505),

    // Departments.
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
    always("CMD_103_0_0", {}, ""),

    // Operators (the rest in the family's operator table): a code may lead with a blank.
    always("CMD_101_0_0", {" 3", "1234", "5678"}, " 3,1234,5678"),

    // Items report.
    always("CMD_111_0_0", {"S", "1", "0"}, "S1,0"),

    // Printed line, display text and drawer.
    always("CMD_92_0_0", {"2"}, "\x32"),
    refused_when_checked("CMD_92_0_0", {"12"}, "12", "12", -10504),
    always("CMD_100_0_0", {k40}, k40),
    always("CMD_106_0_0", {"100"}, "100"),
    refused_when_checked("CMD_106_0_0", {"x"}, "x", "x", -10511),
    refused_when_checked("CMD_106_0_0", {""}, "", "", -10500),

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

    // Logo.
    always("CMD_115_0_0", {"95", "FF00"}, "95,FF00"),
    refused_when_checked("CMD_115_0_0", {"96", "FF00"}, "96,FF00", "96,FF00", -10511),
    refused_when_checked("CMD_115_0_0", {"-1", "FF00"}, "-1,FF00", "-1,FF00", -10512),
    refused_when_checked("CMD_115_0_0", {"ab", "FF00"}, "ab,FF00", "ab,FF00", -10511),
    refused_when_checked("CMD_115_0_0", {"0", ""}, "0,", "0,", -10500),
    always("CMD_115_1_0", {"0"}, "R0"),
    refused_when_checked("CMD_115_1_0", {"96"}, "R96", "R96", -10511),
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Harvin60To124, DataField, ::testing::ValuesIn(kCases), case_name);

}  // namespace korvel::harvin::test
