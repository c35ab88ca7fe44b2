// The sale registrations (command 49) of the command descriptions' examples, byte for byte.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::pyrrel::test {
namespace {

// The bytes are spelled in hex throughout because a hex escape takes in every hex digit that
// follows: "\x09B" would be read as one escape, not as a tab and a B. The first row sends a tab,
// then "B12.50".
const FieldCase kOwnFields[] = {
    always("CMD_49_6_3", {"B", "12.50"}, "\x09\x42\x31\x32\x2E\x35\x30"),
    always("CMD_49_9_3", {"7", "3"}, "\x09\x37\x09\x33"),
    always("CMD_49_0_0", {"ab", "cd", "B", "1.20", "2", "-10"},
           "\x61\x62\x0A\x63\x64\x09\x42\x31\x2E\x32\x30\x2A\x32\x2C\x2D\x31\x30"),
    always("CMD_49_2_2", {"ab", "B", "1.20", "2"}, "\x0A\x61\x62\x09\x42\x31\x2E\x32\x30\x2A\x32"),
    always("CMD_49_11_3", {"3", "4.00", "-0.50"}, "\x09\x33\x09\x34\x2E\x30\x30\x3B\x2D\x30\x2E\x35\x30"),
};

class PyrrelSaleFields : public PyrrelDataField {};
TEST_P(PyrrelSaleFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
// Each method occurs once in this table.
INSTANTIATE_TEST_SUITE_P(Pyrrel, PyrrelSaleFields, ::testing::ValuesIn(kOwnFields), case_name);

}  // namespace
}  // namespace korvel::pyrrel::test
