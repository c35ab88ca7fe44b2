// The configurator and the service object together: what the window saves for "(BGR) Harvin"
// is what libmarlune.so reads, so the printer is reached on the port chosen and a message text
// set in the window is printed before the application's text; and a key that brisola
// --add-device makes is opened, claimed and enabled as it is.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <sstream>

#include "brisola/shell_commands.h"
#include "brisola/uMainForm.h"
#include "opos_world.h"
#include "platform/ui/message_box.h"

namespace korvel::marlune::test {
namespace {

using com::VARIANT;

// The first call creates the application and later calls return the same one, since Qt allows one
// QApplication per process. argc, argv and name are static because QApplication keeps references
// to them for its whole life. The platform variable has to be set before the constructor runs, as
// that is when Qt picks its platform plugin.
QApplication& test_app() {
    static int argc = 1;
    static char name[] = "brisola_bus_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// Looks a child up by object name and by type, so a widget of another type under the same name
// counts as not found. The check is an EXPECT because the fatal ASSERT macros cannot be used in a
// function that returns a value.
template <class T>
T* control(const QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

using ConfiguredByBrisola = OposWorld;

TEST_F(ConfiguredByBrisola, AMessageTextPrecedesTheApplicationsText) {
    test_app();
    // The connection comes from the window alone.
    for (const char* value : {"RS-232 Port", "Baudrate"})
        ASSERT_TRUE(reg::delete_value(reg::Root::LocalMachine, kDeviceKey, value)) << value;
    // Declared outside the block so that it outlives the window and can be asked afterwards
    // whether a box was shown.
    const ui::ScopedScriptedBoxes boxes;
    {
        // The block destroys the window before the printer is opened, so what the printer finds
        // must have come from the registry store.
        brisola::TfmMainForm window;
        ASSERT_EQ(control<QComboBox>(window, "cbx_DevicesList")->currentText(), "(BGR) Harvin");
        auto* port = control<QComboBox>(window, "cbxComPort");
        port->setCurrentIndex(port->findText("COM 1"));
        auto* baud = control<QComboBox>(window, "cbxBaudRate");
        baud->setCurrentIndex(baud->findText("115200"));
        control<QPushButton>(window, "btnSave")->click();
        auto* messages = control<QListWidget>(window, "lbxMessages");
        // The message type is selected before its text is entered. The text has a save button of
        // its own, apart from btnSave, which saves the connection.
        messages->setCurrentItem(messages->findItems("Free Text", Qt::MatchExactly).value(0));
        control<QPlainTextEdit>(window, "memMessages")->setPlainText(QStringLiteral("Thank you: "));
        control<QPushButton>(window, "btnSaveMessage")->click();
    }
    ASSERT_TRUE(boxes.boxes.shown.empty());

    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    // Drops what opening, claiming and enabling sent, so the count below covers the receipt alone.
    simulator.clear_requests();
    VARIANT begin[] = {VARIANT::boolean(true)};
    ASSERT_EQ(printer.call("BeginFiscalReceipt", begin), opos::OPOS_SUCCESS);
    VARIANT message[] = {VARIANT(u"come again")};
    EXPECT_EQ(printer.call("PrintRecMessage", message), opos::OPOS_SUCCESS);
    const auto texts = requests_of(54);
    ASSERT_EQ(texts.size(), 1u);
    // The two texts are joined with nothing between them: the space after the colon belongs to the
    // stored text "Thank you: ".
    EXPECT_EQ(texts[0].data, "Thank you: come again");
    VARIANT void_text[] = {VARIANT(u"")};
    EXPECT_EQ(printer.call("PrintRecVoid", void_text), opos::OPOS_SUCCESS);
    EXPECT_EQ(printer.Close(), opos::OPOS_SUCCESS);
}

TEST_F(ConfiguredByBrisola, AKeyMadeByAddDeviceWorksAtOnce) {
    const std::string map = "HARDWARE\\DEVICEMAP\\SERIALCOMM";
    const std::vector<std::string> mapped = reg::value_names(reg::Root::LocalMachine, map);
    ASSERT_EQ(mapped.size(), 1u);
    // In this map a value's name is the device path and its data the COM name. The path is copied
    // before the map is deleted, because the command needs it for --port.
    const std::string pty = mapped.front();
    // With both the map and the device key gone, --add-device has to make the two of them itself.
    ASSERT_TRUE(reg::delete_key(reg::Root::LocalMachine, map));
    ASSERT_TRUE(reg::delete_key(reg::Root::LocalMachine, kDeviceKey));

    std::ostringstream out, err;
    ASSERT_EQ(brisola::run_shell_command({"--add-device", kDevice, "Korvel.Fendra.1", "--port", pty}, out, err), 0)
        << err.str();
    const auto com = reg::read_string(reg::Root::LocalMachine, map, pty);
    ASSERT_TRUE(com.has_value()) << "the pseudo-terminal got a COM number";
    // The COM number is taken from the map rather than written here, so the test holds whichever
    // number was free.
    EXPECT_EQ(out.str(), "device " + std::string(kDevice) + " served by Korvel.Fendra.1 on " + *com + " (now mapped to " +
                             pty + ")\n");

    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    simulator.clear_requests();
    VARIANT begin[] = {VARIANT::boolean(true)};
    ASSERT_EQ(printer.call("BeginFiscalReceipt", begin), opos::OPOS_SUCCESS);
    const auto opened = requests_of(48);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].data, "1,4719,1") << "operator 1 with the default password, till 1";
    VARIANT void_text[] = {VARIANT(u"")};
    EXPECT_EQ(printer.call("PrintRecVoid", void_text), opos::OPOS_SUCCESS);
    EXPECT_EQ(printer.Close(), opos::OPOS_SUCCESS);
}

}  // namespace
}  // namespace korvel::marlune::test
