// Commands 33 to 47 that Brenna refuses in the current fiscal mode; the rest of them run in the
// family's display and non-fiscal tables.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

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
