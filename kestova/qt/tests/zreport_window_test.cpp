// The window "Z-Report" of the journal download, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>

#include <QTextCursor>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "kestova/qt/uZReport_window.h"
#include "kestova/tests/fake_kenya_driver.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/paths.h"
#include "platform/ui/message_box.h"
#include "testing/private_folders.h"

namespace korvel::kestova::test {
namespace {

QApplication& app() {
    // QApplication keeps references to argc and argv, so all three must be static to live as long
    // as it does.
    static int argc = 1;
    static char name[] = "korvel_kestova_qt_tests";
    static char* argv[] = {name, nullptr};
    // Qt reads the platform name while the application object is constructed, so this has to come
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own globals are gone by the time static objects are.
    static auto* instance = new QApplication(argc, argv);
    return *instance;
}

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Searches the whole tree of children by type and object name. The result is null when nothing
// matches, so callers check it before use.
template <class W>
W* child(QWidget& window, const char* name) {
    return window.findChild<W*>(name);
}

TEST(ZReportWindow, NoWindowWithoutARunningQtApplicationThread) {
    app();
    std::unique_ptr<ZReportView> elsewhere;
    // The application exists by now, so the thread is the only reason left for a null result. The
    // join comes before the read of elsewhere, which keeps the two threads from touching it at
    // once.
    std::thread([&] { elsewhere = make_zreport_window(); }).join();
    EXPECT_EQ(elsewhere, nullptr) << "a call from another thread than the application's gets the log";
}

TEST(ZReportWindow, ShowsTheInformationAndTheJournalWhileItDownloads) {
    app();
    const std::filesystem::path dir = testing::make_private_world("kestova_qt");
    // Declared before the form, which holds a plain pointer to it, so the driver is destroyed
    // after the form.
    FakeKenyaDriver driver;
    driver.journal = {{Portion::Text, u"A line\r\n", 1}, {Portion::Last, u"B line\r\n", 1}};

    TfmZReport form(make_zreport_window());
    // The fourth value is the number of lines the printer announces. It has to equal the sum of
    // the portions' counts, here 1 + 1 = 2, for the download to count as complete.
    form.info = {7, 3, 1201, 2, 52000, 65536};
    form.tmpFolderName = std::u16string(dir.u16string());
    form.tmpFP = &driver;
    QStringList seen;
    // ShowModal blocks until the window closes, so the checks are queued first and run from its
    // event loop, when the window is up. A failed ASSERT leaves only the lambda, not the test.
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

// Each portion shows as it arrives: whenever the next one is asked for (and before the erase),
// the text holds every line the gauge counts, and its last line is in view.
class WatchedDriver : public FakeKenyaDriver {
public:
    bool GET_NJ_LINE(std::u16string& RespData, int32_t& LineCount) override {
        // Looks before the base call hands out the next portion, so the window is compared with
        // the portions already delivered.
        look();
        return FakeKenyaDriver::GET_NJ_LINE(RespData, LineCount);
    }
    bool ERASE_JOURNAL(const std::u16string& Sign) override {
        // No further portion is asked for after the last one, so this look is the one that sees
        // the complete text.
        look();
        return FakeKenyaDriver::ERASE_JOURNAL(Sign);
    }
    std::vector<int> counted;  // the gauge at each look

private:
    // Compares the text box with the gauge at this moment. A failed ASSERT returns from here only,
    // and the download goes on with the failure recorded.
    void look() {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        const auto* text = child<QPlainTextEdit>(*window, "mem_EJLog");
        const auto* gauge = child<QProgressBar>(*window, "Gauge1");
        ASSERT_NE(text, nullptr);
        ASSERT_NE(gauge, nullptr);
        counted.push_back(gauge->value());
        QString shown = text->toPlainText();
        if (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
        const QStringList lines = shown.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), gauge->value());
        EXPECT_EQ(lines.back(), QStringLiteral("line %1").arg(gauge->value()));
        QTextCursor end(text->document());
        end.movePosition(QTextCursor::End);
        // The same final break leaves an empty block at the end of the document, so the cursor
        // goes back one block to stand on the last line with text.
        end.movePosition(QTextCursor::PreviousBlock);
        EXPECT_TRUE(text->viewport()->rect().contains(text->cursorRect(end))) << "line " << gauge->value() << " in view";
    }
};

TEST(ZReportWindow, TheTextKeepsUpWithTheGaugeAndScrollsBothWays) {
    app();
    const std::filesystem::path dir = testing::make_private_world("kestova_qt");
    WatchedDriver driver;
    // 60 lines in portions of 1 to 5: more than the text box shows at once.
    int line = 0;
    for (int portion = 0; line < 60; ++portion) {
        // Sizes run 1, 2, 3, 4, 5 and start again, 15 lines a round, so four rounds make 60. The
        // minimum keeps a portion from running past 60 if the numbers are changed.
        const int size = std::min(1 + portion % 5, 60 - line);
        std::u16string text;
        for (int i = 0; i < size; ++i) text += rtl::utf8_to_utf16("line " + std::to_string(++line) + "\r\n");
        // The inner loop has already advanced line, so it equals 60 exactly when this portion
        // holds the final line.
        driver.journal.push_back({line == 60 ? Portion::Last : Portion::Text, text, size});
    }
    TfmZReport form(make_zreport_window());
    // The 60 announced here must match the lines queued above, or the download fails and the
    // erase, with its final look, is not reached.
    form.info = {1, 1, 61, 60, 1000, 2000};
    form.tmpFolderName = std::u16string(dir.u16string());
    form.tmpFP = &driver;
    QTimer::singleShot(0, [] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        const auto* text = child<QPlainTextEdit>(*window, "mem_EJLog");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    });
    EXPECT_TRUE(form.ShowModal());
    ASSERT_FALSE(driver.counted.empty());
    // The last entry comes from the look before the erase, when all 60 lines have been counted.
    EXPECT_EQ(driver.counted.back(), 60);
    std::filesystem::remove_all(dir);
}

// A download that fails says why in the window, with the line the log gets, and the window
// closes itself with its result: an unattended Z report waits for nobody, and no box is shown.
TEST(ZReportWindow, AFailedDownloadSaysWhyAndTheWindowClosesItself) {
    app();
    const std::filesystem::path dir = testing::make_private_world("kestova_qt");
    // Records each request and answers at once with its default button, so an unexpected box fails
    // the check below instead of blocking the run.
    struct Boxes : ui::MessageBoxes {
        ui::Button show(const ui::BoxRequest& request) override {
            shown.push_back(request);
            return request.default_button;
        }
        std::vector<ui::BoxRequest> shown;
    } boxes;
    // The pointer refers to a local object, so it is set back to null after ShowModal, before
    // boxes goes out of scope.
    ui::set_message_boxes(&boxes);
    FakeKenyaDriver driver;
    driver.journal = {{Portion::Text, u"A line\r\n", 1}, {Portion::Last, u"B line\r\n", 1}};
    TfmZReport form(make_zreport_window());
    form.info = {7, 3, 1201, 3, 52000, 65536};  // three lines announced, two come
    form.tmpFolderName = std::u16string(dir.u16string());
    form.tmpFP = &driver;
    EXPECT_FALSE(form.ShowModal());
    ui::set_message_boxes(nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "closed by itself";
    EXPECT_TRUE(boxes.shown.empty()) << "no box waits for a person";
    const std::string why = form.failure();
    EXPECT_TRUE(why.starts_with("2 lines came where the printer announced 3")) << why;
    // Whether the Z report was made, where the journal is, and what to do, in the window's language.
    for (const char* fact : {"The Z report was not made and the journal is still on the printer: nothing was erased.",
                             ".txt.part is incomplete",
                             "Check that the printer is switched on and connected, then print the Z report again."})
        EXPECT_NE(why.find(fact), std::string::npos) << fact << " in: " << why;
    QLabel* shown = nullptr;
    // No modal window is active any more, so the label is looked up among all widgets of the
    // application. The form is still in scope at this point.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "lbMessage") shown = qobject_cast<QLabel*>(w);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QString::fromStdString("....." + why)) << "the window showed it";
    std::string log;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.path().filename().string().ends_with("_log.txt")) log += file_text(entry.path());
    // The log is looked for under the private folder first, and beside the test program only when
    // nothing was found there.
    if (log.empty()) log = file_text(rtl::program_dir() + "korvel_kestova_qt_tests_log.txt");
    EXPECT_NE(log.find("TfmZReport: " + why), std::string::npos) << "the log has the same line";
    // Goes through every exchange the fake recorded, since an erase at any point would lose the
    // journal that the message says is still on the printer.
    for (const Exchange& e : driver.sent) EXPECT_NE(e.data.substr(0, 2), "E,") << "nothing erased";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace korvel::kestova::test
