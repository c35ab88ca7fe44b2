// The exact data field that the LAN settings and the receipt openings send, under the four
// combinations of WITH_INPCHECK and AUTOCUT_ON; a refused call sends nothing. The display,
// non-fiscal, receipt and subtotal commands run in the family's tables.
#include "harvin_fixture.h"

namespace korvel::harvin::test {

namespace {

const FieldCase kCases[] = {
    always("CMD_36_0_1", {"", "", "", "", ""}, ",,,,"),
    always("CMD_36_0_2", {"", "", "", ""}, ",,,"),
    always("CMD_36_0_2", {"10.0.0.5", "255.0.0.0", "4999", "10.0.0.1"}, "10.0.0.5,255.0.0.0,4999,10.0.0.1"),
    // The opening password of CMD_48_0_0 is a text cut to 8 bytes; that of CMD_48_0_1 a number.
    refused_when_checked("CMD_48_0_0", {"1", "123456789", "1"}, "1,12345678,1", "1,123456789,1", -10502),
    always("CMD_48_0_1", {"1", "12345678", "1"}, "1,12345678,1\x2C\x49"),
    refused_when_checked("CMD_48_0_1", {"1", "123456789", "1"}, "1,123456789,1,I", "1,123456789,1,I", -10511),
    refused_when_checked("CMD_48_0_1", {"1", "pass", "1"}, "1,pass,1,I", "1,pass,1,I", -10511),
    refused_when_checked("CMD_48_0_0", {"1", "1", "100000"}, "1,1,100000", "1,1,100000", -10511),
};

}  // namespace

TEST_P(DataField, SentBytesUnderEachSwitchCombination) { expect_sent_bytes(); }

INSTANTIATE_TEST_SUITE_P(Harvin, DataField, ::testing::ValuesIn(kCases), case_name);

}  // namespace korvel::harvin::test
