// The controls of the window, found by their names, with their texts and the two layouts.
#include <QCheckBox>
#include <QComboBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <functional>
#include <vector>

#include "automation/tray/fServerWnd_texts.h"
#include "automation/tray/form_widgets.h"
#include "tray_fixture.h"

namespace korvel::automation::testing {
namespace {

// Builds a TfmServerWnd and inspects it from outside, reaching controls through the fixture's
// lookups by object name, so a renamed control fails even when it looks the same. Tests of names
// and texts read the window while it is still hidden. Tests of geometry and pages call Open1Click
// first, and those that measure fonts or scroll ranges also run processEvents, because layout work
// may still be queued. The Kenya layout is chosen by a marker file that its test writes before
// building the window.
QString u8(const char* text) { return QString::fromUtf8(text); }

// Gives the text of the page's memo by paragraph. A line wrapped on the screen adds no newline to
// toPlainText, so the counts and indexes used below do not depend on the memo's width. Empty
// paragraphs are kept: "a\n\nb" would give three entries, the middle one empty.
QStringList memo_lines(const QWidget& page) {
    const auto* memo = page.findChild<QPlainTextEdit*>();
    EXPECT_NE(memo, nullptr) << page.objectName().toStdString();
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_FALSE(memo->isEnabled());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    return memo->toPlainText().split(QLatin1Char('\n'));
}

using ServerWndControlsTest = TrayTest;

TEST_F(ServerWndControlsTest, EveryControlByItsName) {
    TfmServerWnd window(host);
    // Building the window must not show it; it appears only when it is opened.
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Sorvik"));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The results are dropped because find itself records a failure, with the name, when nothing
    // matches. Asking for QWidget is enough, since findChild also accepts derived classes.
    for (const char* name : {"pnl_TOP", "ts_OLD_PRINTERS", "ts_ECRS_KL", "ts_PRINTERS_KL", "ts_PLEASE", "ts_About",
                             "ts_KENYA", "lb_Version_0", "lb_Version_1", "lb_BuildNumb_0", "lb_BuildNumb_1",
                             "Label4", "Label6"})
        find<QWidget>(window, name);
    // Menu entries are QAction objects and not widgets, so the loop above could not find them.
    for (const char* name : {"mn_Close", "mn_KEN_SETTINGS", "mn_BGR_ABOUT", "mn_KEN_ABOUT", "Open1", "Exit1"})
        find<QAction>(window, name);
    // Asking for plain QObject checks just the name and that the object lives somewhere below the
    // window in its ownership tree.
    find<QObject>(window, "ApplicationEvents1");
    EXPECT_EQ(window.menuBar()->objectName(), QStringLiteral("MainMenu1"));

    const auto* pages = find<QStackedWidget>(window, "pc_1");
    // The order in the stack is not the numbering of the start page in the settings. The settings
    // tests show that 3 opens ts_About, which is at index 4 here, 4 opens ts_KENYA at index 5, and
    // 5 opens ts_PLEASE at index 3.
    const char* order[] = {"ts_OLD_PRINTERS", "ts_ECRS_KL", "ts_PRINTERS_KL", "ts_PLEASE", "ts_About", "ts_KENYA"};
    // Stops the test here, because widget(i) gives null past the end and the loop dereferences it.
    ASSERT_EQ(pages->count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pages->widget(i)->objectName(), u8(order[i]));
}

TEST_F(ServerWndControlsTest, TextsOfTheTopPanelAndThePages) {
    TfmServerWnd window(host);
    const auto* start = find<QComboBox>(window, "cbx_StartPage");
    // Four items serve six pages: ts_PLEASE and ts_KENYA have none, and the combo box stands at -1
    // while one of them is the start page.
    ASSERT_EQ(start->count(), 4);
    EXPECT_EQ(start->itemText(0), u8("Стари фискални принтери и съвместими с тях фискални устройства.     (ICSSorvik)"));
    EXPECT_EQ(start->itemText(3), u8("Версия на ком обекта и др. (About...)"));
    EXPECT_FALSE(start->isEditable());
    EXPECT_EQ(find<QCheckBox>(window, "chbx_MoreInstance")->text(),
              u8("Позволена е повече от една инстанция (ком порта се използва от всяка от инстанциите)"));

    // Lists a group's captions in the order of findChildren, the same call that the fixture's
    // chosen and item index. A position in this list is therefore the number that the settings
    // store: choosing item 9 of rgPrinterModel writes 9.
    const auto items = [&](const char* group) {
        QStringList texts;
        for (const auto* button : find<QGroupBox>(window, group)->findChildren<QRadioButton*>()) texts << button->text();
        return texts;
    };
    EXPECT_EQ(items("rgPrinterType"), (QStringList{"Bulgaria", "Britain", "Serbia", "Kenia"}));
    EXPECT_EQ(items("rgPrinterTypeKe"), (QStringList{"Bulgarian", "English", "Serbian", "Kenyan"}));
    // The user cannot change the type in the Kenya layout; the value read from the settings is
    // carried through.
    EXPECT_FALSE(find<QGroupBox>(window, "rgPrinterTypeKe")->isEnabled());
    const QStringList models = items("rgPrinterModel");
    // Must hold before models[11] is read below.
    ASSERT_EQ(models.size(), 12);
    EXPECT_EQ(models[1], u8("Mirvo ( PDA printer ) (Внимание - излиза от употреба!)"));
    EXPECT_EQ(models[7], u8("Ombrel/Brenna - 02 - firm. ver.2.00 (или съответен модел на фискален принтер с доработка - "
                            "външен терминал)"));
    EXPECT_EQ(models[11], u8("Kalmet KL"));
    EXPECT_EQ(items("rgPrinterModelKe").size(), 6);
    // The ampersand belongs to the text that Qt returns, so it has to be in the string searched
    // for. The helper reports a missing button by itself.
    button_with_text(window, u8("&Запис и изход"));
    button_with_text(window, u8("&Save and exit"));

    // The warnings' sentences that run over several lines, each line ending in a blank, are one
    // paragraph that the memo wraps at its width.
    const QStringList old_printers = memo_lines(*find<QWidget>(window, "ts_OLD_PRINTERS"));
    // Counts paragraphs, with the empty first one at index 0, and guards the reads up to index 9.
    ASSERT_EQ(old_printers.size(), 10);
    EXPECT_EQ(old_printers[0], QString());
    EXPECT_EQ(old_printers[1], u8("Внимание!"));
    EXPECT_EQ(old_printers[5], u8("Тази настройка се взема предвид, само ако съответната програма е написана да "
                                  "употребява интерфейс \"ICSSorvik\". Ако не знаете какво означава това - "
                                  "свържете се с производителя на съответния софтуер!"));
    EXPECT_EQ(old_printers[9], u8("Внимание! Ако посочите модел, който не отговаря на Вашето устройство - "
                                  "възможно е приложния Ви софтуер (който използва този ком обект) да не работи "
                                  "правилно."));

    const QStringList ecrs = memo_lines(*find<QWidget>(window, "ts_ECRS_KL"));
    ASSERT_EQ(ecrs.size(), 26);
    // The trailing blanks are part of the stored text and are compared too.
    EXPECT_EQ(ecrs[6], u8("Selvano KL   "));
    EXPECT_EQ(ecrs[11], QString());
    // The same ten lines stand in the memo twice: entries 1 to 10 and entries 16 to 25, the latter
    // ending at the last of the 26.
    EXPECT_EQ(ecrs.mid(1, 10), ecrs.mid(16, 10));

    const QStringList printers = memo_lines(*find<QWidget>(window, "ts_PRINTERS_KL"));
    ASSERT_EQ(printers.size(), 23);
    EXPECT_EQ(printers[1], u8("ICS_BGR_Pyrrel_KL\t:\tFP Pyrrel KL"));
    EXPECT_EQ(printers[2], u8("ICS_BGR_Jostel_KL\t:\tJostel KL "));
    // Tabs are compared literally, and this row has two before the colon where its neighbours have
    // one.
    EXPECT_EQ(printers[6], u8("ICS_BGR_Lisket_KL\t\t:\tLisket KL"));
    EXPECT_EQ(printers[8], u8("ICS_BGR_Kalmet_D_KL\t:\tKalmetD KL"));
    // Again a repeated block: entries 1 to 8 equal entries 15 to 22, the last of the 23.
    EXPECT_EQ(printers.mid(1, 8), printers.mid(15, 8));
}

TEST_F(ServerWndControlsTest, MenusAndTheIconMenu) {
    TfmServerWnd window(host);
    EXPECT_EQ(find<QAction>(window, "mn_Close")->text(), u8("Изход от програмата"));
    EXPECT_FALSE(find<QAction>(window, "mn_KEN_SETTINGS")->isVisible());
    const auto* help = find<QMenu>(window, "mn_HELP_GENERAL");
    EXPECT_EQ(help->title(), u8("Помощ"));
    // captions skips separators but not hidden entries, so the list covers both layouts at once.
    // Which entries the user sees has to be checked through isVisible, as is done just below.
    EXPECT_EQ(captions(*help), (QStringList{u8("Документация за даден интерфейс"), u8("Примери за употреба"),
                                            u8("Относно..."), u8("About...")}));
    EXPECT_FALSE(find<QAction>(window, "mn_KEN_ABOUT")->isVisible());

    const auto* docs = find<QMenu>(window, "mn_BGR_DOCS");
    EXPECT_EQ(captions(*docs), (QStringList{"ICS_BGR_Tessaro", "ICS_BGR_Pyrrel_KL", "ICS_BGR_Jostel_KL",
                                            "ICS_BGR_Harvin_KL", "ICS_BGR_Lisket_KL", "ICS_BGR_Brenna_KL",
                                            "ICS_BGR_Nostra_KL", "ICS_BGR_Kalmet_KL", "ICS_BGR_Dovrel_KL",
                                            "ICS_BGR_Kalmet_D_KL"}));
    // Ten entries with a separator between each two neighbours: 10 + 9 = 19.
    EXPECT_EQ(docs->actions().size(), 19);  // separated by lines
    const auto* demos = find<QMenu>(window, "mn_BGR_EXAMPLES");
    ASSERT_EQ(demos->actions().size(), 3);
    EXPECT_TRUE(demos->actions()[1]->isSeparator());
    EXPECT_EQ(captions(*demos), (QStringList{"DELPHI", "C#"}));

    const auto* popup = find<QMenu>(window, "PopupMenu1");
    // actions() counts the separator as well, so the two commands are at 0 and 2.
    ASSERT_EQ(popup->actions().size(), 3);
    EXPECT_EQ(popup->actions()[0]->text(), QStringLiteral("Control panel"));
    EXPECT_TRUE(popup->actions()[1]->isSeparator());
    EXPECT_EQ(popup->actions()[2]->text(), QStringLiteral("Exit"));
}

TEST_F(ServerWndControlsTest, ControlPanelShowsTheVersionOfTheBuild) {
    TfmServerWnd window(host);
    // Triggering the action runs the same path as a choice from the icon's menu.
    action_with_text(*find<QMenu>(window, "PopupMenu1"), QStringLiteral("Control panel"))->trigger();
    EXPECT_TRUE(window.isVisible());
    int major = 0, minor = 0, release = 0, build = 0;
    std::u16string version;
    // The expected numbers come from the program itself, so a new version needs no change here.
    // Release numbers 3, 1 and 7 would have to read "3.1.7", with the build number in a label of
    // its own.
    link::GetExeVersion(major, minor, release, build, version);
    EXPECT_EQ(find<QLabel>(window, "lb_Version_0")->text(), QStringLiteral("Program version:"));
    EXPECT_EQ(find<QLabel>(window, "lb_Version_1")->text(),
              QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(release));
    EXPECT_EQ(find<QLabel>(window, "lb_BuildNumb_0")->text(), QStringLiteral("Build number: "));
    EXPECT_EQ(find<QLabel>(window, "lb_BuildNumb_1")->text(), QString::number(build));
}

// The outer size stays between 800 x 600 and 801 x 601: the window cannot be resized or
// maximised, and asking for another size changes nothing.
TEST_F(ServerWndControlsTest, TheWindowKeepsItsSize) {
    TfmServerWnd window(host);
    window.Open1Click();
    // Measures the frame as well as the content, and is run again after each attempt to change the
    // size.
    const auto expect_held = [&] {
        const QSize outer = window.frameGeometry().size();
        EXPECT_GE(outer.width(), 800);
        EXPECT_LE(outer.width(), 801);
        EXPECT_GE(outer.height(), 600);
        EXPECT_LE(outer.height(), 601);
    };
    expect_held();
    // Equal limits leave no room for a resize: the request for 1100 x 800 below is clamped to
    // them.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    window.resize(1100, 800);
    expect_held();
    window.showMaximized();
    expect_held();
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowMinMaxButtonsHint));
}

// A window manager tells of the frame it puts round the window by a move, a resize or the first
// exposure, whichever it sends first after the window is shown: each holds the outer size and
// centres the window again.
TEST_F(ServerWndControlsTest, TheFrameHoldsTheOuterSizeWhicheverEventTellsOfIt) {
    const QSize outer{800, 600};
    // Each entry sends one event to the native window, not to the widget. sendEvent delivers at
    // once, so the geometry can be checked right after the call. Old and new values are equal,
    // which makes the event pure news: the window must react to its arrival, not to a difference.
    const std::vector<std::function<void(QWindow&)>> events{
        [](QWindow& w) {
            QExposeEvent e(QRegion(QRect(QPoint(), w.size())));
            QCoreApplication::sendEvent(&w, &e);
        },
        [](QWindow& w) {
            QResizeEvent e(w.size(), w.size());
            QCoreApplication::sendEvent(&w, &e);
        },
        [](QWindow& w) {
            QMoveEvent e(w.position(), w.position());
            QCoreApplication::sendEvent(&w, &e);
        },
    };
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        // A new window for each event, so that the correction made after one cannot hide that
        // another is ignored.
        TfmServerWnd window(host);
        window.Open1Click();
        // Gives the outer size to the content alone. With a frame 2 pixels wide on each side, for
        // instance, the whole would be 804 x 604 until the event makes the window take the frame
        // into account.
        window.setFixedSize(outer);  // as it is shown before the frame is known
        // windowHandle is null until the native window exists, so Open1Click has to come first.
        events[i](*window.windowHandle());
        EXPECT_EQ(window.frameGeometry().size(), outer);
        EXPECT_EQ(window.frameGeometry().center(), window.screen()->availableGeometry().center());
    }
}

// Every model's name and every line of the memos can be read whole in the window's size.
TEST_F(ServerWndControlsTest, EveryModelAndEveryMemoLineShowsWhole) {
    TfmServerWnd window(host);
    window.Open1Click();
    // Without settings the window opens on ts_PLEASE, so the page with the models has to be chosen
    // here.
    window.cbx_StartPageChange(0);
    ASSERT_EQ(page(window), QStringLiteral("ts_OLD_PRINTERS"));
    // Lets pending layout events run; the widths read below could otherwise be those from before
    // the page was switched.
    QCoreApplication::processEvents();
    const QRect client = window.centralWidget()->rect();
    const QString family = window.font().family();
    for (const char* group : {"rgPrinterType", "rgPrinterModel"}) {
        const auto buttons = find<QGroupBox>(window, group)->findChildren<QRadioButton*>();
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(buttons.empty()) << group;
        for (const QRadioButton* button : buttons) {
            const std::string name = button->text().toStdString();
            // sizeHint is the room the button asks for its whole caption; a smaller actual width
            // would cut the text.
            EXPECT_LE(button->sizeHint().width(), button->width()) << name;
            EXPECT_LE(button->sizeHint().height(), button->height()) << name;
            // mapTo moves the button's corner into the coordinates of the central widget, the ones
            // client is given in.
            EXPECT_TRUE(client.contains(QRect(button->mapTo(window.centralWidget(), QPoint()), button->size()))) << name;
            EXPECT_EQ(button->font().family(), family) << name;
        }
    }
    // The memos are disabled and cannot be scrolled: each shows all its lines at once.
    for (const int start_page : {0, 1, 2}) {
        window.cbx_StartPageChange(start_page);
        QCoreApplication::processEvents();
        const QWidget* shown = find<QStackedWidget>(window, "pc_1")->currentWidget();
        const auto* memo = shown->findChild<QPlainTextEdit*>();
        ASSERT_NE(memo, nullptr);
        const std::string name = shown->objectName().toStdString();
        // A maximum of 0 means that the scroll bar has no range left, so nothing lies outside the
        // visible part.
        EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << name << ": every line shows";
        EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0) << name << ": no line is cut at the side";
        EXPECT_EQ(memo->font().family(), family) << name;
        EXPECT_TRUE(client.contains(QRect(memo->mapTo(window.centralWidget(), QPoint()), memo->size()))) << name;
    }
}

// The warnings of the old printers' page run over the memo's whole width: their font is made
// smaller only as far as the wrapped text needs to show whole.
TEST_F(ServerWndControlsTest, TheWarningsFillTheMemosWidthBeforeTheirFontShrinks) {
    TfmServerWnd window(host);
    window.Open1Click();
    window.cbx_StartPageChange(0);
    QCoreApplication::processEvents();
    auto* memo = find<QWidget>(window, "ts_OLD_PRINTERS")->findChild<QPlainTextEdit*>();
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
    const QFont fitted = memo->font();
    // A size above the lower limit shows that the fitting ended because the text fitted, not
    // because it could go no smaller.
    EXPECT_GT(fitted.pointSizeF(), kSmallestPoints);
    qreal widest = 0;
    const QFontMetricsF metrics(fitted);
    // Measures each paragraph as if it were set on a single line in the fitted font. If the
    // viewport were 700 wide and the longest paragraph 1500, that paragraph must wrap over at
    // least three lines. Were the widest below the viewport's width, the font would have been
    // shrunk further than wrapping needs.
    for (const QString& line : memo->toPlainText().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    EXPECT_GT(widest, memo->viewport()->width()) << "a paragraph runs over more than one line of the memo";
}

TEST_F(ServerWndControlsTest, KenyaLayoutWithTheMarkerFile) {
    // Written before the window is built. The fixture removes it at the end of the test, so later
    // tests get the other layout again.
    use_kenya_layout();
    TfmServerWnd window(host);
    window.Open1Click();
    EXPECT_EQ(page(window), QStringLiteral("ts_KENYA"));
    // isHidden tells whether the panel itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(find<QWidget>(window, "pnl_TOP")->isHidden());
    EXPECT_EQ(find<QAction>(window, "mn_Close")->text(), QStringLiteral("Save and exit"));
    EXPECT_TRUE(find<QAction>(window, "mn_KEN_SETTINGS")->isVisible());
    const auto* help = find<QMenu>(window, "mn_HELP_GENERAL");
    EXPECT_EQ(help->title(), QStringLiteral("Help"));
    QStringList visible;
    // Filters by visibility, which captions does not, because the entries of the other layout are
    // still in the menu.
    for (const QAction* action : help->actions())
        if (action->isVisible() && !action->isSeparator()) visible << action->text();
    EXPECT_EQ(visible, QStringList{"About..."});

    // Opened again while visible, the menu keeps "Close".
    window.Open1Click();
    // The caption depends on whether the window was already visible when Open1Click ran: hiding it
    // first brings "Save and exit" back.
    EXPECT_EQ(find<QAction>(window, "mn_Close")->text(), QStringLiteral("Close"));
    window.hide();
    window.Open1Click();
    EXPECT_EQ(find<QAction>(window, "mn_Close")->text(), QStringLiteral("Save and exit"));

    find<QAction>(window, "mn_KEN_ABOUT")->trigger();
    EXPECT_EQ(page(window), QStringLiteral("ts_About"));
    find<QAction>(window, "mn_KEN_SETTINGS")->trigger();
    EXPECT_EQ(page(window), QStringLiteral("ts_KENYA"));
}

TEST_F(ServerWndControlsTest, ClosingOnlyHides) {
    TfmServerWnd window(host);
    window.Open1Click();
    // close returns true when the window accepts the request. The object lives on, so the same
    // window can be opened again.
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(window.isHidden());
    window.Open1Click();
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace korvel::automation::testing
