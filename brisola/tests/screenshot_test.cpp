// A picture of each page of the window, written under the build folder (brisola/screenshots/)
// for a look at the layout: the Communication page with the Kenya device loaded, the Additional
// page with the registration of Marlune's service object, and the open serial-port drop-down.
#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>

#include <sstream>

#include "brisola/shell_commands.h"
#include "brisola_fixture.h"

namespace korvel::brisola::test {
namespace {

using ScreenshotTest = BrisolaTest;

// Falls back to the current folder when the variable is not set, since a path cannot be built from
// a null pointer.
fs::path screenshot_folder() {
    const char* build = std::getenv("KORVEL_TEST_BUILD_DIR");
    return fs::path(build ? build : ".") / "brisola" / "screenshots";
}

// Written value by value because --add-device refuses a ProgID without a registered class, and
// nothing here registers this one. The window needs just the key to show the device.
void write_kenya_key() {
    const std::string kenya = key_of("KorvelOmbrel_KEN");
    reg::write_string(Root::LocalMachine, kenya, "", "Kestova.KENOmbrelSO");
    reg::write_string(Root::LocalMachine, kenya, "RS-232 Port", "COM3:");
    reg::write_dword(Root::LocalMachine, kenya, "Baudrate", 115200);
    // Operator numbers start at 1, so the loop includes the count itself.
    for (int n = 1; n <= opos::device_value::kOperatorCount; ++n)
        reg::write_string(Root::LocalMachine, kenya, opos::device_value::operator_password(n), "4719");
    reg::write_dword(Root::LocalMachine, kenya, "internalZReport", 1);
    reg::write_string(Root::LocalMachine, kenya, "ZReportsFolder", "/var/lib/korvel/journals");
    reg::write_string(Root::LocalMachine, kenya + "\\RecMsgs", "Advance", "Paid in advance:");
}

TEST_F(ScreenshotTest, EachPage) {
    std::ostringstream ignored;
    // One stream takes both outputs, as the exit code is all that matters. The library is
    // registered first, or the Additional page would have nothing to show.
    ASSERT_EQ(run_shell_command({"--register", KORVEL_MARLUNE_LIBRARY}, ignored, ignored), 0);
    device_key("KorvelHarvinKL_BGR");
    reg::write_dword(Root::LocalMachine, key_of("KorvelHarvinKL_BGR"), "Last Operator", 1);
    reg::write_dword(Root::LocalMachine, key_of("KorvelHarvinKL_BGR"), "Last OPOSID", 7);
    write_kenya_key();
    // Gives COM3, the port in the Kenya key, a device to open. Like the keys above, the entry has
    // to exist before the window loads.
    map_port(3, "/dev/null");
    open_window().show();
    fs::create_directories(screenshot_folder());
    auto* pages = find<QTabWidget>("pcMain");
    // Pairs a page with the device that fills it: the Kenya key holds the communication settings,
    // the Harvin key the registration. The blank at the end of "(KEN) Ombrel " is part of the list
    // entry.
    const struct {
        const char* page;
        const char* device;
    } shots[] = {{"tsSetCommunication", "(KEN) Ombrel "}, {"tsAdditional", "(BGR) Harvin"}};
    for (const auto& shot : shots) {
        choose("cbx_DevicesList", shot.device);
        pages->setCurrentWidget(find<QWidget>(shot.page));
        // grab() renders the widget into a pixmap, so no visible screen is needed. The sizes agree
        // as long as one pixel of the picture is one unit of the window.
        const QPixmap picture = window->grab();
        EXPECT_EQ(picture.size(), window->size());
        const fs::path file = screenshot_folder() / (std::string(shot.page) + ".png");
        EXPECT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG")) << file;
    }
}

// The window with its port drop-down open over it, as the user sees it.
TEST_F(ScreenshotTest, TheOpenPortList) {
    // A made-up device folder keeps the list, and so the picture, the same on different computers.
    const fs::path dev = fake_dev();
    open_window(dev.string()).show();
    QComboBox* ports = combo("cbxComPort");
    // Enabled by hand, so the picture does not depend on a device with a serial connection being
    // loaded.
    ports->setEnabled(true);
    ports->setCurrentIndex(ports->findText("COM 12"));
    ports->showPopup();
    // The open list is a top-level window of its own. Grabbing the main window would leave it out,
    // so the two are grabbed separately and joined below.
    QWidget* popup = ports->view()->window();
    ASSERT_TRUE(popup->isVisible());
    // The smallest rectangle around both windows, in screen coordinates. Its corner is subtracted
    // from each position to get the place in the picture: with the corner at (100, 50), a popup at
    // (120, 300) is drawn at (20, 250).
    const QRect area = window->frameGeometry().united(popup->frameGeometry());
    QPixmap picture(area.size());
    // A new QPixmap starts with undefined contents, so the parts that neither window covers have
    // to be filled.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
    painter.drawPixmap(popup->geometry().topLeft() - area.topLeft(), popup->grab());
    // Painting has to be finished before the pixmap is saved, as a painter still active on it
    // would hold it.
    painter.end();
    ports->hidePopup();
    fs::create_directories(screenshot_folder());
    const fs::path file = screenshot_folder() / "cbxComPort.png";
    EXPECT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG")) << file;
}

}  // namespace
}  // namespace korvel::brisola::test
