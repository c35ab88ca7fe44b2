// The settings through the window: read at creation, shown on opening, written on closing.
#include <QCheckBox>
#include <QComboBox>

#include "platform/registry/registry.h"
#include "platform/ui/message_box.h"
#include "tray_fixture.h"

namespace korvel::automation::testing {
namespace {

// Takes the window through whole cycles of opening, changing and closing, then compares what is
// left in RegF.txt, in the registry under this key and in the marker BB.txt. RegF.txt holds three
// numbers, each on a line ending in CR LF: type, model and start page. A second window built in
// the same test plays the part of the next start and shows that the saved values are read back.
// Folders and registry are private to each test, so a missing value really means that nothing was
// written.
constexpr char kKey[] = "\\Software\\KORVEL\\Registrations\\Sorvik";

class ServerWndSettingsTest : public TrayTest {
protected:
    // The optional keeps a value that is missing apart from a stored 0.
    static std::optional<uint32_t> registry(const char* name) {
        return reg::read_dword(reg::Root::LocalMachine, kKey, name);
    }
    std::string regf() const { return read_file(app / "RegF.txt"); }
};

TEST_F(ServerWndSettingsTest, BulgarianPageRoundTrip) {
    write_regf("2\r\n5\r\n0\r\n");
    {
        TfmServerWnd window(host);
        // Checked before Open1Click, which shows that the settings are read while the window is
        // being built.
        EXPECT_EQ(chosen(window, "rgPrinterModel"), 5);
        window.Open1Click();
        EXPECT_EQ(page(window), QStringLiteral("ts_OLD_PRINTERS"));
        // The type is always the first in this layout.
        EXPECT_EQ(chosen(window, "rgPrinterType"), 0);
        EXPECT_FALSE(find<QGroupBox>(window, "rgPrinterType")->isEnabled());
        item(window, "rgPrinterModel", 9)->click();
        window.close();
        EXPECT_TRUE(window.isHidden());
    }
    // The file went from 2, 5, 0 to 0, 9, 0: the type comes from the disabled box that stands at
    // its first item, the model from the click, and the page is unchanged.
    EXPECT_EQ(regf(), "0\r\n9\r\n0\r\n");
    EXPECT_EQ(registry("FirmwareType"), 0u);
    EXPECT_EQ(registry("PrinterModel"), 9u);
    EXPECT_EQ(registry("STARTPAGE"), 0u);

    TfmServerWnd reopened(host);
    EXPECT_EQ(chosen(reopened, "rgPrinterType"), 0);
    EXPECT_EQ(chosen(reopened, "rgPrinterModel"), 9);
    reopened.Open1Click();
    EXPECT_EQ(page(reopened), QStringLiteral("ts_OLD_PRINTERS"));
}

TEST_F(ServerWndSettingsTest, KenyaPageRoundTrip) {
    use_kenya_layout();
    write_regf("3\r\n1\r\n5\r\n");
    {
        TfmServerWnd window(host);
        window.Open1Click();
        EXPECT_EQ(chosen(window, "rgPrinterTypeKe"), 3);
        EXPECT_EQ(chosen(window, "rgPrinterModelKe"), 1);
        item(window, "rgPrinterModelKe", 4)->click();
        window.close();
    }
    // The file takes the Kenya boxes, the registry the Bulgarian ones.
    EXPECT_EQ(regf(), "3\r\n4\r\n5\r\n");
    EXPECT_EQ(registry("FirmwareType"), 3u);
    // The click changed rgPrinterModelKe alone, so rgPrinterModel still has the 1 read from the
    // file.
    EXPECT_EQ(registry("PrinterModel"), 1u);
    EXPECT_EQ(registry("STARTPAGE"), 5u);

    TfmServerWnd reopened(host);
    reopened.Open1Click();
    EXPECT_EQ(page(reopened), QStringLiteral("ts_KENYA"));
    // The 4 can come only from the file, since the registry holds 1.
    EXPECT_EQ(chosen(reopened, "rgPrinterModelKe"), 4);
}

TEST_F(ServerWndSettingsTest, ClosingAnInformationPageWritesNothing) {
    // Both passes start without settings, because the first must not have written any.
    for (const bool about : {true, false}) {  // else the page that asks to choose (no settings yet)
        SCOPED_TRACE(about);
        TfmServerWnd window(host);
        window.Open1Click();
        if (about) find<QAction>(window, "mn_BGR_ABOUT")->trigger();
        EXPECT_EQ(page(window), about ? QStringLiteral("ts_About") : QStringLiteral("ts_PLEASE"));
        window.close();
        EXPECT_FALSE(fs::exists(app / "RegF.txt"));
        EXPECT_FALSE(registry("STARTPAGE"));
    }
}

TEST_F(ServerWndSettingsTest, SaveButtonSavesAndAsksTheServerToEnd) {
    write_regf("0\r\n2\r\n1\r\n");
    TfmServerWnd window(host);
    window.Open1Click();
    EXPECT_EQ(page(window), QStringLiteral("ts_ECRS_KL"));
    // Emits the signal that a choice by the user gives; setting the index from code would not emit
    // it.
    find<QComboBox>(window, "cbx_StartPage")->activated(0);
    EXPECT_EQ(page(window), QStringLiteral("ts_OLD_PRINTERS"));
    button_with_text(window, QString::fromUtf8("&Запис и изход"))->click();
    EXPECT_TRUE(window.isHidden());
    // Type 0 and model 2 are kept, and the start page goes from 1 to 0 with the page now shown.
    EXPECT_EQ(regf(), "0\r\n2\r\n0\r\n");
    EXPECT_EQ(host.end_requests, 1);
}

TEST_F(ServerWndSettingsTest, StartPageFromTheSettings) {
    struct Case {
        const char* regf;  // nullptr: no settings at all
        const char* page;
        int combo_item;
    };
    // A file without its third line opens page 0, whereas no file at all opens the page that asks
    // to choose. An item of -1 marks pages that the combo box does not offer.
    const Case cases[] = {
        {"0\r\n0\r\n0\r\n", "ts_OLD_PRINTERS", 0}, {"0\r\n0\r\n1\r\n", "ts_ECRS_KL", 1},
        {"0\r\n0\r\n2\r\n", "ts_PRINTERS_KL", 2},  {"0\r\n0\r\n3\r\n", "ts_About", 3},
        {"0\r\n0\r\n4\r\n", "ts_KENYA", -1},       {"0\r\n0\r\n5\r\n", "ts_PLEASE", -1},
        {"0\r\n0\r\n", "ts_OLD_PRINTERS", 0},      {nullptr, "ts_PLEASE", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regf ? c.regf : "none");
        // Clears what the case before wrote, which the last case, having no file, depends on.
        fs::remove(app / "RegF.txt");
        if (c.regf) write_regf(c.regf);
        TfmServerWnd window(host);
        window.Open1Click();
        EXPECT_EQ(page(window), QString::fromUtf8(c.page));
        EXPECT_EQ(find<QComboBox>(window, "cbx_StartPage")->currentIndex(), c.combo_item);
    }
}

TEST_F(ServerWndSettingsTest, SharedPortBoxWritesTheMarkerAtOnce) {
    const fs::path marker = app / "BB.txt";
    {
        TfmServerWnd window(host);
        window.Open1Click();
        auto* box = find<QCheckBox>(window, "chbx_MoreInstance");
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(fs::exists(marker));  // showing the box changes nothing
        box->click();
        // The marker follows the click at once; the window is still open.
        EXPECT_TRUE(fs::exists(marker));
        box->click();
        EXPECT_FALSE(fs::exists(marker));
        box->click();
        // Reopened in the same run, the box shows the mode read at start, and the file stays.
        window.close();
        window.Open1Click();
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(fs::exists(marker));
        EXPECT_FALSE(BBModeDefault);
    }
    // Reads the marker left by the third click, so the mode is now on from the start.
    TfmServerWnd next_start(host);
    EXPECT_TRUE(BBModeDefault);
    next_start.Open1Click();
    EXPECT_TRUE(find<QCheckBox>(next_start, "chbx_MoreInstance")->isChecked());
    EXPECT_TRUE(fs::exists(marker));
}

// The warning belongs to the window, and the box shows that the marker was not written.
TEST_F(ServerWndSettingsTest, SharedPortFailureIsShown) {
    ui::ScopedScriptedBoxes boxes;
    TfmServerWnd window(host);
    window.Open1Click();
    fs::create_directory(app / "BB.txt");  // a folder in its place: no file is written there, by anyone
    auto* box = find<QCheckBox>(window, "chbx_MoreInstance");
    box->click();
    // Must hold before shown[0] is read.
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text, u"Промяната не е записана правилно.");
    EXPECT_EQ(boxes.boxes.shown[0].owner, &window);
    EXPECT_FALSE(box->isChecked());

    fs::remove(app / "BB.txt");
    // The box went back to unchecked, so this click asks for the marker again; the count of boxes
    // staying at 1 shows that no new warning came.
    box->click();
    EXPECT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(fs::is_regular_file(app / "BB.txt"));
}

}  // namespace
}  // namespace korvel::automation::testing
