/*
 * Checks how COM names become device paths through the registry's serial port map. The fixture
 * adds an empty registry directory to the pseudo-terminal of its base class; tests write entries
 * whose value name is the device and whose data is the COM name, then ask the lookup functions or
 * open a SerialPort. The name grammar is tested alone, without the fixture.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/registry/registry.h"
#include "platform/serial/com_name.h"
#include "platform/serial/serial_port.h"
#include "pty_fixture.h"

namespace korvel::serial {
namespace {

constexpr const char* kMap = "HARDWARE\\DEVICEMAP\\SERIALCOMM";

class ComNames : public PtyTest {
protected:
    void SetUp() override {
        PtyTest::SetUp();
        // mkdtemp replaces the X's in place, so the pattern must be a writable string and
        // afterwards holds the real directory name.
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-com-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        setenv("KORVEL_REGISTRY_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        // The variable outlives the test within the process; left set, it would point later tests
        // at a deleted directory.
        unsetenv("KORVEL_REGISTRY_DIR");
        std::filesystem::remove_all(dir_);
        PtyTest::TearDown();
    }
    std::string dir_;
};

TEST_F(ComNames, MapTurnsComNumbersIntoDevices) {
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kMap, slave_path_, "COM7"));
    // Lower-case data must still be found as port 12.
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kMap, "/dev/ttyUSB0", "com12"));
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kMap, "\\Device\\Serial0", "COM3"));

    EXPECT_EQ(device_for_com(7), slave_path_);
    EXPECT_EQ(device_for_com(12), "/dev/ttyUSB0");
    EXPECT_EQ(device_for_com(3), "/dev/ttyS2");     // a Windows device name is no path here
    // No entry names COM8, so the fallback /dev/ttyS<n-1> applies.
    EXPECT_EQ(device_for_com(8), "/dev/ttyS7");
    EXPECT_EQ(resolve_port_name("\\\\.\\COM7"), slave_path_);
    EXPECT_EQ(resolve_port_name("com7"), slave_path_);
    EXPECT_EQ(resolve_port_name("/dev/ttyACM0"), "/dev/ttyACM0");
    // Number 0 is outside the grammar, so the name comes back unchanged instead of turning into
    // /dev/ttyS-1.
    EXPECT_EQ(resolve_port_name("COM0"), "COM0");

    const auto ports = list_com_ports();
    // Only a superset can be expected, since tty devices of the machine running the test add their
    // own ports.
    EXPECT_THAT(ports, ::testing::IsSupersetOf({"COM7", "COM12"}));
    if (std::filesystem::exists("/dev/ttyS0")) {
        EXPECT_THAT(ports, ::testing::Contains("COM1"));
    }

    SerialPort port;
    ASSERT_TRUE(port.open("\\\\.\\COM7")) << port.last_error();
    uint32_t written = 0;
    ASSERT_TRUE(port.WriteFile("ok", 2, written));
    // Reading the bytes at the other end of the pseudo-terminal proves that COM7 led to this very
    // device.
    EXPECT_EQ(received(2), "ok");
}

// A map that cannot be read is a reason of its own, with the store's text: no wait can mend it.
TEST_F(ComNames, AnUnreadableMapKeepsTheStoresText) {
    // The file exists but does not parse, which must be kept apart from a map that merely has no
    // COM7 entry and would fall back to /dev/ttyS6.
    std::ofstream(std::filesystem::path(dir_) / "HKLM.reg") << "not a registry\n";
    SerialPort port;
    EXPECT_FALSE(port.open("\\\\.\\COM7"));
    ASSERT_TRUE(port.open_failure());
    EXPECT_EQ(port.open_failure()->fault, OpenFault::PortMapUnreadable);
    EXPECT_TRUE(waiting_will_not_help(*port.open_failure()));
    EXPECT_THAT(describe(*port.open_failure()),
                ::testing::StartsWith("COM7: the serial port map HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM "
                                      "cannot be read: "));
    EXPECT_THAT(describe(*port.open_failure()), ::testing::HasSubstr("HKLM.reg"));
    EXPECT_EQ(probe_port("COM7")->fault, OpenFault::PortMapUnreadable);
}

TEST(ComName, OneGrammarForEveryReader) {
    // The grammar allows 1 to 255 with no sign, blank, leading zero or trailing character.
    // 4294967297 is 2^32 + 1 and would wrap to 1 in 32-bit arithmetic, so it checks that overflow
    // gives no number.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"COM1", 1}, {"com12", 12}, {"Com255", 255},
        {"COM$A", std::nullopt}, {"COM 3", std::nullopt}, {"COM+3", std::nullopt}, {"COM-3", std::nullopt},
        {"COM0", std::nullopt}, {"COM256", std::nullopt}, {"COM03", std::nullopt}, {"COM3 ", std::nullopt},
        {"COM3:", std::nullopt}, {"COM", std::nullopt}, {"LPT1", std::nullopt}, {"COM4294967297", std::nullopt},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(com_number(text), number) << text;
    EXPECT_EQ(not_a_com_name("COM$A"), "COM$A is not a COM name (COM1 to COM255)");
}

// An entry whose data is no COM name gives no number: COM10 still opens /dev/ttyS9.
TEST_F(ComNames, AnEntryThatIsNoComNameIsNoNumber) {
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kMap, slave_path_, "COM$A"));
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kMap, "/dev/ttyUSB4", "COM 3"));
    EXPECT_EQ(device_for_com(10), "/dev/ttyS9");
    // A parser that skips blanks, as strtol does, would read "COM 3" as 3 and return /dev/ttyUSB4
    // here.
    EXPECT_EQ(device_for_com(3), "/dev/ttyS2");
    EXPECT_EQ(resolve_port_name("COM10"), "/dev/ttyS9");
    EXPECT_THAT(list_com_ports(), ::testing::Not(::testing::Contains("COM10")));
}

}  // namespace
}  // namespace korvel::serial
