// Display, registration data, non-fiscal receipt, command 41, header and footer, print options,
// paper feed and cut (commands 33 to 47): data fields under the switches, answers with the
// output checks on and off, and commands that the printer refuses.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

const std::string k25 = text(25, 'd');
const std::string k50 = text(50, 'n');
const std::string kRegistration = "31122025,5,01.01.2024 10:00,123456789,31.12.2025";
const std::vector<std::string> kRegistrationOutputs = {"31122025", "5", "01.01.2024 10:00", "123456789",
                                                       "31.12.2025"};

const FieldCase kFields[] = {
    always("CMD_33_0_0", {}, ""),
    always("CMD_38_0_0", {}, ""),
    always("CMD_39_0_0", {}, ""),
    always("CMD_41_0_0", {}, ""),
    always("CMD_45_0_0", {}, ""),
    // The registration request is neither tested nor cut.
    always("CMD_34_0_0", {"1"}, "1"),
    always("CMD_34_0_0", {""}, ""),
    always("CMD_34_0_0", {k50}, k50),
    // Display lines: 20 bytes, cut only when the check is off.
    always("CMD_35_0_0", {text(20)}, text(20)),
    refused_when_checked("CMD_35_0_0", {k25}, k25.substr(0, 20), k25, -10502),
    refused_when_checked("CMD_35_0_0", {""}, "", "", -10500),
    refused_when_checked("CMD_47_0_0", {k25}, k25.substr(0, 20), k25, -10502),
    always("CMD_47_0_0", {"Total"}, "Total"),
    refused_when_checked("CMD_42_0_0", {k50}, k50.substr(0, 46), k50, -10502),
    always("CMD_42_0_0", {text(46)}, text(46)),
    refused_when_checked("CMD_42_0_0", {""}, "", "", -10500),
    // Index and value run together; only the index must be there, nothing is cut.
    always("CMD_43_0_0", {"C", "Thank you, come again"}, "CThank you, come again"),
    always("CMD_43_0_0", {"C", k50}, "C" + k50),
    refused_when_checked("CMD_43_0_0", {"", "x"}, "x", "x", -10500),
    always("CMD_43_0_1", {"C"}, "IC"),
    refused_when_checked("CMD_43_0_1", {""}, "I", "I", -10500),
    // Paper feed: lines and option joined by a comma.
    always("CMD_44_0_0", {"1", "3"}, "1,3"),
    always("CMD_44_0_0", {"99", "0"}, "99,0"),
    refused_when_checked("CMD_44_0_0", {"0", "1"}, "0,1", "0,1", -10512),
    refused_when_checked("CMD_44_0_0", {"100", "1"}, "100,1", "100,1", -10511),
    refused_when_checked("CMD_44_0_0", {"x", "1"}, "x,1", "x,1", -10511),
    refused_when_checked("CMD_44_0_0", {"", "1"}, ",1", ",1", -10500),
    refused_when_checked("CMD_44_0_0", {"1", "4"}, "1,4", "1,4", -10504),
    refused_when_checked("CMD_44_0_0", {"1", " 1"}, "1, 1", "1, 1", -10504),
    refused_when_checked("CMD_44_0_0", {"1", ""}, "1,", "1,", -10500),
};

class DisplaySettingsFields : public KalmetDataField {};
TEST_P(DisplaySettingsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, DisplaySettingsFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_34_0_0", {"1"}, kRegistration, 0, 0, kRegistrationOutputs},
    // The dates have no presence rule: an empty one fails its lower length bound.
    {"CMD_34_0_0", {"1"}, ",5,x,123456789,31.12.2025", -10514, 0, {"", "5", "x", "123456789", "31.12.2025"}},
    {"CMD_34_0_0", {"1"}, "31122025,5,x,123456789,", -10514, 0, {"31122025", "5", "x", "123456789", ""}},
    {"CMD_34_0_0", {"1"}, "31122025,5,x,123456789,31.12.202", -10514, 0,
     {"31122025", "5", "x", "123456789", "31.12.202"}},
    {"CMD_34_0_0", {"1"}, "311220251,5,x,123456789,31.12.2025", -10513, 0,
     {"311220251", "5", "x", "123456789", "31.12.2025"}},
    {"CMD_34_0_0", {"1"}, "31122025,,x,123456789,31.12.2025", -10524, 0,
     {"31122025", "", "x", "123456789", "31.12.2025"}},
    {"CMD_34_0_0", {"1"}, "31122025,x,x,123456789,31.12.2025", -10521, 0,
     {"31122025", "x", "x", "123456789", "31.12.2025"}},
    {"CMD_34_0_0", {"1"}, "31122025,-1,x,123456789,31.12.2025", -10523, 0,
     {"31122025", "-1", "x", "123456789", "31.12.2025"}},
    {"CMD_34_0_0", {"1"}, "31122025,5,,123456789,31.12.2025", -10524, 0,
     {"31122025", "5", "", "123456789", "31.12.2025"}},
    {"CMD_34_0_0", {"1"}, "31122025,5,x,12345678901234,31.12.2025", -10513, 0,
     {"31122025", "5", "x", "12345678901234", "31.12.2025"}},
    {"CMD_34_0_0", {"1"}, "31122025,5,x,12345678,31.12.2025", -10514, 0,
     {"31122025", "5", "x", "12345678", "31.12.2025"}},
    // The counters have no presence rule: an empty one fails as not an integer.
    {"CMD_38_0_0", {}, "15,0", 0, 0, {"15", "0"}},
    {"CMD_38_0_0", {}, "15,anything", 0, 0, {"15", "anything"}},
    {"CMD_38_0_0", {}, ",0", -10521, 0, {"", "0"}},
    {"CMD_38_0_0", {}, "-1,0", -10523, 0, {"-1", "0"}},
    {"CMD_39_0_0", {}, "7", 0, 0, {"7"}},
    {"CMD_39_0_0", {}, "", -10521, 0, {""}},
    {"CMD_39_0_0", {}, "7.5", -10521, 0, {"7.5"}},
    // A header line comes back whole, commas included; the printer's Cyrillic bytes are raised.
    {"CMD_43_0_1", {"C"}, "Thank you, come again,", 0, 0, {"Thank you, come again,"}},
    {"CMD_43_0_1", {"C"}, "", 0, 0, {""}},
    {"CMD_43_0_1", {"0"}, "\x8A\x80\xBF\xC0", 0, 0, {"\xCA\xC0\xFF\xC0"}},
};

class DisplaySettingsAnswers : public KalmetAnswers {};
TEST_P(DisplaySettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, DisplaySettingsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_33_0_0", {}, "", {}},
    {"CMD_41_0_0", {}, "", {}},
    {"CMD_44_0_0", {"1", "0"}, "", {}},
    {"CMD_34_0_0", {"1"}, kRegistration, kRegistrationOutputs},
    {"CMD_38_0_0", {}, "15,0", {"15", "0"}},
    {"CMD_43_0_1", {"C"}, "Header, line", {"Header, line"}},
};

class DisplaySettingsRefused : public KalmetRefused {};
TEST_P(DisplaySettingsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Kalmet, DisplaySettingsRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::kalmet::test
