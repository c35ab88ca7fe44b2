// Edits the window has not saved are never dropped without asking: choosing another device or
// another message type asks as Exit does, and No keeps the choice and the edits. An edit is what
// differs from what the window read, whatever the port list's order is after it is read again.
#include "brisola_fixture.h"

namespace korvel::brisola::test {
namespace {

using UnsavedEditsTest = BrisolaTest;

// Starts each test with two devices in the store and the Bulgarian one on show. Its message
// "Change" has a stored text and "Cash" has none, so the tests can go from one case to the other.
class UnsavedEditsWindow : public BrisolaTest {
protected:
    void SetUp() override {
        BrisolaTest::SetUp();
        device_key(name::kHarvinBulgaria);
        device_key(name::kOmbrelKenya, "Kestova.KENOmbrelSO");
        ASSERT_TRUE(reg::write_string(Root::LocalMachine, messages_of_bulgaria(), "Change", "Change: "));
        // The window comes after the keys, because it takes its list of devices and their values
        // from them.
        open_window().show();
        ASSERT_EQ(combo("cbx_DevicesList")->currentText(), "(BGR) Harvin");
    }
    // The messages of a device lie under a key path of their own, so the settings and the messages
    // can be checked apart.
    static std::string messages_of_bulgaria() { return opos::messages_key_path(key_of(name::kHarvinBulgaria)); }
    QString current_message() const { return find<QListWidget>("lbxMessages")->currentItem()->text(); }
    QString memo() const { return find<QPlainTextEdit>("memMessages")->toPlainText(); }
    // The one question shown since the last look.
    QString asked() {
        EXPECT_EQ(boxes.boxes.shown.size(), 1u);
        // A gtest ASSERT cannot be used in a function that returns a value, so a wrong count is
        // reported above and the function leaves here, before it would read a box that is not
        // there.
        if (boxes.boxes.shown.size() != 1) return {};
        // Copied, because the record is emptied on the next line, which also lets the next call
        // count from zero.
        const ui::BoxRequest box = boxes.boxes.shown[0];
        boxes.boxes.shown.clear();
        EXPECT_EQ(box.kind, ui::BoxKind::Confirmation);
        EXPECT_EQ(box.owner, window.get());
        // With No as the default button, a hasty Enter keeps the edits.
        EXPECT_EQ(box.default_button, ui::Button::No);
        return QString::fromStdU16String(box.text);
    }
};

TEST_F(UnsavedEditsWindow, AnotherDeviceIsShownOnlyWhenTheUserLetsTheEditsGo) {
    // The space at the end belongs to the entry's text in the list.
    choose("cbx_DevicesList", "(KEN) Ombrel ");
    EXPECT_TRUE(boxes.boxes.shown.empty()) << "nothing edited: no question";
    choose("cbx_DevicesList", "(BGR) Harvin");

    password(3)->setText("3333");
    choose_message("Cash");
    find<QPlainTextEdit>("memMessages")->setPlainText("Cash: ");
    // The answer has to be ready beforehand, since the question comes up while the device is being
    // chosen.
    boxes.boxes.answers = {ui::Button::No};
    choose("cbx_DevicesList", "(KEN) Ombrel ");
    EXPECT_EQ(asked(),
              "Your changes of Operator 3, the message \"Cash\" are not saved. Show another device without saving "
              "them?");
    EXPECT_EQ(combo("cbx_DevicesList")->currentText(), "(BGR) Harvin");
    // This box can be used only with the Kenya device, so its state tells which device is really
    // loaded, apart from what the list shows.
    EXPECT_FALSE(find<QCheckBox>("chbx_InternalZReport")->isEnabled()) << "the Kenya device is not loaded";
    EXPECT_EQ(password(3)->text(), "3333");
    EXPECT_EQ(current_message(), "Cash");
    EXPECT_EQ(memo(), "Cash: ");
    // Stores the settings but not the message, so the next question names only "Cash".
    button("btnSave")->click();
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key_of(name::kHarvinBulgaria), "Operator 3"), "3333")
        << "the device shown is still the one saved";
    // Had the window taken the refused choice for its device, the password would have gone to this
    // key.
    EXPECT_FALSE(reg::read_value(Root::LocalMachine, key_of(name::kOmbrelKenya), "Operator 3"));

    boxes.boxes.answers = {ui::Button::Yes};
    choose("cbx_DevicesList", "(KEN) Ombrel ");
    EXPECT_EQ(asked(), "Your changes of the message \"Cash\" are not saved. Show another device without saving them?");
    EXPECT_TRUE(find<QCheckBox>("chbx_InternalZReport")->isEnabled()) << "the Kenya device is loaded";
    EXPECT_EQ(memo(), "");
    EXPECT_FALSE(reg::read_value(Root::LocalMachine, messages_of_bulgaria(), "Cash")) << "dropped, not saved";
}

TEST_F(UnsavedEditsWindow, AnotherMessageIsShownOnlyWhenTheUserLetsItsEditGo) {
    password(3)->setText("3333");
    // Choosing another message replaces only the memo, so only an edit of the memo is at stake;
    // the unsaved password does not lead to a question.
    choose_message("Change");
    EXPECT_TRUE(boxes.boxes.shown.empty()) << "a password edit stays whatever message is shown";
    find<QPlainTextEdit>("memMessages")->setPlainText("Your change: ");

    boxes.boxes.answers = {ui::Button::No};
    choose_message("Cash");
    EXPECT_EQ(asked(), "Your changes of the message \"Change\" are not saved. Show another message without saving "
                       "them?");
    EXPECT_EQ(current_message(), "Change");
    EXPECT_EQ(memo(), "Your change: ");
    // Stored under "Change" and not under "Cash": after No, the list and the message the save goes
    // to still agree.
    button("btnSaveMessage")->click();
    EXPECT_EQ(reg::read_string(Root::LocalMachine, messages_of_bulgaria(), "Change"), "Your change: ");
    EXPECT_FALSE(reg::read_value(Root::LocalMachine, messages_of_bulgaria(), "Cash"));

    find<QPlainTextEdit>("memMessages")->setPlainText("Change given: ");
    boxes.boxes.answers = {ui::Button::Yes};
    choose_message("Cash");
    // Called for its checks of the box and to empty the record; the wording was compared above.
    asked();
    EXPECT_EQ(current_message(), "Cash");
    EXPECT_EQ(memo(), "");
    EXPECT_EQ(password(3)->text(), "3333");
    // The second edit, "Change given: ", was let go, so the key still has the text of the save
    // before it.
    EXPECT_EQ(reg::read_string(Root::LocalMachine, messages_of_bulgaria(), "Change"), "Your change: ");
}

// A save that finds the key changed shows the stored settings; the message being edited is no
// part of them and stays as it was.
TEST_F(UnsavedEditsWindow, ASaveThatFindsTheKeyChangedKeepsTheMessageEdit) {
    choose_message("Change");
    find<QPlainTextEdit>("memMessages")->setPlainText("Your change: ");
    // Writing to the key directly plays the other program: the window has read it already and does
    // not know of this change.
    ASSERT_TRUE(reg::write_string(Root::LocalMachine, key_of(name::kHarvinBulgaria), "Operator 1", "1111"));
    button("btnSave")->click();
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].kind, ui::BoxKind::Warning);
    boxes.boxes.shown.clear();
    EXPECT_EQ(password(1)->text(), "1111");
    EXPECT_EQ(current_message(), "Change");
    EXPECT_EQ(memo(), "Your change: ");

    // Operator 1 now counts as read, not as edited, so the question names the message alone.
    boxes.boxes.answers = {ui::Button::No};
    button("btnExit")->click();
    EXPECT_EQ(asked(), "Your changes of the message \"Change\" are not saved. Leave the window without saving them?");
    // The refused save of the settings must not touch what the window remembers of the stored
    // message, or this save would take it for changed and warn.
    button("btnSaveMessage")->click();
    EXPECT_EQ(reg::read_string(Root::LocalMachine, messages_of_bulgaria(), "Change"), "Your change: ");
    EXPECT_TRUE(boxes.boxes.shown.empty()) << "the message as it was read is what the save compares";
}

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
    // The place is kept to show below that it has moved while the name stayed the same.
    const int place = ports->currentIndex();

    std::ofstream(dev / "ttyUSB7") << "";
    // The list goes by number, so COM 7 comes in before COM 12 and pushes the chosen port down.
    map_port(7, (dev / "ttyUSB7").string());
    ports->showPopup();
    ports->hidePopup();
    ASSERT_EQ(ports->currentText(), "COM 12");
    // Without this move, comparing places would give the same result as comparing names and the
    // test would prove nothing.
    ASSERT_NE(ports->currentIndex(), place) << "the fixture moves the chosen port";

    button("btnExit")->click();
    EXPECT_TRUE(boxes.boxes.shown.empty()) << "the port is the one read";
    EXPECT_FALSE(window->isVisible());

    // Exit only hid the window, so it can be shown again with the values it had.
    window->show();
    // A real change of the port has to be noticed still; the question calls it by the name of its
    // value in the key.
    choose("cbxComPort", "COM 7");
    boxes.boxes.answers = {ui::Button::No};
    button("btnExit")->click();
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(QString::fromStdU16String(boxes.boxes.shown[0].text),
              "Your changes of RS-232 Port are not saved. Leave the window without saving them?");
}

}  // namespace
}  // namespace korvel::brisola::test
