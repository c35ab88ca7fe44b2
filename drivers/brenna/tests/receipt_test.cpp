// Receipt commands that the printer refuses in the current fiscal mode: the call fails with the
// answer kept only when asked, and the error text names the mode.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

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
