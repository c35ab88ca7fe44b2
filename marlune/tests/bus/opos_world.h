#pragma once
// The world of the end-to-end tests: a private registry with the device key of the Bulgarian
// printer, private user folders, sorvik registered for the user, libmarlune.so registered for
// the machine, and the printer simulator on a pseudo-terminal mapped to COM1. The test program
// runs under a session bus of its own (dbus-run-session).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "automation/tests/bus/child_process.h"
#include "platform/com/dbus_client.h"
#include "platform/com/hresult.h"
#include "platform/opos/fiscal_printer.h"
#include "platform/registry/registry.h"
#include "testing/printer_simulator.h"
#include "testing/private_world.h"

namespace korvel::marlune::test {

using automation::test::run;
using automation::test::wait_until;
using testing::bus_name_owner;

inline constexpr char kSorvik[] = SORVIK_EXE;
inline constexpr char kMarluneLibrary[] = MARLUNE_LIBRARY;
inline constexpr char kBusName[] = "com.korvel.Sorvik";
inline constexpr char kDevice[] = "KorvelHarvinKL_BGR";
inline constexpr char kDeviceKey[] = "SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\KorvelHarvinKL_BGR";

// A fiscalised printer with nothing wrong: tax number, serial and fiscal-memory numbers set,
// fiscal memory formatted, fiscal mode, tax rates entered. The simulator's printers answer so
// unless a test sets other status bytes.
inline constexpr testing::Status kGoodStatus{0x80, 0x80, 0x80, 0x80, 0x86, 0x9A};

class OposWorld : public testing::PrivateWorld {
protected:
    OposWorld() : PrivateWorld("marlune_world", testing::RuntimeFolder::Private) {}
    void SetUp() override {
        PrivateWorld::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(run(kSorvik, {"-RegServerPerUser"}, dir.string()), 0);
        register_marlune();
        write_device_key();
        port_device = simulator.start_pty();
        ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", port_device,
                                      "COM1"));
    }
    void TearDown() override {
        // No server of this test may serve the next one.
        EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
        simulator.stop();
        PrivateWorld::TearDown();
    }

    // Open, claim and enable, each answering 0.
    static void open_claim_enable(opos::FiscalPrinter& printer) {
        ASSERT_EQ(printer.Open(kDevice), opos::OPOS_SUCCESS);
        ASSERT_EQ(printer.ClaimDevice(5000), opos::OPOS_SUCCESS);
        ASSERT_EQ(printer.set_DeviceEnabled(true), opos::OPOS_SUCCESS);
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

    // What the configurator writes for a printer on COM1 at 115200 baud, and the operator and
    // till the service object last used.
    static void write_device_key() {
        const auto text = [](const char* name, const char* value) {
            ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kDeviceKey, name, value)) << name;
        };
        const auto dword = [](const char* name, uint32_t value) {
            ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, kDeviceKey, name, value)) << name;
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

}  // namespace korvel::marlune::test
