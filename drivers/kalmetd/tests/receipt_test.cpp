// Opening a fiscal receipt or an invoice, payment, fiscal text, closing, and the invoice client
// data (commands 48, 53, 54, 56 and 57): data fields under the switches, answers with the output
// checks on and off, and commands that the printer refuses.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

// These lengths sit against limits used in the table: 37 is one byte over the 36 of a payment
// line, 39 and 50 are over the 38 of command 54, and 15 is one over the 14 of CMD_57_0_1. They
// must stand above kFields, because objects at namespace scope in one source file are initialised
// in order of definition and the table reads them.
const std::string k37 = text(37, 'l');
const std::string k39 = text(39, 't');
const std::string k50 = text(50, 't');
const std::string k15 = "123456789012345";

// The inputs of CMD_57_0_0 with one of them replaced.
std::vector<std::string> client(size_t at = 0, std::string value = "123456789") {
    // The order is that of the method's inputs: index 0 is the registration number, 3 is Client,
    // and 6 is the part sent after the line feed.
    std::vector<std::string> inputs = {"123456789", "Seller", "Receiver", "Client", "BG123456789", "Street 1",
                                       "Sofia"};
    // The index is not range checked, so at must be from 0 to 6.
    inputs[at] = std::move(value);
    return inputs;
}

// A refused row holds the data sent with cutting on, the data sent with cutting off, and the code
// when inputs are checked. For k37 in CMD_53_0_0 that is 36 bytes before the line feed, all 37,
// and -10502. Where both strings are equal, cutting changes nothing: operator 17 goes out as
// 17,0,1 either way and only the check stops it.
const FieldCase kFields[] = {
    // The numbers are checked and sent as written, never cut.
    always("CMD_48_0_0", {"1", "0000", "1"}, "1,0000,1"),
    always("CMD_48_0_0", {"16", "-5", "99999"}, "16,-5,99999"),
    always("CMD_48_0_1", {"1", "0000", "1"}, "1,0000,1,I"),
    refused_when_checked("CMD_48_0_0", {"17", "0", "1"}, "17,0,1", "17,0,1", -10511),
    refused_when_checked("CMD_48_0_0", {"0", "0", "1"}, "0,0,1", "0,0,1", -10512),
    refused_when_checked("CMD_48_0_0", {"A", "0", "1"}, "A,0,1", "A,0,1", -10511),
    refused_when_checked("CMD_48_0_0", {"1", "123456789", "1"}, "1,123456789,1", "1,123456789,1", -10511),
    refused_when_checked("CMD_48_0_1", {"1", "", "1"}, "1,,1,I", "1,,1,I", -10500),
    refused_when_checked("CMD_48_0_1", {"1", "0", "100000"}, "1,0,100000,I", "1,0,100000,I", -10511),
    // Both payment lines may be empty; the line feed and the tab are always sent.
    always("CMD_53_0_0", {"", "", "P", "10.00"}, "\n\tP+10.00"),
    always("CMD_53_0_0", {"a", "b", "L", "999999999.00"}, "a\nb\tL+999999999.00"),
    always("CMD_53_0_1", {"P", "10.00"}, "\tP+10.00"),
    always("CMD_53_0_1", {"D", "-5"}, "\tD+-5"),
    refused_when_checked("CMD_53_0_0", {k37, "", "P", "1"}, k37.substr(0, 36) + "\n\tP+1", k37 + "\n\tP+1", -10502),
    refused_when_checked("CMD_53_0_0", {text(50), "", "P", "1"}, text(36) + "\n\tP+1", text(50) + "\n\tP+1", -10502),
    refused_when_checked("CMD_53_0_0", {"", "", "p", "1"}, "\n\tp+1", "\n\tp+1", -10504),
    refused_when_checked("CMD_53_0_1", {"P ", "1"}, "\tP +1", "\tP +1", -10504),
    refused_when_checked("CMD_53_0_1", {"", "1"}, "\t+1", "\t+1", -10500),
    refused_when_checked("CMD_53_0_1", {"C", "999999999.01"}, "\tC+999999999.01", "\tC+999999999.01", -10506),
    refused_when_checked("CMD_53_0_1", {"C", "abc"}, "\tC+abc", "\tC+abc", -10506),
    // Command 54 takes 38 bytes.
    always("CMD_54_0_0", {text(38)}, text(38)),
    refused_when_checked("CMD_54_0_0", {k39}, k39.substr(0, 38), k39, -10502),
    refused_when_checked("CMD_54_0_0", {k50}, k50.substr(0, 38), k50, -10502),
    refused_when_checked("CMD_54_0_0", {""}, "", "", -10500),
    always("CMD_56_0_0", {}, ""),
    // Five tabs and a line feed; only the registration number is cut.
    always("CMD_57_0_0", {"123456789", "S", "R", "C", "T", "A", "B"}, "123456789\tS\tR\tC\tT\tA\nB"),
    always("CMD_57_0_0", client(3, text(100, 'c')),
           "123456789\tSeller\tReceiver\t" + text(100, 'c') + "\tBG123456789\tStreet 1\nSofia"),
    refused_when_checked("CMD_57_0_0", client(6, ""), "123456789\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\n",
                         "123456789\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\n", -10500),
    refused_when_checked("CMD_57_0_0", client(0, "12345678"),
                         "12345678\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\nSofia",
                         "12345678\tSeller\tReceiver\tClient\tBG123456789\tStreet 1\nSofia", -10503),
    always("CMD_57_0_1", {"12345678901234"}, "12345678901234"),
    refused_when_checked("CMD_57_0_1", {k15}, k15.substr(0, 14), k15, -10502),
    refused_when_checked("CMD_57_0_1", {text(20, '7')}, text(14, '7'), text(20, '7'), -10502),
    refused_when_checked("CMD_57_0_1", {""}, "", "", -10500),
};

// The empty class gives these cases their own suite name. GoogleTest fails when two different
// fixture classes share one suite name in a program, so the name must stay unique even inside an
// unnamed namespace.
class ReceiptFields : public KalmetDDataField {};
TEST_P(ReceiptFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, ReceiptFields, ::testing::ValuesIn(kFields), case_name);

// After the answer come the result with output checks on, the result with them off, and the
// outputs, which are the same both ways. Missing fields become empty strings and surplus fields
// are dropped: 123,-1,7 gives 123 and -1. Command 53 splits its first field after one byte, so
// F12.50 becomes F and 12.50, while ,F12.50 has an empty first field and leaves both outputs
// empty. Command 56 does not test for numbers, so x,y,z passes.
const AnswerCase kAnswers[] = {
    {"CMD_48_0_0", {"1", "0000", "1"}, "123,45", 0, 0, {"123", "45"}},
    {"CMD_48_0_0", {"1", "0000", "1"}, "123", -10521, 0, {"123", ""}},
    {"CMD_48_0_1", {"1", "0000", "1"}, "123,-1,7", -10523, 0, {"123", "-1"}},
    {"CMD_53_0_1", {"P", "10"}, "F12.50", 0, 0, {"F", "12.50"}},
    {"CMD_53_0_1", {"P", "10"}, "F12.50,7", 0, 0, {"F", "12.50"}},
    {"CMD_53_0_1", {"P", "10"}, "F", -10524, 0, {"F", ""}},
    {"CMD_53_0_1", {"P", "10"}, "X12.50", -10515, 0, {"X", "12.50"}},
    {"CMD_53_0_0", {"", "", "P", "10"}, "Fabc", -10516, 0, {"F", "abc"}},
    {"CMD_53_0_0", {"", "", "P", "10"}, ",F12.50", -10524, 0, {"", ""}},
    {"CMD_56_0_0", {}, "120,45", 0, 0, {"120", "45"}},
    {"CMD_56_0_0", {}, "120", -10524, 0, {"120", ""}},
    {"CMD_56_0_0", {}, "x,y,z", 0, 0, {"x", "y"}},
};

class ReceiptAnswers : public KalmetDAnswers {};
TEST_P(ReceiptAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, ReceiptAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// The printer refuses with error bits: -4 without outputs, -5 with outputs, which hold the answer
// only when ALWAYS_GET_OUTPUT is on.
struct RefusedCase {
    const char* method;
    std::vector<std::string> inputs;
    std::string answer;
    std::vector<std::string> outputs;   // with ALWAYS_GET_OUTPUT on
};

class ReceiptRefusedByThePrinter : public KalmetDTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ReceiptRefusedByThePrinter, FailsWithTheAnswerKeptOnlyWhenAsked) {
    const RefusedCase& c = GetParam();
    // The handler captures this copy by value, so it holds no reference to the row.
    const std::string answer = c.answer;
    sim.on(code_of(c.method), [answer](const Request&) { return Reply::answer(answer, with_bits({{1, 1}})); });
    // The number of outputs decides the code, not the answer: CMD_54_0_0 has none and expects -4,
    // CMD_56_0_0 has two and expects -5.
    const int32_t expected = c.outputs.empty() ? -4 : -5;
    for (bool always_get_output : {true, false}) {
        link().ALWAYS_GET_OUTPUT = always_get_output;
        // A new vector for each pass keeps the values of the first pass out of the second
        // comparison.
        std::vector<std::string> outputs;
        EXPECT_EQ(call(c.method, c.inputs, outputs), expected) << always_get_output;
        // With the switch off the outputs keep their number but are empty: CMD_48_0_0 must give
        // two empty strings, not an empty vector.
        EXPECT_EQ(outputs, always_get_output ? c.outputs : std::vector<std::string>(c.outputs.size()))
            << always_get_output;
        EXPECT_EQ(driver->LastErrorCode(), expected);
    }
}

const RefusedCase kRefused[] = {
    // An operator beyond 16 goes out unchecked and the printer's refusal ends the call.
    {"CMD_48_0_0", {"17", "0000", "1"}, "123,45", {"123", "45"}},
    {"CMD_53_0_1", {"P", "10"}, "F0.00", {"F", "0.00"}},
    {"CMD_54_0_0", {"Text"}, "", {}},
    {"CMD_56_0_0", {}, "-1,x", {"-1", "x"}},
    {"CMD_57_0_1", {"123456789"}, "", {}},
};

INSTANTIATE_TEST_SUITE_P(KalmetD, ReceiptRefusedByThePrinter, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             // GoogleTest needs unique names for the rows, and the index keeps two
                             // rows of one method apart; the first row becomes CMD_48_0_0_0.
                             return std::string(info.param.method) + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace korvel::kalmetd::test
