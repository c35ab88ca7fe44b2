// Opening a fiscal receipt or an invoice, payment, fiscal text, closing, and the invoice client
// data (commands 48, 53, 54, 56 and 57): data fields under the switches, answers with the output
// checks on and off, and commands that the printer refuses.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

const std::string k37 = text(37, 'l');
const std::string k47 = text(47, 't');
const std::string k15 = "123456789012345";

// The inputs of CMD_57_0_0 with one of them replaced.
std::vector<std::string> client(size_t at = 0, std::string value = "123456789") {
    std::vector<std::string> inputs = {"123456789", "Seller", "Receiver", "Client", "BG123456789", "Street 1",
                                       "Sofia"};
    inputs[at] = std::move(value);
    return inputs;
}

const std::string kClient = "\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\nSofia";

const FieldCase kFields[] = {
    // The numbers are checked and sent as written, never cut; the password is a number.
    always("CMD_48_0_0", {"1", "99999999", "99999"}, "1,99999999,99999"),
    refused_when_checked("CMD_48_0_0", {"A", "0", "1"}, "A,0,1", "A,0,1", -10511),
    refused_when_checked("CMD_48_0_0", {"", "0", "1"}, ",0,1", ",0,1", -10500),
    refused_when_checked("CMD_48_0_0", {"1", "100000000", "1"}, "1,100000000,1", "1,100000000,1", -10511),
    always("CMD_53_0_1", {"P", "10.00"}, "\tP+10.00"),
    always("CMD_53_0_1", {"D", "-5"}, "\tD+-5"),
    refused_when_checked("CMD_53_0_1", {"", "1"}, "\t+1", "\t+1", -10500),
    // Five tabs and a line feed; only the registration number is cut.
    always("CMD_57_0_0", client(), "123456789" + kClient),
    always("CMD_57_0_0", client(0, "12345678901234"), "12345678901234" + kClient),
    always("CMD_57_0_0", client(3, text(100, 'c')),
           "123456789\tSeller\tReceiver\t" + text(100, 'c') + "\tBG123456789\tStreet 1\nSofia"),
    refused_when_checked("CMD_57_0_0", client(0, k15), k15.substr(0, 14) + kClient, k15 + kClient, -10502),
    refused_when_checked("CMD_57_0_0", client(0, "12345678"), "12345678" + kClient, "12345678" + kClient, -10503),
    refused_when_checked("CMD_57_0_0", client(1, ""), "123456789\t\tReceiver\tClient\tBG123456789\tStreet 1\nSofia",
                         "123456789\t\tReceiver\tClient\tBG123456789\tStreet 1\nSofia", -10500),
    always("CMD_57_0_1", {"123456789"}, "123456789"),
};

class BrennaReceiptFields : public BrennaDataField {};
TEST_P(BrennaReceiptFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Brenna, BrennaReceiptFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_48_0_0", {"1", "0000", "1"}, "15,3", 0, 0, {"15", "3"}},
    {"CMD_48_0_0", {"1", "0000", "1"}, "15", -10521, 0, {"15", ""}},
    {"CMD_48_0_1", {"1", "0000", "1"}, "15,-1,7", -10523, 0, {"15", "-1"}},
    {"CMD_53_0_1", {"P", "10"}, "F12.50", 0, 0, {"F", "12.50"}},
    {"CMD_53_0_1", {"P", "10"}, "R2.00,7", 0, 0, {"R", "2.00"}},
    {"CMD_53_0_1", {"P", "10"}, "F", -10524, 0, {"F", ""}},
    {"CMD_53_0_1", {"P", "10"}, "X12.50", -10515, 0, {"X", "12.50"}},
    {"CMD_53_0_0", {"", "", "P", "10"}, "Dabc", -10516, 0, {"D", "abc"}},
    {"CMD_53_0_0", {"", "", "P", "10"}, ",F12.50", -10524, 0, {"", ""}},
    {"CMD_56_0_0", {}, "120,45", 0, 0, {"120", "45"}},
    {"CMD_56_0_0", {}, "120", -10524, 0, {"120", ""}},
    {"CMD_56_0_0", {}, "x,y,z", 0, 0, {"x", "y"}},
};

class BrennaReceiptAnswers : public BrennaAnswers {};
TEST_P(BrennaReceiptAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Brenna, BrennaReceiptAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    // An operator beyond 16 goes out unchecked and the printer's refusal ends the call.
    {"CMD_48_0_0", {"17", "0000", "1"}, "123,45", {"123", "45"}},
    {"CMD_53_0_1", {"P", "10"}, "F0.00", {"F", "0.00"}},
    {"CMD_56_0_0", {}, "-1,x", {"-1", "x"}},
};

class ReceiptRefused : public BrennaRefusedInFiscalMode {};
TEST_P(ReceiptRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_refusal(); }
INSTANTIATE_TEST_SUITE_P(Brenna, ReceiptRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::brenna::test
