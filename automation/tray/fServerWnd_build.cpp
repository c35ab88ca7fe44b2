// The controls of the server window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

#include "automation/tray/application_events.h"
#include "automation/tray/fServerWnd.h"
#include "automation/tray/fServerWnd_texts.h"
#include "automation/tray/form_widgets.h"
#include "platform/ui/shell.h"

namespace korvel::automation {

namespace texts = server_wnd_texts;

namespace {

// What the window takes on the screen, its frame included; the client area is what the frame and
// the menu bar leave.
constexpr QSize kOuterSize{800, 600};

// The old printers' page holds twelve models and seventeen lines of warnings in that size: its
// panels keep narrow margins.
constexpr QMargins kTightMargins{4, 2, 4, 2};
constexpr int kTightSpacing = 2;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

QWidget* named_page(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(text(name));
    return page;
}

QLabel* label(const char* caption, QWidget* parent, const char* name = nullptr) {
    auto* result = new QLabel(text(caption), parent);
    if (name) result->setObjectName(text(name));
    return result;
}

// How a memo shows its lines: a list keeps each line as it is; a text runs each sentence that the
// lines break after a blank on to the end of the memo's width and wraps it there.
enum class MemoForm { List, Text };

QString memo_text(texts::Memo blocks, MemoForm form) {
    QString result;
    bool first = true;
    for (const texts::Lines block : blocks) {
        for (const char* line : block) {
            if (!first && !(form == MemoForm::Text && result.endsWith(QLatin1Char(' ')))) result += QLatin1Char('\n');
            result += text(line);
            first = false;
        }
    }
    return result;
}

// A read-only, disabled memo with a vertical scroll bar.
QPlainTextEdit* memo(texts::Memo blocks, QWidget* parent, MemoForm form = MemoForm::List) {
    auto* result = new QPlainTextEdit(memo_text(blocks, form), parent);
    result->setReadOnly(true);
    result->setEnabled(false);
    result->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    result->setLineWrapMode(form == MemoForm::Text ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Disabled, it cannot be scrolled: every line must show.
    fit_memo_to_size(result);
    return result;
}

QWidget* memo_page(const char* name, texts::Memo blocks) {
    QWidget* page = named_page(name);
    (new QVBoxLayout(page))->addWidget(memo(blocks, page));
    return page;
}

// The bottom panel of a settings page, holding its save button.
QWidget* bottom_panel(const char* caption, std::function<void()> on_click, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(kTightMargins);
    layout->addStretch();
    auto* button = new QPushButton(text(caption), panel);
    QObject::connect(button, &QPushButton::clicked, panel, std::move(on_click));
    layout->addWidget(button);
    return panel;
}

QFrame* bevel(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QAction* named_action(const char* name, const char* caption, QObject* parent) {
    auto* action = new QAction(text(caption), parent);
    if (name) action->setObjectName(text(name));
    return action;
}

QMenu* named_menu(const char* name, const char* caption, QWidget* parent) {
    auto* menu = new QMenu(text(caption), parent);
    menu->setObjectName(text(name));
    return menu;
}

}  // namespace

TfmServerWnd::TfmServerWnd(ServerHost& host)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ShellRequest(&ui::shell_open),
      host_(host) {
    setObjectName(QStringLiteral("fmServerWnd"));
    setWindowTitle(text(texts::kTitle));
    // Arial at 8 points, the size of a form's font unless it says otherwise.
    setFont(QFont(QStringLiteral("Arial"), 8));

    // The client area scrolls only where the screen is smaller than the window's size.
    ClientArea = new QScrollArea(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setFrameShape(QFrame::NoFrame);
    ClientArea->setWidgetResizable(true);
    auto* client = new QWidget(ClientArea);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    BuildTopPanel(client);
    BuildPages(client);
    layout->addWidget(pnl_TOP);
    layout->addWidget(pc_1, 1);
    ClientArea->setWidget(client);
    setCentralWidget(ClientArea);
    BuildMainMenu();
    BuildPopupMenu();
    ApplicationEvents1 = new ApplicationEvents(this);
    ApplicationEvents1->OnException = [this] { ApplicationEvents1Exception(); };
    ApplicationEvents1->OnSettingChange = [this] { ApplicationEvents1SettingChange(); };

    HoldOuterSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));

    // An error of the creation goes where every unhandled exception goes; start-up goes on.
    try {
        FormCreate();
    } catch (...) {
        ApplicationEvents1Exception();
    }
}

// A fixed size, so the window can be neither resized nor maximised. The window system tells the
// size of its frame only once the window is on the screen; until then there is none. When the
// frame comes, the window is centred again in its outer size. A screen smaller than that size (a
// small one, or one scaled up) gets a window as large as its free room, whose client area keeps
// its own size and scrolls, so that every part of the window can be seen.
void TfmServerWnd::HoldOuterSize() {
    const QSize frame = frameGeometry().size() - geometry().size();
    const QScreen* screen = isVisible() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(QPoint(), kOuterSize);
    const QSize outer = kOuterSize.boundedTo(room.size());
    const QSize client = kOuterSize - frame - QSize(0, menuBar()->sizeHint().height());
    // Only the side that does not fit scrolls; the other follows the room there is.
    ClientArea->widget()->setMinimumSize(outer.width() < kOuterSize.width() ? client.width() : 0,
                                         outer.height() < kOuterSize.height() ? client.height() : 0);
    const QSize inner = outer - frame;
    if (inner == minimumSize() && inner == maximumSize()) return;
    setFixedSize(inner);
    if (!isVisible()) return;
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, outer, room).topLeft());
}

void TfmServerWnd::BuildTopPanel(QWidget* parent) {
    pnl_TOP = new QFrame(parent);
    pnl_TOP->setObjectName(QStringLiteral("pnl_TOP"));
    auto* layout = new QVBoxLayout(pnl_TOP);
    layout->setContentsMargins(kTightMargins);
    layout->setSpacing(kTightSpacing);
    cbx_StartPage = new QComboBox(pnl_TOP);
    cbx_StartPage->setObjectName(QStringLiteral("cbx_StartPage"));
    for (const char* item : texts::kStartPageItems) cbx_StartPage->addItem(text(item));
    QObject::connect(cbx_StartPage, &QComboBox::activated, this, [this](int index) { cbx_StartPageChange(index); });
    chbx_MoreInstance = new QCheckBox(text(texts::kMoreInstance), pnl_TOP);
    chbx_MoreInstance->setObjectName(QStringLiteral("chbx_MoreInstance"));
    // Programmatic changes run the handler too; SettingsLoading keeps them from writing.
    QObject::connect(chbx_MoreInstance, &QCheckBox::toggled, this, [this] { chbx_MoreInstanceClick(); });
    layout->addWidget(cbx_StartPage);
    layout->addWidget(chbx_MoreInstance);
}

void TfmServerWnd::BuildPages(QWidget* parent) {
    pc_1 = new QStackedWidget(parent);
    pc_1->setObjectName(QStringLiteral("pc_1"));
    ts_OLD_PRINTERS = BuildOldPrintersPage();
    ts_ECRS_KL = memo_page("ts_ECRS_KL", texts::kEcrsMemo);
    ts_PRINTERS_KL = memo_page("ts_PRINTERS_KL", texts::kPrintersMemo);
    ts_PLEASE = BuildPleasePage();
    ts_About = BuildAboutPage();
    ts_KENYA = BuildKenyaPage();
    for (QWidget* page : {ts_OLD_PRINTERS, ts_ECRS_KL, ts_PRINTERS_KL, ts_PLEASE, ts_About, ts_KENYA})
        pc_1->addWidget(page);
}

QWidget* TfmServerWnd::BuildOldPrintersPage() {
    QWidget* page = named_page("ts_OLD_PRINTERS");
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(kTightMargins);
    layout->setSpacing(kTightSpacing);
    // The models' long names take the whole width, the types one row: so the warnings below
    // keep the height they need.
    rgPrinterType = new RadioGroup("rgPrinterType", texts::kPrinterTypes, page,
                                   static_cast<int>(texts::kPrinterTypes.size()));
    rgPrinterModel = new RadioGroup("rgPrinterModel", texts::kPrinterModels, page);
    layout->addWidget(label(texts::kPrinterTypeLabel, page), 0, 0);
    layout->addWidget(rgPrinterType, 0, 1);
    layout->addWidget(label(texts::kPrinterModelLabel, page), 1, 0, 1, 2);
    layout->addWidget(rgPrinterModel, 2, 0, 1, 2);
    layout->addWidget(memo(texts::kOldPrintersMemo, page, MemoForm::Text), 3, 0, 1, 2);
    layout->addWidget(bottom_panel(texts::kSaveAndExitBg, [this] { sbCloseClick(); }, page), 4, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget* TfmServerWnd::BuildPleasePage() {
    QWidget* page = named_page("ts_PLEASE");
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    for (const char* caption : {texts::kPleaseBg, texts::kPleaseEn})
        layout->addWidget(label(caption, page), 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

QWidget* TfmServerWnd::BuildAboutPage() {
    QWidget* page = named_page("ts_About");
    auto* layout = new QGridLayout(page);
    const auto on_url = [this] { Label4Click(); };
    const auto on_mail = [this] { Label6Click(); };
    lb_Version_0 = label("", page, "lb_Version_0");
    lb_Version_1 = label("", page, "lb_Version_1");
    lb_BuildNumb_0 = label("", page, "lb_BuildNumb_0");
    lb_BuildNumb_1 = label("", page, "lb_BuildNumb_1");
    auto* web = new LinkLabel(texts::kWebAddress, on_url, page);
    web->setObjectName(QStringLiteral("Label4"));
    auto* mail = new LinkLabel(texts::kSupportEMail, on_mail, page);
    mail->setObjectName(QStringLiteral("Label6"));
    layout->addWidget(label(texts::kMoreInformation, page), 0, 0, 1, 2);
    layout->addWidget(new LinkLabel(texts::kUrlLabel, on_url, page), 1, 0);
    layout->addWidget(web, 1, 1);
    layout->addWidget(new LinkLabel(texts::kEMailLabel, on_mail, page), 2, 0);
    layout->addWidget(mail, 2, 1);
    layout->addWidget(bevel(page), 3, 0, 1, 2);
    layout->addWidget(lb_Version_0, 4, 0);
    layout->addWidget(lb_Version_1, 4, 1);
    layout->addWidget(lb_BuildNumb_0, 5, 0);
    layout->addWidget(lb_BuildNumb_1, 5, 1);
    layout->addWidget(bevel(page), 6, 0, 1, 2);
    layout->setRowStretch(7, 1);
    layout->setColumnStretch(1, 1);
    return page;
}

QWidget* TfmServerWnd::BuildKenyaPage() {
    QWidget* page = named_page("ts_KENYA");
    auto* layout = new QGridLayout(page);
    rgPrinterTypeKe = new RadioGroup("rgPrinterTypeKe", texts::kPrinterTypesKe, page);
    rgPrinterTypeKe->setEnabled(false);
    rgPrinterModelKe = new RadioGroup("rgPrinterModelKe", texts::kPrinterModelsKe, page);
    layout->addWidget(label(texts::kPrinterTypeLabelKe, page), 0, 0);
    layout->addWidget(label(texts::kPrinterModelLabelKe, page), 0, 1);
    layout->addWidget(rgPrinterTypeKe, 1, 0);
    layout->addWidget(rgPrinterModelKe, 1, 1);
    layout->setRowStretch(2, 1);
    layout->addWidget(bottom_panel(texts::kSaveAndExitKe, [this] { sbCloseClick(); }, page), 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    return page;
}

void TfmServerWnd::BuildMainMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    mn_Close = named_action("mn_Close", texts::kMnClose, this);
    QObject::connect(mn_Close, &QAction::triggered, this, [this] { mn_CloseClick(); });
    mn_KEN_SETTINGS = named_action("mn_KEN_SETTINGS", texts::kMnKenSettings, this);
    mn_KEN_SETTINGS->setVisible(false);
    QObject::connect(mn_KEN_SETTINGS, &QAction::triggered, this, [this] { mn_KEN_SETTINGSClick(); });
    mn_HELP_GENERAL = named_menu("mn_HELP_GENERAL", texts::kMnHelpGeneral, this);
    bar->addAction(mn_Close);
    bar->addAction(mn_KEN_SETTINGS);
    bar->addMenu(mn_HELP_GENERAL);

    mn_BGR_DOCS = named_menu("mn_BGR_DOCS", texts::kMnBgrDocs, mn_HELP_GENERAL);
    for (const char* name : texts::kDocumentedInterfaces) {
        if (!mn_BGR_DOCS->isEmpty()) mn_BGR_DOCS->addSeparator();
        const std::string interface_name = name;
        mn_BGR_DOCS->addAction(text(name), this, [this, interface_name] { OpenDocumentation(interface_name); });
    }
    mn_BGR_EXAMPLES = named_menu("mn_BGR_EXAMPLES", texts::kMnBgrExamples, mn_HELP_GENERAL);
    mn_BGR_EXAMPLES->addAction(text(texts::kDemoDelphi), this, [this] { OpenDemoFolder(texts::kDelphiDemoFolder); });
    mn_BGR_EXAMPLES->addSeparator();
    mn_BGR_EXAMPLES->addAction(text(texts::kDemoCSharp), this, [this] { OpenDemoFolder(texts::kCSharpDemoFolder); });
    mn_BGR_ABOUT = named_action("mn_BGR_ABOUT", texts::kMnBgrAbout, this);
    mn_KEN_ABOUT = named_action("mn_KEN_ABOUT", texts::kMnKenAbout, this);
    mn_KEN_ABOUT->setVisible(false);
    for (QAction* about : {mn_BGR_ABOUT, mn_KEN_ABOUT})
        QObject::connect(about, &QAction::triggered, this, [this] { mn_BGR_ABOUTClick(); });

    mn_HELP_GENERAL->addMenu(mn_BGR_DOCS);
    mn_HELP_GENERAL->addSeparator();
    mn_HELP_GENERAL->addMenu(mn_BGR_EXAMPLES);
    mn_HELP_GENERAL->addSeparator();
    mn_HELP_GENERAL->addAction(mn_BGR_ABOUT);
    mn_HELP_GENERAL->addAction(mn_KEN_ABOUT);
}

void TfmServerWnd::BuildPopupMenu() {
    PopupMenu1 = named_menu("PopupMenu1", "", this);
    QAction* open = named_action("Open1", texts::kControlPanel, PopupMenu1);
    QObject::connect(open, &QAction::triggered, this, [this] { Open1Click(); });
    QAction* exit = named_action("Exit1", texts::kExit, PopupMenu1);
    QObject::connect(exit, &QAction::triggered, this, [this] { Exit1Click(); });
    PopupMenu1->addAction(open);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(exit);
}

}  // namespace korvel::automation
