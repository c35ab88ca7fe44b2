// Item database, command 107.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

// Covers command 107 from the request text through the parsed item record to the failed command.
// The subcommands share one command number and are told apart by the leading letters of the data
// field, so the sending rows fix those letters exactly, including their case: "F1" and "f1" belong
// to different methods. The answer rows mostly vary one well-formed record, changing a single item
// at a time so that the expected code can be traced to it.
const FieldCase kFields[] = {
    always("CMD_107_0_0", {}, "I"),
    always("CMD_107_1_0", {"A", "12", "3", "1.50", "", "10", "Bread"}, "PA12,3,1.50,10,Bread"),
    refused_when_checked("CMD_107_1_0", {"AB", "12", "3", "1.50", "XY", "10", text(40)},
                         "PA12,3,1.50,X10," + text(36), "PAB12,3,1.50,XY10," + text(40), -10502),
    always("CMD_107_1_0", {"A", "12", "3", "-1", "", "10", "B"}, "PA12,3,-1,10,B"),
    refused_when_checked("CMD_107_1_0", {"A", "12", "3", "1000000.00", "", "1", "B"}, "PA12,3,1000000.00,1,B",
                         "PA12,3,1000000.00,1,B", -10506),
    refused_when_checked("CMD_107_1_0", {"A", "12", "0", "1", "", "1", "B"}, "PA12,0,1,1,B", "PA12,0,1,1,B", -10512),
    refused_when_checked("CMD_107_1_0", {"A", "12", "100", "1", "", "1", "B"}, "PA12,100,1,1,B", "PA12,100,1,1,B",
                         -10511),
    refused_when_checked("CMD_107_1_0", {"A", "1000000000", "1", "1", "", "1", "B"}, "PA1000000000,1,1,1,B",
                         "PA1000000000,1,1,1,B", -10511),
    refused_when_checked("CMD_107_2_0", {"1x", "1"}, "A1x,1", "A1x,1", -10511),
    always("CMD_107_4_0", {}, "DA"),
    always("CMD_107_4_1", {"-5"}, "D-5"),
    always("CMD_107_4_2", {"9", "3"}, "D9,3"),
    refused_when_checked("CMD_107_4_1", {"1x"}, "D1x", "D1x", -10510),
    refused_when_checked("CMD_107_5_0", {"1x"}, "R1x", "R1x", -10510),
    refused_when_checked("CMD_107_5_0", {"0"}, "R0", "R0", -10512),
    always("CMD_107_6_0", {"1"}, "F1"),
    always("CMD_107_8_0", {}, "N"),
    always("CMD_107_9_0", {"1"}, "f1"),
    always("CMD_107_11_0", {}, "n"),
    always("CMD_107_12_1", {"7"}, "x7"),
};

// In the rows for CMD_107_1_0 the fifth input stands directly before the sixth with no comma
// between them: empty and "10" send "10", while "XY" cut to one character sends "X10". The name is
// cut at 36 characters. The code for bad text depends on the method: "1x" gives -10511 in
// CMD_107_2_0 but -10510 in CMD_107_4_1 and CMD_107_5_0.
class ItemFields : public TessaroDataField {};
TEST_P(ItemFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, ItemFields, ::testing::ValuesIn(kFields), case_name);

const std::string kRecord = "P12,A,05,1.50,10.000,2.000,8.000,Bread";
// Nine outputs come from eight comma-separated pieces, because the leading "P" is split from the
// "12" that follows it.
const std::vector<std::string> kRecordOutputs = {"P", "12", "A", "05", "1.50", "10.000", "2.000", "8.000", "Bread"};

// The same record does not fare alike in every method. CMD_107_5_0 refuses "5" where "05" passes,
// and "x" as an amount, but CMD_107_6_0 returns both with result 0. CMD_107_7_0 does not split the
// first piece: "P12" arrives whole and gives -10515, every later item moves up one output and the
// ninth stays empty.
const AnswerCase kAnswers[] = {
    {"CMD_107_5_0", {"12"}, kRecord, 0, 0, kRecordOutputs},
    {"CMD_107_5_0", {"12"}, "P12,A,5,1.50,10.000,2.000,8.000,Bread", -10514, 0,
     {"P", "12", "A", "5", "1.50", "10.000", "2.000", "8.000", "Bread"}},
    {"CMD_107_6_0", {"12"}, "P12,A,5,1.50,10.000,2.000,x,Bread", 0, 0,
     {"P", "12", "A", "5", "1.50", "10.000", "2.000", "x", "Bread"}},
    {"CMD_107_5_0", {"12"}, "P12,A,05,1.50,10.000,2.000,x,Bread", -10516, 0,
     {"P", "12", "A", "05", "1.50", "10.000", "2.000", "x", "Bread"}},
    {"CMD_107_5_0", {"12"}, "F", -10524, 0, padded({"F"}, 9)},
    // A comma ends the item name.
    {"CMD_107_5_0", {"12"}, kRecord + ",Rye", 0, 0, kRecordOutputs},
    {"CMD_107_7_0", {"12"}, kRecord, -10515, 0, {"P12", "A", "05", "1.50", "10.000", "2.000", "8.000", "Bread", ""}},
    {"CMD_107_4_1", {"12"}, "F", 0, 0, {"F"}},
    {"CMD_107_0_0", {}, "P,100,20,36", 0, 0, {"P", "100", "20", "36"}},
    {"CMD_107_12_0", {"5"}, "P,0", -10523, 0, {"P", "0"}},
};

class ItemAnswers : public TessaroAnswers {};
TEST_P(ItemAnswers, OutputsAndResult) { expect_outputs_and_result(); }
// GoogleTest needs a distinct name for each case of a suite, and many rows share a method, so the
// name generator has to tell such rows apart.
INSTANTIATE_TEST_SUITE_P(Tessaro, ItemAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_107_4_0", {}, "P", {"P"}},
};

class ItemRefused : public TessaroRefused {};
TEST_P(ItemRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, ItemRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::tessaro::test
