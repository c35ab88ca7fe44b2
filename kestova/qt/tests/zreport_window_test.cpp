// The window "Z-Report" of the journal download, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>

#include <filesystem>

#include "kestova/qt/uZReport_window.h"
#include "kestova/tests/fake_kenya_driver.h"
#include "testing/private_folders.h"

namespace korvel::kestova::test {
namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "korvel_kestova_qt_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own globals are gone by the time static objects are.
    static auto* instance = new QApplication(argc, argv);
    return *instance;
}

template <class W>
W* child(QWidget& window, const char* name) {
    return window.findChild<W*>(name);
}

TEST(ZReportWindow, NoWindowWithoutARunningQtApplicationThread) {
    app();
    std::unique_ptr<ZReportView> elsewhere;
    std::thread([&] { elsewhere = make_zreport_window(); }).join();
    EXPECT_EQ(elsewhere, nullptr) << "a call from another thread than the application's gets the log";
}

TEST(ZReportWindow, ShowsTheInformationAndTheJournalWhileItDownloads) {
    app();
    const std::filesystem::path dir = testing::make_private_world("kestova_qt");
    FakeKenyaDriver driver;
    driver.journal = {{Portion::Text, u"A line\r\n", 1}, {Portion::Last, u"B line\r\n", 1}};

    TfmZReport form(make_zreport_window());
    form.info = {7, 3, 1201, 2, 52000, 65536};
    form.tmpFolderName = std::u16string(dir.u16string());
    form.tmpFP = &driver;
    QStringList seen;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        seen << window->windowTitle();
        for (const char* name : {"lbMes1_1", "lbMes1_2", "lbMes4_1", "lbMes4_2", "lbMes6_2", "lbMessage"})
            if (auto* label = child<QLabel>(*window, name)) seen << label->text();
        EXPECT_NE(child<QPlainTextEdit>(*window, "mem_EJLog"), nullptr);
        EXPECT_NE(child<QProgressBar>(*window, "Gauge1"), nullptr);
        EXPECT_NE(window->findChild<QTimer*>("Timer1"), nullptr);
        EXPECT_EQ(window->size(), QSize(527, 374));
    });
    EXPECT_TRUE(form.ShowModal());
    EXPECT_EQ(seen, (QStringList{"Z-Report", "Journal number: ", ".....7",
                                 "Total journal lines written after last erase: ", ".....2", ".....65536",
                                 ".....Please wait... \n\rThis operation can take a couple of miniutes."}));
    EXPECT_EQ(driver.data_of(120).back().substr(0, 2), "E,") << "erased after the complete download";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace korvel::kestova::test
