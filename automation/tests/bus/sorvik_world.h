#pragma once
// The world of the server tests: private registry, user folders and D-Bus service folders, the
// printer simulator on a pseudo-terminal mapped to COM1, and the sorvik program. The test
// program runs under a session bus of its own (dbus-run-session).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "platform/com/activation.h"
#include "platform/com/dbus_client.h"
#include "platform/com/dispatch.h"
#include "platform/registry/registry.h"
#include "platform/rtl/codepage.h"
#include "testing/com_port_map.h"
#include "testing/printer_simulator.h"
#include "testing/private_world.h"

namespace korvel::automation::test {

namespace fs = std::filesystem;

inline constexpr char kSorvik[] = SORVIK_EXE;
inline constexpr char kComClient[] = COM_CLIENT_EXE;
inline constexpr char kProgId[] = "Sorvik.CS_BGR_Harvin_KL";
inline constexpr char kBusName[] = "com.korvel.Sorvik";

using testing::bus_name_owner;

// Calls a member by name; its result.
inline com::VARIANT call(com::IDispatch& object, std::u16string_view name, std::vector<com::VARIANT> args = {}) {
    com::VARIANT result;
    com::ErrorInfo error;
    EXPECT_EQ(com::invoke_by_name(object, name, args, &result, &error), com::S_OK)
        << rtl::utf16_to_utf8(name) << ": " << rtl::utf16_to_utf8(error.description);
    return result;
}

// CMD_90_0_0 of a Harvin object: its result, and the serial number it read.
inline int32_t diagnostic(com::IDispatch& object, com::BSTR& serial) {
    std::vector<com::BSTR> texts(8);
    std::vector<com::VARIANT> args;
    for (auto& t : texts) args.push_back(com::VARIANT::by_ref(&t));
    const int32_t result = call(object, u"CMD_90_0_0", args).i4();
    serial = texts[6];
    return result;
}

class SorvikWorld : public testing::PrivateWorld {
protected:
    SorvikWorld() : PrivateWorld("sorvik_world") {}
    void TearDown() override {
        // No server of this test may serve the next one.
        EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
        simulator.stop();
        PrivateWorld::TearDown();
    }
    int sorvik(const std::string& switch_text) { return run(kSorvik, {switch_text}, dir.string()); }
    // Registers the server for the user and maps COM1 to the simulator.
    void register_with_printer() {
        ASSERT_EQ(sorvik("-RegServerPerUser"), 0);
        printer_port = simulator.start_pty();
        testing::map_com_port(1, printer_port);
    }
    static com::ComPtr<com::IDispatch> create() {
        com::ComPtr<com::IDispatch> object;
        EXPECT_EQ(com::create_object(kProgId, object), com::S_OK);
        return object;
    }

    std::string printer_port;  // the simulator's device, once mapped to COM1
    testing::PrinterSimulator simulator;
};

}  // namespace korvel::automation::test
