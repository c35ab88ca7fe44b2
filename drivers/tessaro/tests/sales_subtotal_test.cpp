// The sale families (49, 52, 58); command 50 and the subtotal (51) run in the family's table.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

// Two text lines are joined by a line feed and a tab ends them; a form without the first line
// still sends the line feed ("\nL2\tB1.50*2;3"), one without the second sends none. A letter sits
// directly before the price, a number gets its own tab. The two expected strings of a refused row
// differ only where an input is too long: 37 characters are cut to 36 in the first and sent whole
// in the second. Limits belong to the command: 100000000 after '*' is refused in CMD_49_2_1 but
// passes in CMD_58_3_0.
const FieldCase kFields[] = {
    always("CMD_49_0_0", {"L1", "L2", "B", "1.50", "2", "-5"}, "L1\nL2\tB1.50*2,-5"),
    always("CMD_49_1_2", {"L2", "B", "1.50", "2", "3"}, "\nL2\tB1.50*2;3"),
    always("CMD_49_2_0", {"L1", "L2", "A", "1", "2"}, "L1\nL2\tA1*2"),
    always("CMD_49_6_1", {"L1", "B", "1.50"}, "L1\tB1.50"),
    always("CMD_49_9_1", {"L1", "3", "1.50"}, "L1\t3\t1.50"),
    always("CMD_49_11_2", {"L2", "60", "-1", "-7"}, "\nL2\t60\t-1;-7"),
    refused_when_checked("CMD_49_6_1", {text(37), "B", "1"}, text(36) + "\tB1", text(37) + "\tB1", -10502),
    refused_when_checked("CMD_49_6_1", {"L1", "BB", "1"}, "L1\tB1", "L1\tBB1", -10502),
    refused_when_checked("CMD_49_9_1", {"L1", "61", "1"}, "L1\t61\t1", "L1\t61\t1", -10511),
    refused_when_checked("CMD_49_9_1", {"L1", "1.5", "1"}, "L1\t1.5\t1", "L1\t1.5\t1", -10511),
    refused_when_checked("CMD_49_6_1", {"L1", "B", "99999999.01"}, "L1\tB99999999.01", "L1\tB99999999.01", -10506),
    refused_when_checked("CMD_49_2_1", {"L1", "B", "1", "100000000"}, "L1\tB1*100000000", "L1\tB1*100000000",
                         -10508),
    refused_when_checked("CMD_49_7_1", {"L1", "B", "1", "-99.01"}, "L1\tB1,-99.01", "L1\tB1,-99.01", -10507),
    refused_when_checked("CMD_49_8_1", {"L1", "B", "1", "x"}, "L1\tB1;x", "L1\tB1;x", -10505),
    always("CMD_52_3_0", {"B", "1.50"}, "\tB1.50"),
    always("CMD_52_3_1", {"3", "1.50"}, "\t3\t1.50"),
    always("CMD_52_2_1", {"L", "3", "1.50"}, "L\t3\t1.50"),
    refused_when_checked("CMD_52_2_0", {text(21), "B", "1"}, text(20) + "\tB1", text(21) + "\tB1", -10502),
    refused_when_checked("CMD_52_1_2", {"L", "0", "1", "1"}, "L\t0\t1*1", "L\t0\t1*1", -10512),
    always("CMD_58_3_2", {"", "5", "2"}, "5*2"),
    always("CMD_58_2_0", {"-", "5", "3", "2", "10"}, "-5\t3\t*2,10"),
    always("CMD_58_3_0", {"", "5", "100000000", "1"}, "5*100000000,1"),
    refused_when_checked("CMD_58_3_2", {"--", "5", "2"}, "-5*2", "--5*2", -10502),
    refused_when_checked("CMD_58_3_2", {"", "0", "2"}, "0*2", "0*2", -10512),
    refused_when_checked("CMD_58_3_2", {"", "1000000000", "2"}, "1000000000*2", "1000000000*2", -10511),
    refused_when_checked("CMD_58_3_2", {"", "5a", "2"}, "5a*2", "5a*2", -10510),
    refused_when_checked("CMD_58_2_2", {"", "5", "x", "2"}, "5\tx\t*2", "5\tx\t*2", -10510),
    refused_when_checked("CMD_58_3_0", {"", "5", "1", "x"}, "5*1,x", "5*1,x", -10505),
};

// The suite takes its name from this class, and the instantiation below must name the same class
// for the rows to run.
class SaleFields : public TessaroDataField {};
TEST_P(SaleFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, SaleFields, ::testing::ValuesIn(kFields), case_name);

// The printer's answer is empty and the command has no outputs, so there is nothing to keep here,
// unlike a command whose answer carries fields.
const RefusedCase kRefused[] = {
    {"CMD_49_0_0", {"L1", "L2", "B", "1", "1", "1"}, "", {}},
};

// A separate fixture from SaleFields because its parameter is a RefusedCase: the rows give an
// answer and outputs, not sent bytes.
class SaleRefused : public TessaroRefused {};
TEST_P(SaleRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, SaleRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::tessaro::test
