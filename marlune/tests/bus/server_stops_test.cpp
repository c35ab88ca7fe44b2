// What a Close and a server that stops do to a claim and to the calls after it on the Harvin
// devices: the port is free when a Close returns, a server that runs again serves the very next
// call, and a stopped server is told as the server, never as another program holding the port.
#include <stdlib.h>

#include <future>

#include "opos_world.h"
#include "platform/serial/open_failure.h"

namespace korvel::marlune::test {
namespace {

constexpr DeviceServer kTanzaniaServer{PELMORA_EXE, "com.korvel.Pelmora", "tanzania"};

struct ServerCase {
    const char* name;
    const char* device;
    const DeviceServer* server;
};

class ServerStops : public DeviceWorld, public ::testing::WithParamInterface<ServerCase> {
protected:
    ServerStops() : DeviceWorld("marlune_server_stops_world", *GetParam().server) {}
    std::string device() const override { return GetParam().device; }

    pid_t server_pid() const { return bus_name_owner(GetParam().server->bus_name); }
    std::string hung_text() const {
        return device() + ": the printer server " + server_program() +
               ": The server does not answer: it has stopped or hangs";
    }
};

// A claim without a time-out waits for a silent printer; a Close from another thread ends it,
// and when the Close returns the server has closed the port: another program opens it at once.
TEST_P(ServerStops, ThePortIsFreeWhenACloseEndsAClaimWithoutTimeOut) {
    silence_printer();
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        opos::FiscalPrinter printer;
        ASSERT_EQ(printer.Open(device()), OPOS_SUCCESS);
        simulator.clear_requests();
        auto claim = std::async(std::launch::async, [&printer] { return printer.ClaimDevice(-1); });
        ASSERT_TRUE(simulator.wait_for_requests(1, 30000)) << "the claim asks the printer";
        EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
        const std::optional<serial::OpenFailure> held = serial::probe_port("COM1");
        EXPECT_FALSE(held) << serial::describe(*held);
        EXPECT_EQ(claim.get(), 112);
    }
}

// The call during which the server stops finds it hung (111 with the server's reason); the call
// made as soon as it runs again goes through.
TEST_P(ServerStops, TheFirstCallAfterTheServerRunsAgainGoesThrough) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    const pid_t server = server_pid();
    ASSERT_GT(server, 0);
    const ScopedAliveCheck alive("1000");
    {
        const StoppedProcess stopped(server);
        EXPECT_EQ(printer.call("PrintXReport"), OPOS_E_FAILURE);
        EXPECT_EQ(rtl::utf16_to_utf8(printer.text("ErrorString")), hung_text());
    }
    simulator.clear_requests();
    EXPECT_EQ(printer.call("PrintXReport"), OPOS_SUCCESS) << rtl::utf16_to_utf8(printer.text("ErrorString"));
    EXPECT_FALSE(simulator.requests().empty()) << "the call reached the printer";
    EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
}

// The server stops while the claim's attempt waits for a silent printer, after it has answered
// the first question whether it is alive, holding the port: the claim answers 112 at its
// time-out naming the server, not another program that holds the port.
TEST_P(ServerStops, AServerStoppedDuringAClaimIsNamedAsTheServer) {
    // The servers' byte wait for a printer that sends nothing, shortened so that the second
    // attempt comes well within the claim's time-out.
    ::setenv("KORVEL_SILENT_AFTER_MS", "300", 1);
    ::setenv("KORVEL_PELMORA_SILENT_AFTER_MS", "300", 1);
    opos::FiscalPrinter printer;
    ASSERT_EQ(printer.Open(device()), OPOS_SUCCESS);
    const pid_t server = server_pid();
    ASSERT_GT(server, 0);
    silence_printer();
    simulator.clear_requests();
    ::testing::internal::CaptureStderr();
    auto claim = std::async(std::launch::async, [&printer] { return printer.ClaimDevice(3000); });
    // The second attempt's request: the server has answered the first question whether it is alive.
    const bool reached = simulator.wait_for_requests(2);
    int32_t answer = 0;
    {
        const StoppedProcess stopped(server);
        answer = claim.get();
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(reached) << "the attempt reached the printer";
    EXPECT_EQ(answer, 112);
    const std::string why = rtl::utf16_to_utf8(printer.text("ErrorString"));
    EXPECT_EQ(why, hung_text());
    simulator.clear_script();
    EXPECT_EQ(printer.ClaimDevice(10000), OPOS_SUCCESS);
    EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
    ::unsetenv("KORVEL_SILENT_AFTER_MS");
    ::unsetenv("KORVEL_PELMORA_SILENT_AFTER_MS");
}

// A Close from another thread during a payment that waits for a silent printer: the payment
// answers 108 saying that it may have been booked, and what to do before paying again.
TEST_P(ServerStops, ACloseDuringAPaymentSaysWhatBecameOfThePayment) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    ASSERT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS);
    ASSERT_EQ(print_item(printer, u"Bread", 35000, 1000, 1, 0, u""), OPOS_SUCCESS);
    silence_printer();
    simulator.clear_requests();
    ::testing::internal::CaptureStderr();
    auto pay = std::async(std::launch::async, [&printer] {
        VARIANT total[] = {money(35000), money(35000), VARIANT(u"P")};
        return printer.call("PrintRecTotal", total);
    });
    const bool reached = simulator.wait_for_requests(1, 30000);
    EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
    EXPECT_EQ(pay.get(), OPOS_E_OFFLINE);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(reached) << "the payment reached the printer";
    EXPECT_NE(said.find(device() + ": the device was closed while PrintRecTotal waited for the printer's answer"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("read PrinterState"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Devices, ServerStops,
                         ::testing::Values(ServerCase{"BGR", "KorvelHarvinKL_BGR", &kSorvik},
                                           ServerCase{"TZA", "KorvelHarvin_TZA", &kTanzaniaServer}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::marlune::test
