// Opening a fiscal receipt or an invoice, payment, fiscal text, closing, and the invoice client
// data (commands 48, 53, 54, 56 and 57): data fields under the switches, answers with the output
// checks on and off, and commands that the printer refuses.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::lisket::test {
namespace {

// Each text is one byte over a limit: payment lines hold 36 bytes and the registration number 14,
// so a cut drops exactly one byte.
const std::string k37 = text(37, 'l');
const std::string k15 = "123456789012345";

// The inputs of CMD_57_0_0 with one of them replaced.
std::vector<std::string> client(size_t at = 0, std::string value = "123456789") {
    // The order is that of the data field, where tabs separate the inputs except for a line feed
    // before the last. Called without arguments, client() puts the same number back at index 0 and
    // so gives this list unchanged.
    std::vector<std::string> inputs = {"123456789", "Seller", "Receiver", "Client", "BG123456789", "Street 1",
                                       "Sofia"};
    // The index is not checked, so it must lie between 0 and 6.
    inputs[at] = std::move(value);
    return inputs;
}

// A refused case gives two data fields, first the one with overlong inputs cut, then the one with
// the inputs as written. For k37 the first holds 36 bytes and the second all 37; where nothing is
// cut the two are equal. The code tells which rule failed: in command 48 the first input runs from
// 1 to 16, so 17 gives -10511 and 0 gives -10512, while "x" shares the code of 17. The plus sign
// of command 53 is fixed text, hence "P+-5" for the amount -5, and CMD_48_0_1 likewise ends in a
// fixed ",I".
const FieldCase kFields[] = {
    // No input of command 48 is cut; the password is checked as a number and sent as written.
    always("CMD_48_0_0", {"1", "00001234", "1"}, "1,00001234,1"),
    always("CMD_48_0_0", {"16", "-5", "99999"}, "16,-5,99999"),
    always("CMD_48_0_1", {"1", "0000", "1"}, "1,0000,1,I"),
    refused_when_checked("CMD_48_0_0", {"17", "0", "1"}, "17,0,1", "17,0,1", -10511),
    refused_when_checked("CMD_48_0_0", {"0", "0", "1"}, "0,0,1", "0,0,1", -10512),
    refused_when_checked("CMD_48_0_0", {"x", "0", "1"}, "x,0,1", "x,0,1", -10511),
    refused_when_checked("CMD_48_0_0", {"1", "123456789", "1"}, "1,123456789,1", "1,123456789,1", -10511),
    refused_when_checked("CMD_48_0_0", {"1", "12a4", "1"}, "1,12a4,1", "1,12a4,1", -10511),
    refused_when_checked("CMD_48_0_0", {"1", "123456789012", "1"}, "1,123456789012,1", "1,123456789012,1", -10511),
    refused_when_checked("CMD_48_0_1", {"1", "0", "100000"}, "1,0,100000,I", "1,0,100000,I", -10511),
    refused_when_checked("CMD_48_0_1", {"1", "", "1"}, "1,,1,I", "1,,1,I", -10500),
    // Both payment lines may be empty; the line feed and the tab are always sent.
    always("CMD_53_0_0", {"", "", "P", "10.00"}, "\n\tP+10.00"),
    always("CMD_53_0_0", {"a", "b", "L", "999999999.00"}, "a\nb\tL+999999999.00"),
    always("CMD_53_0_0", {"", "", "P", "-5"}, "\n\tP+-5"),
    refused_when_checked("CMD_53_0_0", {k37, "", "P", "1"}, k37.substr(0, 36) + "\n\tP+1", k37 + "\n\tP+1", -10502),
    refused_when_checked("CMD_53_0_0", {"", k37, "P", "1"}, "\n" + k37.substr(0, 36) + "\tP+1", "\n" + k37 + "\tP+1",
                         -10502),
    refused_when_checked("CMD_53_0_0", {"", "", "p", "1"}, "\n\tp+1", "\n\tp+1", -10504),
    refused_when_checked("CMD_53_0_0", {"", "", "PN", "1"}, "\n\tPN+1", "\n\tPN+1", -10504),
    refused_when_checked("CMD_53_0_1", {"C", "999999999.01"}, "\tC+999999999.01", "\tC+999999999.01", -10506),
    refused_when_checked("CMD_53_0_1", {"C", "abc"}, "\tC+abc", "\tC+abc", -10506),
    refused_when_checked("CMD_53_0_1", {"C", ""}, "\tC+", "\tC+", -10500),
    always("CMD_54_0_0", {text(38)}, text(38)),
    refused_when_checked("CMD_54_0_0", {text(39)}, text(38), text(39), -10502),
    refused_when_checked("CMD_54_0_0", {""}, "", "", -10500),
    always("CMD_56_0_0", {}, ""),
    // Only the registration number is cut; the other six texts go whole.
    always("CMD_57_0_0", client(3, text(80, 'c')),
           "123456789\tSeller\tReceiver\t" + text(80, 'c') + "\tBG123456789\tStreet 1\nSofia"),
    refused_when_checked("CMD_57_0_0", client(6, ""), "123456789\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\n",
                         "123456789\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\n", -10500),
    refused_when_checked("CMD_57_0_0", client(0, k15),
                         k15.substr(0, 14) + "\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\nSofia",
                         k15 + "\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\nSofia", -10502),
    refused_when_checked("CMD_57_0_0", client(0, "12345678"),
                         "12345678\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\nSofia",
                         "12345678\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\nSofia", -10503),
    always("CMD_57_0_1", {"12345678901234"}, "12345678901234"),
    refused_when_checked("CMD_57_0_1", {k15}, k15.substr(0, 14), k15, -10502),
};

// GoogleTest runs every TEST_P of a fixture with each table instantiated for that fixture. A class
// of its own therefore ties this table to this one test and gives its cases their own suite name.
class ReceiptFields : public LisketDataField {};
TEST_P(ReceiptFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Lisket, ReceiptFields, ::testing::ValuesIn(kFields), case_name);

// The outputs are expected even when the code is negative. In command 53 the first byte is one
// output and the text up to the next comma is the other: "R12.50" gives "R" and "12.50", and the
// "17" in "D5.00,17" is dropped. A comma in front, as in ",R1", leaves both empty. An unknown
// letter (-10515) or a sum that is no number (-10516) is still handed over. The code for a missing
// second item depends on the command: -10521 for 48, -10524 for 56.
const AnswerCase kAnswers[] = {
    {"CMD_48_0_0", {"1", "0", "1"}, "12,7", 0, 0, {"12", "7"}},
    {"CMD_48_0_0", {"1", "0", "1"}, "12", -10521, 0, {"12", ""}},
    {"CMD_48_0_1", {"1", "0", "1"}, "12,-1", -10523, 0, {"12", "-1"}},
    {"CMD_53_0_1", {"P", "10"}, "R12.50", 0, 0, {"R", "12.50"}},
    {"CMD_53_0_1", {"P", "10"}, "D5.00,17", 0, 0, {"D", "5.00"}},
    {"CMD_53_0_1", {"P", "10"}, "F", -10524, 0, {"F", ""}},
    {"CMD_53_0_1", {"P", "10"}, ",R1", -10524, 0, {"", ""}},
    {"CMD_53_0_0", {"", "", "P", "10"}, "X5.00", -10515, 0, {"X", "5.00"}},
    {"CMD_53_0_0", {"", "", "P", "10"}, "Rabc", -10516, 0, {"R", "abc"}},
    {"CMD_56_0_0", {}, "125,87", 0, 0, {"125", "87"}},
    {"CMD_56_0_0", {}, "125", -10524, 0, {"125", ""}},
};

class ReceiptAnswers : public LisketAnswers {};
TEST_P(ReceiptAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Lisket, ReceiptAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// The last list holds the outputs expected when the answer is kept. It splits the answer as a
// successful call would, so "F0.00" becomes "F" and "0.00". Commands 54 and 57 have no outputs and
// so an empty list.
const RefusedCase kRefused[] = {
    {"CMD_48_0_1", {"1", "0000", "1"}, "345,12", {"345", "12"}},
    {"CMD_53_0_0", {"", "", "P", "10"}, "F0.00", {"F", "0.00"}},
    {"CMD_54_0_0", {"Text"}, "", {}},
    {"CMD_56_0_0", {}, "25,12", {"25", "12"}},
    {"CMD_57_0_1", {"123456789"}, "", {}},
};

class ReceiptRefused : public LisketRefused {};
TEST_P(ReceiptRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Lisket, ReceiptRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::lisket::test
