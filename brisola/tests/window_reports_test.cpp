// What the window tells the user: why it shows no device, what a save stored and when a till
// takes it, the TCP port it refuses, a message cut to its limit, and edits that Exit would drop.
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "brisola_fixture.h"
#include "testing/file_size_limit.h"

namespace korvel::brisola::test {
namespace {

using WindowReportsTest = BrisolaTest;

// Types `text` into the field key by key, as the user does.
void type_into(QLineEdit* field, const QString& text) {
    // Key events go through the field's validator, whereas setText would put the text in without
    // asking it. sendEvent returns once the event is handled, so the next character meets the
    // result of the one before.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

TEST_F(WindowReportsTest, SaysWhyItShowsNoDevice) {
    device_key(name::kOmbrelKenya, "Kestova.KENOmbrelSO");
    // A store of mode 000; root reads any file, so for root a folder stands in its place.
    const bool root = ::geteuid() == 0;
    // Permission bits do not stop root, but reading a folder as a file fails for everyone. Both
    // ways lead to a store that is there and cannot be read, with a different reason from the
    // system.
    if (root) {
        fs::remove(machine_store());
        fs::create_directory(machine_store());
    } else {
        fs::permissions(machine_store(), fs::perms::none);
    }
    open_window();
    EXPECT_EQ(combo("cbx_DevicesList")->count(), 0);
    const QString unreadable = label("lbStatus");
    // The text starts with the consequence; the path of the store and the system's reason follow
    // and are checked on their own.
    EXPECT_TRUE(unreadable.startsWith("No device can be shown or saved: the registry store cannot be read"))
        << unreadable.toStdString();
    EXPECT_TRUE(unreadable.contains(QString::fromStdString(machine_store().string()))) << unreadable.toStdString();
    EXPECT_TRUE(unreadable.contains(root ? "Is a directory" : "Permission denied")) << unreadable.toStdString();
    EXPECT_FALSE(button("btnSave")->isEnabled());

    // Takes away the folder as well as the file. A file of mode 000 can be removed, since that
    // needs rights on its folder, not on the file.
    fs::remove_all(machine_store());
    open_window();
    const QString empty = label("lbStatus");
    // A store that is not there counts as an empty one and not as an error, so the text tells how
    // to add a device.
    EXPECT_TRUE(empty.startsWith(
        "No device key is in HKEY_LOCAL_MACHINE\\SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter. Add one"))
        << empty.toStdString();
    EXPECT_TRUE(empty.contains("brisola --add-device NAME PROGID")) << empty.toStdString();

    device_key(name::kHarvinBulgaria);
    open_window();
    EXPECT_EQ(label("lbStatus"), "") << "a device: nothing to explain";
}

// The status says what was stored and when a till takes it; the Kenya journal at its next Z report.
TEST_F(WindowReportsTest, ASaveSaysWhatItStoredAndWhenItTakesEffect) {
    device_key(name::kHarvinBulgaria);
    device_key(name::kOmbrelKenya, "Kestova.KENOmbrelSO");
    open_window();
    EXPECT_EQ(label("lbStatus"), "");
    // Nothing was edited, and the save reports all the same. Only the start is compared, because
    // the time follows it.
    button("btnSave")->click();
    const QString harvin = label("lbStatus");
    EXPECT_TRUE(harvin.startsWith("Saved the settings of KorvelHarvinKL_BGR at ")) << harvin.toStdString();
    EXPECT_TRUE(harvin.contains("A till takes the connection at its next claim of the device and the passwords when "
                                "it next enables it."))
        << harvin.toStdString();
    EXPECT_FALSE(harvin.contains("journal")) << harvin.toStdString();

    choose("cbx_DevicesList", "(KEN) Ombrel ");
    // The journal sentence belongs to the Kenya device; the box is ticked and a folder given, so
    // that this save has journal settings to store.
    find<QCheckBox>("chbx_InternalZReport")->click();
    edit("ed_EJFolder")->setText(QString::fromStdString((dir / "ej").string()));
    button("btnSave")->click();
    EXPECT_TRUE(boxes.boxes.shown.empty());
    const QString kenya = label("lbStatus");
    EXPECT_TRUE(kenya.startsWith("Saved the settings of KorvelOmbrel_KEN at ")) << kenya.toStdString();
    EXPECT_TRUE(kenya.contains(", the journal settings at its next Z report.")) << kenya.toStdString();

    password(1)->setText("1");
    {
        // The limit lasts as long as this object, so the block confines it to the one save that is
        // meant to fail. The checks after it run without the limit.
        const testing::FileSizeLimit full(1);
        button("btnSave")->click();
    }
    // The whole text is compared: nothing of the earlier "Saved" report may be left after a failed
    // save.
    EXPECT_EQ(label("lbStatus"), "The settings of KorvelOmbrel_KEN were not saved.");
}

// The field takes only what a save stores, 1 to 65535; what it cannot hold is never typed.
TEST_F(WindowReportsTest, TheTcpPortFieldRefusesWhatItWouldNotSave) {
    device_key(name::kHarvinBulgaria);
    const std::string key = key_of(name::kHarvinBulgaria);
    open_window();
    // The port field can be used only with this connection type, so the type has to be chosen
    // before anything is typed.
    combo("cbxComType")->setCurrentIndex(1);
    QLineEdit* port = edit("edTCPPort");
    ASSERT_TRUE(port->isEnabled());
    // A character that would make the text unacceptable is dropped and the rest stays. For "70000"
    // the field goes 7, 70, 700, 7000, and the last 0 is refused because 70000 is above 65535. In
    // "-1" and "9 1" the sign and the space fall out.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"abc", ""}, {"70000", "7000"}, {"65536", "6553"}, {"-1", "1"}, {"9 1", "91"}, {"65535", "65535"}};
    for (const auto& c : cases) {
        port->clear();
        type_into(port, QString::fromUtf8(c.typed));
        EXPECT_EQ(port->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    // Saves what the last case left in the field, so 65535 has to stay the last of the cases.
    button("btnSave")->click();
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key, "Printer IP Port"), 65535u);

    // A field left without a port keeps the stored one, and the status says so.
    port->clear();
    // A lone 0 can be typed though it is no port to save, so the range has to be checked again at
    // the save.
    type_into(port, "0");
    EXPECT_EQ(port->text(), "0") << "on the way to a port";
    button("btnSave")->click();
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key, "Printer IP Port"), 65535u);
    EXPECT_TRUE(label("lbStatus").endsWith(
        "The TCP/IP port was left as it was stored: the field holds no port from 1 to 65535."))
        << label("lbStatus").toStdString();
}

TEST_F(WindowReportsTest, AMessageCutToItsLimitIsSaidAndShown) {
    device_key(name::kHarvinTanzania);
    open_window();
    choose_message("Cash");
    auto* memo = find<QPlainTextEdit>("memMessages");
    // 260 characters are well below the limit of 1000, so this save has nothing to report but its
    // success.
    memo->setPlainText(QString(260, QLatin1Char('a')));
    button("btnSaveMessage")->click();
    EXPECT_TRUE(boxes.boxes.shown.empty()) << "nothing cut";
    EXPECT_TRUE(label("lbStatus").startsWith("Saved the message \"Cash\" at ")) << label("lbStatus").toStdString();

    // Another letter than before, so the text found in the key cannot be that of the first save.
    // Of the 1260 characters the last 260 are cut.
    memo->setPlainText(QString(1260, QLatin1Char('m')));
    button("btnSaveMessage")->click();
    const std::string messages = opos::messages_key_path(key_of(name::kHarvinTanzania));
    EXPECT_EQ(reg::read_string(Root::LocalMachine, messages, "Cash"), std::string(1000, 'm'));
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].kind, ui::BoxKind::Warning);
    EXPECT_EQ(QString::fromStdU16String(boxes.boxes.shown[0].text),
              "A message holds at most 1000 characters: only the first 1000 of the 1260 characters of \"Cash\" were "
              "saved, and the memo now shows them.");
    // The memo has to show the text as it was stored, or the user would go on with characters that
    // the key does not have.
    EXPECT_EQ(memo->toPlainText(), QString(1000, QLatin1Char('m')));
}

// The journal download ticked leaves the key without a folder when none is stored and the one typed
// is empty or cannot be made: every Z report would then fail, so that save stores nothing.
TEST_F(WindowReportsTest, AJournalDownloadWithoutAFolderIsNotSaved) {
    device_key(name::kOmbrelKenya, "Kestova.KENOmbrelSO");
    const std::string key = key_of(name::kOmbrelKenya);
    open_window();
    // This edit is valid by itself. It is there to show that a refused save leaves out the other
    // settings too.
    password(1)->setText("1111");
    find<QCheckBox>("chbx_InternalZReport")->click();
    // A single space counts as no folder, and a relative path is refused although it could be made
    // under the current folder.
    const struct {
        const char* typed;
        const char* why;
    } cases[] = {{" ", "none is stored or typed"},
                 {"ej/relative", "none is stored and the folder ej/relative cannot be made"}};
    for (const auto& c : cases) {
        edit("ed_EJFolder")->setText(QString::fromUtf8(c.typed));
        // Taken anew for each case and compared as a whole, so that neither the password nor the
        // tick can have been written.
        const std::string before = file_text(machine_store());
        button("btnSave")->click();
        EXPECT_EQ(file_text(machine_store()), before) << c.typed << ": nothing written";
        ASSERT_EQ(boxes.boxes.shown.size(), 1u) << c.typed;
        EXPECT_EQ(boxes.boxes.shown[0].kind, ui::BoxKind::Warning);
        EXPECT_EQ(QString::fromStdU16String(boxes.boxes.shown[0].text),
                  QStringLiteral("The settings were not saved: the journal download needs a folder for the journals, "
                                 "and %1. Choose an absolute folder, or untick \"Use this folder for electronic "
                                 "journals.\"")
                      .arg(QString::fromUtf8(c.why)))
            << c.typed;
        boxes.boxes.shown.clear();
        EXPECT_EQ(label("lbStatus"), "The settings of KorvelOmbrel_KEN were not saved: the journal download has no "
                                     "folder.");
    }
    // The relative path was not tried out either: it would have left a folder where the test runs.
    EXPECT_FALSE(fs::exists("ej"));

    const std::string folder = (dir / "ej").string();
    edit("ed_EJFolder")->setText(QString::fromStdString(folder));
    button("btnSave")->click();
    EXPECT_TRUE(boxes.boxes.shown.empty());
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key, "internalZReport"), 1u);
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, "ZReportsFolder"), folder);
    // The password typed before the two refused saves was still in its field, and is stored along
    // with the folder.
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, "Operator 1"), "1111");

    // The folder stored is the key's folder still when the field is emptied.
    edit("ed_EJFolder")->clear();
    password(1)->setText("2222");
    button("btnSave")->click();
    // A folder is stored by now, so an empty field is no reason to refuse the save: the password
    // goes in, the old folder stays, and the box tells that the path was not taken.
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text, u"The folder path was not saved properly. Please check path!");
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, "Operator 1"), "2222");
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, "ZReportsFolder"), folder);
}

// Exit, and the close box, ask before edits that are not saved are dropped; No keeps the window.
TEST_F(WindowReportsTest, ExitAsksBeforeDroppingEdits) {
    device_key(name::kHarvinBulgaria);
    open_window().show();
    button("btnExit")->click();
    EXPECT_FALSE(window->isVisible()) << "nothing edited: no question";
    EXPECT_TRUE(boxes.boxes.shown.empty());

    // Exit hides the window and does not destroy it, so the test goes on with the same one.
    window->show();
    password(3)->setText("3333");
    choose_message("Change");
    find<QPlainTextEdit>("memMessages")->setPlainText("Your change: ");
    // The answer is set before the click, because the question is asked and answered within it.
    boxes.boxes.answers = {ui::Button::No};
    button("btnExit")->click();
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].kind, ui::BoxKind::Confirmation);
    EXPECT_EQ(boxes.boxes.shown[0].owner, window.get());
    EXPECT_EQ(boxes.boxes.shown[0].default_button, ui::Button::No);
    EXPECT_EQ(QString::fromStdU16String(boxes.boxes.shown[0].text),
              "Your changes of Operator 3, the message \"Change\" are not saved. Leave the window without saving "
              "them?");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(password(3)->text(), "3333");

    // The settings and the message are stored by separate buttons; with only one of them pressed,
    // closing would still ask about the other edit.
    button("btnSave")->click();
    button("btnSaveMessage")->click();
    // The question asked above is still in the record and would spoil the check for none after the
    // close.
    boxes.boxes.shown.clear();
    // Goes through the close event, as the close box does, and not through the Exit button.
    window->close();
    EXPECT_FALSE(window->isVisible()) << "all saved";
    EXPECT_TRUE(boxes.boxes.shown.empty());

    window->show();
    password(3)->setText("4444");
    boxes.boxes.answers = {ui::Button::Yes};
    window->close();
    EXPECT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_FALSE(window->isVisible());
    // Yes lets the edit go: the key has the 3333 saved before, not the 4444 typed last.
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key_of(name::kHarvinBulgaria), "Operator 3"), "3333");
}

}  // namespace
}  // namespace korvel::brisola::test
