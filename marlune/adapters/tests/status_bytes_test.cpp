// The status of the last answer read in one call of the servers' private status interface: every
// status rule, reset rule and status bit of each Harvin adapter gives the same results as through
// GET_BIT_STATE, which stays for servers without the interface.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "automation/printer_status_interface.h"
#include "fake_servers_env.h"
#include "marlune/adapters/HarvinKL_BGR.h"
#include "marlune/adapters/Harvin_TZA.h"
#include "marlune/adapters/server_contracts.h"
#include "pelmora/server/pelmora_library.h"

namespace korvel::testing {
namespace {

using marlune::FiscalPrintersWrapper;
using marlune::StatusFlags;
using Bytes = std::array<uint8_t, 6>;

// Tax rates entered, fiscal memory formatted, serial number and tax number programmed: no rule holds.
constexpr Bytes kHealthy{0, 0, 0, 0, 0x06, 0x12};

// What the adapter answers from one status, through the operations that read status bits.
struct Observed {
    int32_t status = 0;
    StatusFlags flags;
    int32_t receipt = 0, receipt_kind = 0, printer_state = 0;
    bool training = false;
    bool connected = false;
    int32_t reset = 0;
    std::vector<std::string> reset_commands;  // what the reset sent, status reads left out

    bool operator==(const Observed& o) const {
        return status == o.status && flags.coverOpen == o.flags.coverOpen && flags.recEmpty == o.flags.recEmpty &&
               flags.recNearEnd == o.flags.recNearEnd && flags.jrnEmpty == o.flags.jrnEmpty &&
               flags.jrnNearEnd == o.flags.jrnNearEnd && receipt == o.receipt && receipt_kind == o.receipt_kind &&
               printer_state == o.printer_state && training == o.training && connected == o.connected &&
               reset == o.reset && reset_commands == o.reset_commands;
    }
};

void PrintTo(const Observed& o, std::ostream* os) {
    *os << "status " << o.status << " flags " << o.flags.coverOpen << o.flags.recNearEnd << o.flags.recEmpty
        << " receipt " << o.receipt << "/" << o.receipt_kind << "/" << o.printer_state << " training " << o.training
        << " connected " << o.connected << " reset " << o.reset << " [";
    for (const auto& c : o.reset_commands) *os << c << " ";
    *os << "]";
}

struct Device {
    const char* name;
    std::unique_ptr<FiscalPrintersWrapper> (*create)();
    const char* enabled_groups;
};

void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }

template <class Adapter>
std::unique_ptr<FiscalPrintersWrapper> make() {
    return std::make_unique<Adapter>();
}

const Device kDevices[] = {
    {"KorvelHarvinKL_BGR", &make<marlune::HarvinKL_BGR>, "OUTPUT_EnabledT"},
    {"KorvelHarvin_TZA", &make<marlune::Harvin_TZA>, "OUTPUT_EnabledSwitches"},
};

class StatusBytesTest : public FakeServerTest, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        FakeServerTest::SetUp();
        old_path = open(false);
        new_path = open(true);
        fake().reset();
    }
    void TearDown() override {
        if (old_path) old_path->Release();
        if (new_path) new_path->Release();
    }

    // An adapter opened on a server object that serves the status interface or not.
    std::unique_ptr<FiscalPrintersWrapper> open(bool status_interface) {
        fake().serve_status_interface(status_interface);
        auto adapter = GetParam().create();
        EXPECT_EQ(adapter->Open(), 0);
        fake().reply("CMD_83_0_1", answer(0, {{"OUTPUT_Decimals", u"2"}, {GetParam().enabled_groups, u"111111"}}));
        EXPECT_EQ(adapter->initPrinter(1, 3, 115200, u"", 0), 0);
        return adapter;
    }

    Observed observe(FiscalPrintersWrapper& adapter, const Bytes& bytes) {
        fake().reset();
        fake().set_status(bytes);
        fake().always("CMD_76_0_0", answer(0, {{"FT_Opened", u"1"}, {"Amount", u"10"}, {"Tender", u"0"}}));
        Observed o;
        o.flags.spare = 1;
        o.status = adapter.checkStatus(o.flags);
        o.receipt = adapter.getRecInfo(o.receipt_kind, o.printer_state);
        o.training = adapter.getTrainingModeStatus();
        o.connected = adapter.checkConnectionStatus();
        const size_t before = fake().calls().size();
        o.reset = adapter.resetFiscPrinter();
        const auto calls = fake().calls();
        for (size_t i = before; i < calls.size(); ++i)
            if (calls[i].member != "GET_BIT_STATE" && calls[i].member != "GET_STATUS_BYTES")
                o.reset_commands.push_back(calls[i].member);
        return o;
    }

    std::unique_ptr<FiscalPrintersWrapper> old_path, new_path;
};

// Each bit set and cleared alone on a healthy printer makes each rule the first that holds; the
// same on an all-clear and an all-set status covers the rules that look for a clear bit.
TEST_P(StatusBytesTest, EveryRuleGivesWhatGetBitStateGives) {
    for (const Bytes& base : {kHealthy, Bytes{}, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}) {
        for (int flip = -1; flip < 48; ++flip) {
            Bytes bytes = base;
            if (flip >= 0) bytes[flip / 8] ^= static_cast<uint8_t>(1u << (flip % 8));
            SCOPED_TRACE(::testing::PrintToString(bytes));
            const Observed expected = observe(*old_path, bytes);
            EXPECT_FALSE(calls_of("GET_BIT_STATE").empty());
            EXPECT_EQ(observe(*new_path, bytes), expected);
            EXPECT_TRUE(calls_of("GET_BIT_STATE").empty()) << "no bit read one by one";
        }
    }
}

TEST_P(StatusBytesTest, OneCallPerStatusRefresh) {
    fake().set_status({0x40, 0, 0x01, 0, 0x06, 0x12});
    StatusFlags flags;
    EXPECT_EQ(new_path->checkStatus(flags), 201) << "cover open comes before no paper";
    EXPECT_EQ(flags.coverOpen, 1);
    EXPECT_EQ(flags.recEmpty, 1);
    EXPECT_EQ(members_called(), std::vector<std::string>{"GET_STATUS_BYTES"});
}

// A reset re-reads the status after closing a non-fiscal receipt: that answer is the last one.
TEST_P(StatusBytesTest, ResetReadsTheStatusOfTheClosingAnswer) {
    fake().set_status({0, 0, 0x28, 0, 0x06, 0x12});
    new_path->resetFiscPrinter();
    const auto called = members_called();
    const std::vector<std::string> head{"CMD_74_0_1", "GET_STATUS_BYTES", "CMD_39_0_0"};
    ASSERT_GE(called.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(called.begin(), called.begin() + 3), head);
    if (called.size() > 3) {
        EXPECT_EQ(called[3], "GET_STATUS_BYTES");
    }
}

TEST_P(StatusBytesTest, AFailedStatusCallIsOffline) {
    fake().set_status({0x40, 0, 0x01, 0, 0x06, 0x12});
    fake().always("GET_STATUS_BYTES", failing());
    StatusFlags flags;
    EXPECT_EQ(new_path->checkStatus(flags), marlune::kAdapterOffline);
    EXPECT_EQ(flags.coverOpen, 0) << "no flag of a status that was not read";
    EXPECT_FALSE(new_path->checkConnectionStatus());
    EXPECT_FALSE(new_path->getTrainingModeStatus());
}

INSTANTIATE_TEST_SUITE_P(Harvin, StatusBytesTest, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

// The interface the adapters call is the one both servers serve.
TEST(PrinterStatusContract, MatchesWhatBothServersServe) {
    const com::InterfaceInfo& contract = marlune::printer_status_contract();
    for (const com::InterfaceInfo* served : {&automation::IPrinterStatus_info(), &pelmora::IPrinterStatus_info()}) {
        EXPECT_EQ(served->iid(), contract.iid());
        EXPECT_EQ(served->name(), contract.name());
        ASSERT_EQ(served->members().size(), contract.members().size());
        for (size_t i = 0; i < contract.members().size(); ++i) {
            const com::MemberInfo& want = contract.members()[i];
            const com::MemberInfo& got = served->members()[i];
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.position, want.position);
            ASSERT_EQ(got.params.size(), want.params.size());
            for (size_t p = 0; p < want.params.size(); ++p) {
                EXPECT_EQ(got.params[p].type, want.params[p].type);
                EXPECT_EQ(got.params[p].dir, want.params[p].dir);
            }
        }
    }
}

}  // namespace
}  // namespace korvel::testing
