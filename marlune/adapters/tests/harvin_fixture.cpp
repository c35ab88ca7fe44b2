/*
 * Brings the adapter to a known state before each test and gives the tests helpers to set the
 * printer's status and read back recorded calls.
 */
#include "harvin_fixture.h"

namespace korvel::testing {

void HarvinTest::SetUp() {
    FakeServerTest::SetUp();
    ASSERT_EQ(adapter.Open(), 0);
    fake().reply("CMD_83_0_1", answer(0, {{"OUTPUT_Decimals", u"2"},
                                          {model.enabled_groups, std::u16string(model.groups, u'1')},
                                          {"OUTPUT_TaxA", u"25.00"},
                                          {"OUTPUT_TaxB", u"20.00"},
                                          {"OUTPUT_TaxC", u"9.00"}}));
    ASSERT_EQ(adapter.initPrinter(1, 3, 115200, u"", 0), 0);
    // Drops the calls made by initialisation, so a test sees only its own.
    fake().reset();
    fake().set_status(kHealthy);
}

void HarvinTest::answered_with(const std::array<uint8_t, 6>& status) {
    fake().set_status(status);
    // The adapter learns the status from a command's answer, so one harmless command is sent to
    // fetch it.
    ASSERT_EQ(adapter.openNonFiscalReceipt(), 0);
}

Args HarvinTest::last_args(const std::string& member) {
    auto calls = calls_of(member);
    // A member that was never called gives an empty list, since back() needs at least one element.
    return calls.empty() ? Args{} : calls.back().args;
}

std::string server_name(const ::testing::TestParamInfo<const HarvinModel*>& info) { return info.param->server; }

void PrintTo(const HarvinModel* model, std::ostream* os) { *os << model->server; }

}  // namespace korvel::testing
