#pragma once
// The world of the end-to-end tests: a private registry with the device key of a printer on COM1,
// private user folders, the device's server (sorvik or pelmora) registered for the user,
// libmarlune.so registered for the machine, and the printer simulator of the device's model on a
// pseudo-terminal mapped to COM1. The test program runs under a session bus of its own
// (dbus-run-session).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "automation/tests/bus/child_process.h"
#include "platform/com/dbus_client.h"
#include "platform/com/hresult.h"
#include "platform/opos/fiscal_printer.h"
#include "platform/registry/registry.h"
#include "platform/rtl/codepage.h"
#include "testing/bus_connections.h"
#include "testing/printer_simulator.h"
#include "testing/pty_master.h"
#include "testing/private_world.h"
#include "testing/wait_for_event.h"

namespace korvel::marlune::test {

// The tests read the service objects' reasons off standard error, where a program asks for them
// with KORVEL_OPOS_STDERR=1.
inline const bool reasons_on_stderr = ::setenv("KORVEL_OPOS_STDERR", "1", 1) == 0;

using automation::test::run;
using automation::test::wait_until;
using com::VARIANT;
using opos::OPOS_SUCCESS;
using testing::bus_name_owner;

inline constexpr char kMarluneLibrary[] = MARLUNE_LIBRARY;
inline constexpr char kDeviceKeys[] = "SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\";
inline constexpr int32_t OPOS_E_NOTCLAIMED = 103;
inline constexpr int32_t OPOS_E_OFFLINE = 108;
inline constexpr int32_t OPOS_E_FAILURE = 111;
inline constexpr int32_t FPTR_PS_MONITOR = 1;
inline constexpr int32_t FPTR_PS_FISCAL_RECEIPT_ENDING = 4;

// A fiscalised printer with nothing wrong: tax number, serial and fiscal-memory numbers set,
// fiscal memory formatted, fiscal mode, tax rates entered. The simulator's printers answer so
// unless a test sets other status bytes.
inline constexpr testing::Status kGoodStatus{0x80, 0x80, 0x80, 0x80, 0x86, 0x9A};

// The server of a device and the model that plays its printer.
struct DeviceServer {
    const char* program;
    const char* bus_name;
    const char* model;
};
inline constexpr DeviceServer kSorvik{SORVIK_EXE, "com.korvel.Sorvik", "harvin"};

// OPOS currency: ten-thousandths.
inline VARIANT money(int64_t ten_thousandths) { return VARIANT::currency({ten_thousandths}); }

inline int32_t print_item(opos::FiscalPrinter& printer, const char16_t* description, int64_t price, int32_t quantity,
                          int32_t vat, int64_t unit_price, const char16_t* unit) {
    VARIANT args[] = {VARIANT(description), money(price), VARIANT(quantity), VARIANT(vat), money(unit_price),
                      VARIANT(unit)};
    return printer.call("PrintRecItem", args);
}

inline int32_t call_with_flag(opos::FiscalPrinter& printer, std::string_view method, bool flag) {
    VARIANT args[] = {VARIANT::boolean(flag)};
    return printer.call(method, args);
}

class DeviceWorld : public testing::PrivateWorld {
protected:
    DeviceWorld(const char* world, const DeviceServer& server)
        : PrivateWorld(world, testing::RuntimeFolder::Private), server_(server), simulator(server.model) {}
    void SetUp() override {
        PrivateWorld::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(run(server_.program, {"-RegServerPerUser"}, dir.string()), 0);
        register_marlune();
        write_device_key(device_key(), "COM1:");
        port_device = simulator.start_pty();
        map_serial_port(port_device, "COM1");
    }
    void TearDown() override {
        // No server of this test may serve the next one.
        const char* bus_name = server_.bus_name;
        EXPECT_TRUE(wait_until([bus_name] { return !com::bus_name_has_owner(bus_name); }));
        simulator.stop();
        PrivateWorld::TearDown();
    }

    // The device name the test opens.
    virtual std::string device() const = 0;
    std::string device_key() const { return kDeviceKeys + device(); }

    // Open, claim and enable, each answering 0.
    void open_claim_enable(opos::FiscalPrinter& printer) {
        ASSERT_EQ(printer.Open(device()), OPOS_SUCCESS);
        ASSERT_EQ(printer.ClaimDevice(5000), OPOS_SUCCESS);
        ASSERT_EQ(printer.set_DeviceEnabled(true), OPOS_SUCCESS);
    }

    // The last release ends the server; a new server opens the same port again and the device
    // is claimed again: everything was given back.
    void expect_close_releases_the_server_and_the_port() {
        const char* bus_name = server_.bus_name;
        {
            opos::FiscalPrinter printer;
            open_claim_enable(printer);
            EXPECT_TRUE(com::bus_name_has_owner(bus_name)) << "the adapter's object keeps the server running";
            EXPECT_EQ(printer.ReleaseDevice(), OPOS_SUCCESS);
            EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
            EXPECT_TRUE(wait_until([bus_name] { return !com::bus_name_has_owner(bus_name); }, std::chrono::seconds(5)))
                << "the server ends after the last release";
        }
        opos::FiscalPrinter again;
        open_claim_enable(again);
        EXPECT_EQ(again.call("PrintXReport"), OPOS_SUCCESS);
    }

    // A printer that never answers holds a claim only to its time-out, not to the server's own
    // waits (two minutes for each answer byte): the claim answers 112 with the reason on the
    // application's standard error, and the server has given the port back, so the claim made
    // once the printer answers again succeeds.
    void expect_a_silent_printer_answers_the_claim_at_its_time_out() {
        opos::FiscalPrinter printer;
        ASSERT_EQ(printer.Open(device()), OPOS_SUCCESS);
        silence_printer();
        const auto start = std::chrono::steady_clock::now();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(printer.ClaimDevice(300), 112);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
            << "no wait for the printer's own time-outs";
        EXPECT_FALSE(simulator.requests().empty()) << "the attempt reached the printer";
        EXPECT_NE(said.find("libmarlune: " + device() + ": COM1 (" + port_device +
                            ") does not answer: check that the printer is switched on, its cable, and that it runs "
                            "at 115200 baud\n"),
                  std::string::npos)
            << said;

        simulator.clear_script();
        EXPECT_EQ(printer.ClaimDevice(5000), OPOS_SUCCESS);
        EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
    }

    // Long printer time-outs of the driver (120 s for every silent attempt) rule out a simulator
    // that stays silent; a port whose far end has gone fails at once.
    void expect_a_printer_that_is_gone_is_offline() {
        opos::FiscalPrinter printer;
        open_claim_enable(printer);
        simulator.stop();
        EXPECT_EQ(printer.call("PrintXReport"), OPOS_E_OFFLINE);
        EXPECT_EQ(printer.number("ResultCode"), OPOS_E_OFFLINE);
        EXPECT_NE(printer.text("ErrorString").find(u"the printer stopped answering"), std::u16string::npos)
            << "the program can read why";
        EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
    }

    // A server that is gone takes the claim with it: the call during which it went answers 103,
    // as the calls after it do, with the same reason and what to do, and doing it (Close, Open)
    // prints again.
    void expect_a_server_that_is_gone_answers_not_claimed() {
        const char* bus_name = server_.bus_name;
        const testing::DriverEndHold port(port_device);
        opos::FiscalPrinter printer;
        open_claim_enable(printer);
        const pid_t server = bus_name_owner(bus_name);
        ASSERT_GT(server, 0);
        ASSERT_EQ(::kill(server, SIGKILL), 0);
        ASSERT_TRUE(wait_until([bus_name] { return !com::bus_name_has_owner(bus_name); }));
        port.lift_exclusive_use();
        const std::string gone = device() + ": the printer server " + server_program() + " went away (";
        const std::string to_do = "; Close and Open the device (then claim and enable it) to go on";
        // One code for the one cause, from the call that found the server gone on.
        const std::function<int32_t()> calls[] = {
            [&] { return call_with_flag(printer, "BeginFiscalReceipt", true); },
            [&] { return printer.call("PrintXReport"); },
            [&] { return call_with_flag(printer, "EndFiscalReceipt", false); },
        };
        for (const auto& call : calls) {
            EXPECT_EQ(call(), OPOS_E_NOTCLAIMED);
            EXPECT_EQ(printer.number("ResultCode"), OPOS_E_NOTCLAIMED);
            const std::string why = rtl::utf16_to_utf8(printer.text("ErrorString"));
            EXPECT_EQ(why.rfind(gone, 0), 0u) << why;
            EXPECT_NE(why.find(to_do), std::string::npos) << why;
        }
        EXPECT_EQ(printer.number("Claimed"), 0);
        EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
        // Gone between the claim and the enable: the enable tells that, not the read it missed.
        ASSERT_EQ(printer.Open(device()), OPOS_SUCCESS);
        ASSERT_EQ(printer.ClaimDevice(5000), OPOS_SUCCESS);
        const pid_t next = bus_name_owner(bus_name);
        ASSERT_GT(next, 0);
        ASSERT_EQ(::kill(next, SIGKILL), 0);
        ASSERT_TRUE(wait_until([bus_name] { return !com::bus_name_has_owner(bus_name); }));
        port.lift_exclusive_use();
        EXPECT_NE(printer.set_DeviceEnabled(true), OPOS_SUCCESS);
        const std::string why = rtl::utf16_to_utf8(printer.text("ErrorString"));
        EXPECT_EQ(why.rfind(gone, 0), 0u) << why;
        EXPECT_NE(why.find(to_do), std::string::npos) << why;
        EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
        open_claim_enable(printer);
        EXPECT_EQ(printer.call("PrintXReport"), OPOS_SUCCESS);
        EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
    }

    // A server that hangs (stopped) while a claim waits for the printer costs the claim no more
    // than its time-out and the renewal's half second: the claim answers 112 while the server
    // is still stopped, sooner than the bound of a creation or release without a deadline (10 s)
    // would have let it.
    // Once the server runs again, the next claim connects.
    void expect_a_stopped_server_ends_the_claim_at_its_time_out() {
        const char* bus_name = server_.bus_name;
        opos::FiscalPrinter printer;
        ASSERT_EQ(printer.Open(device()), OPOS_SUCCESS);
        const pid_t server = bus_name_owner(bus_name);
        ASSERT_GT(server, 0);
        silence_printer();
        simulator.clear_requests();
        ::testing::internal::CaptureStderr();
        auto claim = std::async(std::launch::async, [&printer] { return printer.ClaimDevice(2000); });
        const bool reached = simulator.wait_for_requests(1);
        ASSERT_EQ(::kill(server, SIGSTOP), 0);
        const bool ended = claim.wait_for(std::chrono::seconds(9)) == std::future_status::ready;
        ASSERT_EQ(::kill(server, SIGCONT), 0);
        const int32_t answer = claim.get();
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(reached) << "the attempt reached the printer";
        EXPECT_TRUE(ended) << "the claim waited for the stopped server";
        EXPECT_EQ(answer, 112);

        simulator.clear_script();
        EXPECT_EQ(printer.ClaimDevice(10000), OPOS_SUCCESS);
        EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
    }

    // A server that has stopped (or hangs) answers within the bound of the question whether it
    // is alive, with its reason and not the printer's: a claim at its time-out, every call with
    // 111. The claim stays, so the calls print again once the server runs again. The question is
    // asked every 200 ms here (the bound is twice that).
    void expect_a_stopped_server_answers_in_time_with_its_reason() {
        const std::string hung =
            device() + ": the printer server " + server_program() + ": The server does not answer: it has stopped or hangs";
        opos::FiscalPrinter printer, other;
        open_claim_enable(printer);
        ASSERT_EQ(other.Open(device()), OPOS_SUCCESS);
        const pid_t server = bus_name_owner(server_.bus_name);
        ASSERT_GT(server, 0);
        const ScopedAliveCheck alive("200");
        ::testing::internal::CaptureStderr();
        {
            const StoppedProcess stopped(server);
            // Reports only: the server carries out the calls it was sent once it runs again.
            for (int call = 0; call < 2; ++call) {
                const auto start = std::chrono::steady_clock::now();
                EXPECT_EQ(printer.call("PrintXReport"), OPOS_E_FAILURE) << call;
                EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "the README's bound";
                EXPECT_EQ(printer.number("ResultCode"), OPOS_E_FAILURE);
                EXPECT_EQ(rtl::utf16_to_utf8(printer.text("ErrorString")), hung);
            }
        }
        // The claim stayed: a call after the interval in which the server is not asked again prints.
        EXPECT_TRUE(testing::wait_for_event([&] { return printer.call("PrintXReport") == OPOS_SUCCESS; }));
        ASSERT_EQ(printer.Close(), OPOS_SUCCESS);   // its server object gives the port back
        {
            const StoppedProcess stopped(server);
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(other.ClaimDevice(1000), 112);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
            EXPECT_EQ(rtl::utf16_to_utf8(other.text("ErrorString")), hung);
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("libmarlune: " + hung + "\n"), std::string::npos) << said;
        EXPECT_EQ(said.find("check that the printer"), std::string::npos) << said;
        EXPECT_EQ(other.ClaimDevice(10000), OPOS_SUCCESS);
        EXPECT_EQ(other.Close(), OPOS_SUCCESS);
    }

    // A network printer that closes an idle connection (a restart, a network device that ends
    // idle connections) is connected again by the server at the next call, which prints; so is
    // one that was off for a call and is back.
    void expect_a_connection_the_printer_closed_while_idle_is_connected_again() {
        const int port = use_network_printer();
        opos::FiscalPrinter printer;
        open_claim_enable(printer);
        ASSERT_TRUE(simulator.drop_connection());
        simulator.clear_requests();
        EXPECT_EQ(printer.call("PrintXReport"), OPOS_SUCCESS);
        EXPECT_EQ(simulator.connections(), 2);
        EXPECT_FALSE(simulator.requests().empty()) << "the report reached the printer";

        simulator.stop();
        EXPECT_NE(printer.call("PrintXReport"), OPOS_SUCCESS);
        simulator.start_tcp(port);
        EXPECT_EQ(printer.call("PrintXReport"), OPOS_SUCCESS);
        EXPECT_EQ(simulator.connections(), 3);
        EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
    }

    // A claim whose printer's port has gone (a wait may mend that, so it retries) renews the
    // server object after every attempt, all on the connection its service object holds.
    void expect_a_claims_retries_open_no_connection() {
        opos::FiscalPrinter printer;
        ASSERT_EQ(printer.Open(device()), OPOS_SUCCESS);
        const char* const map = "\\HARDWARE\\DEVICEMAP\\SERIALCOMM";
        ASSERT_TRUE(reg::delete_value(reg::Root::LocalMachine, map, port_device));
        map_serial_port((dir / "unplugged").string(), "COM1");
        testing::BusConnectionWatch watch;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(printer.ClaimDevice(500), 112);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("no such device"), std::string::npos) << said;
        EXPECT_EQ(watch.opened(), 0u);
        EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
    }

    int32_t get_data(opos::FiscalPrinter& printer, int32_t item, int32_t opt_args, std::u16string& data) {
        com::BSTR text;
        VARIANT args[] = {VARIANT(item), VARIANT::by_ref(&opt_args), VARIANT::by_ref(&text)};
        const int32_t result = printer.call("GetData", args);
        data = text;
        return result;
    }

    // GetData on the printer as the simulator plays it, whose last closure is `last_closure`:
    // the next Z-report number before and after a Z report, the tender of each payment form, the
    // grand total of the closures, the fixed answers, and a refusal with its reason.
    void expect_get_data_answers_each_item(int32_t last_closure) {
        constexpr int32_t FPTR_GD_Z_REPORT = 7, FPTR_GD_GRAND_TOTAL = 8, FPTR_GD_TENDER = 26;
        constexpr int32_t FPTR_GD_LINECOUNT = 27, FPTR_GD_DESCRIPTION_LENGTH = 28;
        constexpr int32_t FPTR_PDL_CASH = 1, FPTR_PDL_CHEQUE = 2, FPTR_PDL_DEBIT = 23, FPTR_PDL_CREDIT = 24;
        opos::FiscalPrinter printer;
        open_claim_enable(printer);
        std::u16string data;
        EXPECT_EQ(get_data(printer, FPTR_GD_Z_REPORT, 0, data), OPOS_SUCCESS);
        EXPECT_EQ(data, rtl::utf8_to_utf16(std::to_string(last_closure + 1)));

        // 5.30 paid with 1.00 cash, 1.00 credit, 2.00 debit and 5.00 by cheque, 3.70 of it change.
        EXPECT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS);
        EXPECT_EQ(print_item(printer, u"Bread", 53000, 1000, 1, 0, u""), OPOS_SUCCESS);
        const std::pair<int64_t, const char16_t*> payments[] = {
            {10000, u"P"}, {10000, u"N"}, {20000, u"D"}, {50000, u"C"}};
        for (const auto& [amount, form] : payments) {
            VARIANT total[] = {money(53000), money(amount), VARIANT(form)};
            EXPECT_EQ(printer.call("PrintRecTotal", total), OPOS_SUCCESS) << rtl::utf16_to_utf8(form);
        }
        EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_FISCAL_RECEIPT_ENDING);
        EXPECT_EQ(call_with_flag(printer, "EndFiscalReceipt", false), OPOS_SUCCESS);
        const std::pair<int32_t, std::u16string> tenders[] = {
            {FPTR_PDL_CASH, u"1.00"}, {FPTR_PDL_CREDIT, u"1.00"}, {FPTR_PDL_DEBIT, u"2.00"}, {FPTR_PDL_CHEQUE, u"1.30"}};
        for (const auto& [form, sum] : tenders) {
            EXPECT_EQ(get_data(printer, FPTR_GD_TENDER, form, data), OPOS_SUCCESS) << form;
            EXPECT_EQ(data, sum) << "payment form " << form;
        }

        EXPECT_EQ(printer.call("PrintZReport"), OPOS_SUCCESS);
        EXPECT_EQ(get_data(printer, FPTR_GD_Z_REPORT, 0, data), OPOS_SUCCESS);
        EXPECT_EQ(data, rtl::utf8_to_utf16(std::to_string(last_closure + 2))) << "after the Z report";
        EXPECT_EQ(get_data(printer, FPTR_GD_GRAND_TOTAL, 0, data), OPOS_SUCCESS);
        EXPECT_EQ(data, u"53000") << "the day closed with 5.30, in ten-thousandths";

        EXPECT_EQ(get_data(printer, FPTR_GD_LINECOUNT, 15, data), OPOS_SUCCESS);
        EXPECT_EQ(data, u"3");
        EXPECT_EQ(get_data(printer, FPTR_GD_DESCRIPTION_LENGTH, 12, data), OPOS_SUCCESS);
        EXPECT_EQ(data, u"85");
        simulator.clear_requests();
        EXPECT_EQ(get_data(printer, FPTR_GD_LINECOUNT, 7, data), 106);
        EXPECT_EQ(data, u"[Error]");
        EXPECT_EQ(printer.text("ErrorString"),
                  u"GetData item 27 takes OptArgs 1 to 6 and 9 to 15 on " + rtl::utf8_to_utf16(device()) + u", not 7");
        for (const testing::Request& r : simulator.requests()) EXPECT_EQ(r.cmd, 74) << "only the status is read";
    }

    // A receipt voided by one program leaves the printer idle for the next one: it finds
    // PrinterState 1 and can open its own receipt.
    void expect_a_voided_receipt_leaves_the_printer_idle() {
        {
            opos::FiscalPrinter first;
            open_claim_enable(first);
            EXPECT_EQ(call_with_flag(first, "BeginFiscalReceipt", true), OPOS_SUCCESS);
            EXPECT_EQ(print_item(first, u"Bread", 12000, 1000, 1, 0, u""), OPOS_SUCCESS);
            VARIANT description[] = {VARIANT(u"void")};
            EXPECT_EQ(first.call("PrintRecVoid", description), OPOS_SUCCESS);
            EXPECT_EQ(requests_of(60).size(), 1u);
            EXPECT_EQ(first.Close(), OPOS_SUCCESS);
        }
        opos::FiscalPrinter next;
        open_claim_enable(next);
        EXPECT_EQ(next.number("PrinterState"), FPTR_PS_MONITOR);
        EXPECT_EQ(call_with_flag(next, "BeginFiscalReceipt", true), OPOS_SUCCESS);
        EXPECT_EQ(next.Close(), OPOS_SUCCESS);
    }

    // The requests with this command code, in order.
    std::vector<testing::Request> requests_of(uint8_t cmd) const {
        std::vector<testing::Request> found;
        for (const auto& r : simulator.requests())
            if (r.cmd == cmd) found.push_back(r);
        return found;
    }

    // From here on the printer answers nothing at all, until the script is cleared.
    void silence_printer() {
        for (int cmd = 0; cmd < 256; ++cmd)
            simulator.on(static_cast<uint8_t>(cmd), [](const testing::Request&) { return testing::Reply::silence(); });
    }

    // What the configurator writes for a printer on `port` (such as "COM1:") at 115200 baud, and
    // the operator and till the service object last used.
    static void write_device_key(const std::string& key, const char* port) {
        const auto text = [&key](const char* name, const char* value) {
            ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, key, name, value)) << name;
        };
        const auto dword = [&key](const char* name, uint32_t value) {
            ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, key, name, value)) << name;
        };
        text("", "Korvel.Fendra.1");
        dword("Communication Type", 1);
        text("RS-232 Port", port);
        dword("Baudrate", 115200);
        text("Printer IP", "0.0.0.0");
        dword("Printer IP Port", 9000);
        text("Operator 1", "0000");
        dword("Last Operator", 1);
        dword("Last OPOSID", 7);
        dword("Claimed", 0);
    }

    // The device's printer on the network: the simulator on a TCP port of this machine, and the
    // device key's connection set to it. The port.
    int use_network_printer() {
        simulator.stop();
        const int port = simulator.start_tcp();
        EXPECT_TRUE(reg::write_dword(reg::Root::LocalMachine, device_key(), "Communication Type", 2));
        EXPECT_TRUE(reg::write_string(reg::Root::LocalMachine, device_key(), "Printer IP", "127.0.0.1"));
        EXPECT_TRUE(
            reg::write_dword(reg::Root::LocalMachine, device_key(), "Printer IP Port", static_cast<uint32_t>(port)));
        return port;
    }

    std::string server_program() const { return std::filesystem::path(server_.program).filename().string(); }

    // The interval of the bus calls' question whether the server is alive, for this scope.
    class ScopedAliveCheck {
    public:
        explicit ScopedAliveCheck(const char* ms) { ::setenv("KORVEL_BUS_ALIVE_CHECK_MS", ms, 1); }
        ~ScopedAliveCheck() { ::unsetenv("KORVEL_BUS_ALIVE_CHECK_MS"); }
        ScopedAliveCheck(const ScopedAliveCheck&) = delete;
        ScopedAliveCheck& operator=(const ScopedAliveCheck&) = delete;
    };

    // A process stopped (SIGSTOP) for this scope, from the moment the kernel shows it stopped.
    class StoppedProcess {
    public:
        explicit StoppedProcess(pid_t pid) : pid_(pid) {
            EXPECT_EQ(::kill(pid_, SIGSTOP), 0);
            EXPECT_TRUE(testing::wait_for_event([this] { return state() == 'T'; }));
        }
        ~StoppedProcess() { ::kill(pid_, SIGCONT); }
        StoppedProcess(const StoppedProcess&) = delete;
        StoppedProcess& operator=(const StoppedProcess&) = delete;

    private:
        char state() const {
            std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
            std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
            const size_t end = text.rfind(')');
            return end != std::string::npos && end + 2 < text.size() ? text[end + 2] : '?';
        }
        pid_t pid_;
    };

    // Maps a serial port name (such as "COM1") to a pseudo-terminal.
    static void map_serial_port(const std::string& pty, const char* name) {
        ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", pty, name));
    }

private:
    DeviceServer server_;

protected:
    testing::PrinterSimulator simulator;
    std::string port_device;  // the simulator's pseudo-terminal, mapped to COM1

private:
    static void register_marlune() {
        void* library = ::dlopen(kMarluneLibrary, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
        auto register_server = reinterpret_cast<com::HRESULT (*)()>(::dlsym(library, "DllRegisterServer"));
        ASSERT_NE(register_server, nullptr);
        ASSERT_EQ(register_server(), com::S_OK);
    }
};

// The Bulgarian printer's device, served by sorvik.
inline constexpr char kDevice[] = "KorvelHarvinKL_BGR";
inline constexpr char kDeviceKey[] = "SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\KorvelHarvinKL_BGR";

class OposWorld : public DeviceWorld {
protected:
    OposWorld() : DeviceWorld("marlune_world", kSorvik) {}
    std::string device() const override { return kDevice; }
};

}  // namespace korvel::marlune::test
