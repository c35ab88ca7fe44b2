// The Tessaro driver core beside the family's cases: the journal read shifted like every other
// answer, and a text line whose data field is longer than a frame.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

TEST_F(TessaroTest, TheJournalReadShiftsThePrinterLetters) {
    sim.on(119, [&](const Request&) { return Reply::answer("\xB0\x31\x32"); });
    std::string doc;
    EXPECT_EQ(driver->CMD_119_0_0(doc), 0);
    EXPECT_EQ(doc, "\xF0\x31\x32");
}

TEST_F(TessaroTest, ADataFieldLongerThanAFrameIsRefusedBeforeAnythingIsSent) {
    answer_everything_empty();
    for (bool autocut : {true, false}) {
        link().AUTOCUT_ON = autocut;
        EXPECT_EQ(driver->CMD_120_0_1("L", text(220)), -3);
    }
    EXPECT_TRUE(sim.requests().empty());
    const auto logs = log_texts();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().rfind("TFP_Tessaro.CMD_120_0_1.CONSTRUCT_INPUT: ", 0), 0u);
    EXPECT_EQ(driver->CMD_120_0_1("L", text(217)), 0);
}

}  // namespace
}  // namespace korvel::tessaro::test
