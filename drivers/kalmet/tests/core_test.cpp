// The Kalmet driver core beside the family's cases: which status bytes refuse a raw command, and
// the texts of the refusing bits in their order.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

struct StatusCase {
    testing::Status status;
    std::string english;   // the texts of the refusing bits; empty: the command succeeds
};

const StatusCase kStatusCases[] = {
    {{0x82, 0x80, 0x80, 0x80, 0x80, 0x80}, "# Code of incoming command is invalid.\r\n"},
    {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, ""},
    {{0x80, 0x80, 0x8A, 0x80, 0x80, 0x80}, ""},
    {{0x80, 0x80, 0x81, 0x80, 0x80, 0x80}, "# No paper.\r\n"},
    {{0x80, 0x80, 0x84, 0x80, 0x80, 0x80}, "End of KLEN(less than 1 MB free KLEN).\r\n"},
    {{0x80, 0x80, 0x90, 0x80, 0x80, 0x80}, ""},
    {{0xA1, 0x80, 0x80, 0x80, 0x80, 0x80},
     "General error - OR of all errors marked with \"#\".\r\n# Incoming data has syntax error.\r\n"},
    {{0xC8, 0xE0, 0xFA, 0xFF, 0xCE, 0xDA}, ""},   // every bit that only reports a state
};

class KalmetStatus : public KalmetTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(KalmetStatus, OnlyTheErrorBitsRefuseACommandInTheirOrder) {
    sim.push_for(90, Reply::answer("x", GetParam().status));
    std::string data = "1", answer;
    EXPECT_EQ(driver->CUSTOM_CMD(90, data, answer), GetParam().english.empty());
    EXPECT_EQ(driver->LastErrorMessage(), GetParam().english);
    EXPECT_EQ(driver->LastErrorMessage_BG().empty(), GetParam().english.empty());
}

INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetStatus, ::testing::ValuesIn(kStatusCases));

}  // namespace
}  // namespace korvel::kalmet::test
