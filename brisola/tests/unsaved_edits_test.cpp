// Edits the window has not saved are never dropped without asking: choosing another device or
// another message type asks as Exit does, and No keeps the choice and the edits. An edit is what
// differs from what the window read, whatever the port list's order is after it is read again.
#include "brisola_fixture.h"

namespace korvel::brisola::test {
namespace {

using UnsavedEditsTest = BrisolaTest;

// The port list is read again each time it opens, and a new port can come before the chosen one.
TEST_F(UnsavedEditsTest, ThePortIsComparedByItsNameNotItsPlaceInTheList) {
    const fs::path dev = fake_dev();
    device_key(name::kHarvinBulgaria);
    const std::string key = key_of(name::kHarvinBulgaria);
    ASSERT_TRUE(reg::write_dword(Root::LocalMachine, key, "Communication Type", 1));
    ASSERT_TRUE(reg::write_string(Root::LocalMachine, key, "RS-232 Port", "COM12:"));
    open_window(dev.string()).show();
    QComboBox* ports = combo("cbxComPort");
    ASSERT_EQ(ports->currentText(), "COM 12");
    const int place = ports->currentIndex();

    std::ofstream(dev / "ttyUSB7") << "";
    map_port(7, (dev / "ttyUSB7").string());
    ports->showPopup();
    ports->hidePopup();
    ASSERT_EQ(ports->currentText(), "COM 12");
    ASSERT_NE(ports->currentIndex(), place) << "the fixture moves the chosen port";

    button("btnExit")->click();
    EXPECT_TRUE(boxes.boxes.shown.empty()) << "the port is the one read";
    EXPECT_FALSE(window->isVisible());

    window->show();
    choose("cbxComPort", "COM 7");
    boxes.boxes.answers = {ui::Button::No};
    button("btnExit")->click();
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(QString::fromStdU16String(boxes.boxes.shown[0].text),
              "Your changes of RS-232 Port are not saved. Leave the window without saving them?");
}

}  // namespace
}  // namespace korvel::brisola::test
