// An OPOS application's road to the Tanzania printer, for both device names that lead there:
// the control object loads libmarlune.so, whose Tanzania adapter drives pelmora over the session
// bus, whose driver talks to the printer simulator in the Tanzania form.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "automation/tests/bus/child_process.h"
#include "platform/com/dbus_client.h"
#include "platform/opos/fiscal_printer.h"
#include "platform/registry/registry.h"
#include "testing/printer_simulator.h"
#include "testing/private_world.h"

namespace korvel::marlune::test {
namespace {

using automation::test::run;
using automation::test::wait_until;
using com::VARIANT;
using opos::OPOS_SUCCESS;

constexpr char kPelmora[] = PELMORA_EXE;
constexpr char kMarluneLibrary[] = MARLUNE_LIBRARY;
constexpr char kBusName[] = "com.korvel.Pelmora";
constexpr int32_t OPOS_E_OFFLINE = 108;
constexpr int32_t FPTR_PS_MONITOR = 1;
constexpr int32_t FPTR_PS_FISCAL_RECEIPT_ENDING = 4;

VARIANT money(int64_t ten_thousandths) { return VARIANT::currency({ten_thousandths}); }

class PelmoraEndToEnd : public testing::PrivateWorld, public ::testing::WithParamInterface<const char*> {
protected:
    PelmoraEndToEnd() : PrivateWorld("marlune_pelmora_world", testing::RuntimeFolder::Private) {}

    void SetUp() override {
        PrivateWorld::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(run(kPelmora, {"-RegServerPerUser"}, dir.string()), 0);
        register_marlune();
        write_device_key();
        port_device = simulator.start_pty();
        ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", port_device,
                                      "COM1"));
    }
    void TearDown() override {
        EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
        simulator.stop();
        PrivateWorld::TearDown();
    }

    const char* device() const { return GetParam(); }
    std::string device_key() const { return std::string("SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\") + device(); }

    void open_claim_enable(opos::FiscalPrinter& printer) {
        ASSERT_EQ(printer.Open(device()), OPOS_SUCCESS);
        ASSERT_EQ(printer.ClaimDevice(5000), OPOS_SUCCESS);
        ASSERT_EQ(printer.set_DeviceEnabled(true), OPOS_SUCCESS);
    }

    // The commands the printer received, without the status command that goes before each.
    std::vector<testing::Request> commands() const {
        std::vector<testing::Request> found;
        for (const auto& r : simulator.requests())
            if (!(r.cmd == 74 && r.data.empty())) found.push_back(r);
        return found;
    }

    testing::PrinterSimulator simulator{"tanzania"};
    std::string port_device;  // the simulator's pseudo-terminal, mapped to COM1

private:
    static void register_marlune() {
        void* library = ::dlopen(kMarluneLibrary, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
        auto register_server = reinterpret_cast<com::HRESULT (*)()>(::dlsym(library, "DllRegisterServer"));
        ASSERT_NE(register_server, nullptr);
        ASSERT_EQ(register_server(), com::S_OK);
    }

    // What the configurator writes for a printer on COM1 at 115200 baud, and the operator and
    // till the service object last used.
    void write_device_key() const {
        const std::string key = device_key();
        const auto text = [&key](const char* name, const char* value) {
            ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, key, name, value)) << name;
        };
        const auto dword = [&key](const char* name, uint32_t value) {
            ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, key, name, value)) << name;
        };
        text("", "Korvel.Fendra.1");
        dword("Communication Type", 1);
        text("RS-232 Port", "COM1:");
        dword("Baudrate", 115200);
        text("Printer IP", "0.0.0.0");
        dword("Printer IP Port", 9000);
        text("Operator 1", "0000");
        dword("Last Operator", 1);
        dword("Last OPOSID", 7);
        dword("Claimed", 0);
    }
};

int32_t print_item(opos::FiscalPrinter& printer, const char16_t* description, int64_t price, int32_t quantity,
                   int32_t vat, int64_t unit_price, const char16_t* unit) {
    VARIANT args[] = {VARIANT(description), money(price), VARIANT(quantity), VARIANT(vat), money(unit_price),
                      VARIANT(unit)};
    return printer.call("PrintRecItem", args);
}

int32_t call_with_flag(opos::FiscalPrinter& printer, std::string_view method, bool flag) {
    VARIANT args[] = {VARIANT::boolean(flag)};
    return printer.call(method, args);
}

TEST_P(PelmoraEndToEnd, FiscalReceiptAndDailyReports) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_MONITOR);
    EXPECT_EQ(printer.number("AmountDecimalPlaces"), 2) << "read from the printer's fiscal settings";
    simulator.clear_requests();

    EXPECT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS);
    // One loaf at 1.20 in group A, the price given as the line's amount.
    EXPECT_EQ(print_item(printer, u"Bread", 12000, 1000, 1, 0, u""), OPOS_SUCCESS);
    // Two bottles of juice at 0.80 in group B, the price given per unit.
    EXPECT_EQ(print_item(printer, u"Juice", 16000, 2000, 2, 8000, u"btl"), OPOS_SUCCESS);
    VARIANT total[] = {money(28000), money(50000), VARIANT(u"P")};
    EXPECT_EQ(printer.call("PrintRecTotal", total), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_FISCAL_RECEIPT_ENDING);
    EXPECT_EQ(call_with_flag(printer, "EndFiscalReceipt", false), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_MONITOR);

    struct Expected {
        uint8_t cmd;
        std::string data;
    };
    const Expected receipt[] = {
        {48, "1,0000,7"},
        {49, "Bread\tA1.20*1.000#"},
        {49, "Juice\tB0.80*2.000#btl"},
        {53, "P+5.00"},
        {56, ""},
    };
    const std::vector<testing::Request> seen = commands();
    ASSERT_EQ(seen.size(), std::size(receipt));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i].valid) << i;
        EXPECT_EQ(seen[i].cmd, receipt[i].cmd) << i;
        EXPECT_EQ(seen[i].data, receipt[i].data) << i;
    }
    EXPECT_EQ(simulator.requests().size(), 2 * seen.size()) << "the status command before every command";

    simulator.clear_requests();
    EXPECT_EQ(printer.call("PrintZReport"), OPOS_SUCCESS);
    EXPECT_EQ(printer.call("PrintXReport"), OPOS_SUCCESS);
    std::vector<std::string> reports;
    for (const auto& r : commands())
        if (r.cmd == 69) reports.push_back(r.data);
    EXPECT_EQ(reports, (std::vector<std::string>{"0", "2"})) << "the closing report, then the one without closing";
}

TEST_P(PelmoraEndToEnd, TheCurrentTotalReadsThePrintersDecimalAmount) {
    constexpr int32_t FPTR_GD_CURRENT_TOTAL = 1;
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    EXPECT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS);
    EXPECT_EQ(print_item(printer, u"Bread", 59000, 1000, 1, 0, u""), OPOS_SUCCESS);
    simulator.clear_requests();

    com::BSTR data;
    int32_t optArgs = 0;
    VARIANT args[] = {VARIANT(FPTR_GD_CURRENT_TOTAL), VARIANT::by_ref(&optArgs), VARIANT::by_ref(&data)};
    EXPECT_EQ(printer.call("GetData", args), OPOS_SUCCESS);
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_EQ(commands()[0].cmd, 76);
    EXPECT_EQ(data, u"59000") << "5.90 in ten-thousandths";
}

// The simulator's printer is fiscalised by default: the reset's status check passes.
TEST_P(PelmoraEndToEnd, ResetPrinterOnTheDefaultPrinter) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    EXPECT_EQ(printer.call("ResetPrinter"), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("ResultCodeExtended"), 0);
    EXPECT_EQ(printer.number("PrinterState"), 1) << "monitor";
}

TEST_P(PelmoraEndToEnd, CloseReleasesTheServerAndThePort) {
    {
        opos::FiscalPrinter printer;
        open_claim_enable(printer);
        EXPECT_TRUE(com::bus_name_has_owner(kBusName)) << "the adapter's object keeps pelmora running";
        EXPECT_EQ(printer.ReleaseDevice(), OPOS_SUCCESS);
        EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
        EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }, std::chrono::seconds(5)))
            << "pelmora ends after the last release";
    }
    opos::FiscalPrinter again;
    open_claim_enable(again);
    EXPECT_EQ(again.call("PrintXReport"), OPOS_SUCCESS);
}

// A printer that never answers holds a claim only to its time-out, not to pelmora's own waits:
// 112 with the reason on the application's standard error, and the port given back for the
// claim made once the printer answers again.
TEST_P(PelmoraEndToEnd, ASilentPrinterAnswersTheClaimAtItsTimeOutAndFreesThePort) {
    opos::FiscalPrinter printer;
    ASSERT_EQ(printer.Open(device()), OPOS_SUCCESS);
    for (int cmd = 0; cmd < 256; ++cmd)
        simulator.on(static_cast<uint8_t>(cmd), [](const testing::Request&) { return testing::Reply::silence(); });
    const auto start = std::chrono::steady_clock::now();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(printer.ClaimDevice(300), 112);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
        << "no wait for the printer's own time-outs";
    EXPECT_FALSE(simulator.requests().empty()) << "the attempt reached the printer";
    EXPECT_NE(said.find(std::string("libmarlune: ") + device() + ": COM1 (" + port_device +
                        ") does not answer: check that the printer is switched on, its cable, and that it runs at "
                        "115200 baud\n"),
              std::string::npos)
        << said;

    simulator.clear_script();
    EXPECT_EQ(printer.ClaimDevice(5000), OPOS_SUCCESS);
    EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
}

TEST_P(PelmoraEndToEnd, APrinterThatIsGoneIsOffline) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    simulator.stop();
    EXPECT_EQ(printer.call("PrintXReport"), OPOS_E_OFFLINE);
    EXPECT_EQ(printer.number("ResultCode"), OPOS_E_OFFLINE);
    EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
}

TEST_P(PelmoraEndToEnd, AServerThatIsGoneIsOffline) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    const pid_t server = testing::bus_name_owner(kBusName);
    ASSERT_GT(server, 0);
    ASSERT_EQ(::kill(server, SIGKILL), 0);
    ASSERT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
    EXPECT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_E_OFFLINE);
    EXPECT_EQ(printer.call("PrintXReport"), OPOS_E_OFFLINE);
    EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(DeviceNames, PelmoraEndToEnd, ::testing::Values("KorvelHarvin_TZA", "KorvelHarvin_ZWE"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace korvel::marlune::test
