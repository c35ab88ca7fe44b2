// The window on a screen smaller than its size: a 1920 x 1080 screen at QT_SCALE_FACTOR=2 has
// 960 x 540 of room. The scale is fixed when the application starts, so the test runs this
// program again with that screen and checks there.
#include <QAbstractButton>
#include <QComboBox>
#include <QScreen>
#include <QScrollArea>

#include <cstdlib>

#include "automation/tests/bus/child_process.h"
#include "tray_fixture.h"

namespace korvel::automation::testing {
namespace {

class ScaledScreenTest : public TrayTest {
protected:
    void expect_window_fits(TfmServerWnd& window);
};

constexpr char kScreen[] = R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080,
                                            "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

// Every part of the window can be brought into view: the window lies on the screen, and a
// control at its top and one at its bottom are each seen whole once scrolled to.
void ScaledScreenTest::expect_window_fits(TfmServerWnd& window) {
    const QScreen* screen = window.screen();
    ASSERT_NE(screen, nullptr);
    const QRect room = screen->availableGeometry();
    ASSERT_EQ(room.size(), QSize(960, 540)) << "the scaled screen of the run";
    EXPECT_TRUE(room.contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
        << window.frameGeometry().width() << "x" << window.frameGeometry().height();
    auto* area = find<QScrollArea>(window, "ClientArea");
    QWidget* top = find<QComboBox>(window, "cbx_StartPage");
    QWidget* bottom = button_with_text(window, QString::fromUtf8("&Запис и изход"));
    ASSERT_TRUE(top && bottom);
    for (QWidget* control : {bottom, top}) {
        area->ensureWidgetVisible(control, 0, 0);
        QCoreApplication::processEvents();
        const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(area->viewport()->rect().contains(shown)) << control->objectName().toStdString();
    }
}

TEST_F(ScaledScreenTest, TheWindowFitsAScaledScreen) {
    if (qEnvironmentVariableIsSet(kChildRun)) {
        write_regf("0\r\n0\r\n0\r\n");
        TfmServerWnd window(host);
        window.Open1Click();
        QCoreApplication::processEvents();
        expect_window_fits(window);
        return;
    }
    const fs::path screen = dir / "screen.json";
    std::ofstream(screen) << kScreen;
    const std::string platform = "offscreen:configfile=" + screen.string();
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    ::setenv("QT_SCALE_FACTOR", "2", 1);
    ::setenv(kChildRun, "1", 1);
    int code = -1;
    std::string said;
    {
        automation::test::ChildProcess run(
            self, {std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()}, dir.string());
        code = run.wait(std::chrono::minutes(2));
        said = run.out() + run.err();
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::unsetenv("QT_SCALE_FACTOR");
    ::unsetenv(kChildRun);
    EXPECT_EQ(code, 0) << said;
    EXPECT_NE(said.find("[  PASSED  ] 1 test"), std::string::npos) << said;
}

}  // namespace
}  // namespace korvel::automation::testing
