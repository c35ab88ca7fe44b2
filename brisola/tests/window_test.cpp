// The configurator window under the offscreen platform: the device list, loading and saving a
// device key, the message texts, and what a refused or unusable save does.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStandardItemModel>

#include <algorithm>
#include <set>

#include "brisola_fixture.h"
#include "testing/file_size_limit.h"

namespace korvel::brisola::test {
namespace {

namespace value = opos::device_value;

// A set makes the comparison independent of the order in which the store lists the names. A key's
// default value appears under the empty name, so a key holding only that gives a set of one empty
// text.
std::set<std::string> value_names(const std::string& key) {
    const auto names = reg::value_names(Root::LocalMachine, key);
    return {names.begin(), names.end()};
}

// The texts come in list order, so one comparison covers the count, the order and the exact
// wording, trailing blanks included.
QStringList entries(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

using WindowTest = BrisolaTest;

// The keys are made in the order Kenya, Tanzania, Spare, yet Tanzania is listed first: the list
// follows the order the store returns, not the order of creation. "Spare" matches no known device
// and so appears under its own key name.
TEST_F(WindowTest, ListsTheDeviceKeysByTheirDisplayNames) {
    device_key("korvelombrel_ken");  // letter case does not matter
    device_key(name::kHarvinTanzania);
    device_key("Spare");
    open_window();
    EXPECT_EQ(entries(combo("cbx_DevicesList")), (QStringList{"(TAN) Harvin", "(KEN) Ombrel ", "Spare"}));
    EXPECT_EQ(combo("cbx_DevicesList")->currentIndex(), 0);
    // FormCreate selects entry 0 and runs SelectDevice itself, so the first device is loaded
    // without any choice by the user.
    EXPECT_EQ(window->myFiscalPrinterSubKey, name::kHarvinTanzania);
    EXPECT_EQ(label("lbFiscPrinterObject_2"), "Korvel.Fendra.1");
}

// With an empty list SelectDevice returns at index -1 before it touches a field, and LoadDevice is
// not run. What is checked here is therefore what ShowDesignDefaults left, plus what EnableSaving
// turned off.
TEST_F(WindowTest, WithoutDeviceKeysTheDesignValuesStayAndNothingCanBeSaved) {
    open_window();
    EXPECT_EQ(combo("cbx_DevicesList")->count(), 0);
    EXPECT_EQ(window->windowTitle(), "OPOS SO Configurator");
    EXPECT_EQ(window->width(), 649);
    EXPECT_EQ(entries(combo("cbxComType")), (QStringList{"RS-232", "LAN"}));
    EXPECT_EQ(combo("cbxComType")->currentIndex(), 0);
    EXPECT_EQ(entries(combo("cbxBaudRate")),
              (QStringList{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}));
    // Both serial lists are off although RS-232 is the type shown, because
    // LoadCommunicationFields, which would enable them, runs only once a device is loaded or the
    // type changes.
    EXPECT_FALSE(combo("cbxComPort")->isEnabled());
    EXPECT_FALSE(combo("cbxBaudRate")->isEnabled());
    EXPECT_EQ(edit("edIPAddress")->text(), "0.0.0.0");
    EXPECT_FALSE(edit("edIPAddress")->isEnabled());
    EXPECT_EQ(edit("edTCPPort")->text(), "9000");
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(password(n)->text(), "4719") << n;
        EXPECT_EQ(password(n)->echoMode(), QLineEdit::Password) << n;
    }
    // LoadMessage uses the row as an index into opos::kMessageTypeNames, so the count and the
    // place of an entry matter: a shifted row would read and save another message.
    EXPECT_EQ(find<QListWidget>("lbxMessages")->count(), 50);
    EXPECT_EQ(find<QListWidget>("lbxMessages")->item(23)->text(), "Free Text");
    EXPECT_FALSE(edit("ed_EJFolder")->isEnabled());
    EXPECT_FALSE(button("btnEJFolderBrowze")->isEnabled());
    EXPECT_EQ(label("lbLastOperator_2"), ".....");
    for (const char* b : {"btnSave", "btnSaveAndExit", "btnSaveMessage"}) EXPECT_FALSE(button(b)->isEnabled()) << b;
    EXPECT_TRUE(button("btnExit")->isEnabled());
    // Opening the window must not even create the store file, which does not exist until some key
    // is written.
    EXPECT_FALSE(fs::exists(machine_store())) << "nothing was written";
}

TEST_F(WindowTest, TheDefaultPasswordIsASetting) {
    // The setting is written before the window opens because the design values are shown during
    // construction.
    ASSERT_TRUE(
        reg::write_string(Root::LocalMachine, "SOFTWARE\\KORVEL\\Brisola", "Default Operator Password", "1111"));
    open_window();
    // The last of the sixteen edits is checked, which a loop ending one short would leave without
    // the setting.
    EXPECT_EQ(password(16)->text(), "1111");
}

TEST_F(WindowTest, SavesTheKenyaDeviceAsTheServiceObjectsReadIt) {
    device_key(name::kHarvinBulgaria);
    device_key(name::kOmbrelKenya, "Kestova.KENOmbrelSO");
    // Port 3 is mapped before the window opens, so that its port list can offer "COM 3".
    map_port(3, (dir / "ttyUSB0").string());
    open_window();
    choose("cbx_DevicesList", "(KEN) Ombrel ");
    choose("cbxComPort", "COM 3");
    choose("cbxBaudRate", "115200");
    // The edits get 1001 to 1016, all different, so a password stored under a neighbour's number
    // would be noticed.
    for (int n = 1; n <= 16; ++n) password(n)->setText(QString::number(1000 + n));
    auto* journal = find<QCheckBox>("chbx_InternalZReport");
    ASSERT_TRUE(journal->isEnabled());
    // A real click is used, not setChecked on the model state alone, so that the handler that
    // enables the folder edit is exercised as well.
    journal->click();
    EXPECT_TRUE(edit("ed_EJFolder")->isEnabled());
    const fs::path folder = dir / "EJ" / "2024";
    // The blanks around the path are deliberate: the value stored further down must be the path
    // without them.
    edit("ed_EJFolder")->setText(QString::fromStdString("  " + folder.string() + " "));
    button("btnSave")->click();

    EXPECT_TRUE(boxes.boxes.shown.empty());
    const std::string key = key_of(name::kOmbrelKenya);
    // The set is exact, so a value too many fails as well as one missing. The empty name is the
    // default value the key already had; no LAN value may appear, since RS-232 is the type shown.
    std::set<std::string> expected{
        "", "RS-232 Port", "Baudrate", "Communication Type", "internalZReport", "ZReportsFolder"};
    for (int n = 1; n <= 16; ++n) expected.insert(value::operator_password(n));
    EXPECT_EQ(value_names(key), expected);
    // The list entry "COM 3" is stored as "COM3:", without the blank and with a colon.
    // LoadCommunicationFields relies on that last character when it turns the value back into an
    // entry.
    EXPECT_EQ(reg::read_value(Root::LocalMachine, key, "RS-232 Port")->text, "COM3:");
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key, "Baudrate"), 115200u) << "a DWORD, not a text";
    // The list index plus one is stored: RS-232 is index 0 and becomes 1.
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key, "Communication Type"), 1u);
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, "Operator 1"), "1001");
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, "Operator 16"), "1016");
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key, "internalZReport"), 1u);
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, "ZReportsFolder"), folder.string());
    EXPECT_EQ(value_names(key_of(name::kHarvinBulgaria)), std::set<std::string>{""}) << "only the device shown";

    // The folders made belong to the store's group and let it write, for the service objects.
    struct stat store {
    }, made{};
    ASSERT_EQ(::stat(machine_store().c_str(), &store), 0);
    // Both levels are checked because neither existed before: the save had to make "EJ" as well as
    // "2024" below it, and a parent with other rights would block the way to the folder.
    for (const fs::path& f : {dir / "EJ", folder}) {
        ASSERT_EQ(::stat(f.c_str(), &made), 0);
        EXPECT_EQ(made.st_gid, store.st_gid) << f;
        // The mask 07777 drops the file type and keeps the permission bits. In 02770 the leading 2
        // is the set-group-ID bit, through which new entries inherit the folder's group; 770 gives
        // owner and group full access and others none.
        EXPECT_EQ(made.st_mode & 07777, 02770u) << f;
    }
}

TEST_F(WindowTest, LoadsWhatIsStoredAndSwitchesTheJournalControlsByDevice) {
    device_key(name::kHarvinBulgaria);
    device_key(name::kOmbrelKenya, "Kestova.KENOmbrelSO");
    map_port(12, "/dev/null");
    const std::string kenya = key_of(name::kOmbrelKenya);
    // SelectDevice subtracts one from the stored number: 0 becomes -1, which is not the LAN index
    // 1, so the list falls back to RS-232 at index 0.
    reg::write_dword(Root::LocalMachine, kenya, "Communication Type", 0);  // shows as RS-232
    reg::write_string(Root::LocalMachine, kenya, "RS-232 Port", "COM12:");
    // The rate is looked up by its text; "14400" is not in the list, findText gives -1, and no
    // entry is selected.
    reg::write_dword(Root::LocalMachine, kenya, "Baudrate", 14400);  // not offered
    reg::write_string(Root::LocalMachine, kenya, "Operator 2", "2222");
    reg::write_dword(Root::LocalMachine, kenya, "Last Operator", 2);
    reg::write_dword(Root::LocalMachine, kenya, "internalZReport", 1);
    reg::write_string(Root::LocalMachine, kenya, "ZReportsFolder", "/srv/ej");
    // Message texts are in a subkey of the device key. "Advance" is the name of row 0, the row
    // LoadDevice selects, so this text shows without any choice of a message.
    reg::write_string(Root::LocalMachine, kenya + "\\RecMsgs", "Advance", "Paid in advance: ");
    open_window();
    choose("cbx_DevicesList", "(KEN) Ombrel ");

    EXPECT_EQ(combo("cbxComType")->currentIndex(), 0);
    EXPECT_EQ(combo("cbxComPort")->currentText(), "COM 12");
    EXPECT_TRUE(combo("cbxComPort")->isEnabled());
    EXPECT_EQ(combo("cbxBaudRate")->currentIndex(), -1);
    EXPECT_FALSE(edit("edIPAddress")->isEnabled());
    // The design password "4719" must not stay in an edit once a device is loaded, or it would
    // look like a stored one.
    EXPECT_EQ(password(1)->text(), "") << "a missing password shows empty";
    EXPECT_EQ(password(2)->text(), "2222");
    EXPECT_EQ(label("lbLastOperator_2"), "2");
    // No such value was written above, and decimal_or_empty turns an absent number into an empty
    // text, not into 0.
    EXPECT_EQ(label("lbLastOPOSID_2"), "");
    EXPECT_EQ(find<QListWidget>("lbxMessages")->currentRow(), 0);
    EXPECT_EQ(find<QPlainTextEdit>("memMessages")->toPlainText(), "Paid in advance: ");
    EXPECT_TRUE(find<QCheckBox>("chbx_InternalZReport")->isChecked());
    EXPECT_EQ(edit("ed_EJFolder")->text(), "/srv/ej");
    EXPECT_TRUE(edit("ed_EJFolder")->isEnabled());
    EXPECT_TRUE(button("btnSaveMessage")->isEnabled()) << "whether or not the folder exists";

    // The second device has neither journal values nor messages, so anything left in these
    // controls would have come from the Kenya device.
    choose("cbx_DevicesList", "(BGR) Harvin");
    EXPECT_FALSE(find<QCheckBox>("chbx_InternalZReport")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("chbx_InternalZReport")->isEnabled());
    EXPECT_EQ(edit("ed_EJFolder")->text(), "");
    EXPECT_FALSE(edit("ed_EJFolder")->isEnabled());
    EXPECT_FALSE(button("btnEJFolderBrowze")->isEnabled());
    EXPECT_EQ(find<QPlainTextEdit>("memMessages")->toPlainText(), "");
}

// The whole store file is compared before and after, so any write shows, whichever key it touches.
// Choosing a message matters here because it reads below a messages key that does not exist, which
// a read that opens or creates would make.
TEST_F(WindowTest, ReadingNeverCreatesKeys) {
    device_key(name::kOmbrelKenya, "Kestova.KENOmbrelSO");
    const std::string before = file_text(machine_store());
    open_window();
    choose_message("Cash");
    combo("cbxComType")->setCurrentIndex(0);
    EXPECT_EQ(file_text(machine_store()), before);
    EXPECT_FALSE(reg::key_exists(Root::LocalMachine, opos::messages_key_path(key_of(name::kOmbrelKenya))));
}

TEST_F(WindowTest, TheKenyaDeviceIsNeverOfferedLan) {
    device_key(name::kHarvinBulgaria);
    device_key(name::kOmbrelKenya, "Kestova.KENOmbrelSO");
    // Both devices store 2, the LAN type, so the difference in what the window shows can only come
    // from the device itself.
    reg::write_dword(Root::LocalMachine, key_of(name::kOmbrelKenya), "Communication Type", 2);
    reg::write_dword(Root::LocalMachine, key_of(name::kHarvinBulgaria), "Communication Type", 2);
    open_window();
    EXPECT_EQ(combo("cbxComType")->currentIndex(), 1) << "the Bulgarian printer on LAN";
    choose("cbx_DevicesList", "(KEN) Ombrel ");
    EXPECT_EQ(combo("cbxComType")->currentIndex(), 0);
    // Selecting RS-232 is not enough: the LAN entry itself has to be disabled, or the user could
    // still pick it from the list.
    const auto* types = static_cast<const QStandardItemModel*>(combo("cbxComType")->model());
    EXPECT_FALSE(types->item(1)->isEnabled());
    button("btnSave")->click();
    // The stored 2 was replaced by the type shown, so a save also corrects a LAN type that this
    // device cannot use.
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key_of(name::kOmbrelKenya), "Communication Type"), 1u);
    choose("cbx_DevicesList", "(BGR) Harvin");
    // The two devices share one list and one model, so the entry disabled for Kenya has to be
    // enabled again on the way back.
    EXPECT_TRUE(types->item(1)->isEnabled());
}

TEST_F(WindowTest, SavesOnlyTheValuesOfTheTypeShown) {
    device_key(name::kHarvinBulgaria);
    const std::string key = key_of(name::kHarvinBulgaria);
    // COM7 is stored but not mapped, so the port list has no such entry and the window opens with
    // no port selected.
    reg::write_string(Root::LocalMachine, key, "RS-232 Port", "COM7:");
    open_window();

    // RS-232 without a port chosen: the port stays as it was.
    button("btnSave")->click();
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, "RS-232 Port"), "COM7:");
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key, "Communication Type"), 1u);
    // The device had no password 5, its edit loaded empty, and the save stores that as an empty
    // text. The value now exists, which is why this expects an empty string and not an absent one.
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, "Operator 5"), "");
    EXPECT_FALSE(reg::read_value(Root::LocalMachine, key, "Printer IP"));

    // LAN with a TCP port that is no number: the address and the type, not the port.
    combo("cbxComType")->setCurrentIndex(1);
    // Changing the type runs cbxComTypeChange, which swaps the enabled fields at once, before any
    // save.
    EXPECT_TRUE(edit("edIPAddress")->isEnabled());
    EXPECT_FALSE(combo("cbxComPort")->isEnabled());
    edit("edIPAddress")->setText("10.0.0.7");
    edit("edTCPPort")->setText("abc");
    button("btnSave")->click();
    // A field that cannot be converted is left out on its own: the address and type next to it are
    // still stored.
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, "Printer IP"), "10.0.0.7");
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key, "Communication Type"), 2u);
    EXPECT_FALSE(reg::read_value(Root::LocalMachine, key, "Printer IP Port"));
    EXPECT_FALSE(reg::read_value(Root::LocalMachine, key, "internalZReport")) << "Kenya values for Kenya only";
    for (const char* list : {"cbxComPort", "cbxBaudRate", "cbx_DevicesList", "cbxComType"})
        EXPECT_TRUE(combo(list)->isEnabled()) << list << ": enabled again after the save, whatever the type";
    EXPECT_TRUE(button("btnSave")->isEnabled());
}

TEST_F(WindowTest, AKeyOfAnotherNameIsShownButNeverSaved) {
    device_key(name::kHarvinBulgaria);
    device_key("Spare");
    reg::write_string(Root::LocalMachine, key_of(name::kHarvinBulgaria), "Operator 1", "0001");
    open_window();
    // This guards the rest of the test: only if the first device's own password is showing does
    // the later "4719" prove that it was replaced.
    ASSERT_EQ(password(1)->text(), "0001");
    choose("cbx_DevicesList", "Spare");
    EXPECT_EQ(window->myFiscalPrinterSubKey, "");
    EXPECT_EQ(password(1)->text(), "4719") << "nothing of the device shown before stays";
    for (const char* b : {"btnSave", "btnSaveAndExit", "btnSaveMessage"}) EXPECT_FALSE(button(b)->isEnabled()) << b;
    const std::string before = file_text(machine_store());
    // The handlers are called directly, past the disabled buttons, to show that they refuse by
    // themselves when no device name is set.
    window->btnSaveClick();
    window->btnSaveMessageClick();
    EXPECT_EQ(file_text(machine_store()), before);
}

// What cannot be saved for such a key cannot be edited either; a device again makes it editable.
TEST_F(WindowTest, AKeyOfAnotherNameLeavesNothingToEdit) {
    device_key(name::kOmbrelKenya, "Kestova.KENOmbrelSO");
    device_key("Spare");
    open_window();
    choose("cbx_DevicesList", "Spare");
    // The vector holds base pointers, so controls of different classes can go through one loop.
    // The connection and folder fields are included because they have enabling rules of their own,
    // which must not switch them on here.
    std::vector<QWidget*> fields{combo("cbxComType"), find<QCheckBox>("chbx_InternalZReport"),
                                 find<QPlainTextEdit>("memMessages"), edit("ed_EJFolder"),
                                 button("btnEJFolderBrowze"), combo("cbxComPort"), edit("edIPAddress")};
    for (int n = 1; n <= 16; ++n) fields.push_back(password(n));
    for (const QWidget* field : fields) EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();

    choose("cbx_DevicesList", "(KEN) Ombrel ");
    // The port, address and folder fields are missing from this list on purpose: for a real device
    // they depend on the type shown and on the journal check box.
    for (const QWidget* field : {static_cast<QWidget*>(combo("cbxComType")),
                                 static_cast<QWidget*>(find<QCheckBox>("chbx_InternalZReport")),
                                 static_cast<QWidget*>(find<QPlainTextEdit>("memMessages")),
                                 static_cast<QWidget*>(password(1)), static_cast<QWidget*>(password(16))})
        EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
}

// The folder dialog opens on the folder the edit names when it is there, else on the desktop, and
// on the home folder where there is no desktop.
TEST_F(WindowTest, TheFolderDialogOpensOnTheEditsFolderElseTheDesktop) {
    device_key(name::kOmbrelKenya, "Kestova.KENOmbrelSO");
    open_window();
    find<QCheckBox>("chbx_InternalZReport")->click();
    const fs::path journals = dir / "journals";
    fs::create_directories(journals);
    const fs::path desktop = dir / "Desktop";  // the desktop of the private home
    fs::create_directories(desktop);
    struct Case {
        std::string edit;
        fs::path opens_on;
    };
    // In turn: an absolute path with blanks around it is trimmed and used; a missing folder, an
    // empty edit and a relative name fall back to the desktop. The last stays on the desktop
    // although a folder called "journals" was made above, because only absolute paths are taken.
    for (const Case& c : {Case{"  " + journals.string() + "  ", journals}, Case{(dir / "missing").string(), desktop},
                          Case{"", desktop}, Case{"journals", desktop}}) {
        edit("ed_EJFolder")->setText(QString::fromStdString(c.edit));
        EXPECT_EQ(window->FolderDialogStart().toStdString(), c.opens_on.string()) << c.edit;
    }
    // The desktop was created empty, so a plain remove is enough; with it gone, only the home
    // folder is left as a start.
    fs::remove(desktop);
    edit("ed_EJFolder")->setText(QString::fromStdString((dir / "missing").string()));
    EXPECT_EQ(window->FolderDialogStart(), QDir::homePath());
}

// At the least height the window allows, every control keeps its own height: the sixteen
// password edits show their text whole; only the message list and text give up room.
TEST_F(WindowTest, AtItsLeastHeightEveryPasswordEditIsWhole) {
    device_key(name::kHarvinBulgaria);
    open_window().show();
    EXPECT_LE(window->minimumHeight(), 538);
    // A height of 100 is below the minimum, so Qt holds the window at its least height, which is
    // the size to be measured.
    window->resize(window->width(), 100);
    // The layout reacts to the new size through events; without handling them here the heights
    // below could be the old ones.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->height(), window->minimumHeight());
    for (int n = 1; n <= 16; ++n) {
        const QLineEdit* field = password(n);
        // Two bounds are checked: the edit's own minimum, which includes its frame, and the bare
        // font height, below which the text would be cut.
        EXPECT_GE(field->height(), field->minimumSizeHint().height()) << n;
        EXPECT_GE(field->height(), field->fontMetrics().height()) << n;
    }
    for (const char* name : {"lbxMessages", "memMessages"}) {
        const auto* lines = find<QFrame>(name);
        // The contents rectangle leaves out the frame, so three whole lines of text must fit
        // inside it even at the least height.
        EXPECT_GE(lines->contentsRect().height(), 3 * lines->fontMetrics().lineSpacing()) << name;
    }
}

// Tab leaves the message memo for the next control and types nothing into the message; every
// button after it is reached with Tab.
TEST_F(WindowTest, TabMovesOnFromTheMessageMemo) {
    device_key(name::kHarvinBulgaria);
    // The window is shown and activated first, because moving the focus with Tab needs visible
    // controls.
    open_window().show();
    window->activateWindow();
    choose_message("Free Text");
    auto* memo = find<QPlainTextEdit>("memMessages");
    memo->setFocus();
    memo->setPlainText("A");
    std::vector<QString> reached;
    // Twelve key presses are the upper limit, so the loop ends even if the focus stops moving;
    // five named stops are enough to reach the buttons.
    for (int i = 0; i < 12 && reached.size() < 5; ++i) {
        // The event carries the tab character as its text, as a key press from a keyboard does, so
        // a memo that accepted Tab would really insert it and change the "A".
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(window->focusWidget(), &tab);
        // Controls without an object name are passed over, but still use up one of the twelve
        // presses.
        if (QWidget* now = window->focusWidget(); now && !now->objectName().isEmpty())
            reached.push_back(now->objectName());
    }
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("A")) << "no tab typed";
    // This must stop the test when nothing was reached, since front() on an empty vector is
    // undefined.
    ASSERT_FALSE(reached.empty());
    EXPECT_EQ(reached.front(), QStringLiteral("btnSaveMessage")) << "the control after the memo";
    for (const char* name : {"btnSave", "btnSaveAndExit", "btnExit"})
        EXPECT_NE(std::find(reached.begin(), reached.end(), QString(name)), reached.end()) << name;
}

// A full disk (here a file-size limit) is named as a store that cannot be written, with the reason.
TEST_F(WindowTest, ASaveOnAFullDiskSaysTheStoreCannotBeWritten) {
    device_key(name::kHarvinBulgaria);
    open_window().show();
    password(1)->setText("9999");
    {
        // The inner block limits the lifetime of the file-size limit to the click, so the checks
        // after it run without the limit.
        const testing::FileSizeLimit full(1);
        button("btnSaveAndExit")->click();
    }
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    // "File too large" is the system's own text for a write beyond the size limit, so this also
    // shows that the underlying reason is passed on and not replaced by a general one.
    EXPECT_EQ(QString::fromStdU16String(boxes.boxes.shown[0].text),
              QString::fromStdString("The settings were not saved: the registry store " + machine_store().string() +
                                     " cannot be written (File too large)."));
    EXPECT_EQ(boxes.boxes.shown[0].owner, window.get()) << "the box belongs to its window";
    EXPECT_TRUE(window->isVisible());
    // The value is absent, not empty or partly written: after the failed save the store still
    // reads as it did before.
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key_of(name::kHarvinBulgaria), "Operator 1"), std::nullopt);
}

TEST_F(WindowTest, ARefusedSaveIsReportedAndTheWindowStaysOpen) {
    device_key(name::kHarvinBulgaria);
    open_window().show();
    password(1)->setText("9999");
    // Here the store can be read but not written, which must give a different text from the full
    // disk: the user lacks the right, and the store itself is not at fault.
    fs::permissions(machine_store(), fs::perms::owner_read | fs::perms::group_read);  // no write bit for anyone
    button("btnSaveAndExit")->click();
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].kind, ui::BoxKind::Warning);
    EXPECT_EQ(QString::fromStdU16String(boxes.boxes.shown[0].text),
              QString::fromStdString("The settings were not saved: this user may not write the registry store " +
                                     machine_store().string() + "."));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key_of(name::kHarvinBulgaria), "Operator 1"), std::nullopt);
    // A failed save must leave the button usable, because the same click is tried again below once
    // the store can be written.
    EXPECT_TRUE(button("btnSaveAndExit")->isEnabled());

    choose_message("Cash");
    // The edited message stays unsaved after the refusal, which sets up the question asked at the
    // end of the test.
    find<QPlainTextEdit>("memMessages")->setPlainText("text");
    button("btnSaveMessage")->click();
    ASSERT_EQ(boxes.boxes.shown.size(), 2u);
    EXPECT_TRUE(QString::fromStdU16String(boxes.boxes.shown[1].text).startsWith("The message was not saved: "));
    EXPECT_TRUE(button("btnSaveMessage")->isEnabled());

    fs::permissions(machine_store(), fs::perms::owner_write, fs::perm_options::add);
    // The answer is placed before the click because closing asks about the unsaved message and
    // waits for a button.
    boxes.boxes.answers = {ui::Button::Yes};  // leave the message that was not saved
    button("btnSaveAndExit")->click();
    ASSERT_EQ(boxes.boxes.shown.size(), 3u);
    // Only the message is named: the settings were stored by this very click, so they no longer
    // count as unsaved when the window closes.
    EXPECT_TRUE(
        QString::fromStdU16String(boxes.boxes.shown[2].text).startsWith("Your changes of the message \"Cash\""));
    EXPECT_FALSE(window->isVisible()) << "closed after a save that was stored";
    // The password typed before the first refusal was still in its edit and is stored now without
    // being typed again.
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key_of(name::kHarvinBulgaria), "Operator 1"), "9999");
}

TEST_F(WindowTest, AJournalFolderThatCannotBeUsedIsReported) {
    device_key(name::kOmbrelKenya, "Kestova.KENOmbrelSO");
    const std::string key = key_of(name::kOmbrelKenya);
    // An older, usable folder is stored first, so that a refused one can be seen to leave it
    // untouched.
    reg::write_string(Root::LocalMachine, key, "ZReportsFolder", "/srv/ej");
    // A regular file stands where the second case needs a folder, so nothing can be created below
    // it. The temporary stream closes at the end of the statement.
    std::ofstream(dir / "file") << "not a folder";
    open_window();
    find<QCheckBox>("chbx_InternalZReport")->click();
    // The three cases fail for different reasons: a relative path, a path that leads through a
    // regular file, and a text that is empty once trimmed.
    for (const std::string& folder : {std::string("ej/relative"), (dir / "file" / "ej").string(), std::string("  ")}) {
        boxes.boxes.shown.clear();
        // Each round ends with the window closed, so it has to be shown again before the next one.
        window->show();
        edit("ed_EJFolder")->setText(QString::fromStdString(folder));
        button("btnSaveAndExit")->click();
        // Exactly one box: the message about the path, with no further question on closing
        // although the edit still holds a folder that was not stored.
        ASSERT_EQ(boxes.boxes.shown.size(), 1u) << folder;
        EXPECT_EQ(boxes.boxes.shown[0].text, u"The folder path was not saved properly. Please check path!");
        EXPECT_FALSE(window->isVisible()) << "Save and exit closes the window after the message too";
        EXPECT_EQ(reg::read_string(Root::LocalMachine, key, "ZReportsFolder"), "/srv/ej") << folder;
        EXPECT_EQ(reg::read_dword(Root::LocalMachine, key, "internalZReport"), 1u) << "the other values are saved";
    }
    // The relative path must not have been created below the working directory of the test.
    EXPECT_FALSE(fs::exists("ej"));
}

TEST_F(WindowTest, TheBrowseButtonTakesAnExistingFolder) {
    device_key(name::kOmbrelKenya, "Kestova.KENOmbrelSO");
    open_window();
    find<QCheckBox>("chbx_InternalZReport")->click();
    QString picked = QString::fromStdString((dir / "missing").string());
    // Replacing ChooseFolder keeps the real dialog away. The lambda captures by reference, so
    // assigning to picked later changes what the second click returns.
    window->ChooseFolder = [&] { return picked; };
    button("btnEJFolderBrowze")->click();
    // The first answer names a folder that does not exist, so the edit keeps its former text, here
    // none.
    EXPECT_EQ(edit("ed_EJFolder")->text(), "");
    picked = QString::fromStdString(dir.string());
    button("btnEJFolderBrowze")->click();
    EXPECT_EQ(edit("ed_EJFolder")->text(), picked);
}

TEST_F(WindowTest, SetCurrentMessageStoresTheFirstThousandUnits) {
    device_key(name::kHarvinTanzania);
    open_window();
    choose_message("Thank YOU For Loyalty");
    auto* memo = find<QPlainTextEdit>("memMessages");
    // 1500 units are more than a message may hold; the save cuts them to 1000 and does not refuse
    // them.
    memo->setPlainText(QString(1500, QLatin1Char('m')));
    button("btnSaveMessage")->click();
    const std::string messages = opos::messages_key_path(key_of(name::kHarvinTanzania));
    EXPECT_EQ(reg::read_string(Root::LocalMachine, messages, "Thank YOU For Loyalty"), std::string(1000, 'm'));

    // Never half of a character beyond the basic plane.
    memo->setPlainText(QString(999, QLatin1Char('m')) + QString::fromUtf8("\xF0\x9F\x98\x80"));
    button("btnSaveMessage")->click();
    // The emoji takes two UTF-16 units, so the text has 999 + 2 = 1001. A cut at 1000 would keep
    // only the first half of the pair, so the whole character goes and 999 units remain.
    EXPECT_EQ(reg::read_string(Root::LocalMachine, messages, "Thank YOU For Loyalty"), std::string(999, 'm'));

    choose_message("Cash");
    EXPECT_EQ(memo->toPlainText(), "");
    // The line break and the blank at the end are part of the message and must survive saving and
    // loading; trimming them would change what is stored.
    memo->setPlainText("Paid\nin cash: ");
    button("btnSaveMessage")->click();
    choose_message("Thank YOU For Loyalty");
    // Coming back to the message shows the stored text, not what was typed: the character that was
    // cut off is gone from the memo too.
    EXPECT_EQ(memo->toPlainText(), QString(999, QLatin1Char('m')));
    choose_message("Cash");
    EXPECT_EQ(memo->toPlainText(), "Paid\nin cash: ");
}

}  // namespace
}  // namespace korvel::brisola::test
