// The status of a command's answer comes back with the answer, through the servers' private
// status interface: every status rule, reset rule and status flag of each Harvin adapter gives
// byte for byte the results it gave when each bit was read through GET_BIT_STATE (the rows of
// status_results.h), and no status costs a call of its own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fake_servers_env.h"
#include "marlune/adapters/HarvinKL_BGR.h"
#include "marlune/adapters/Harvin_TZA.h"
#include "status_results.h"

namespace korvel::testing {
namespace {

using marlune::FiscalPrintersWrapper;
using marlune::StatusFlags;
using Bytes = std::array<uint8_t, 6>;

// Tax rates entered, fiscal memory formatted, serial number and tax number programmed: no rule holds.
constexpr Bytes kHealthy{0, 0, 0, 0, 0x06, 0x12};

struct Device {
    const char* name;
    std::unique_ptr<FiscalPrintersWrapper> (*create)();
    const char* enabled_groups;
    std::span<const StatusResult> results;
};

void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }

template <class Adapter>
std::unique_ptr<FiscalPrintersWrapper> make() {
    return std::make_unique<Adapter>();
}

const Device kDevices[] = {
    {"KorvelHarvinKL_BGR", &make<marlune::HarvinKL_BGR>, "OUTPUT_EnabledT", kHarvinKLBgrResults},
    {"KorvelHarvin_TZA", &make<marlune::Harvin_TZA>, "OUTPUT_EnabledSwitches", kHarvinTzaResults},
};

class StatusBytesTest : public FakeServerTest, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        FakeServerTest::SetUp();
        adapter = GetParam().create();
        ASSERT_EQ(adapter->Open(), 0);
        fake().reply("CMD_83_0_1", answer(0, {{"OUTPUT_Decimals", u"2"}, {GetParam().enabled_groups, u"111111"}}));
        ASSERT_EQ(adapter->initPrinter(1, 3, 115200, u"", 0), 0);
        fake().reset();
    }
    void TearDown() override {
        if (adapter) adapter->Release();
    }

    std::unique_ptr<FiscalPrintersWrapper> adapter;

    // What the adapter answers from one status, through the operations that read status bits: the
    // status comes with the answer of a command before them.
    StatusResult observe(const Bytes& bytes) {
        fake().reset();
        fake().set_status(bytes);
        EXPECT_EQ(adapter->openNonFiscalReceipt(), 0);
        fake().always("CMD_76_0_0", answer(0, {{"FT_Opened", u"1"}, {"Amount", u"10"}, {"Tender", u"0"}}));
        StatusResult o{};
        o.bytes = bytes;
        StatusFlags flags;
        flags.spare = 1;
        o.status = adapter->checkStatus(flags);
        o.flags = std::to_string(flags.coverOpen) + std::to_string(flags.recNearEnd) + std::to_string(flags.recEmpty) +
                  std::to_string(flags.jrnEmpty) + std::to_string(flags.jrnNearEnd);
        o.receipt = adapter->getRecInfo(o.receipt_kind, o.printer_state);
        o.training = adapter->getTrainingModeStatus();
        o.connected = adapter->checkConnectionStatus();
        const size_t before = fake().calls().size();
        o.reset = adapter->resetFiscPrinter();
        const auto calls = fake().calls();
        for (size_t i = before; i < calls.size(); ++i)
            o.reset_commands += (o.reset_commands.empty() ? "" : " ") + calls[i].member;
        return o;
    }
};

// Each bit set and cleared alone on a healthy printer makes each rule the first that holds; the
// same on an all-clear and an all-set status covers the rules that look for a clear bit.
TEST_P(StatusBytesTest, EveryRuleGivesWhatGetBitStateGave) {
    const std::span<const StatusResult> expected = GetParam().results;
    size_t row = 0;
    for (const Bytes& base : {kHealthy, Bytes{}, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}) {
        for (int flip = -1; flip < 48; ++flip) {
            Bytes bytes = base;
            if (flip >= 0) bytes[flip / 8] ^= static_cast<uint8_t>(1u << (flip % 8));
            ASSERT_LT(row, expected.size());
            EXPECT_EQ(observe(bytes), expected[row++]);
        }
    }
    EXPECT_EQ(row, expected.size());
}

TEST_P(StatusBytesTest, TheStatusComesWithTheAnswerAndCostsNoCall) {
    fake().set_status({0x40, 0, 0x01, 0, 0x06, 0x12});
    EXPECT_EQ(adapter->printNonFiscalText(u"text"), 0);
    StatusFlags flags;
    EXPECT_EQ(adapter->checkStatus(flags), 201) << "cover open comes before no paper";
    EXPECT_EQ(flags.coverOpen, 1);
    EXPECT_EQ(flags.recEmpty, 1);
    EXPECT_TRUE(adapter->checkConnectionStatus());
    EXPECT_EQ(members_called(), std::vector<std::string>{"CMD_42_0_0"});
}

// A reset reads the status of each answer it got: the closing of the non-fiscal receipt shows
// the fiscal receipt still open, so the cancel follows.
TEST_P(StatusBytesTest, ResetReadsTheStatusOfTheClosingAnswer) {
    FakeReply status = answer(0);
    status.status = Bytes{0, 0, 0x20, 0, 0x06, 0x12};  // non-fiscal receipt open
    fake().reply("CMD_74_0_1", status);
    FakeReply closed = answer(0);
    closed.status = Bytes{0, 0, 0x08, 0, 0x06, 0x12};  // fiscal receipt open
    fake().reply("CMD_39_0_0", closed);
    adapter->resetFiscPrinter();
    const auto called = members_called();
    const std::vector<std::string> head{"CMD_74_0_1", "CMD_39_0_0"};
    ASSERT_GE(called.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(called.begin(), called.begin() + 2), head);
    if (std::string(GetParam().name) == "KorvelHarvinKL_BGR") {
        ASSERT_EQ(called.size(), 3u);
        EXPECT_EQ(called[2], "CMD_60_0_0");
    }
}

// The status of a call that failed is unknown: no flag, no connection, offline.
TEST_P(StatusBytesTest, AFailedCallLeavesNoStatus) {
    fake().set_status({0x40, 0, 0x01, 0, 0x06, 0x12});
    fake().reply("CMD_42_0_0", failing());
    EXPECT_EQ(adapter->printNonFiscalText(u"text"), marlune::kExchangeFailed);
    StatusFlags flags;
    EXPECT_EQ(adapter->checkStatus(flags), marlune::kExchangeFailed);
    EXPECT_EQ(flags.coverOpen, 0) << "no flag of a status that was not read";
    EXPECT_FALSE(adapter->checkConnectionStatus());
    EXPECT_FALSE(adapter->getTrainingModeStatus());
}

INSTANTIATE_TEST_SUITE_P(Harvin, StatusBytesTest, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

// A printer that sends nothing at all for a few seconds is silent on BGR, whose server would wait
// 120 s; Pelmora's port ends a read after its read time-out already.
TEST_F(FakeServerTest, OnlyTheBgrAdapterBoundsASilentPrinter) {
    marlune::Harvin_TZA tza;
    ASSERT_EQ(tza.Open(), 0);
    tza.initPrinter(1, 3, 115200, u"", 0);
    EXPECT_TRUE(calls_of("SILENT_AFTER").empty());
    tza.Release();
    EXPECT_EQ(fake().silent_after(), -1);

    marlune::HarvinKL_BGR bgr;
    ASSERT_EQ(bgr.Open(), 0);
    bgr.initPrinter(1, 3, 115200, u"", 0);
    EXPECT_EQ(fake().silent_after(), 3200);
    bgr.Release();
}

// KORVEL_SILENT_AFTER_MS shortens the bound (tests of a damaged line); a value that is no
// positive number leaves the default, and TZA keeps its port's own waits.
TEST_F(FakeServerTest, TheEnvironmentShortensTheSilenceBound) {
    ::setenv("KORVEL_SILENT_AFTER_MS", "250", 1);
    marlune::Harvin_TZA tza;
    ASSERT_EQ(tza.Open(), 0);
    tza.initPrinter(1, 3, 115200, u"", 0);
    EXPECT_TRUE(calls_of("SILENT_AFTER").empty());
    tza.Release();

    const std::pair<const char*, int32_t> cases[] = {{"250", 250}, {"0", 3200}, {"-5", 3200}, {"soon", 3200}};
    for (const auto& [text, ms] : cases) {
        ::setenv("KORVEL_SILENT_AFTER_MS", text, 1);
        marlune::HarvinKL_BGR bgr;
        ASSERT_EQ(bgr.Open(), 0);
        bgr.initPrinter(1, 3, 115200, u"", 0);
        EXPECT_EQ(fake().silent_after(), ms) << text;
        bgr.Release();
    }
    ::unsetenv("KORVEL_SILENT_AFTER_MS");
}

}  // namespace
}  // namespace korvel::testing
