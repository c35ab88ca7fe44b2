// Fiscal settings, barcode and payment names (commands 83 to 86) that Brenna refuses in the
// current fiscal mode; the rest of them run in the family's settings and barcode tables.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

const RefusedCase kRefused[] = {
    {"CMD_84_0_0", {"1", "ABC"}, "", {}},
    {"CMD_85_0_1", {"I"}, "CARD", {"CARD"}},
};

class BrennaFiscalSettingsRefused : public BrennaRefusedInFiscalMode {};
TEST_P(BrennaFiscalSettingsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_refusal(); }
INSTANTIATE_TEST_SUITE_P(Brenna, BrennaFiscalSettingsRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::brenna::test
