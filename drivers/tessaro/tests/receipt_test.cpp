// A payment (command 53) needs both of its text lines, where the family lets them be empty.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

const FieldCase kFields[] = {
    refused_when_checked("CMD_53_0_0", {"", "B", "P", "1"}, "\nB\tP+1", "\nB\tP+1", -10500),
    refused_when_checked("CMD_53_0_0", {"A", "", "P", "1"}, "A\n\tP+1", "A\n\tP+1", -10500),
};

class TessaroPaymentFields : public TessaroDataField {};
TEST_P(TessaroPaymentFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, TessaroPaymentFields, ::testing::ValuesIn(kFields), case_name);

}  // namespace
}  // namespace korvel::tessaro::test
