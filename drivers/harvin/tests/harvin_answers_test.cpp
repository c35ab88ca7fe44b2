// Outputs and result codes of the members with outputs for given answers of the printer.
#include "harvin_fixture.h"

namespace korvel::harvin::test {
namespace {

struct AnswerCase {
    const char* method;
    std::vector<std::string> inputs;
    std::string answer;
    int32_t checked;     // result with WITH_OUTPCHECK on
    int32_t unchecked;   // result with it off
    std::vector<std::string> outputs;
};

const std::string kRegistration = "31122025,5,01.01.2024 10:00,123456789,31.12.2025";

const AnswerCase kCases[] = {
    {"CMD_38_0_0", {}, "15,0", 0, 0, {"15", "0"}},
    {"CMD_38_0_0", {}, "-1,0", -10523, 0, {"-1", "0"}},
    {"CMD_38_0_0", {}, "1x,0", -10521, 0, {"1x", "0"}},
    {"CMD_38_0_0", {}, "", -10521, 0, {"", ""}},
    {"CMD_39_0_0", {}, "7", 0, 0, {"7"}},
    {"CMD_56_0_0", {}, "25,12", 0, 0, {"25", "12"}},
    {"CMD_56_0_0", {}, "25", -10524, 0, {"25", ""}},
    {"CMD_56_0_0", {}, "", -10524, 0, {"", ""}},
    {"CMD_48_0_0", {"1", "0000", "1"}, "345,12", 0, 0, {"345", "12"}},
    {"CMD_48_0_1", {"1", "0000", "1"}, "345,", -10521, 0, {"345", ""}},
    {"CMD_53_0_1", {"P", "10"}, "D12.50", 0, 0, {"D", "12.50"}},
    {"CMD_53_0_1", {"P", "10"}, "X1", -10515, 0, {"X", "1"}},
    {"CMD_53_0_1", {"P", "10"}, "D", -10524, 0, {"D", ""}},
    {"CMD_53_0_1", {"P", "10"}, "D12.50,7", 0, 0, {"D", "12.50"}},
    {"CMD_53_0_0", {"a", "b", "P", "10"}, "F0.00", 0, 0, {"F", "0.00"}},
    {"CMD_43_0_1", {"C"}, "1,2", 0, 0, {"1,2"}},
    {"CMD_43_0_1", {"C"}, "", 0, 0, {""}},
    // Bytes 0x80..0xBF of an answer are the printer's Cyrillic letters: raised to code page 1251.
    {"CMD_43_0_1", {"0"}, "\x8A\x80\xBF\xC0", 0, 0, {"\xCA\xC0\xFF\xC0"}},
    {"CMD_36_0_0", {}, "10.0.0.5,255.0.0.0", 0, 0, {"10.0.0.5", "255.0.0.0", "", "", ""}},
    {"CMD_34_0_0", {"1"}, kRegistration, 0, 0, {"31122025", "5", "01.01.2024 10:00", "123456789", "31.12.2025"}},
    {"CMD_34_0_0", {"1"}, "31122025,5,x,12345678,31.12.2025", -10514, 0, {"31122025", "5", "x", "12345678", "31.12.2025"}},
    {"CMD_34_0_0", {"1"}, "31122025,5,x,123456789,31.12.202", -10514, 0, {"31122025", "5", "x", "123456789", "31.12.202"}},
    {"CMD_34_0_0", {"1"}, "31122025,5,x,123456789,31.12.20255", -10513, 0,
     {"31122025", "5", "x", "123456789", "31.12.20255"}},
    {"CMD_34_0_0", {"1"}, ",5,x,123456789,31.12.2025", -10514, 0, {"", "5", "x", "123456789", "31.12.2025"}},
    {"CMD_34_0_0", {"1"}, "31122025,5,,123456789,31.12.2025", -10524, 0, {"31122025", "5", "", "123456789", "31.12.2025"}},
    {"CMD_50_0_0", {"010124", "310124"}, "A12.00,1,2,3,4,5,6,7,010124", 0, 0,
     {"A", "12.00", "1", "2", "3", "4", "5", "6", "7", "010124"}},
    {"CMD_50_0_0", {"010124", "310124"}, "A,1,2,3,4,5,6,7,010124", -10524, 0,
     {"A", "", "1", "2", "3", "4", "5", "6", "7", "010124"}},
    {"CMD_51_0_0", {"1", "1"}, "9.00,1,2", -10524, 0, {"9.00", "1", "2", "", "", "", "", "", ""}},
    {"CMD_51_0_0", {"1", "1"}, "9,1,2,3,4,5,6,123456789012,8", -10513, 0,
     {"9", "1", "2", "3", "4", "5", "6", "123456789012", "8"}},
    {"CMD_51_0_1", {"1", "1", "5"}, "9,1,2,3,4,5,6,123456789012,8", 0, 0,
     {"9", "1", "2", "3", "4", "5", "6", "123456789012", "8"}},
    {"CMD_51_0_2", {"1", "1", "5"}, "9,1,2,3,4,5,6,123456789012,8", -10513, 0,
     {"9", "1", "2", "3", "4", "5", "6", "123456789012", "8"}},
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.method << " answering " << ::testing::PrintToString(c.answer);
}

class Answers : public HarvinTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Answers, OutputsAndResult) {
    const AnswerCase& c = GetParam();
    const uint8_t code = static_cast<uint8_t>(driver->command_table().find(c.method)->code);
    const std::string answer = c.answer;
    sim.on(code, [answer](const Request&) { return Reply::answer(answer); });
    for (bool output_checks : {true, false}) {
        link().WITH_OUTPCHECK = output_checks;
        std::vector<std::string> outputs;
        EXPECT_EQ(call(c.method, c.inputs, outputs), output_checks ? c.checked : c.unchecked)
            << c.method << " answer \"" << c.answer << "\" checks " << output_checks;
        EXPECT_EQ(outputs, c.outputs) << c.method << " answer \"" << c.answer << "\"";
        EXPECT_EQ(driver->LastErrorCode(), output_checks ? c.checked : c.unchecked);
    }
}

INSTANTIATE_TEST_SUITE_P(Harvin, Answers, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) {
                             return std::string(info.param.method) + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace korvel::harvin::test
