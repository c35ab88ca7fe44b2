// Receipt opening, payment, fiscal text, closing and invoice data (commands 48, 53, 54, 56, 57).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_48_0_0", {"1", "0001", "1"}, "1,0001,1"),
    always("CMD_48_0_1", {"16", "99999999", "-3"}, "16,99999999,-3,I"),
    always("CMD_48_0_0", {"1", "0", "99999"}, "1,0,99999"),
    refused_when_checked("CMD_48_0_0", {"0", "0", "1"}, "0,0,1", "0,0,1", -10512),
    refused_when_checked("CMD_48_0_0", {"17", "0", "1"}, "17,0,1", "17,0,1", -10511),
    refused_when_checked("CMD_48_0_0", {"a", "0", "1"}, "a,0,1", "a,0,1", -10511),
    refused_when_checked("CMD_48_0_0", {"", "0", "1"}, ",0,1", ",0,1", -10500),
    refused_when_checked("CMD_48_0_0", {"1", "100000000", "1"}, "1,100000000,1", "1,100000000,1", -10511),
    refused_when_checked("CMD_48_0_1", {"1", "0", "100000"}, "1,0,100000,I", "1,0,100000,I", -10511),
    always("CMD_53_0_0", {"A", "B", "P", "-5.00"}, "A\nB\tP+-5.00"),
    refused_when_checked("CMD_53_0_0", {text(37), "B", "P", "1"}, text(36) + "\nB\tP+1", text(37) + "\nB\tP+1",
                         -10502),
    refused_when_checked("CMD_53_0_0", {"", "B", "P", "1"}, "\nB\tP+1", "\nB\tP+1", -10500),
    refused_when_checked("CMD_53_0_0", {"A", "", "P", "1"}, "A\n\tP+1", "A\n\tP+1", -10500),
    refused_when_checked("CMD_53_0_1", {"p", "1"}, "\tp+1", "\tp+1", -10504),
    refused_when_checked("CMD_53_0_1", {"P", "1000000000"}, "\tP+1000000000", "\tP+1000000000", -10506),
    refused_when_checked("CMD_53_0_1", {"P", "1,5"}, "\tP+1,5", "\tP+1,5", -10506),
    refused_when_checked("CMD_54_0_0", {text(47)}, text(46), text(47), -10502),
    always("CMD_56_0_0", {}, ""),
    always("CMD_57_0_0", {"123456789", text(60), "R", "C", "T", "A1", "A2"},
           "123456789\t" + text(60) + "\tR\tC\tT\tA1\nA2"),
    refused_when_checked("CMD_57_0_0", {"12345678", "S", "R", "C", "T", "A1", "A2"}, "12345678\tS\tR\tC\tT\tA1\nA2",
                         "12345678\tS\tR\tC\tT\tA1\nA2", -10503),
    refused_when_checked("CMD_57_0_0", {"123456789", "S", "R", "C", "T", "A1", ""}, "123456789\tS\tR\tC\tT\tA1\n",
                         "123456789\tS\tR\tC\tT\tA1\n", -10500),
    refused_when_checked("CMD_57_0_1", {text(15, '1')}, text(14, '1'), text(15, '1'), -10502),
};

class ReceiptFields : public TessaroDataField {};
TEST_P(ReceiptFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, ReceiptFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_48_0_0", {"1", "0", "1"}, "12,7", 0, 0, {"12", "7"}},
    {"CMD_48_0_0", {"1", "0", "1"}, "12", -10521, 0, {"12", ""}},
    {"CMD_48_0_1", {"1", "0", "1"}, "12,-7", -10523, 0, {"12", "-7"}},
    {"CMD_53_0_1", {"P", "1"}, "D12.50", 0, 0, {"D", "12.50"}},
    {"CMD_53_0_1", {"P", "1"}, "F", -10524, 0, {"F", ""}},
    {"CMD_53_0_1", {"P", "1"}, "X1.00", -10515, 0, {"X", "1.00"}},
    {"CMD_53_0_0", {"A", "B", "P", "1"}, ",R5.00", -10524, 0, {"", ""}},
    {"CMD_56_0_0", {}, "13,8", 0, 0, {"13", "8"}},
    {"CMD_56_0_0", {}, "13", -10524, 0, {"13", ""}},
};

class ReceiptAnswers : public TessaroAnswers {};
TEST_P(ReceiptAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, ReceiptAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_48_0_0", {"1", "0", "1"}, "12,7", {"12", "7"}},
    {"CMD_57_0_1", {"123456789"}, "", {}},
};

class ReceiptRefused : public TessaroRefused {};
TEST_P(ReceiptRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, ReceiptRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::tessaro::test
