// A server call that fails as a call, and an adapter without a server object, never let an
// error escape: every printer operation answers the offline result (-4), Boolean queries false.
#include <gtest/gtest.h>

#include <gmock/gmock.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "fake_servers_env.h"
#include "marlune/adapters/adapter_factory.h"
#include "marlune/adapters/server_contracts.h"

namespace korvel::testing {
namespace {

using marlune::FiscalPrintersWrapper;
using marlune::StatusFlags;

// Every printer operation that reaches the server.
std::vector<std::pair<const char*, std::function<int32_t(FiscalPrintersWrapper&)>>> server_operations() {
    // The lambdas outlive this function and name these variables without capturing them, which
    // works only because they are static. The operations share them as outputs, so a test may rely
    // on the result codes but not on the values left here.
    static std::u16string buffer;
    static bool flag;
    static int32_t a, b;
    static int64_t amount;
    static StatusFlags flags;
    return {
        {"checkStatus", [](auto& w) { return w.checkStatus(flags); }},
        {"openNonFiscalReceipt", [](auto& w) { return w.openNonFiscalReceipt(); }},
        {"printNonFiscalText", [](auto& w) { return w.printNonFiscalText(u"x"); }},
        {"closeNonFiscalReceipt", [](auto& w) { return w.closeNonFiscalReceipt(); }},
        {"openFiscalReceipt", [](auto& w) { return w.openFiscalReceipt(1, u"", 1, false); }},
        {"printFiscalText", [](auto& w) { return w.printFiscalText(u"x"); }},
        {"subtotal", [](auto& w) { return w.subtotal(); }},
        {"total", [](auto& w) { return w.total(u"", u"P", 10000, amount); }},
        {"closeFiscalReceipt", [](auto& w) { return w.closeFiscalReceipt(); }},
        {"getDateAndTime", [](auto& w) { return w.getDateAndTime(buffer, 19); }},
        {"setDateAndTime", [](auto& w) { return w.setDateAndTime(u"010120241200"); }},
        {"printDuplicate", [](auto& w) { return w.printDuplicate(); }},
        {"sell", [](auto& w) { return w.sell(u"x", 1, 10000, 1000, u""); }},
        {"cancelFiscalReceipt", [](auto& w) { return w.cancelFiscalReceipt(); }},
        {"printFMReportNumber", [](auto& w) { return w.printFMReportNumber(1, 2); }},
        {"printFMReportDate", [](auto& w) { return w.printFMReportDate(u"01012024", u"02012024"); }},
        {"printZrepNumber", [](auto& w) { return w.printZrepNumber(1, 2); }},
        {"xReport", [](auto& w) { return w.xReport(); }},
        {"zReport", [](auto& w) { return w.zReport(); }},
        {"setHeaderLine", [](auto& w) { return w.setHeaderLine(1, u"x"); }},
        {"cashInOut", [](auto& w) { return w.cashInOut(10000); }},
        {"getDayOpened", [](auto& w) { return w.getDayOpened(flag); }},
        {"getRecInfo", [](auto& w) { return w.getRecInfo(a, b); }},
        {"getFMFreeRecs", [](auto& w) { return w.getFMFreeRecs(a); }},
        {"getLastZrepDate", [](auto& w) { return w.getLastZrepDate(&a, &buffer); }},
        {"getDiagnosticInfo",
         [](auto& w) {
             // One output is enough to make the adapter ask the server; the null ones are results
             // the caller does not want.
             return w.getDiagnosticInfo(&buffer, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
         }},
        {"getCurRecTotal", [](auto& w) { return w.getCurRecTotal(buffer); }},
        {"getDayTotal", [](auto& w) { return w.getDayTotal(buffer); }},
        {"getAdditionalDayInfo",
         [](auto& w) {
             return w.getAdditionalDayInfo(&buffer, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr);
         }},
        {"getTotalizerGrossReceipt", [](auto& w) { return w.getTotalizerGrossReceipt(1, buffer); }},
        {"getTotalizerGrossDay", [](auto& w) { return w.getTotalizerGrossDay(1, buffer); }},
        {"getTotalizerGrossGrand", [](auto& w) { return w.getTotalizerGrossGrand(1, buffer); }},
        {"getTotalizerNetReceipt", [](auto& w) { return w.getTotalizerNetReceipt(1, buffer); }},
        {"getTotalizerNetDay", [](auto& w) { return w.getTotalizerNetDay(1, buffer); }},
        {"getTotalizerNetGrand", [](auto& w) { return w.getTotalizerNetGrand(1, buffer); }},
        {"getGrandTotal", [](auto& w) { return w.getGrandTotal(buffer); }},
        {"customCMD", [](auto& w) { return w.customCMD(45, buffer, 200); }},
        {"refund", [](auto& w) { return w.refund(u"x", 1, 10000); }},
        {"getCoverStatus", [](auto& w) { return w.getCoverStatus(flag); }},
        {"getRecPaperEmptyStatus", [](auto& w) { return w.getRecPaperEmptyStatus(flag); }},
        {"getRecPaperNearEndStatus", [](auto& w) { return w.getRecPaperNearEndStatus(flag); }},
        {"resetFiscPrinter", [](auto& w) { return w.resetFiscPrinter(); }},
    };
}

// The contract is held as a function, so it is fetched when a test runs and not while the
// parameter list is being built.
struct Device {
    const char* name;
    const marlune::ServerContract& (*contract)();
};

// Runs each test once per adapter. The adapter is created but not opened, because some tests need
// it without a server object; a test that wants one calls Open itself and releases it at the end.
class Offline : public FakeServerTest, public ::testing::WithParamInterface<Device> {
protected:
    // Taking the names from the contract makes a member added there fail here too, with no second
    // list to keep. The failure has to be lasting, since operations can share a member or call
    // several.
    void fail_every_member() {
        for (const auto& m : GetParam().contract().members) fake().always(m.name, failing());
    }
    // GoogleTest sets the parameter before it builds the fixture, so GetParam can already be used
    // in this initializer.
    std::unique_ptr<FiscalPrintersWrapper> adapter = marlune::create_adapter(GetParam().name);
};

TEST_P(Offline, FailingServerCallsGiveTheOfflineResult) {
    // The adapter is opened before the failures are set up, so they meet the operations and not
    // the opening.
    ASSERT_EQ(adapter->Open(), 0);
    fail_every_member();
    // Adding the name to the message tells which operation of the list gave another result.
    for (const auto& [name, operation] : server_operations()) EXPECT_EQ(operation(*adapter), -4) << name;
    EXPECT_FALSE(adapter->checkConnectionStatus());
    EXPECT_FALSE(adapter->getTrainingModeStatus());
    // Connecting has result codes of its own, such as -2, so only success is ruled out, for the
    // serial and the network way.
    EXPECT_NE(adapter->initPrinter(1, 1, 9600, u"", 0), 0);
    EXPECT_NE(adapter->initPrinter(2, 1, 9600, u"127.0.0.1", 9100), 0);
    // Release has to let go of the server object even though the server's members still fail;
    // otherwise the live count would stay above 0.
    adapter->Release();
    EXPECT_EQ(fake().live_objects(), 0);
}

TEST_P(Offline, CheckStatusClearsTheFlagsOfAFailedRead) {
    ASSERT_EQ(adapter->Open(), 0);
    // The scripted status says cover open. A flag of 0 further down therefore comes from the
    // failed call and not from a closed cover.
    fake().set_status({0x40, 0, 0x03, 0, 0, 0});
    // Only the command behind openNonFiscalReceipt fails. checkStatus sends nothing itself: it
    // answers from the last call, so it reports that failure as its own -4.
    fake().reply("CMD_38_0_0", failing());
    EXPECT_EQ(adapter->openNonFiscalReceipt(), -4);
    StatusFlags flags;
    EXPECT_EQ(adapter->checkStatus(flags), -4);
    EXPECT_EQ(flags.coverOpen, 0);
    adapter->Release();
}

// Open is left out on purpose, so there is no object to call. The release at the end must cope
// with that too, without trying to close a connection.
TEST_P(Offline, WithoutServerObjectNothingIsCalled) {
    for (const auto& [name, operation] : server_operations()) EXPECT_EQ(operation(*adapter), -4) << name;
    EXPECT_NE(adapter->initPrinter(1, 1, 9600, u"", 0), 0);
    EXPECT_FALSE(adapter->checkConnectionStatus());
    adapter->Release();
    EXPECT_TRUE(fake().calls().empty());
}

TEST_P(Offline, AServerThatIsNotRegisteredIsNamedWithItsRegistration) {
    // The variable must already be set, as a string cannot be built from null. The value is copied
    // because a later setenv may invalidate the pointer that getenv returned.
    const std::string registered = getenv("KORVEL_REGISTRY_DIR");
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char empty[] = "/tmp/korvel_adapters_empty_XXXXXX";
    ASSERT_NE(mkdtemp(empty), nullptr);
    // An empty directory as the registry store means that no server is registered, whatever the
    // real store holds.
    setenv("KORVEL_REGISTRY_DIR", empty, 1);
    ::testing::internal::CaptureStderr();
    // Result and error output are only collected here. The environment is restored and the
    // directory removed before the first expectation, so a failed check cannot leave later tests
    // with an empty registry.
    const int32_t result = adapter->Open();
    const std::string said = ::testing::internal::GetCapturedStderr();
    setenv("KORVEL_REGISTRY_DIR", registered.c_str(), 1);
    std::filesystem::remove_all(empty);

    EXPECT_NE(result, 0);
    const std::string server(GetParam().contract().server_program);
    // The space after the server name makes the match end at the whole name.
    EXPECT_THAT(said, ::testing::StartsWith("libmarlune: the printer server " + server + " "));
    EXPECT_THAT(said, ::testing::HasSubstr("0x80040154 REGDB_E_CLASSNOTREG (Class not registered)"));
    EXPECT_THAT(said, ::testing::HasSubstr("\"" + server + " -RegServerPerUser\""));
    // The opening failed at the lookup, so not even a first call reached the fake server.
    EXPECT_TRUE(fake().calls().empty());
}

// The device name chooses the adapter and also ends the test's name, where GoogleTest accepts only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothAdapters, Offline,
                         ::testing::Values(Device{"KorvelHarvinKL_BGR", marlune::sorvik_contract},
                                           Device{"KorvelHarvin_TZA", marlune::pelmora_contract}),
                         [](const auto& info) { return std::string(info.param.name); });

// The comparison minds upper and lower case: the Tanzanian name in lower case finds nothing. An
// unknown or empty name gives null, which the caller has to check before using the adapter.
TEST(AdapterFactory, ChoosesTheAdapterByExactDeviceName) {
    EXPECT_NE(marlune::create_adapter("KorvelHarvinKL_BGR"), nullptr);
    EXPECT_NE(marlune::create_adapter("KorvelHarvin_TZA"), nullptr);
    EXPECT_NE(marlune::create_adapter("KorvelHarvin_ZWE"), nullptr);
    EXPECT_EQ(marlune::create_adapter("korvelharvin_tza"), nullptr);
    EXPECT_EQ(marlune::create_adapter("KorvelOmbrel_KEN"), nullptr);
    EXPECT_EQ(marlune::create_adapter(""), nullptr);
}

TEST(AdapterFactory, ZimbabweUsesTheTanzaniaServer) {
    auto adapter = marlune::create_adapter("KorvelHarvin_ZWE");
    ASSERT_EQ(adapter->Open(), 0);
    // Dropping what the opening recorded makes the report the first and only call, so index 0 is
    // certain to be it.
    fake().reset();
    adapter->xReport();
    ASSERT_EQ(fake().calls().size(), 1u);
    // The expected position is looked up in Pelmora's contract by member name, which ties the
    // Zimbabwe device to that server without repeating the number here.
    EXPECT_EQ(fake().calls()[0].position, marlune::pelmora_contract().member("CMD_69_0_0").position);
    EXPECT_EQ(fake().calls()[0].args.size(), 10u) << "Pelmora's report member";
    adapter->Release();
}

}  // namespace
}  // namespace korvel::testing
