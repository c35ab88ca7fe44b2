// Two writers of one device key: a second window, or `brisola --add-device` between a window's
// read and its Save. A save never puts back a value the user did not change: it writes what the
// user changed, and when the key changed since the window read it, it writes nothing, says what
// changed and shows it, keeping what the user typed.
#include "automation/tests/bus/child_process.h"
#include "brisola/shell_commands.h"
#include "brisola_fixture.h"

namespace korvel::brisola::test {
namespace {


// Finds a control in the form it is given, which the tests need because they have two windows open
// at once. A wrong name is reported and gives null, and the callers use the result directly, so
// the object name has to exist.
template <class T>
T* control(TfmMainForm& form, const std::string& object_name) {
    T* found = form.findChild<T*>(QString::fromStdString(object_name));
    EXPECT_NE(found, nullptr) << object_name;
    return found;
}

QLineEdit* password_of(TfmMainForm& form, int n) { return control<QLineEdit>(form, "edOpPass" + std::to_string(n)); }

// A missing value gives an empty optional, which equals no string, so a comparison with the
// expected text also fails when the value is not there.
std::optional<std::string> stored_text(const std::string& key, const std::string& value_name) {
    return reg::read_string(Root::LocalMachine, key, value_name);
}

class StoreChangesTest : public BrisolaTest {
protected:
    // The boxes shown since the last look, their texts only.
    std::vector<std::string> shown() {
        std::vector<std::string> texts;
        for (const ui::BoxRequest& box : boxes.boxes.shown)
            texts.push_back(QString::fromStdU16String(box.text).toStdString());
        // Clearing the record makes each call report only what came since the one before. The
        // tests rely on this when they expect no box after a second save.
        boxes.boxes.shown.clear();
        return texts;
    }
    static void expect_in(const std::string& text, std::initializer_list<const char*> parts) {
        for (const char* part : parts) EXPECT_NE(text.find(part), std::string::npos) << part << " in: " << text;
    }
};

TEST_F(StoreChangesTest, TheSecondWindowToSaveShowsTheFirstOnesPasswordAndKeepsItsOwn) {
    device_key(name::kHarvinBulgaria);
    const std::string key = key_of(name::kHarvinBulgaria);
    ASSERT_TRUE(reg::write_string(Root::LocalMachine, key, "Operator 3", "1111"));
    ASSERT_TRUE(reg::write_string(Root::LocalMachine, key, "Operator 4", "2222"));
    // Both windows read the key before either saves; this order is what makes the second one out
    // of date. The first belongs to the fixture, the second lives until the end of the test.
    TfmMainForm& a = open_window();
    TfmMainForm b;
    ASSERT_EQ(password_of(b, 3)->text(), "1111");

    password_of(a, 3)->setText("3333");
    control<QPushButton>(a, "btnSave")->click();
    EXPECT_TRUE(shown().empty());
    ASSERT_EQ(stored_text(key, "Operator 3"), "3333");
    // The whole store file is kept for comparison, so a write to any value would be noticed, not
    // only one to the two passwords.
    const std::string after_a = file_text(machine_store());

    // This window edits another value than the first one did. Its save is refused all the same,
    // because a change anywhere in what it read counts.
    password_of(b, 4)->setText("4444");
    control<QPushButton>(b, "btnSave")->click();
    EXPECT_EQ(file_text(machine_store()), after_a) << "nothing written";
    const std::vector<std::string> said = shown();
    ASSERT_EQ(said.size(), 1u);
    expect_in(said[0], {"KorvelHarvinKL_BGR were changed by another program", "nothing was saved",
                        "Operator 3: changed", "keeps what you changed (Operator 4)", "press Save again"});
    EXPECT_EQ(said[0].find("3333"), std::string::npos) << "a password is never shown";
    // Operator 3 was not edited in this window, so it takes the stored value; Operator 4 was, so
    // it keeps the typed one.
    EXPECT_EQ(password_of(b, 3)->text(), "3333") << "the stored value is shown";
    EXPECT_EQ(password_of(b, 4)->text(), "4444") << "what the user typed stays";

    // The refused save also renewed what the window takes as read, so the same press now finds no
    // difference and stores Operator 4 without undoing Operator 3.
    control<QPushButton>(b, "btnSave")->click();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(stored_text(key, "Operator 3"), "3333");
    EXPECT_EQ(stored_text(key, "Operator 4"), "4444");
}

TEST_F(StoreChangesTest, TheCommandLineBetweenAWindowsReadAndItsSave) {
    std::ostringstream out, err;
    ASSERT_EQ(run_shell_command({"--register", KORVEL_MARLUNE_LIBRARY}, out, err), 0) << err.str();
    const std::vector<std::string> add{"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--port", "COM3"};
    // The two commands differ in the baud rate alone, so that is the one change the window should
    // find.
    std::vector<std::string> fast = add, slow = add;
    fast.insert(fast.end(), {"--baud", "115200"});
    slow.insert(slow.end(), {"--baud", "9600"});
    ASSERT_EQ(run_shell_command(fast, out, err), 0) << err.str();
    const std::string key = key_of(name::kHarvinBulgaria);
    open_window();
    ASSERT_EQ(combo("cbxBaudRate")->currentText(), "115200");
    password(2)->setText("2020");

    // This add runs as a program of its own, not through run_shell_command, so the change reaches
    // the open window only by way of the store. The test waits for its end before it saves.
    automation::test::ChildProcess program(BRISOLA_EXE, slow, dir.string());
    ASSERT_EQ(program.wait(), 0) << program.err();
    ASSERT_EQ(reg::read_dword(Root::LocalMachine, key, "Baudrate"), 9600u);

    button("btnSave")->click();
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key, "Baudrate"), 9600u) << "not put back";
    EXPECT_EQ(stored_text(key, "Operator 2"), "4719") << "nothing written before the user has seen the change";
    const std::vector<std::string> said = shown();
    ASSERT_EQ(said.size(), 1u);
    // The new baud rate is given in the message, while a changed password is only said to be
    // changed.
    expect_in(said[0], {"Baudrate: 9600", "(Operator 2)"});
    EXPECT_EQ(combo("cbxBaudRate")->currentText(), "9600");
    EXPECT_EQ(password(2)->text(), "2020");

    // The other save button goes by the same rule: after the warning it writes the password and
    // leaves the new baud rate alone.
    button("btnSaveAndExit")->click();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key, "Baudrate"), 9600u);
    EXPECT_EQ(stored_text(key, "Operator 2"), "2020");
}

TEST_F(StoreChangesTest, AMessageChangedByAnotherWindowIsShownBeforeItIsReplaced) {
    device_key(name::kHarvinTanzania);
    // The messages have a key of their own, with a path made from that of the device.
    const std::string messages = opos::messages_key_path(key_of(name::kHarvinTanzania));
    TfmMainForm& a = open_window();
    TfmMainForm b;
    // Both windows choose "Cash" while nothing is stored for it, so each takes it as read without
    // a text.
    for (TfmMainForm* form : {&a, &b}) {
        auto* list = control<QListWidget>(*form, "lbxMessages");
        list->setCurrentItem(list->findItems("Cash", Qt::MatchExactly).front());
    }
    control<QPlainTextEdit>(a, "memMessages")->setPlainText("Paid in cash: ");
    control<QPushButton>(a, "btnSaveMessage")->click();
    ASSERT_EQ(stored_text(messages, "Cash"), "Paid in cash: ");

    control<QPlainTextEdit>(b, "memMessages")->setPlainText("Cash: ");
    control<QPushButton>(b, "btnSaveMessage")->click();
    EXPECT_EQ(stored_text(messages, "Cash"), "Paid in cash: ");
    const std::vector<std::string> said = shown();
    ASSERT_EQ(said.size(), 1u);
    // The other window's text is quoted, so that the user can decide whether to replace it. The
    // memo below still holds what was typed here.
    expect_in(said[0], {"\"Cash\" was changed by another program", "it now reads \"Paid in cash: \"",
                        "press Set current message again"});
    EXPECT_EQ(control<QPlainTextEdit>(b, "memMessages")->toPlainText(), "Cash: ");

    // The text shown in the warning now counts as read, so pressing again is a decision to replace
    // it and goes through.
    control<QPushButton>(b, "btnSaveMessage")->click();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(stored_text(messages, "Cash"), "Cash: ");
}

}  // namespace
}  // namespace korvel::brisola::test
