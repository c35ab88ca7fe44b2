#pragma once
// Shared set-up of the window tests: one offscreen Qt application per program, private user
// folders and registry per test, and a lock that keeps tests of other processes of this program
// away from the folder of the executable while one of them puts "KEN.txt" there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "automation/front_end.h"
#include "automation/tray/application_events.h"
#include "automation/tray/fServerWnd.h"
#include "link/uErrLog.h"
#include "platform/rtl/format.h"
#include "platform/rtl/paths.h"
#include "testing/private_world.h"

namespace korvel::automation::testing {

namespace fs = std::filesystem;

inline TrayApplication& test_app() {
    static int argc = 1;
    static char name[] = "korvel_tray_tests";
    static char* argv[] = {name, nullptr};
    // The offscreen platform, with the options of a test that runs this program again for a screen of its own.
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own globals are gone by the time static objects are.
    static auto* app = new TrayApplication(argc, argv);
    return *app;
}

// The server as the window sees it: each request to end is counted and answered.
class FakeHost : public ServerHost {
public:
    com::StartMode start_mode() const override { return com::StartMode::Manual; }
    bool request_end() override {
        ++end_requests;
        return agrees_to_end;
    }
    int end_requests = 0;
    bool agrees_to_end = false;
};

class TrayTest : public ::testing::Test {
protected:
    // Set in the environment of this program when a test runs it again.
    static constexpr char kChildRun[] = "KORVEL_TRAY_TEST_CHILD";

    void SetUp() override {
        test_app();
        lock_fd_ = ::open((rtl::program_dir() + "korvel_tray_tests.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        // A test's own run of this program runs inside the lock its test holds.
        if (lock_fd_ >= 0 && !qEnvironmentVariableIsSet(kChildRun)) ::flock(lock_fd_, LOCK_EX);
        fs::remove(kenya_marker());  // left by a test that crashed
        char pattern[] = "/tmp/korvel_tray.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        korvel::testing::use_private_user_folders(dir);
        app = dir / "data" / "Sorvik";
        fs::create_directories(app);
        rtl::format_settings() = {};
    }
    void TearDown() override {
        fs::remove(kenya_marker());
        fs::remove_all(dir);
        if (lock_fd_ >= 0) ::close(lock_fd_);
    }

    static fs::path kenya_marker() { return fs::path(rtl::program_dir()) / "KEN.txt"; }
    static void use_kenya_layout() { std::ofstream(kenya_marker()) << ""; }
    void write_regf(const std::string& bytes) const { std::ofstream(app / "RegF.txt", std::ios::binary) << bytes; }
    static std::string read_file(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    template <class T>
    static T* find(const QObject& window, const char* name) {
        T* found = window.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The item of a radio group that is chosen, -1 for none.
    static int chosen(const QObject& window, const char* group) {
        const auto items = find<QGroupBox>(window, group)->findChildren<QRadioButton*>();
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isChecked()) return i;
        return -1;
    }
    static QRadioButton* item(const QObject& window, const char* group, int index) {
        return find<QGroupBox>(window, group)->findChildren<QRadioButton*>().at(index);
    }
    static QAbstractButton* button_with_text(const QObject& window, const QString& text) {
        for (auto* button : window.findChildren<QAbstractButton*>())
            if (button->text() == text) return button;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    // The actions of a menu that are not separators, by caption.
    static QStringList captions(const QMenu& menu) {
        QStringList result;
        for (const QAction* action : menu.actions())
            if (!action->isSeparator()) result << action->text();
        return result;
    }
    static QAction* action_with_text(const QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions())
            if (action->text() == text) return action;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
    static QString page(const QObject& window) {
        return find<QStackedWidget>(window, "pc_1")->currentWidget()->objectName();
    }

    fs::path dir;
    fs::path app;
    FakeHost host;

private:
    int lock_fd_ = -1;
};

}  // namespace korvel::automation::testing
