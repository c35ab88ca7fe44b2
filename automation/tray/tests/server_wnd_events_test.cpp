// The end of the server, the forced format settings and the shell requests of the window.
#include <QMouseEvent>
#include <QSystemTrayIcon>

#include <stdexcept>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/ui/message_box.h"
#include "tray_fixture.h"

namespace korvel::automation::testing {
namespace {

// Checks what the window does beyond its own controls: it forces the process-wide format settings,
// asks its host to end, shows message boxes and asks the shell to open targets. The format
// settings are shared by the whole process, so tests first set them wrong, then act on the window
// and read them back; the base fixture resets them before each test. Shell tests derive from this
// class and replace the window's ShellRequest with a recorder, whose list they compare with the
// expected targets.
class ServerWndEventsTest : public TrayTest {
protected:
    // The process settings as a user's locale would leave them.
    static void spoil_format_settings() {
        // Taken by reference, so the process's own settings change. Each value differs from the
        // one expect_forced wants, so a field the window fails to set is noticed.
        auto& s = rtl::format_settings();
        s.DateSeparator = '/';
        s.TimeSeparator = '-';
        s.DecimalSeparator = ',';
        s.ShortDateFormat = "m/d/yyyy";
        s.ShortTimeFormat = "h:nn";
    }
    static void expect_forced() {
        const auto& s = rtl::format_settings();
        EXPECT_EQ(s.DateSeparator, '.');
        EXPECT_EQ(s.TimeSeparator, ':');
        EXPECT_EQ(s.DecimalSeparator, '.');
        EXPECT_EQ(s.ShortDateFormat, "dd.mm.yyyy");
        EXPECT_EQ(s.ShortTimeFormat, "hh:mm:ss");
    }
};

TEST_F(ServerWndEventsTest, FormatsForcedAtStartAndAfterSettingChangesAndExceptions) {
    spoil_format_settings();
    TfmServerWnd window(host);
    expect_forced();
    // A comma here proves that the old separator was saved before the point was forced; in the
    // other order the saved value would be a point.
    EXPECT_EQ(SavedDecimalSeparator, ',');

    spoil_format_settings();
    QEvent locale_change(QEvent::LocaleChange);
    // Goes to the application object, not to the window: the change concerns the whole process.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &locale_change);
    expect_forced();

    // Throws for QEvent::User alone and handles other events normally. The call below returns to
    // the test, so the exception is caught on the way through the application's event delivery.
    struct Failing : QObject {
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User) throw std::runtime_error("unhandled");
            return QObject::event(e);
        }
    } failing;
    spoil_format_settings();
    QEvent user(QEvent::User);
    QCoreApplication::sendEvent(&failing, &user);  // passes silently
    expect_forced();
}

TEST_F(ServerWndEventsTest, ShowingTheWindowAlsoForcesTheLongTimeFormat) {
    TfmServerWnd window(host);
    // Set after the window is built, so only the showing can have corrected it.
    rtl::format_settings().LongTimeFormat = "h:nn:ss AM/PM";
    window.Open1Click();
    EXPECT_EQ(rtl::format_settings().LongTimeFormat, "hh:mm:ss");
}

TEST_F(ServerWndEventsTest, ExitRestoresTheSeparatorAndAsksTheServerToEnd) {
    // The window has to find a comma when it is built, since that is the value it puts back on
    // exit.
    rtl::format_settings().DecimalSeparator = ',';
    TfmServerWnd window(host);
    EXPECT_EQ(rtl::format_settings().DecimalSeparator, '.');
    action_with_text(*find<QMenu>(window, "PopupMenu1"), QStringLiteral("Exit"))->trigger();
    // FakeHost counts the request and answers false, so the window goes on living after it.
    EXPECT_EQ(host.end_requests, 1);
    // Declined: the separator saved at start stays until the next setting change.
    EXPECT_EQ(rtl::format_settings().DecimalSeparator, ',');
    QEvent locale_change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &locale_change);
    EXPECT_EQ(rtl::format_settings().DecimalSeparator, '.');

    // The second way out leads to the same request.
    find<QAction>(window, "mn_Close")->trigger();
    EXPECT_EQ(host.end_requests, 2);
}

// The server's question while objects are alive, as the scripted message boxes answer it.
class AskingHost : public FakeHost {
public:
    bool request_end() override {
        ++end_requests;
        // Noted at the moment of the question: a check made afterwards could not tell an icon that
        // stayed from one hidden and shown again.
        icon_shown_at_question = icon && icon->isVisible();
        const ui::BoxRequest question{ui::BoxKind::Confirmation, u"Close the server anyway?", u"COM Server Warning",
                                      {ui::Button::Yes, ui::Button::No}, ui::Button::Yes};
        return ui::message_boxes().show(question) == ui::Button::Yes;
    }
    // Null until the test sets it, because the host has to exist before the window that holds the
    // icon.
    const QSystemTrayIcon* icon = nullptr;
    bool icon_shown_at_question = false;
};

TEST_F(ServerWndEventsTest, DecliningTheEndKeepsTheIcon) {
    ui::ScopedScriptedBoxes scripted;
    // One answer for each of the two ways out tried below.
    scripted.boxes.answers = {ui::Button::No, ui::Button::No};
    // Declared before the window and so destroyed after it, as the window is given a reference to
    // it.
    AskingHost asking;
    TfmServerWnd window(asking);
    asking.icon = find<QSystemTrayIcon>(window, "TrayIcon");
    ASSERT_NE(asking.icon, nullptr);
    EXPECT_TRUE(asking.icon->isVisible());

    action_with_text(*find<QMenu>(window, "PopupMenu1"), QStringLiteral("Exit"))->trigger();
    ASSERT_EQ(scripted.boxes.shown.size(), 1u);
    EXPECT_TRUE(asking.icon_shown_at_question);
    EXPECT_TRUE(asking.icon->isVisible()) << "the server runs on and is reached from its icon";

    find<QAction>(window, "mn_Close")->trigger();
    EXPECT_EQ(scripted.boxes.shown.size(), 2u);
    EXPECT_TRUE(asking.icon->isVisible());
}

TEST_F(ServerWndEventsTest, MissingDocumentationIsNamedToTheUser) {
    ui::ScopedScriptedBoxes scripted;
    TfmServerWnd window(host);
    action_with_text(*find<QMenu>(window, "mn_BGR_DOCS"), "ICS_BGR_Harvin_KL")->trigger();
    ASSERT_EQ(scripted.boxes.shown.size(), 1u);
    EXPECT_EQ(scripted.boxes.shown[0].kind, ui::BoxKind::Warning);
    const std::string file = link::ExeDir + "DOCUMENTATION/ICS_BGR_Harvin_KL/index.html";
    // Looks just for the path within the message, converted to UTF-16 as the box holds it; the
    // wording around it is free.
    EXPECT_NE(scripted.boxes.shown[0].text.find(rtl::utf8_to_utf16(file)), std::u16string::npos);
}

class ServerWndShellTest : public ServerWndEventsTest {
protected:
    void SetUp() override {
        // The base comes first, so the window is built when the private folders are already in
        // place.
        ServerWndEventsTest::SetUp();
        window = std::make_unique<TfmServerWnd>(host);
        // Recording takes the place of launching: no browser or mail program is started by these
        // tests.
        window->ShellRequest = [this](const std::string& target) {
            requests.push_back(target);
            return false;
        };
    }
    void TearDown() override {
        // The window goes before the folders it was built on. DOCUMENTATION is beside the
        // executable, outside the private folder, so the base does not remove it.
        window.reset();
        fs::remove_all(fs::path(link::ExeDir) / "DOCUMENTATION");
        ServerWndEventsTest::TearDown();
    }
    void click(const char* label) {
        auto* widget = find<QLabel>(*window, label);
        const QPointF at(1, 1);
        // The release alone is sent, with the left button as its cause; the labels act on that
        // without a press before it.
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }
    std::unique_ptr<TfmServerWnd> window;
    std::vector<std::string> requests;
};

TEST_F(ServerWndShellTest, DocumentationOpensTheIndexBesideTheExecutable) {
    const auto* docs = find<QMenu>(*window, "mn_BGR_DOCS");
    action_with_text(*docs, "ICS_BGR_Harvin_KL")->trigger();  // requested even when missing
    action_with_text(*docs, "ICS_BGR_Kalmet_D_KL")->trigger();  // this one only when it is there
    const std::string folder = link::ExeDir + "DOCUMENTATION/";
    // Comparing the whole list also proves that the second entry asked for nothing.
    EXPECT_EQ(requests, std::vector<std::string>{folder + "ICS_BGR_Harvin_KL/index.html"});

    fs::create_directories(folder + "ICS_BGR_Kalmet_D_KL");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // entry is triggered.
    std::ofstream(folder + "ICS_BGR_Kalmet_D_KL/index.html") << "<html/>";
    action_with_text(*docs, "ICS_BGR_Kalmet_D_KL")->trigger();
    EXPECT_EQ(requests.back(), folder + "ICS_BGR_Kalmet_D_KL/index.html");
}

TEST_F(ServerWndShellTest, DemoFoldersAndLinks) {
    const auto* demos = find<QMenu>(*window, "mn_BGR_EXAMPLES");
    action_with_text(*demos, "DELPHI")->trigger();
    action_with_text(*demos, "C#")->trigger();
    click("Label4");
    click("Label6");
    // Targets are compared in order and as plain text: the "#" of the folder is not escaped, while
    // the line breaks of the mail body are.
    EXPECT_EQ(requests, (std::vector<std::string>{
                            link::ExeDir + "DOCUMENTATION/DEMOS/DELPHI/SOURCE/",
                            link::ExeDir + "DOCUMENTATION/DEMOS/C#/",
                            "https://www.korvel.bg/",
                            "mailto:support@korvel.bg?Subject=About Sorvik - COM Server&Body= %0D%0A %0D%0A",
                        }));
}

}  // namespace
}  // namespace korvel::automation::testing
