#pragma once
// The world of the server tests: private registry, user folders and D-Bus service folders, the
// printer simulator on a pseudo-terminal mapped to COM1, and the pelmora program. The test
// program runs under a session bus of its own (dbus-run-session).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "automation/tests/bus/child_process.h"
#include "platform/com/activation.h"
#include "platform/com/dbus_client.h"
#include "platform/rtl/codepage.h"
#include "platform/registry/registry.h"
#include "testing/com_port_map.h"
#include "testing/printer_simulator.h"
#include "testing/private_world.h"

namespace korvel::pelmora::test {

namespace fs = std::filesystem;
using automation::test::ChildProcess;
using automation::test::wait_until;
using testing::bus_name_owner;

inline constexpr char kPelmora[] = PELMORA_EXE;
inline constexpr char kProgId[] = "Pelmora.Pelmora";
inline constexpr char kBusName[] = "com.korvel.Pelmora";

class PelmoraWorld : public testing::PrivateWorld {
protected:
    PelmoraWorld() : PrivateWorld("pelmora_world") {}
    void TearDown() override {
        EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
        simulator.stop();
        PrivateWorld::TearDown();
    }
    int pelmora(const std::string& switch_text) { return automation::test::run(kPelmora, {switch_text}, dir.string()); }
    // Registers the server for the user and maps COM1 to the simulator.
    void register_with_printer() {
        ASSERT_EQ(pelmora("-RegServerPerUser"), 0);
        printer_port = simulator.start_pty();
        testing::map_com_port(1, printer_port);
    }
    static com::ComPtr<com::IDispatch> create() {
        com::ComPtr<com::IDispatch> object;
        EXPECT_EQ(com::create_object(kProgId, object), com::S_OK);
        return object;
    }
    static com::VARIANT call(com::IDispatch& object, std::u16string_view name, std::vector<com::VARIANT> args = {}) {
        com::VARIANT result;
        com::ErrorInfo error;
        EXPECT_EQ(com::invoke_by_name(object, name, args, &result, &error), com::S_OK)
            << rtl::utf16_to_utf8(name) << ": " << rtl::utf16_to_utf8(error.description);
        return result;
    }
    static int32_t connect(com::IDispatch& object, int port = 1) {
        EXPECT_EQ(call(object, u"INIT_MY_FP",
                       {com::VARIANT(port), com::VARIANT(115200), com::VARIANT::boolean(false),
                        com::VARIANT::boolean(false), com::VARIANT(7300)})
                      .i4(),
                  0);
        return call(object, u"CONNECT_TO_PRINTER").i4();
    }

    std::string printer_port;  // the simulator's device, once mapped to COM1
    testing::PrinterSimulator simulator{"tanzania"};
};

}  // namespace korvel::pelmora::test
