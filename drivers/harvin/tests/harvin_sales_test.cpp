// The display sales with a unit of measure (CMD_52_4_y), which only Harvin has: "#" and the unit
// after the price, of up to 8 bytes, and of 28 in CMD_52_4_4. The other sale families run in the
// family's table.
#include "harvin_fixture.h"

namespace korvel::harvin::test {

namespace {

const FieldCase kSaleCases[] = {
    always("CMD_52_4_2", {"Tea", "A", "1.20", "kg", "2"}, "\x54\x65\x61\x09\x41\x31\x2E\x32\x30\x23\x6B\x67\x2A\x32"),
    always("CMD_52_4_8", {"A", "1.20", "kg"}, "\x09\x41\x31\x2E\x32\x30\x23\x6B\x67"),
    always("CMD_52_4_4", {"Tea", "5", "3", "2", "kg", "1.50"},
           "\x54\x65\x61\x09\x35\x09\x33\x2A\x32\x23\x6B\x67\x3B\x31\x2E\x35\x30"),
    refused_when_checked("CMD_52_4_6", {"Tea", "A", "1", "0123456789"}, "Tea\tA1#01234567", "Tea\tA1#0123456789",
                         -10502),
    always("CMD_52_4_4", {"Tea", "5", "3", "2", "0123456789", "1"}, "Tea\t5\t3*2#0123456789;1"),
    refused_when_checked("CMD_52_4_4", {"Tea", "5", "3", "2", std::string(29, 'u'), "1"},
                         "Tea\t5\t3*2#" + std::string(28, 'u') + ";1", "Tea\t5\t3*2#" + std::string(29, 'u') + ";1",
                         -10502),
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Sales, DataField, ::testing::ValuesIn(kSaleCases), case_name);

}  // namespace korvel::harvin::test
