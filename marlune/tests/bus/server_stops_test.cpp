// What a Close and a server that stops do to a claim and to the calls after it on the Harvin
// devices: the port is free when a Close returns, a server that runs again serves the very next
// call, and a stopped server is told as the server, never as another program holding the port.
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

INSTANTIATE_TEST_SUITE_P(Devices, ServerStops,
                         ::testing::Values(ServerCase{"BGR", "KorvelHarvinKL_BGR", &kSorvik},
                                           ServerCase{"TZA", "KorvelHarvin_TZA", &kTanzaniaServer}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::marlune::test
