// The numbers of a sale registration (command 49) as Kalmet reads them: a full stop alone is 0
// under real, quantity and Currency.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_49_8_3", {"A", "1", "."}, "\tA1;."),
    always("CMD_49_2_3", {"A", "1", "."}, "\tA1*."),
    always("CMD_49_6_3", {"A", "."}, "\tA."),
};

class KalmetSaleFields : public KalmetDataField {};
TEST_P(KalmetSaleFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetSaleFields, ::testing::ValuesIn(kFields), case_name);

}  // namespace
}  // namespace korvel::kalmet::test
