// Receipt cancel and state, clock, service cash, diagnostics, sound, barcode, printed line,
// display, operators report and drawer: data fields under the switches, and answers
// with the output checks on and off, as far as the receipt state's tender and the current
// receipt do not differ.
#include "drivers/engine/family/tests/family_topic.h"

namespace korvel::engine::family::test {
namespace {

constexpr Topic kTopic = Topic::clock_device;

const std::string k40 = text(40, 'b');
const std::string k45 = text(45, 't');

const FieldCase kFields[] = {
    always("CMD_60_0_0", {}, ""),
    always("CMD_62_0_0", {}, ""),
    always("CMD_62_0_1", {}, ""),
    always("CMD_63_0_0", {}, ""),
    always("CMD_71_0_0", {}, ""),
    always("CMD_76_0_0", {}, "T"),
    always("CMD_90_0_0", {}, "1"),
    always("CMD_105_0_0", {}, ""),
    always("CMD_61_0_0", {"15-12-26", "12:30:45"}, "15-12-26 12:30:45"),
    refused_when_checked("CMD_61_0_0", {"15-12-2026", "12:30:45:9"}, "15-12-20 12:30:45", "15-12-2026 12:30:45:9",
                         -10502),
    refused_when_checked("CMD_61_0_0", {"", "12:30"}, " 12:30", " 12:30", -10500),
    // The amount has no presence rule: an empty one fails as not a number.
    always("CMD_70_0_0", {"12.5"}, "12.5"),
    always("CMD_70_0_0", {"-5.00"}, "-5.00"),
    refused_when_checked("CMD_70_0_0", {""}, "", "", -10505),
    refused_when_checked("CMD_70_0_0", {"12,5"}, "12,5", "12,5", -10505),
    always("CMD_80_0_0", {k45}, k45),
    always("CMD_80_0_0", {""}, ""),
    always("CMD_84_0_0", {"5", "12345"}, "5,12345"),
    always("CMD_84_0_1", {"1", "12345"}, "1;12345"),
    // The length of the type is tested before the list.
    refused_when_checked("CMD_84_0_0", {"12", "X"}, "1,X", "12,X", -10502),
    refused_when_checked("CMD_84_0_0", {"6", "X"}, "6,X", "6,X", -10504),
    refused_when_checked("CMD_84_0_0", {"1", ""}, "1,", "1,", -10500),
    refused_when_checked("CMD_84_0_1", {"1", k40}, "1;" + k40.substr(0, 32), "1;" + k40, -10502),
    always("CMD_92_0_0", {"3"}, "3"),
    refused_when_checked("CMD_92_0_0", {"4"}, "4", "4", -10504),
    refused_when_checked("CMD_92_0_0", {""}, "", "", -10500),
    always("CMD_100_0_0", {k40}, k40),
    refused_when_checked("CMD_100_0_0", {k45}, k45.substr(0, 40), k45, -10502),
    refused_when_checked("CMD_100_0_0", {""}, "", "", -10500),
    // Numbers go out as written, also in a form that only the check reads as a number.
    always("CMD_106_0_0", {"0"}, "0"),
    always("CMD_106_0_0", {"$64"}, "$64"),
    always("CMD_106_0_0", {" 100"}, " 100"),
    refused_when_checked("CMD_106_0_0", {"101"}, "101", "101", -10511),
    refused_when_checked("CMD_106_0_0", {"-1"}, "-1", "-1", -10512),
    refused_when_checked("CMD_106_0_0", {"long"}, "long", "long", -10511),
};

class ClockDeviceFields : public FamilyDataField {};
TEST_P(ClockDeviceFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_CASES(ClockDeviceFields, kFields);

const AnswerCase kAnswers[] = {
    {"CMD_62_0_0", {}, "15-12-26 12:30:45", 0, 0, {"15-12-26 12:30:45"}},
    {"CMD_62_0_0", {}, "15-12-26 12:30:45x", -10513, 0, {"15-12-26 12:30:45x"}},
    {"CMD_62_0_0", {}, "", -10524, 0, {""}},
    {"CMD_62_0_0", {}, "15-12-26 12:30:45,1", 0, 0, {"15-12-26 12:30:45"}},
    // Fixed places of the first item, whatever stands between them.
    {"CMD_62_0_1", {}, "15-12-26 12:30:45", 0, 0, {"15", "12", "26", "12", "30", "45"}},
    {"CMD_62_0_1", {}, "15x12y26z12w30v45u99,7", 0, 0, {"15", "12", "26", "12", "30", "45"}},
    {"CMD_62_0_1", {}, "15-12-26", -10524, 0, {"15", "12", "26", "", "", ""}},
    {"CMD_70_0_0", {"10"}, "P,100.00,10.00,0.00", 0, 0, {"P", "100.00", "10.00", "0.00"}},
    {"CMD_70_0_0", {"10"}, "F,0,0,0", 0, 0, {"F", "0", "0", "0"}},
    {"CMD_70_0_0", {"10"}, "P,100.00", -10524, 0, {"P", "100.00", "", ""}},
    {"CMD_70_0_0", {"10"}, ",100.00,1,2", -10515, 0, {"", "100.00", "1", "2"}},
    {"CMD_70_0_0", {"10"}, "P,,1,2", -10524, 0, {"P", "", "1", "2"}},
    {"CMD_70_0_0", {"10"}, "P,1,2,x", -10516, 0, {"P", "1", "2", "x"}},
    {"CMD_70_0_0", {"10"}, "P,1,2,3,4,5", 0, 0, {"P", "1", "2", "3"}},
    {"CMD_76_0_0", {}, "10,3,12.50,5", -10513, 0, {"10", "3", "12.50", "5"}},
    {"CMD_76_0_0", {}, "1,1.5,12.50,5", -10521, 0, {"1", "1.5", "12.50", "5"}},
    {"CMD_76_0_0", {}, "1,3,x,5", -10516, 0, {"1", "3", "x", "5"}},
    {"CMD_76_0_0", {}, ",3,1,5", -10524, 0, {"", "3", "1", "5"}},
    // Comma fields, then blanks inside them.
    {"CMD_90_0_0", {}, "Printer 1.02,14Dec26 1200,ABCD,00101,JS000001,02000001", 0, 0,
     {"Printer", "1.02", "14Dec26", "1200", "ABCD", "00101", "JS000001", "02000001"}},
    {"CMD_90_0_0", {}, "Printer 1.02,14Dec26", -10524, 0, padded({"Printer", "1.02", "14Dec26"}, 8)},
};

class ClockDeviceAnswers : public FamilyAnswers {};
TEST_P(ClockDeviceAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(ClockDeviceAnswers, kAnswers);

}  // namespace
}  // namespace korvel::engine::family::test
