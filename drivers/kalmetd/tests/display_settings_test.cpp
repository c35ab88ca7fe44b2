// Customer display, registration data, non-fiscal receipt, command 41, header and footer lines
// and print options, paper feed and cut (commands 33 to 47): data fields under the switches, and
// answers with the output checks on and off.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

const std::string k25 = text(25, 'd');
const std::string k47 = text(47, 't');

const FieldCase kFields[] = {
    always("CMD_33_0_0", {}, ""),
    always("CMD_38_0_0", {}, ""),
    always("CMD_39_0_0", {}, ""),
    always("CMD_41_0_0", {}, ""),
    always("CMD_45_0_0", {}, ""),
    // The registration query sends its input untested and uncut, the empty text included.
    always("CMD_34_0_0", {""}, ""),
    always("CMD_34_0_0", {k47}, k47),
    always("CMD_35_0_0", {text(20)}, text(20)),
    refused_when_checked("CMD_35_0_0", {k25}, k25.substr(0, 20), k25, -10502),
    refused_when_checked("CMD_35_0_0", {""}, "", "", -10500),
    always("CMD_47_0_0", {"Upper"}, "Upper"),
    refused_when_checked("CMD_47_0_0", {k25}, k25.substr(0, 20), k25, -10502),
    always("CMD_42_0_0", {text(46)}, text(46)),
    refused_when_checked("CMD_42_0_0", {k47}, k47.substr(0, 46), k47, -10502),
    // No separator between the index and the value; the value is not tested.
    always("CMD_43_0_0", {"1", "ABC"}, "1ABC"),
    always("CMD_43_0_0", {"1", ""}, "1"),
    refused_when_checked("CMD_43_0_0", {"", "ABC"}, "ABC", "ABC", -10500),
    always("CMD_43_0_1", {"5"}, "I5"),
    refused_when_checked("CMD_43_0_1", {""}, "I", "I", -10500),
    always("CMD_44_0_0", {"1", "0"}, "1,0"),
    always("CMD_44_0_0", {"99", "3"}, "99,3"),
    refused_when_checked("CMD_44_0_0", {"5", "4"}, "5,4", "5,4", -10504),
    refused_when_checked("CMD_44_0_0", {"0", "1"}, "0,1", "0,1", -10512),
    refused_when_checked("CMD_44_0_0", {"100", "1"}, "100,1", "100,1", -10511),
    refused_when_checked("CMD_44_0_0", {"many", "1"}, "many,1", "many,1", -10511),
    refused_when_checked("CMD_44_0_0", {"5", ""}, "5,", "5,", -10500),
};

class DisplaySettingsFields : public KalmetDDataField {};
TEST_P(DisplaySettingsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, DisplaySettingsFields, ::testing::ValuesIn(kFields), case_name);

const std::vector<std::string> kRegistration = {"31.12.26", "120", "01.01.2024 10:00", "123456789", "31.12.2026"};

const AnswerCase kAnswers[] = {
    {"CMD_34_0_0", {"0"}, "31.12.26,120,01.01.2024 10:00,123456789,31.12.2026", 0, 0, kRegistration},
    {"CMD_34_0_0", {"0"}, "31.12.26,120,01.01.2024 10:00,12345678,31.12.2026", -10514, 0,
     {"31.12.26", "120", "01.01.2024 10:00", "12345678", "31.12.2026"}},
    // An empty short date fails its lower length bound, not as missing.
    {"CMD_34_0_0", {"0"}, ",120,01.01.2024 10:00,123456789,31.12.2026", -10514, 0,
     {"", "120", "01.01.2024 10:00", "123456789", "31.12.2026"}},
    {"CMD_34_0_0", {"0"}, "31.12.26,-1,r,123456789,31.12.2026", -10523, 0,
     {"31.12.26", "-1", "r", "123456789", "31.12.2026"}},
    {"CMD_34_0_0", {"0"}, "31.12.26,120,r,1234567890123,31.12.26", -10514, 0,
     {"31.12.26", "120", "r", "1234567890123", "31.12.26"}},
    {"CMD_38_0_0", {}, "15,0", 0, 0, {"15", "0"}},
    {"CMD_38_0_0", {}, "15", 0, 0, {"15", ""}},
    {"CMD_38_0_0", {}, "", -10521, 0, {"", ""}},
    {"CMD_39_0_0", {}, "-1", -10523, 0, {"-1"}},
    {"CMD_39_0_0", {}, "16", 0, 0, {"16"}},
    // The whole answer, commas included, and never tested.
    {"CMD_43_0_1", {"5"}, "Header, line 5", 0, 0, {"Header, line 5"}},
    {"CMD_43_0_1", {"5"}, "", 0, 0, {""}},
};

class DisplaySettingsAnswers : public KalmetDAnswers {};
TEST_P(DisplaySettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, DisplaySettingsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::kalmetd::test
