// The paid amount of a payment (command 53): a real from 0 up, where the family takes a Currency
// of any sign.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_53_0_1", {"D", "0"}, "\tD+0"),
    refused_when_checked("CMD_53_0_1", {"C", "999999999.0001"}, "\tC+999999999.0001", "\tC+999999999.0001",
                         -10506),
    refused_when_checked("CMD_53_0_1", {"C", "-0.01"}, "\tC+-0.01", "\tC+-0.01", -10507),
    refused_when_checked("CMD_53_0_1", {"C", "1e20"}, "\tC+1e20", "\tC+1e20", -10507),
    refused_when_checked("CMD_53_0_1", {"C", "1,50"}, "\tC+1,50", "\tC+1,50", -10505),
    refused_when_checked("CMD_53_0_1", {"C", "abc"}, "\tC+abc", "\tC+abc", -10505),
};

class DovrelPaymentFields : public DovrelDataField {};
TEST_P(DovrelPaymentFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, DovrelPaymentFields, ::testing::ValuesIn(kFields), case_name);

}  // namespace
}  // namespace korvel::dovrel::test
