// Departments, operators and the logo (commands 87 to 115) where Kalmet departs from the family's
// cases: a department's answer is parted at commas before line feeds, and the operator's password
// stays out of the link's trace. A logo row read back keeps its commas, as the family's cases say.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

const AnswerCase kOwnAnswers[] = {
    // A comma inside a name line parts it; the line feed then parts what is left.
    {"CMD_88_0_0", {"5"}, "P2,1,10.00,5,50.00,MI,LK\nFRESH", 0, 0, {"P", "2", "1", "10.00", "5", "50.00", "MI", "LK"}},
    {"CMD_88_0_0", {"5"}, "P2,1,10.00,5,50.00,\nFRESH", 0, 0, {"P", "2", "1", "10.00", "5", "50.00", "", "FRESH"}},
    {"CMD_88_0_0", {"5"}, "P2,1,10.00,5,50.00\n,MILK", 0, 0, {"P", "2", "1", "10.00", "5", "50.00", "MILK", ""}},
};

class KalmetDepartmentsAnswers : public KalmetAnswers {};
TEST_P(KalmetDepartmentsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetDepartmentsAnswers, ::testing::ValuesIn(kOwnAnswers), answer_case_name);

// The operator's password comes back to the caller but never reaches the link's trace.
TEST_F(KalmetTest, OperatorPasswordsNeverReachTheTrace) {
    sim.on(112, [](const Request&) { return Reply::answer("1,2,3.00,0,0.00,0,0.00,0,0.00,IVAN,4242"); });
    std::vector<std::string> outputs;
    EXPECT_EQ(call("CMD_112_0_0", {"1"}, outputs), 0);
    EXPECT_EQ(outputs.back(), "4242");
    EXPECT_EQ(link().tmpHEX_ANSWER.text().find("34 32 34 32"), std::string::npos);
    EXPECT_NE(link().tmpHEX_ANSWER.text().find("** ** **"), std::string::npos);
    std::string all, fiscal;
    sim.on(48, [](const Request&) { return Reply::answer("1,1"); });
    EXPECT_EQ(driver->CMD_48_0_0("1", "4242", "1", all, fiscal), 0);
    EXPECT_EQ(link().tmpHEX_INPUT.find("34 32 34 32"), std::string::npos);
}

}  // namespace
}  // namespace korvel::kalmet::test
