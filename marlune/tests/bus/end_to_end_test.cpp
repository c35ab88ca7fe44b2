// An OPOS application's road to the printer: the control object loads libmarlune.so, whose
// adapter drives sorvik over the session bus, whose driver talks to the printer simulator.
#include <chrono>
#include <filesystem>
#include <future>

#include "korvel/opos/fiscal_printer.h"
#include "opos_world.h"
#include "platform/rtl/codepage.h"

namespace korvel::marlune::test {
namespace {

std::string cp1251(std::u16string_view text) { return rtl::wide_to_ansi(text, 1251); }

using EndToEnd = OposWorld;

TEST_F(EndToEnd, FiscalReceiptAndDailyReport) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_MONITOR);
    EXPECT_EQ(printer.number("AmountDecimalPlaces"), 2) << "read from the printer's tax settings";
    simulator.clear_requests();

    EXPECT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS);
    // One loaf at 1.20 in group А, the price given as the line's amount.
    EXPECT_EQ(print_item(printer, u"Хляб", 12000, 1000, 1, 0, u""), OPOS_SUCCESS);
    // Two bottles at 0.80 in group Б, the price given per unit.
    EXPECT_EQ(print_item(printer, u"Мляко", 16000, 2000, 2, 8000, u"бр"), OPOS_SUCCESS);
    VARIANT total[] = {money(28000), money(50000), VARIANT(u"P")};
    EXPECT_EQ(printer.call("PrintRecTotal", total), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_FISCAL_RECEIPT_ENDING);
    EXPECT_EQ(call_with_flag(printer, "EndFiscalReceipt", false), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_MONITOR);
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, kDeviceKey, "DayOpened"), 1u);

    struct Expected {
        uint8_t cmd;
        std::string data;
    };
    const Expected receipt[] = {
        {48, "1,0000,7"},  // operator, password and till of the device key
        {49, cp1251(u"Хляб") + "\t" + cp1251(u"А") + "1.20*1.000#"},
        {49, cp1251(u"Мляко") + "\t" + cp1251(u"Б") + "0.80*2.000#" + cp1251(u"бр")},
        {53, "\tP+5.00"},
        {56, ""},
    };
    const std::vector<testing::Request> seen = simulator.requests();
    ASSERT_EQ(seen.size(), std::size(receipt));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i].valid) << i;
        EXPECT_EQ(seen[i].cmd, receipt[i].cmd) << i;
        EXPECT_EQ(seen[i].data, receipt[i].data) << i;
    }

    EXPECT_EQ(printer.call("PrintZReport"), OPOS_SUCCESS);
    const auto reports = requests_of(69);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].data, "0") << "the daily closure with clearing";
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, kDeviceKey, "DayOpened"), 0u);

    EXPECT_EQ(printer.call("PrintXReport"), OPOS_SUCCESS);
    ASSERT_EQ(requests_of(69).size(), 2u);
    EXPECT_EQ(requests_of(69)[1].data, "2");
}

// The printer as the simulator plays it by default: fiscalised, so the status checks pass, and
// with the day's counters and takings of command 110 behind GetData.
TEST_F(EndToEnd, DaysCountersAndResetOnTheDefaultPrinter) {
    constexpr int32_t FPTR_GD_FISCAL_REC = 20;
    constexpr int32_t FPTR_GD_TENDER = 26;
    constexpr int32_t FPTR_PDL_CASH = 1;
    const auto get_data = [](opos::FiscalPrinter& printer, int32_t item, int32_t opt_args, std::u16string& data) {
        com::BSTR text;
        VARIANT args[] = {VARIANT(item), VARIANT::by_ref(&opt_args), VARIANT::by_ref(&text)};
        const int32_t result = printer.call("GetData", args);
        data = text;
        return result;
    };
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_MONITOR);
    std::u16string data;
    EXPECT_EQ(get_data(printer, FPTR_GD_FISCAL_REC, 0, data), OPOS_SUCCESS);
    EXPECT_EQ(data, u"11") << "the fiscal receipts of the simulated printer";

    EXPECT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS);
    EXPECT_EQ(print_item(printer, u"Хляб", 12000, 1000, 1, 0, u""), OPOS_SUCCESS);
    VARIANT total[] = {money(12000), money(50000), VARIANT(u"P")};
    EXPECT_EQ(printer.call("PrintRecTotal", total), OPOS_SUCCESS);
    EXPECT_EQ(call_with_flag(printer, "EndFiscalReceipt", false), OPOS_SUCCESS);

    EXPECT_EQ(get_data(printer, FPTR_GD_FISCAL_REC, 0, data), OPOS_SUCCESS);
    EXPECT_EQ(data, u"12");
    EXPECT_EQ(get_data(printer, FPTR_GD_TENDER, FPTR_PDL_CASH, data), OPOS_SUCCESS);
    EXPECT_EQ(data, u"1.20") << "the cash taken, without the change";

    EXPECT_EQ(printer.call("ResetPrinter"), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("ResultCodeExtended"), 0);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_MONITOR);
}

TEST_F(EndToEnd, GetDataAnswersEachItem) { expect_get_data_answers_each_item(12); }

TEST_F(EndToEnd, AVoidedReceiptLeavesThePrinterIdle) { expect_a_voided_receipt_leaves_the_printer_idle(); }

TEST_F(EndToEnd, CloseReleasesTheServerAndThePort) { expect_close_releases_the_server_and_the_port(); }

// A port that no wait can mend answers the claim at once, long before its time-out, and the
// application's own standard error says why, as sorvik's does.
TEST_F(EndToEnd, APortThatCanNeverOpenAnswersTheClaimAtOnceWithItsReason) {
    namespace fs = std::filesystem;
    const fs::path folder = dir / "a-folder";
    const fs::path loop = dir / "a-loop";
    fs::create_directory(folder);
    fs::create_symlink(loop, loop);
    const char* const map = "\\HARDWARE\\DEVICEMAP\\SERIALCOMM";
    for (const std::string& name : reg::value_names(reg::Root::LocalMachine, map))
        ASSERT_TRUE(reg::delete_value(reg::Root::LocalMachine, map, name));
    const std::pair<fs::path, const char*> cases[] = {
        {folder, "a directory, not a serial port; choose the printer's serial device"},
        {loop, "a loop of symbolic links, which leads to no device; choose the printer's serial device"},
    };
    opos::FiscalPrinter printer;
    ASSERT_EQ(printer.Open(kDevice), OPOS_SUCCESS);
    for (const auto& [device, reason] : cases) {
        SCOPED_TRACE(device.string());
        ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, map, device.string(), "COM1"));
        constexpr int32_t kTimeout = 60000;
        const auto start = std::chrono::steady_clock::now();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(printer.ClaimDevice(kTimeout), 112);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kTimeout));
        EXPECT_NE(said.find("libmarlune: KorvelHarvinKL_BGR: COM1 (" + device.string() + "): " + reason + "\n"),
                  std::string::npos)
            << said;
        ASSERT_TRUE(reg::delete_value(reg::Root::LocalMachine, map, device.string()));
    }
    EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
}

TEST_F(EndToEnd, ASilentPrinterAnswersTheClaimAtItsTimeOutAndFreesThePort) {
    expect_a_silent_printer_answers_the_claim_at_its_time_out();
}

// The same over the network: the connection of the attempt that the time-out ended is given
// back, and the next claim connects at once.
TEST_F(EndToEnd, ASilentPrinterOnTheNetworkAnswersTheClaimAtItsTimeOut) {
    simulator.stop();
    const int port = simulator.start_tcp();
    ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, kDeviceKey, "Communication Type", 2));
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kDeviceKey, "Printer IP", "127.0.0.1"));
    ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, kDeviceKey, "Printer IP Port", static_cast<uint32_t>(port)));
    opos::FiscalPrinter printer;
    ASSERT_EQ(printer.Open(kDevice), OPOS_SUCCESS);
    silence_printer();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(printer.ClaimDevice(300), 112);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_FALSE(simulator.requests().empty()) << "the attempt reached the printer";
    const std::string why = rtl::utf16_to_utf8(printer.text("ErrorString"));
    EXPECT_NE(why.find("nothing answers at 127.0.0.1:" + std::to_string(port)), std::string::npos) << why;

    simulator.clear_script();
    EXPECT_EQ(printer.ClaimDevice(5000), OPOS_SUCCESS);
    EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
}

// A TCP port that is none is refused at the claim, naming it, and nothing is tried.
TEST_F(EndToEnd, AClaimOnATcpPortThatIsNoneNamesIt) {
    ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, kDeviceKey, "Communication Type", 2));
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kDeviceKey, "Printer IP", "127.0.0.1"));
    ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, kDeviceKey, "Printer IP Port", 70000));
    opos::FiscalPrinter printer;
    ASSERT_EQ(printer.Open(kDevice), OPOS_SUCCESS);
    EXPECT_NE(printer.ClaimDevice(5000), OPOS_SUCCESS);
    const std::string why = rtl::utf16_to_utf8(printer.text("ErrorString"));
    EXPECT_NE(why.find("the TCP port 70000, which is not a port (1 to 65535)"), std::string::npos) << why;
    EXPECT_TRUE(simulator.requests().empty());
    EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
}

TEST_F(EndToEnd, AStoppedServerEndsTheClaimAtItsTimeOut) { expect_a_stopped_server_ends_the_claim_at_its_time_out(); }

TEST_F(EndToEnd, AClaimsRetriesOpenNoConnection) { expect_a_claims_retries_open_no_connection(); }

// A claim without a time-out waits in the server's wait for a silent printer; a Close from
// another thread of the program ends it at once (112), and the server gives the port back.
TEST_F(EndToEnd, ACloseFromAnotherThreadEndsAClaimWithoutTimeOutAndFreesThePort) {
    constexpr auto kPatience = std::chrono::seconds(30);  // reaching it fails the test
    silence_printer();
    korvel_fp* fp = nullptr;
    ASSERT_EQ(korvel_fp_create(&fp), OPOS_SUCCESS);
    ASSERT_EQ(korvel_fp_open(fp, kDevice), OPOS_SUCCESS);
    auto claim = std::async(std::launch::async, [fp] { return korvel_fp_claim_device(fp, -1); });
    ASSERT_TRUE(simulator.wait_for_requests(1, 30000)) << "the claim asks the printer";
    EXPECT_EQ(korvel_fp_close(fp), OPOS_SUCCESS);
    ASSERT_EQ(claim.wait_for(kPatience), std::future_status::ready);
    EXPECT_EQ(claim.get(), 112);
    korvel_fp_destroy(fp);

    simulator.clear_script();
    opos::FiscalPrinter again;
    open_claim_enable(again);
    EXPECT_EQ(again.call("PrintXReport"), OPOS_SUCCESS);
    EXPECT_EQ(again.Close(), OPOS_SUCCESS);
}

TEST_F(EndToEnd, APrinterThatIsGoneIsOffline) { expect_a_printer_that_is_gone_is_offline(); }

TEST_F(EndToEnd, AServerThatIsGoneAnswersNotClaimedFromTheFirstCall) { expect_a_server_that_is_gone_answers_not_claimed(); }

TEST_F(EndToEnd, AStoppedServerAnswersInTimeWithItsReason) { expect_a_stopped_server_answers_in_time_with_its_reason(); }

TEST_F(EndToEnd, AConnectionThePrinterClosedWhileIdleIsConnectedAgain) {
    expect_a_connection_the_printer_closed_while_idle_is_connected_again();
}

}  // namespace
}  // namespace korvel::marlune::test
