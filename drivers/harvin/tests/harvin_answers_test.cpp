// Outputs and result codes of the members with outputs for given answers of the printer.
#include "harvin_fixture.h"

namespace korvel::harvin::test {
namespace {

// Feeds fixed printer answers to command methods and compares the result code and every output.
// Outputs are filled even when a check fails: "1x,0" gives -10521 yet still returns "1x" and "0".
// A short answer to CMD_36_0_0 leaves the remaining outputs empty with result 0, and CMD_43_0_1
// keeps "1,2" whole. The twelve-digit eighth item passes in CMD_51_0_1 but gives -10513 in
// CMD_51_0_0 and CMD_51_0_2.
const AnswerCase kCases[] = {
    {"CMD_38_0_0", {}, "1x,0", -10521, 0, {"1x", "0"}},
    {"CMD_38_0_0", {}, "", -10521, 0, {"", ""}},
    {"CMD_43_0_1", {"C"}, "1,2", 0, 0, {"1,2"}},
    {"CMD_36_0_0", {}, "10.0.0.5,255.0.0.0", 0, 0, {"10.0.0.5", "255.0.0.0", "", "", ""}},
    {"CMD_34_0_0", {"1"}, "31122025,5,x,123456789,31.12.202", -10514, 0, {"31122025", "5", "x", "123456789", "31.12.202"}},
    {"CMD_34_0_0", {"1"}, "31122025,5,x,123456789,31.12.20255", -10513, 0,
     {"31122025", "5", "x", "123456789", "31.12.20255"}},
    {"CMD_51_0_0", {"1", "1"}, "9,1,2,3,4,5,6,123456789012,8", -10513, 0,
     {"9", "1", "2", "3", "4", "5", "6", "123456789012", "8"}},
    {"CMD_51_0_1", {"1", "1", "5"}, "9,1,2,3,4,5,6,123456789012,8", 0, 0,
     {"9", "1", "2", "3", "4", "5", "6", "123456789012", "8"}},
    {"CMD_51_0_2", {"1", "1", "5"}, "9,1,2,3,4,5,6,123456789012,8", -10513, 0,
     {"9", "1", "2", "3", "4", "5", "6", "123456789012", "8"}},
};

class Answers : public HarvinAnswers {};

TEST_P(Answers, OutputsAndResult) { expect_outputs_and_result(); }

INSTANTIATE_TEST_SUITE_P(Harvin, Answers, ::testing::ValuesIn(kCases), answer_case_name);

}  // namespace
}  // namespace korvel::harvin::test
