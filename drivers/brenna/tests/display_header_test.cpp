// Customer display, registration data, non-fiscal receipt, the configuration switches, header
// and footer items, paper feed and cut (commands 33 to 47): data fields under the switches,
// answers with the output checks on and off, and commands the printer refuses.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

const std::string k21 = text(21, 'd');
const std::string k47 = text(47, 't');

const FieldCase kFields[] = {
    always("CMD_41_0_1", {}, ""),
    // The registration query sends its input untested and uncut.
    always("CMD_34_0_0", {k47}, k47),
    refused_when_checked("CMD_35_0_0", {k21}, k21.substr(0, 20), k21, -10502),
    always("CMD_47_0_0", {"Upper"}, "Upper"),
    refused_when_checked("CMD_47_0_0", {k21}, k21.substr(0, 20), k21, -10502),
    // The switches have neither a presence rule nor a lower bound.
    always("CMD_41_0_0", {""}, ""),
    always("CMD_41_0_0", {"10100110"}, "10100110"),
    refused_when_checked("CMD_41_0_0", {"101001101"}, "10100110", "101001101", -10502),
    refused_when_checked("CMD_42_0_0", {k47}, k47.substr(0, 46), k47, -10502),
    // No separator between the index and the value; the value is not tested.
    always("CMD_43_0_0", {"1", "ABC"}, "1ABC"),
    always("CMD_43_0_0", {"12", ""}, "12"),
    refused_when_checked("CMD_43_0_0", {"", "ABC"}, "ABC", "ABC", -10500),
    always("CMD_43_0_1", {"5"}, "I5"),
    refused_when_checked("CMD_44_0_0", {"abc"}, "abc", "abc", -10511),
};

class DisplayHeaderFields : public BrennaDataField {};
TEST_P(DisplayHeaderFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Brenna, DisplayHeaderFields, ::testing::ValuesIn(kFields), case_name);

const std::vector<std::string> kRegistration = {"31.12.26", "120", "01.01.2024 10:00", "123456789", "31.12.2026"};

const AnswerCase kAnswers[] = {
    {"CMD_34_0_0", {"0"}, "31.12.26,120,01.01.2024 10:00,123456789,31.12.2026", 0, 0, kRegistration},
    {"CMD_34_0_0", {"0"}, "31.12.26,120,01.01.2024 10:00,123456789,31.12.2026,extra", 0, 0, kRegistration},
    {"CMD_34_0_0", {"0"}, "31.12.26,120,01.01.2024 10:00,12345678,31.12.2026", -10514, 0,
     {"31.12.26", "120", "01.01.2024 10:00", "12345678", "31.12.2026"}},
    // An empty short date fails its lower length bound, not as missing.
    {"CMD_34_0_0", {"0"}, ",120,01.01.2024 10:00,123456789,31.12.2026", -10514, 0,
     {"", "120", "01.01.2024 10:00", "123456789", "31.12.2026"}},
    {"CMD_34_0_0", {"0"}, "31.12.26,-1,r,123456789,31.12.2026", -10523, 0,
     {"31.12.26", "-1", "r", "123456789", "31.12.2026"}},
    {"CMD_34_0_0", {"0"}, "31.12.26,120,r,12345678901234,31.12.2026", -10513, 0,
     {"31.12.26", "120", "r", "12345678901234", "31.12.2026"}},
    {"CMD_38_0_0", {}, "12", 0, 0, {"12", ""}},
    {"CMD_38_0_0", {}, "", -10521, 0, {"", ""}},
    {"CMD_39_0_0", {}, "16,3", 0, 0, {"16"}},
    {"CMD_39_0_0", {}, "x", -10521, 0, {"x"}},
    // The whole answer, commas included, and never tested.
    {"CMD_43_0_1", {"5"}, "Header, line 5", 0, 0, {"Header, line 5"}},
    {"CMD_43_0_1", {"5"}, "", 0, 0, {""}},
};

class DisplayHeaderAnswers : public BrennaAnswers {};
TEST_P(DisplayHeaderAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Brenna, DisplayHeaderAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_39_0_0", {}, "17,x", {"17"}},
    {"CMD_41_0_1", {}, "", {}},
    {"CMD_44_0_0", {"3"}, "", {}},
};

class DisplayHeaderRefused : public BrennaRefusedInFiscalMode {};
TEST_P(DisplayHeaderRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_refusal(); }
INSTANTIATE_TEST_SUITE_P(Brenna, DisplayHeaderRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::brenna::test
