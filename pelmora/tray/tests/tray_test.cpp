// The tray window on the offscreen platform: its controls by their names, what it makes at its
// creation, hiding instead of closing, the icon's menu, and "Exit".
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <filesystem>

#include "pelmora/tray/uMainForm.h"
#include "platform/rtl/format.h"
#include "testing/private_folders.h"

namespace korvel::pelmora {
namespace {

// Made on the first call and kept for the whole run, since Qt allows one application per process.
// The platform variable has to be set before the constructor reads it.
QApplication& test_app() {
    static int argc = 1;
    static char name[] = "pelmora_tray_tests";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

class PelmoraTrayWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test_app();
        world_ = testing::make_private_world("korvel_pelmora_tray");
        // Set before the window is made, so the tests can see its creation change the separator
        // and "Exit" bring it back.
        rtl::format_settings().DecimalSeparator = ',';
        // Stands in for the server: it counts the requests to end and answers with ends_.
        window_ = std::make_unique<Tfm_ServerWnd>([this] {
            ++exits_;
            return ends_;
        });
    }
    void TearDown() override {
        // The window goes first, so that nothing it does at its end can undo the separator set
        // next or touch the removed folders.
        window_.reset();
        rtl::format_settings().DecimalSeparator = '.';
        std::filesystem::remove_all(world_);
    }
    // Finds a child by its object name and type. The result is null when there is none, so tests
    // assert it before use.
    template <class T>
    T* control(const char* name) {
        return window_->findChild<T*>(name);
    }

    std::filesystem::path world_;
    std::unique_ptr<Tfm_ServerWnd> window_;
    int exits_ = 0;
    // The answer to a request to end: true when the server ends, false when it goes on.
    bool ends_ = true;
};

TEST_F(PelmoraTrayWindow, IsCreatedHiddenWithItsControls) {
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(window_->objectName(), "fm_ServerWnd");
    EXPECT_EQ(window_->windowTitle(), "Pelmora (Korvel Ltd.)");
    EXPECT_EQ(window_->size(), QSize(336, 194));
    ASSERT_NE(control<QLabel>("lb_Vers"), nullptr);
    ASSERT_NE(control<QLabel>("lb_BuildNumb"), nullptr);
    EXPECT_TRUE(control<QLabel>("lb_BuildNumb")->font().bold());
    ASSERT_NE(control<QPushButton>("OKButton"), nullptr);
    EXPECT_TRUE(control<QPushButton>("OKButton")->isDefault());
    QMenu* menu = control<QMenu>("PopupMenu1");
    ASSERT_NE(menu, nullptr);
    // The separator counts as an action too, which puts "Exit" at index 2.
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0]->text(), "About...");
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_EQ(menu->actions()[2]->text(), "Exit");
    EXPECT_EQ(window_->tray_icon()->toolTip(), "Pelmora");
}

TEST_F(PelmoraTrayWindow, ItsCreationForcesTheDecimalPointAndPreparesTheUserFolders) {
    // SetUp had set a comma, so the point is the constructor's work.
    EXPECT_EQ(rtl::format_settings().DecimalSeparator, '.');
    EXPECT_TRUE(std::filesystem::is_directory(world_ / "Documents" / "Pelmora"));
    EXPECT_TRUE(std::filesystem::is_directory(world_ / "data" / "Pelmora"));
}

TEST_F(PelmoraTrayWindow, AboutShowsTheVersionAndClosingOnlyHides) {
    window_->Open1Click();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(control<QLabel>("lb_Vers")->text().startsWith("Version: "));
    EXPECT_TRUE(control<QLabel>("lb_BuildNumb")->text().startsWith("."));
    window_->close();
    EXPECT_FALSE(window_->isVisible());
    // Shown again, so that the OK button has a visible window to hide.
    window_->Open1Click();
    control<QPushButton>("OKButton")->click();
    EXPECT_FALSE(window_->isVisible());
    // Neither way of closing asked the server to end.
    EXPECT_EQ(exits_, 0);
}

TEST_F(PelmoraTrayWindow, TheIconIsOurOwnAtEverySizeOfTheNotificationArea) {
    const QIcon icon = window_->tray_icon()->icon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 22, 32}) {
        const QImage image = icon.pixmap(size).toImage();
        // QIcon may return a smaller pixmap than asked for but does not enlarge one, so equality
        // shows that the icon really covers this size.
        EXPECT_EQ(image.size(), QSize(size, size));
        // An alpha above 0 in the middle rules out a fully transparent picture of the right size.
        EXPECT_GT(qAlpha(image.pixel(size / 2, size / 2)), 0) << size << ": painted in its middle";
    }
}

TEST_F(PelmoraTrayWindow, OnlyARightClickOnTheIconOpensTheMenu) {
    // Trigger is a plain click and Context the request for a context menu. The first two must
    // leave the menu closed.
    window_->IconActivated(QSystemTrayIcon::Trigger);
    window_->IconActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(window_->popup_menu()->isVisible());
    window_->IconActivated(QSystemTrayIcon::Context);
    EXPECT_TRUE(window_->popup_menu()->isVisible());
    window_->popup_menu()->hide();
}

TEST_F(PelmoraTrayWindow, ExitEndsTheServerAndRestoresTheDecimalSeparator) {
    // Goes through the menu's action instead of calling the handler, so their connection is tested
    // too.
    window_->popup_menu()->actions()[2]->trigger();
    EXPECT_EQ(exits_, 1);
    EXPECT_EQ(rtl::format_settings().DecimalSeparator, ',');
}

TEST_F(PelmoraTrayWindow, AServerThatGoesOnKeepsTheWindowAsItWas) {
    // The server refuses to end, so "Exit" must neither restore the comma nor take the icon away.
    ends_ = false;
    // Checked beforehand, so that the last check proves the icon stayed and did not just appear.
    ASSERT_TRUE(window_->tray_icon()->isVisible());
    window_->Exit1Click();
    EXPECT_EQ(exits_, 1);
    EXPECT_EQ(rtl::format_settings().DecimalSeparator, '.');
    EXPECT_TRUE(window_->tray_icon()->isVisible()) << "the server runs on and is reached from its icon";
}

}  // namespace
}  // namespace korvel::pelmora
