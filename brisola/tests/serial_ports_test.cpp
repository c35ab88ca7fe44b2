// The serial port list: the COM numbers of the SERIALCOMM map and of the tty devices, their
// by-id names, the devices without a number, and the fixed list when there is nothing.
#include <pty.h>
#include <unistd.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <sstream>

#include "brisola/KStrParser.h"
#include "brisola/shell_commands.h"
#include "platform/serial/serial_port.h"
#include "brisola_fixture.h"

namespace korvel::brisola::test {
namespace {

using SerialPortsTest = BrisolaTest;

// Keeps the list's own order and its zeros. The number 0 marks a device without a COM number, so a
// caller that wants only the numbered ports has to take the zeros out itself.
std::vector<int> numbers_of(const std::vector<PortEntry>& entries) {
    std::vector<int> numbers;
    for (const PortEntry& e : entries) numbers.push_back(e.number);
    return numbers;
}

// The pointer leads into `entries`, so the vector has to outlive it and stay unchanged while it is
// used. Paths are compared as text: a by-id link and the tty it leads to count as two different
// devices here, which the checks below rely on.
const PortEntry* entry_of(const std::vector<PortEntry>& entries, const std::string& device) {
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const PortEntry& e) { return e.device == device; });
    return it == entries.end() ? nullptr : &*it;
}

TEST_F(SerialPortsTest, MappedPortsInOrderWithTheirDevicesAndByIdNames) {
    const fs::path dev = dir / "dev";
    fs::create_directories(dev / "serial" / "by-id");
    // Empty plain files stand for the devices. Opening an ofstream for output creates the file, so
    // nothing has to be written to it.
    for (const char* device : {"ttyUSB0", "ttyUSB1", "ttyACM0"}) std::ofstream(dev / device) << "";
    // A relative link target is resolved from the folder of the link: from dev/serial/by-id,
    // ../../ttyUSB0 is dev/ttyUSB0.
    fs::create_symlink("../../ttyUSB0", dev / "serial" / "by-id" / "usb-FTDI_FT232R_A1-if00-port0");
    fs::create_symlink("../../ttyACM0", dev / "serial" / "by-id" / "usb-Korvel_Printer-if00");
    map_port(10, (dev / "ttyUSB0").string());
    map_port(3, (dev / "serial" / "by-id" / "usb-Korvel_Printer-if00").string());  // the by-id name mapped
    // These two paths lie outside the folder handed to Get_COM_EX, so COM 1 can only come from the
    // map. 256 is the first number past the accepted range.
    map_port(1, "/dev/null");
    map_port(256, "/dev/zero");

    const std::vector<PortEntry> entries = Get_COM_EX(dev.string());
    std::vector<int> numbered = numbers_of(entries);
    // The zeros have to go before the order is checked: devices without a number stand at the end,
    // and 1, 3, 10, 0 would not count as sorted.
    numbered.erase(std::remove(numbered.begin(), numbered.end(), 0), numbered.end());
    // The ports were mapped in the order 10, 3, 1, so this order is not that of the calls. It is
    // by number as well: sorted as text, "10" would come before "3".
    EXPECT_TRUE(std::is_sorted(numbered.begin(), numbered.end()));
    // The numbers are looked up one by one, not compared with a whole list, so another numbered
    // entry would not fail the test.
    for (int n : {1, 3, 10}) EXPECT_NE(std::find(numbered.begin(), numbered.end(), n), numbered.end()) << n;
    EXPECT_EQ(std::find(numbered.begin(), numbered.end(), 256), numbered.end()) << "COM 1 to COM 255 only";

    const PortEntry* usb = entry_of(entries, (dev / "ttyUSB0").string());
    ASSERT_NE(usb, nullptr);
    EXPECT_EQ(usb->number, 10);
    EXPECT_EQ(usb->by_id, "usb-FTDI_FT232R_A1-if00-port0");
    // The entry keeps the path as it was mapped: the link is not replaced by the tty it leads to,
    // and its last part serves as the by-id name.
    const PortEntry* acm = entry_of(entries, (dev / "serial" / "by-id" / "usb-Korvel_Printer-if00").string());
    ASSERT_NE(acm, nullptr);
    EXPECT_EQ(acm->number, 3);
    EXPECT_EQ(acm->by_id, "usb-Korvel_Printer-if00");
    EXPECT_EQ(entry_of(entries, (dev / "ttyACM0").string()), nullptr) << "reached through COM 3 already";
    // ttyUSB1 is the one fake device left without a number, since ttyUSB0 has 10 and ttyACM0 is
    // reached through 3.
    const PortEntry* unmapped = entry_of(entries, (dev / "ttyUSB1").string());
    ASSERT_NE(unmapped, nullptr);
    EXPECT_EQ(unmapped->number, 0);
    EXPECT_EQ(entries.back().device, unmapped->device) << "devices without a number come last";

    // In the window: the entry "COM 10" with its device beside it.
    open_window();
    QComboBox* ports = combo("cbxComPort");
    const int row = ports->findText("COM 10");
    // findText gives -1 for a missing entry. The test has to stop there, because the model has no
    // item at row -1 to read the device from.
    ASSERT_GE(row, 0);
    const auto* model = static_cast<const QStandardItemModel*>(ports->model());
    EXPECT_EQ(model->item(row, 1)->text().toStdString(), (dev / "ttyUSB0").string());
}

// A port mapped while the window is open (brisola --add-device, a new adapter) is in the list when
// it opens, and the device that uses it shows it when it is chosen again.
TEST_F(SerialPortsTest, ThePortListIsReadAgainWhenItOpens) {
    const fs::path dev = fake_dev();
    device_key(name::kHarvinBulgaria);
    ASSERT_TRUE(reg::write_dword(Root::LocalMachine, key_of(name::kHarvinBulgaria), "Communication Type", 1));
    // The key holds the port as "COM7:" while the list shows "COM 7", so the window has to match
    // the two forms.
    ASSERT_TRUE(reg::write_string(Root::LocalMachine, key_of(name::kHarvinBulgaria), "RS-232 Port", "COM7:"));
    // A second device is needed for the end of the test, where the selection must leave the first
    // device and come back to it.
    device_key(name::kHarvinTanzania);
    open_window(dev.string()).show();
    QComboBox* ports = combo("cbxComPort");
    EXPECT_EQ(ports->findText("COM 7"), -1);
    // The stored port is not in the list yet. The box then shows no choice at all, rather than
    // another port that a save could take for the user's.
    EXPECT_EQ(ports->currentIndex(), -1);

    std::ofstream(dev / "ttyUSB7") << "";
    map_port(7, (dev / "ttyUSB7").string());
    // Opening the drop-down is what reads the ports again; it is closed at once, since only the
    // new contents matter.
    ports->showPopup();
    ports->hidePopup();
    EXPECT_GE(ports->findText("COM 7"), 0) << "read again as it opened";
    // A QComboBox can select its first row by itself when it is filled from empty, so a refill has
    // to leave the index at -1 on purpose.
    EXPECT_EQ(ports->currentIndex(), -1) << "nothing chosen for the user";

    QComboBox* devices = combo("cbx_DevicesList");
    // Setting the index a combo box already has emits no change signal. Going to the other device
    // first makes the second step a real change, which loads the stored port again, now that the
    // list has it.
    for (const std::string_view device : {name::kHarvinTanzania, name::kHarvinBulgaria})
        devices->setCurrentIndex(devices->findData(QString::fromStdString(std::string(device))));
    EXPECT_EQ(ports->currentText(), QStringLiteral("COM 7"));
}

// The drop-down shows every entry whole, and its tooltip too; --list-ports prints the same list.
TEST_F(SerialPortsTest, TheDropDownIsWideEnoughAndListPortsPrintsIt) {
    const fs::path dev = fake_dev();
    open_window(dev.string()).show();
    QComboBox* ports = combo("cbxComPort");
    const auto* model = static_cast<const QStandardItemModel*>(ports->model());
    // The texts are measured in the font of the drop-down's view, which is the one they are drawn
    // with there.
    const QFontMetrics metrics(ports->view()->font());
    auto* view = static_cast<QTreeView*>(ports->view());
    int acm_row = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < 2; ++column)
            EXPECT_GT(view->columnWidth(column), metrics.horizontalAdvance(model->item(row, column)->text()))
                << row << " " << column;
        // Only the start is compared, because the by-id name and other notes can follow the path
        // in this column.
        if (model->item(row, 1)->text().startsWith(QString::fromStdString((dev / "ttyACM0").string()))) acm_row = row;
    }
    ASSERT_GE(acm_row, 0);
    // The path occurs twice: as the device itself and inside the command that would give it a
    // number.
    const std::string acm_text = (dev / "ttyACM0").string() +
                                 "  (usb-Korvel_Fiscal_Printer_0042-if00)  no COM number: brisola --add-device NAME "
                                 "PROGID --port " +
                                 (dev / "ttyACM0").string() + " gives one";
    EXPECT_EQ(model->item(acm_row, 1)->toolTip().toStdString(), acm_text);
    ports->setCurrentIndex(ports->findText("COM 12"));
    EXPECT_EQ(ports->toolTip().toStdString(),
              "COM 12  " + (dev / "ttyUSB0").string() + "  (usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0)");
    ports->showPopup();
    // Checked while the drop-down is open, since that is when its width counts: a view narrower
    // than its two columns would cut the device texts.
    EXPECT_GE(view->width(), view->columnWidth(0) + view->columnWidth(1));
    ports->hidePopup();

    std::vector<std::string> lines;
    for (const PortEntry& entry : window_port_list(dev.string())) lines.push_back(port_list_line(entry));
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "COM 12  " + (dev / "ttyUSB0").string() + "  (usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0)"),
              lines.end());
    // Eight spaces stand where a number would be, so that the devices line up: "COM 12" and two
    // spaces are eight characters, and so are "COM 5" and three.
    EXPECT_EQ(lines.back(), "        " + acm_text);
    std::ostringstream printed, ignored;
    // The command gets no folder here, so only the number and the path of the mapped port are
    // looked for, not the by-id name.
    ASSERT_EQ(run_shell_command({"--list-ports"}, printed, ignored), 0);
    EXPECT_NE(printed.str().find("COM 12  " + (dev / "ttyUSB0").string()), std::string::npos) << printed.str();
}

// A port another program holds is marked; a free one is not, and the look leaves it free. An
// entry of the map whose device is gone (a printer unplugged) is marked too.
TEST_F(SerialPortsTest, ListPortsMarksAPortInUseAndADeviceThatIsGone) {
    // A pseudo-terminal gives a real tty path that can be opened without any hardware; openpty
    // writes the path of the slave side into `name`.
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    const PortEntry entry{5, name, {}};
    // The test itself has the slave side open at this point, so a mere open descriptor is not
    // enough for the "in use" mark; the SerialPort below is what brings it.
    EXPECT_EQ(port_list_line(entry), "COM 5   " + std::string(name));
    {
        serial::SerialPort holder;
        ASSERT_TRUE(holder.open(name));
        EXPECT_EQ(port_list_line(entry), "COM 5   " + std::string(name) + "  in use");
    }
    serial::SerialPort after;
    // Opening works after two looks at the port, one while it was free and one while it was held,
    // so neither left a hold behind.
    EXPECT_TRUE(after.open(name));
    ::close(slave);
    ::close(master);

    // Nothing creates this file, so the map names a device that is not there.
    const std::string gone = (dir / "ttyUSB7").string();
    map_port(7, gone);
    std::ostringstream printed, ignored;
    ASSERT_EQ(run_shell_command({"--list-ports"}, printed, ignored), 0);
    EXPECT_NE(printed.str().find("COM 7   " + gone + "  not present\n"), std::string::npos) << printed.str();
}

// A map that cannot be read leaves the machine's serial devices listed, without numbers, and says
// why the numbers are missing; the exit status tells that the list is not whole.
TEST_F(SerialPortsTest, ListPortsWithoutTheMapListsTheSerialDevices) {
    std::ofstream(machine_store()) << "not a registry file\n";
    std::ostringstream printed, said;
    EXPECT_EQ(run_shell_command({"--list-ports"}, printed, said), 1);
    EXPECT_NE(said.str().find("brisola: the COM numbers could not be read ("), std::string::npos) << said.str();
    EXPECT_NE(said.str().find("registry file " + machine_store().string() + ", line 1"), std::string::npos)
        << said.str();
    // With an error code the iterator does not throw when /dev cannot be read; the loop then has
    // nothing to go through. Which devices exist depends on the machine, so the loop checks those
    // it finds, and there may be none.
    std::error_code ec;
    for (const auto& file : fs::directory_iterator("/dev", ec)) {
        const std::string name = file.path().filename().string();
        if (name.starts_with("ttyS") || name.starts_with("ttyUSB") || name.starts_with("ttyACM")) {
            EXPECT_NE(printed.str().find("        " + file.path().string()), std::string::npos) << printed.str();
        }
    }
    EXPECT_EQ(printed.str().find("COM "), std::string::npos) << "no fixed list: " << printed.str();
}

// The window's list marks a port this account cannot open as brisola --list-ports does.
TEST_F(SerialPortsTest, TheWindowsListMarksAPortInUseAsListPortsDoes) {
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    map_port(5, name);
    // The port is mapped and held before the window opens, so that the window's first reading of
    // the list already meets it in use.
    serial::SerialPort holder;
    ASSERT_TRUE(holder.open(name));
    open_window();
    QComboBox* ports = combo("cbxComPort");
    const auto* model = static_cast<const QStandardItemModel*>(ports->model());
    const int row = ports->findText("COM 5");
    ASSERT_GE(row, 0);
    EXPECT_EQ(model->item(row, 1)->text().toStdString(), std::string(name) + "  in use");
    std::ostringstream printed, ignored;
    ASSERT_EQ(run_shell_command({"--list-ports"}, printed, ignored), 0);
    EXPECT_NE(printed.str().find("COM 5   " + std::string(name) + "  in use"), std::string::npos) << printed.str();
    holder.close();
    ::close(slave);
    ::close(master);
}

// A plain TEST without the fixture: with_fixed_ports works on the entries it is given and needs
// neither a store nor a window.
TEST(SerialPortList, TheFixedListWhenNoPortHasANumber) {
    const std::vector<PortEntry> fixed = with_fixed_ports({PortEntry{0, "/dev/ttyACM0", {}}});
    // The 28 fixed ports and the one device found make 29. The fixed ones come first, so COM n is
    // at index n - 1 and the device without a number stays last.
    ASSERT_EQ(fixed.size(), 29u);
    for (int n = 1; n <= 28; ++n) EXPECT_EQ(fixed[n - 1].number, n);
    EXPECT_EQ(fixed.back().device, "/dev/ttyACM0");
    EXPECT_EQ(port_entry_text(fixed[27].number), "COM 28");
    const std::vector<PortEntry> found{PortEntry{5, "/dev/ttyUSB0", {}}};
    // One entry with a number is enough to leave the fixed list out: the single port found comes
    // back alone.
    EXPECT_EQ(with_fixed_ports(found).size(), 1u);
}

}  // namespace
}  // namespace korvel::brisola::test
