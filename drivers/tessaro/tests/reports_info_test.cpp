// An operator's counters and sums (command 112); the other reports of commands 108 to 113 run in
// the family's tables.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

// Counter argument 16 passes while 17 is refused with -10511, and text that is no number gets a
// different code, -10510.
const FieldCase kFields[] = {
    always("CMD_112_0_0", {"16"}, "16"),
    refused_when_checked("CMD_112_0_0", {"x"}, "x", "x", -10510),
    refused_when_checked("CMD_112_0_0", {"17"}, "17", "17", -10511),
};

// googletest names a suite after its fixture class, so this subclass keeps the rows apart from
// other tables built on TessaroDataField.
class OperatorInfoFields : public TessaroDataField {};
TEST_P(OperatorInfoFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, OperatorInfoFields, ::testing::ValuesIn(kFields), case_name);

// Eleven outputs in the order of the answer's fields; the first answer case must give exactly
// these.
const std::vector<std::string> kOperator = {"5", "12", "100.00", "1", "2.00", "0", "0.00",
                                            "1", "3.00", "ANNA", "1234"};

// Both ',' and ';' end a field, so the first answer still splits into eleven. In the second the
// bad third field "x" gives -10516, yet every output is expected, those after the bad one
// included.
const AnswerCase kAnswers[] = {
    {"CMD_112_0_0", {"1"}, "5,12;100.00,1;2.00,0,0.00;1,3.00,ANNA,1234", 0, 0, kOperator},
    {"CMD_112_0_0", {"1"}, "5,12,x,1,2.00,0,0.00,1,3.00,ANNA,1234", -10516, 0,
     {"5", "12", "x", "1", "2.00", "0", "0.00", "1", "3.00", "ANNA", "1234"}},
};

class OperatorInfoAnswers : public TessaroAnswers {};
TEST_P(OperatorInfoAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, OperatorInfoAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::tessaro::test
