// The exact data field that the LAN settings and the receipt commands send, under the four
// combinations of WITH_INPCHECK and AUTOCUT_ON; a refused call sends nothing. The display,
// non-fiscal and subtotal commands run in the family's tables.
#include "harvin_fixture.h"

namespace korvel::harvin::test {

namespace {

const std::string k50(50, 'b');

const FieldCase kCases[] = {
    always("CMD_36_0_1", {"", "", "", "", ""}, ",,,,"),
    always("CMD_36_0_2", {"", "", "", ""}, ",,,"),
    always("CMD_36_0_2", {"10.0.0.5", "255.0.0.0", "4999", "10.0.0.1"}, "10.0.0.5,255.0.0.0,4999,10.0.0.1"),
    refused_when_checked("CMD_48_0_0", {"1", "123456789", "1"}, "1,12345678,1", "1,123456789,1", -10502),
    always("CMD_48_0_0", {"16", "0000", "0"}, "16,0000,0"),
    always("CMD_48_0_0", {"1", "1", "-5"}, "1,1,-5"),
    refused_when_checked("CMD_48_0_0", {"0", "1", "1"}, "0,1,1", "0,1,1", -10512),
    refused_when_checked("CMD_48_0_0", {"A", "1", "1"}, "A,1,1", "A,1,1", -10511),
    refused_when_checked("CMD_48_0_0", {"1", "1", "100000"}, "1,1,100000", "1,1,100000", -10511),
    always("CMD_48_0_1", {"1", "12345678", "1"}, "1,12345678,1\x2C\x49"),
    refused_when_checked("CMD_48_0_1", {"1", "123456789", "1"}, "1,123456789,1,I", "1,123456789,1,I", -10511),
    refused_when_checked("CMD_48_0_1", {"1", "pass", "1"}, "1,pass,1,I", "1,pass,1,I", -10511),
    always("CMD_53_0_1", {"P", "10.00"}, "\x09\x50\x2B\x31\x30\x2E\x30\x30"),
    always("CMD_53_0_1", {"N", "-3"}, "\tN+-3"),
    refused_when_checked("CMD_53_0_1", {"p", "10.00"}, "\tp+10.00", "\tp+10.00", -10504),
    refused_when_checked("CMD_53_0_1", {"P", "1000000000.00"}, "\tP+1000000000.00", "\tP+1000000000.00", -10506),
    always("CMD_53_0_1", {"P", "999999999.00"}, "\tP+999999999.00"),
    refused_when_checked("CMD_53_0_0", {"", "", "P", "5"}, "\x0A\x09P+5", "\x0A\x09P+5", -10500),
    refused_when_checked("CMD_53_0_0", {k50, "x", "C", "5"}, k50.substr(0, 36) + "\nx\tC+5", k50 + "\nx\tC+5", -10502),
    refused_when_checked("CMD_54_0_0", {k50}, k50.substr(0, 46), k50, -10502),
    refused_when_checked("CMD_57_0_1", {"12345678"}, "12345678", "12345678", -10503),
    refused_when_checked("CMD_57_0_1", {"123456789012345"}, "12345678901234", "123456789012345", -10502),
    refused_when_checked("CMD_57_0_0", {"123456789", "S", "R", "C", "T", "A1", ""}, "123456789\tS\tR\tC\tT\tA1\n",
                         "123456789\tS\tR\tC\tT\tA1\n", -10500),
    always("CMD_57_0_0", {"123456789", "S", "R", "C", "T", "A1", "A2"}, "123456789\tS\tR\tC\tT\tA1\nA2"),
};

}  // namespace

TEST_P(DataField, SentBytesUnderEachSwitchCombination) { expect_sent_bytes(); }

INSTANTIATE_TEST_SUITE_P(Harvin, DataField, ::testing::ValuesIn(kCases), case_name);

}  // namespace korvel::harvin::test
