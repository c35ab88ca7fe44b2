// Opening a fiscal receipt or an invoice, payment, fiscal text, closing, and the invoice client
// data (commands 48, 53, 54, 56 and 57): data fields under the switches, answers with the output
// checks on and off, and commands that the printer refuses.
#include "drivers/engine/family/tests/family_topic.h"
#include "drivers/engine/family/tests/receipt_cases.h"

namespace korvel::engine::family::test {
namespace {

// Checks the receipt commands from the inputs to the data field and from the raw answer to the
// outputs. The field cases start from rows common to all models, and four settings in ReceiptCases
// then decide which rows are added for the opening password, the client record, empty payment
// lines and the paid amount. The answer and refusal tables are fixed. The constants and the client
// helper supply valid inputs, so that a row can spoil one value at a time.
constexpr Topic kTopic = Topic::receipt;

// One byte over the 36 allowed for a payment text line, so the cut form drops exactly one byte.
const std::string k37 = text(37, 'l');
// One digit over the 14 allowed for a registration number; its cut form is "12345678901234".
const std::string k15 = "123456789012345";

// The inputs of CMD_57_0_0 with one of them replaced.
std::vector<std::string> client(size_t at = 0, std::string value = "123456789") {
    // The order is that of the method's inputs and also of the data field, where tabs separate the
    // first six and a line feed comes before the last. The first value equals the default
    // replacement, so client() returns this list unchanged.
    std::vector<std::string> inputs = {"123456789", "Seller", "Receiver", "Client", "BG123456789", "Street 1",
                                       "Sofia"};
    // The index is not checked, so it must be from 0 to 6.
    inputs[at] = std::move(value);
    return inputs;
}

// Everything after the registration number for the unchanged inputs. It serves rows that alter
// just the number; rows that alter another text spell out the whole field and must be kept in step
// with client.
const std::string kClientTail = "\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\nSofia";

std::vector<FieldCase> fields(const ReceiptCases& model) {
    // Exactly at the model's limit, so it must pass uncut; with the default of 46 the three lines
    // are 46, 47 and 58 bytes long.
    const std::string line = text(model.fiscal_text, 't');
    const std::string longer = line + "t";
    // Twelve bytes over the limit, yet expected to be cut to the same line as the text one byte
    // over. This tells cutting to the limit apart from dropping a single byte.
    const std::string much_longer = line + text(12, 't');
    // These rows must hold whatever the model's settings are. That is why the passwords accepted
    // here, such as "99999999", fit both kinds of opening password: eight bytes as a text and the
    // highest number allowed. The plus sign before an amount is always written, and CMD_53_0_1 has
    // no text lines, so its field begins at the tab. A registration number has 9 to 14 bytes:
    // eight give -10503 and fifteen give -10502.
    std::vector<FieldCase> cases = {
        // The operator is 1 to 16 and the till number at most 99999; a password goes as written.
        always("CMD_48_0_0", {"1", "0000", "1"}, "1,0000,1"),
        always("CMD_48_0_0", {"16", "-5", "-1"}, "16,-5,-1"),
        always("CMD_48_0_0", {"16", "99999999", "99999"}, "16,99999999,99999"),
        always("CMD_48_0_1", {"1", "0000", "1"}, "1,0000,1,I"),
        refused_when_checked("CMD_48_0_0", {"17", "0", "1"}, "17,0,1", "17,0,1", -10511),
        refused_when_checked("CMD_48_0_0", {"0", "0", "1"}, "0,0,1", "0,0,1", -10512),
        refused_when_checked("CMD_48_0_0", {"x", "0", "1"}, "x,0,1", "x,0,1", -10511),
        refused_when_checked("CMD_48_0_0", {"", "0", "1"}, ",0,1", ",0,1", -10500),
        refused_when_checked("CMD_48_0_1", {"1", "0", "100000"}, "1,0,100000,I", "1,0,100000,I", -10511),
        refused_when_checked("CMD_48_0_1", {"1", "", "1"}, "1,,1,I", "1,,1,I", -10500),
        // The line feed and the tab are always sent; each line is cut to 36 bytes.
        always("CMD_53_0_0", {"a", "b", "L", "999999999.00"}, "a\nb\tL+999999999.00"),
        always("CMD_53_0_1", {"P", "10.00"}, "\tP+10.00"),
        refused_when_checked("CMD_53_0_0", {k37, "b", "P", "1"}, k37.substr(0, 36) + "\nb\tP+1", k37 + "\nb\tP+1",
                             -10502),
        refused_when_checked("CMD_53_0_0", {"a", k37, "P", "1"}, "a\n" + k37.substr(0, 36) + "\tP+1",
                             "a\n" + k37 + "\tP+1", -10502),
        refused_when_checked("CMD_53_0_0", {"a", "b", "p", "1"}, "a\nb\tp+1", "a\nb\tp+1", -10504),
        refused_when_checked("CMD_53_0_0", {"a", "b", "PN", "1"}, "a\nb\tPN+1", "a\nb\tPN+1", -10504),
        refused_when_checked("CMD_53_0_0", {"a", "b", " P", "1"}, "a\nb\t P+1", "a\nb\t P+1", -10504),
        refused_when_checked("CMD_53_0_1", {"P ", "1"}, "\tP +1", "\tP +1", -10504),
        refused_when_checked("CMD_53_0_0", {"", "", "", "1"}, "\n\t+1", "\n\t+1", -10500),
        refused_when_checked("CMD_53_0_1", {"", "1"}, "\t+1", "\t+1", -10500),
        refused_when_checked("CMD_53_0_1", {"C", ""}, "\tC+", "\tC+", -10500),
        always("CMD_54_0_0", {line}, line),
        refused_when_checked("CMD_54_0_0", {longer}, line, longer, -10502),
        refused_when_checked("CMD_54_0_0", {much_longer}, line, much_longer, -10502),
        refused_when_checked("CMD_54_0_0", {""}, "", "", -10500),
        always("CMD_56_0_0", {}, ""),
        always("CMD_57_0_1", {"12345678901234"}, "12345678901234"),
        refused_when_checked("CMD_57_0_1", {k15}, k15.substr(0, 14), k15, -10502),
        refused_when_checked("CMD_57_0_1", {text(20, '7')}, text(14, '7'), text(20, '7'), -10502),
        refused_when_checked("CMD_57_0_1", {"12345678"}, "12345678", "12345678", -10503),
        refused_when_checked("CMD_57_0_1", {""}, "", "", -10500),
    };
    // The word "pass" tells the two kinds apart: it goes out unopposed where the password is a
    // text, and is refused with -10511 where it is a number, as a non-number counts as above the
    // bound. For a number the bound is 99999999, so 100000000 is the first value refused.
    if (model.opening_password_is_text) {
        cases.push_back(always("CMD_48_0_0", {"1", "pass", "1"}, "1,pass,1"));
    } else {
        // The password is checked as a number, never cut.
        const std::vector<FieldCase> number_password = {
            refused_when_checked("CMD_48_0_0", {"1", "100000000", "1"}, "1,100000000,1", "1,100000000,1", -10511),
            refused_when_checked("CMD_48_0_0", {"1", "123456789", "1"}, "1,123456789,1", "1,123456789,1", -10511),
            refused_when_checked("CMD_48_0_0", {"1", "pass", "1"}, "1,pass,1", "1,pass,1", -10511),
        };
        cases.insert(cases.end(), number_password.begin(), number_password.end());
    }
    // Adds CMD_57_0_0 rows for the seven-text form alone. Each text must be present, but length is
    // tested only for the number: an 80-byte client name passes, while a number of 8 bytes gives
    // -10503.
    if (model.client_record == ClientRecord::seven_texts) {
        // Only the registration number is cut; the other six texts go whole.
        const std::vector<FieldCase> seven_texts = {
            always("CMD_57_0_0", client(), "123456789" + kClientTail),
            always("CMD_57_0_0", client(0, "12345678901234"), "12345678901234" + kClientTail),
            always("CMD_57_0_0", client(3, text(80, 'c')),
                   "123456789\tSeller\tReceiver\t" + text(80, 'c') + "\tBG123456789\tStreet 1\nSofia"),
            refused_when_checked("CMD_57_0_0", client(6, ""),
                                 "123456789\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\n",
                                 "123456789\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\n", -10500),
            refused_when_checked("CMD_57_0_0", client(1, ""),
                                 "123456789\t\tReceiver\tClient\tBG123456789\tStreet 1\nSofia",
                                 "123456789\t\tReceiver\tClient\tBG123456789\tStreet 1\nSofia", -10500),
            refused_when_checked("CMD_57_0_0", client(2, ""),
                                 "123456789\tSeller\t\tClient\tBG123456789\tStreet 1\nSofia",
                                 "123456789\tSeller\t\tClient\tBG123456789\tStreet 1\nSofia", -10500),
            refused_when_checked("CMD_57_0_0", client(0, k15), k15.substr(0, 14) + kClientTail, k15 + kClientTail,
                                 -10502),
            refused_when_checked("CMD_57_0_0", client(0, "12345678"), "12345678" + kClientTail,
                                 "12345678" + kClientTail, -10503),
        };
        cases.insert(cases.end(), seven_texts.begin(), seven_texts.end());
    }
    // The bytes sent are the same for both kinds of model; the setting decides only whether the
    // input checks refuse them. The payment letter is given here, so a refusal can come only from
    // the empty lines, unlike the common row where the letter is empty too.
    if (model.empty_payment_lines) {
        cases.push_back(always("CMD_53_0_0", {"", "", "P", "10.00"}, "\n\tP+10.00"));
    } else {
        cases.push_back(
            refused_when_checked("CMD_53_0_0", {"", "", "P", "10.00"}, "\n\tP+10.00", "\n\tP+10.00", -10500));
    }
    // A Currency may be negative, and since the plus sign is written regardless, -5 goes out as
    // "+-5". The upper bound is 999999999.00, which a common row accepts, so 999999999.01 is the
    // first cent over it. Text that is not a number, a decimal comma included, shares the code
    // -10506 with an amount out of range.
    if (model.currency_payment) {
        const std::vector<FieldCase> currency = {
            always("CMD_53_0_0", {"a", "b", "P", "-5"}, "a\nb\tP+-5"),
            always("CMD_53_0_1", {"D", "-5"}, "\tD+-5"),
            always("CMD_53_0_1", {"D", "12.5"}, "\tD+12.5"),
            refused_when_checked("CMD_53_0_1", {"C", "999999999.01"}, "\tC+999999999.01", "\tC+999999999.01", -10506),
            refused_when_checked("CMD_53_0_1", {"P", "1000000000"}, "\tP+1000000000", "\tP+1000000000", -10506),
            refused_when_checked("CMD_53_0_1", {"C", "abc"}, "\tC+abc", "\tC+abc", -10506),
            refused_when_checked("CMD_53_0_1", {"P", "1,5"}, "\tP+1,5", "\tP+1,5", -10506),
        };
        cases.insert(cases.end(), currency.begin(), currency.end());
    }
    return cases;
}

class ReceiptFields : public FamilyDataField {};
TEST_P(ReceiptFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
// The function is passed together with the member it reads, so the rows are built from each
// model's own receipt limits.
KORVEL_FAMILY_CASES(ReceiptFields, of_part(&FamilyModel::receipt, fields));

// Valid inputs for CMD_53_0_0, for rows where just the answer matters. It must stay above the two
// tables that copy it during static initialization.
const std::vector<std::string> kPayment = {"a", "b", "P", "10"};

// The opening counters have no presence rule: a missing one fails as a non-integer with -10521,
// and a negative one with -10523. A payment answer is read from its first item alone, one byte for
// the letter and the rest for the amount, so "D12.50,7,8" gives "D" and "12.50". In ",F12.50" that
// first item is empty, so both outputs are empty and the result is -10524. The closing counters
// need only be present, which is why "x,y" passes.
const AnswerCase kAnswers[] = {
    {"CMD_48_0_0", {"1", "0000", "1"}, "345,12", 0, 0, {"345", "12"}},
    {"CMD_48_0_0", {"1", "0000", "1"}, "345,-1", -10523, 0, {"345", "-1"}},
    {"CMD_48_0_0", {"1", "0000", "1"}, "345", -10521, 0, {"345", ""}},
    {"CMD_48_0_0", {"1", "0000", "1"}, "", -10521, 0, {"", ""}},
    {"CMD_48_0_1", {"1", "0000", "1"}, "345,", -10521, 0, {"345", ""}},
    {"CMD_48_0_1", {"1", "0000", "1"}, "345,-1,7", -10523, 0, {"345", "-1"}},
    // The payment letter leads the amount; later items are not read.
    {"CMD_53_0_1", {"P", "10"}, "D12.50", 0, 0, {"D", "12.50"}},
    {"CMD_53_0_1", {"P", "10"}, "D12.50,7,8", 0, 0, {"D", "12.50"}},
    {"CMD_53_0_1", {"P", "10"}, "X1", -10515, 0, {"X", "1"}},
    {"CMD_53_0_1", {"P", "10"}, "d1", -10515, 0, {"d", "1"}},
    {"CMD_53_0_1", {"P", "10"}, "D", -10524, 0, {"D", ""}},
    {"CMD_53_0_1", {"P", "10"}, "Dabc", -10516, 0, {"D", "abc"}},
    {"CMD_53_0_1", {"P", "10"}, ",R1", -10524, 0, {"", ""}},
    {"CMD_53_0_0", kPayment, "F0.00", 0, 0, {"F", "0.00"}},
    {"CMD_53_0_0", kPayment, "", -10524, 0, {"", ""}},
    {"CMD_53_0_0", kPayment, ",F12.50", -10524, 0, {"", ""}},
    {"CMD_53_0_0", kPayment, "R1.00,7", 0, 0, {"R", "1.00"}},
    {"CMD_53_0_0", kPayment, "X5.00", -10515, 0, {"X", "5.00"}},
    {"CMD_53_0_0", kPayment, "Rabc", -10516, 0, {"R", "abc"}},
    {"CMD_56_0_0", {}, "25,12", 0, 0, {"25", "12"}},
    {"CMD_56_0_0", {}, "25", -10524, 0, {"25", ""}},
    {"CMD_56_0_0", {}, "", -10524, 0, {"", ""}},
    {"CMD_56_0_0", {}, "x,y", 0, 0, {"x", "y"}},
    {"CMD_56_0_0", {}, "x,y,z", 0, 0, {"x", "y"}},
};

class ReceiptAnswers : public FamilyAnswers {};
TEST_P(ReceiptAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(ReceiptAnswers, kAnswers);

// The printer answers with a syntax error.
class ReceiptRefusedByThePrinter : public FamilyRefused {};
TEST_P(ReceiptRefusedByThePrinter, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}

// The answer of a refused command is split as usual but its items are not tested, so "-1,x" is
// expected back as it came. Commands without outputs, such as the fiscal text, have an empty list.
const RefusedCase kRefused[] = {
    {"CMD_48_0_0", {"1", "0000", "1"}, "345,12", {"345", "12"}},
    // An operator beyond 16 goes out unchecked and the printer's refusal ends the call.
    {"CMD_48_0_0", {"17", "0000", "1"}, "123,45", {"123", "45"}},
    {"CMD_48_0_1", {"1", "0000", "1"}, "345,12", {"345", "12"}},
    {"CMD_53_0_0", kPayment, "F0.00", {"F", "0.00"}},
    {"CMD_53_0_1", {"P", "10"}, "F0.00", {"F", "0.00"}},
    {"CMD_54_0_0", {"Text"}, "", {}},
    {"CMD_56_0_0", {}, "25,12", {"25", "12"}},
    {"CMD_56_0_0", {}, "-1,x", {"-1", "x"}},
    {"CMD_57_0_1", {"123456789"}, "", {}},
};

KORVEL_FAMILY_CASES(ReceiptRefusedByThePrinter, kRefused);

}  // namespace
}  // namespace korvel::engine::family::test
