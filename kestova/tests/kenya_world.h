#pragma once
// The world of the tests that go through the control object: a private registry with the device
// key of the Kenya printer on COM1, libkestova.so registered, and the printer simulator on a
// pseudo-terminal mapped to COM1.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/com/hresult.h"
#include "platform/com/variant.h"
#include "platform/registry/registry.h"
#include "testing/com_port_map.h"
#include "testing/printer_simulator.h"
#include "testing/private_world.h"

namespace korvel::kestova::test {

// Named apart from the service tests' kDevice (UTF-16) of the same test program.
inline constexpr char kDeviceName[] = "KorvelOmbrel_KEN";
inline constexpr char kDeviceKey[] = "SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\KorvelOmbrel_KEN";

// OPOS currency: ten-thousandths.
inline com::VARIANT money(int64_t ten_thousandths) { return com::VARIANT::currency({ten_thousandths}); }

class KenyaWorld : public testing::PrivateWorld {
protected:
    explicit KenyaWorld(const char* world) : PrivateWorld(world, testing::RuntimeFolder::Private), simulator("kenya") {}

    // Each test's own values of the device key go in after the SetUp of this world.
    void SetUp() override {
        PrivateWorld::SetUp();
        if (HasFatalFailure()) return;
        void* library = ::dlopen(KORVEL_KESTOVA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
        auto register_server = reinterpret_cast<com::HRESULT (*)()>(::dlsym(library, "DllRegisterServer"));
        ASSERT_EQ(register_server(), com::S_OK);
        key_text("", "Kestova.KENOmbrelSO");
        key_dword("Communication Type", 1);
        key_text("RS-232 Port", "COM1:");
        key_dword("Baudrate", 115200);
        key_text("Printer IP", "0.0.0.0");
        key_dword("Printer IP Port", 9000);
        key_text("Operator 1", "0000");
        key_dword("Claimed", 0);
        ASSERT_TRUE(testing::map_com_port(1, simulator.start_pty()));
    }
    void TearDown() override {
        simulator.stop();
        PrivateWorld::TearDown();
    }

    // Values of the device key.
    static void key_text(const char* name, const std::string& value) {
        ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kDeviceKey, name, value)) << name;
    }
    static void key_dword(const char* name, uint32_t value) {
        ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, kDeviceKey, name, value)) << name;
    }

    testing::PrinterSimulator simulator;
};

}  // namespace korvel::kestova::test
