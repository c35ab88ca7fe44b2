// Opening a fiscal receipt or an invoice, payment, fiscal text, closing, and the invoice client
// data (commands 48, 53, 54, 56 and 57): data fields under the switches, answers with the output
// checks on and off, and commands that the printer refuses.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

const std::string k31 = text(31, 't');
const std::string k37 = text(37, 'l');
const std::string k15 = "123456789012345";

// The inputs of CMD_57_0_0 with one of them replaced.
std::vector<std::string> client(size_t at = 0, std::string value = "123456789") {
    std::vector<std::string> inputs = {"123456789", "Seller", "Receiver", "Client", "BG123456789", "Street 1",
                                       "Sofia"};
    inputs[at] = std::move(value);
    return inputs;
}

const FieldCase kFields[] = {
    // The numbers are checked and sent as written, never cut.
    always("CMD_48_0_0", {"1", "0000", "1"}, "1,0000,1"),
    always("CMD_48_0_0", {"16", "-5", "-3"}, "16,-5,-3"),
    always("CMD_48_0_1", {"1", "0000", "1"}, "1,0000,1,I"),
    refused_when_checked("CMD_48_0_0", {"17", "0", "1"}, "17,0,1", "17,0,1", -10511),
    refused_when_checked("CMD_48_0_0", {"0", "0", "1"}, "0,0,1", "0,0,1", -10512),
    refused_when_checked("CMD_48_0_0", {"A", "0", "1"}, "A,0,1", "A,0,1", -10511),
    refused_when_checked("CMD_48_0_0", {"1", "123456789", "1"}, "1,123456789,1", "1,123456789,1", -10511),
    refused_when_checked("CMD_48_0_1", {"1", "", "1"}, "1,,1,I", "1,,1,I", -10500),
    refused_when_checked("CMD_48_0_1", {"1", "0", "100000"}, "1,0,100000,I", "1,0,100000,I", -10511),
    // Both payment lines may be empty; the line feed and the tab are always sent.
    always("CMD_53_0_0", {"", "", "P", "10.00"}, "\n\tP+10.00"),
    always("CMD_53_0_0", {"a", "b", "L", "999999999"}, "a\nb\tL+999999999"),
    always("CMD_53_0_1", {"P", "10.50"}, "\tP+10.50"),
    always("CMD_53_0_1", {"D", "0"}, "\tD+0"),
    refused_when_checked("CMD_53_0_0", {k37, "", "P", "1"}, k37.substr(0, 36) + "\n\tP+1", k37 + "\n\tP+1", -10502),
    refused_when_checked("CMD_53_0_1", {"p", "1"}, "\tp+1", "\tp+1", -10504),
    refused_when_checked("CMD_53_0_1", {"PN", "1"}, "\tPN+1", "\tPN+1", -10504),
    refused_when_checked("CMD_53_0_1", {"", "1"}, "\t+1", "\t+1", -10500),
    refused_when_checked("CMD_53_0_1", {"C", "999999999.0001"}, "\tC+999999999.0001", "\tC+999999999.0001",
                         -10506),
    refused_when_checked("CMD_53_0_1", {"C", "-0.01"}, "\tC+-0.01", "\tC+-0.01", -10507),
    refused_when_checked("CMD_53_0_1", {"C", "1,50"}, "\tC+1,50", "\tC+1,50", -10505),
    refused_when_checked("CMD_53_0_1", {"C", "abc"}, "\tC+abc", "\tC+abc", -10505),
    refused_when_checked("CMD_53_0_1", {"C", "1e20"}, "\tC+1e20", "\tC+1e20", -10507),
    // Command 54 takes 30 bytes.
    always("CMD_54_0_0", {text(30)}, text(30)),
    refused_when_checked("CMD_54_0_0", {k31}, k31.substr(0, 30), k31, -10502),
    refused_when_checked("CMD_54_0_0", {""}, "", "", -10500),
    always("CMD_56_0_0", {}, ""),
    // Five tabs and a line feed; only the registration number is cut.
    always("CMD_57_0_0", {"123456789", "S", "R", "C", "T", "A", "B"}, "123456789\tS\tR\tC\tT\tA\nB"),
    refused_when_checked("CMD_57_0_0", client(6, ""), "123456789\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\n",
                         "123456789\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\n", -10500),
    refused_when_checked("CMD_57_0_0", client(2, ""), "123456789\tSeller\t\tClient\tBG123456789\tStreet 1\nSofia",
                         "123456789\tSeller\t\tClient\tBG123456789\tStreet 1\nSofia", -10500),
    always("CMD_57_0_1", {"123456789"}, "123456789"),
    always("CMD_57_0_1", {"12345678901234"}, "12345678901234"),
    refused_when_checked("CMD_57_0_1", {"12345678"}, "12345678", "12345678", -10503),
    refused_when_checked("CMD_57_0_1", {k15}, k15.substr(0, 14), k15, -10502),
    refused_when_checked("CMD_57_0_1", {""}, "", "", -10500),
};

class ReceiptFields : public DovrelDataField {};
TEST_P(ReceiptFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, ReceiptFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_48_0_0", {"1", "0000", "1"}, "123,45", 0, 0, {"123", "45"}},
    {"CMD_48_0_0", {"1", "0000", "1"}, "123", -10521, 0, {"123", ""}},
    {"CMD_48_0_1", {"1", "0000", "1"}, "123,-1,7", -10523, 0, {"123", "-1"}},
    {"CMD_53_0_1", {"P", "10"}, "F0.00", 0, 0, {"F", "0.00"}},
    {"CMD_53_0_1", {"P", "10"}, "X5", -10515, 0, {"X", "5"}},
    {"CMD_53_0_1", {"P", "10"}, "D", -10524, 0, {"D", ""}},
    {"CMD_53_0_0", {"", "", "P", "10"}, "Rabc", -10516, 0, {"R", "abc"}},
    {"CMD_53_0_0", {"", "", "P", "10"}, "R1.00,7", 0, 0, {"R", "1.00"}},
    {"CMD_56_0_0", {}, "125,37", 0, 0, {"125", "37"}},
    {"CMD_56_0_0", {}, "125", -10524, 0, {"125", ""}},
};

class ReceiptAnswers : public DovrelAnswers {};
TEST_P(ReceiptAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, ReceiptAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_48_0_0", {"17", "0000", "1"}, "123,45", {"123", "45"}},
    {"CMD_53_0_1", {"P", "10"}, "F0.00", {"F", "0.00"}},
    {"CMD_54_0_0", {"Text"}, "", {}},
    {"CMD_56_0_0", {}, "-1,x", {"-1", "x"}},
    {"CMD_57_0_1", {"123456789"}, "", {}},
};

class ReceiptRefused : public DovrelRefused {};
TEST_P(ReceiptRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, ReceiptRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
