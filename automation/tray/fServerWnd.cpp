// The handlers of the server window.
#include "automation/tray/fServerWnd.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QWindow>

#include <array>
#include <exception>
#include <optional>
#include <stdexcept>

#include "automation/server_host.h"
#include "automation/tray/application_events.h"
#include "automation/tray/fServerWnd_texts.h"
#include "automation/tray/form_widgets.h"
#include "automation/tray/tray_icon.h"
#include "link/uErrLog.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/events.h"
#include "platform/rtl/format.h"
#include "platform/rtl/paths.h"

namespace korvel::automation {

namespace texts = server_wnd_texts;

char SavedDecimalSeparator = '.';

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The error support with the window as owner, the title "Sorvik" and the user's folders.
void init_error_support(void* window) {
    link::INIT_ERR_SUPPORT(window, rtl::utf8_to_utf16(texts::kTitle), rtl::utf8_to_utf16(rtl::documents_dir()),
                           rtl::utf8_to_utf16(rtl::app_data_dir()));
}

void set_visible(QMenu* menu, bool visible) { menu->menuAction()->setVisible(visible); }

// Runs its function when the scope ends, also when an exception leaves it.
template <class F>
struct AtScopeEnd {
    F f;
    ~AtScopeEnd() { f(); }
};
template <class F>
AtScopeEnd(F) -> AtScopeEnd<F>;

}  // namespace

TfmServerWnd::~TfmServerWnd() { TrayIcon->hide(); }

void TfmServerWnd::FormCreate() {
    SavedDecimalSeparator = rtl::format_settings().DecimalSeparator;
    rtl::format_settings().DecimalSeparator = '.';
    CreateTrayIcon();

    SettingsLoading = true;
    int printer_type = -1;  // none chosen when the settings cannot be read
    int printer_model = -1;
    std::optional<std::string> failure;
    try {
        init_error_support(this);
        printer_type = ReadSetting(0);
        printer_model = ReadSetting(1);
        StartPage = ReadSetting(2);
        BBModeDefault = BBFileExists();
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "";
    }
    rgPrinterType->SetItemIndex(printer_type);
    rgPrinterTypeKe->SetItemIndex(printer_type);
    rgPrinterModel->SetItemIndex(printer_model);
    rgPrinterModelKe->SetItemIndex(printer_model);
    SettingsLoading = false;
    if (failure) throw std::runtime_error(texts::kFormCreateError + *failure);

    try {
        force_format_settings();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(texts::kFormCreateError) + texts::kSetSeparatorsError + e.what());
    }
}

// The icon in the notification area, with the popup menu on a right click and the title as tip.
// Other clicks on the icon do nothing. Qt shows it once the desktop has a notification area.
void TfmServerWnd::CreateTrayIcon() {
    TrayIcon = new QSystemTrayIcon(sorvik_tray_icon(), this);
    TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    TrayIcon->setToolTip(text(texts::kTitle));
    TrayIcon->setContextMenu(PopupMenu1);
    TrayIcon->show();
}

void TfmServerWnd::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    windowHandle()->installEventFilter(this);  // once: a filter installed again is not doubled
    HoldOuterSize();
    if (event->spontaneous()) return;
    // An error here goes where every unhandled exception goes, without crossing Qt's frames.
    try {
        FormShow();
    } catch (...) {
        ApplicationEvents1Exception();
    }
}

void TfmServerWnd::FormShow() {
    const AtScopeEnd at_end{[this] {
        SettingsLoading = false;
        update();
    }};
    init_error_support(this);
    link::SET_LOCAL_SHITS('.', ':', '.', u"dd.mm.yyyy", u"hh:mm:ss", u"hh:mm:ss");
    int major = 0, minor = 0, release = 0, build = 0;
    std::u16string version;
    link::GetExeVersion(major, minor, release, build, version);
    lb_Version_0->setText(text(texts::kProgramVersion));
    lb_Version_1->setText(QString::fromStdU16String(version));
    lb_BuildNumb_0->setText(text(texts::kBuildNumber));
    lb_BuildNumb_1->setText(QString::number(build));
    if (KENFileExists())
        ShowKenyaPages();
    else
        ShowBulgarianPages();
}

void TfmServerWnd::ShowBulgarianPages() {
    try {
        pc_1->setCurrentWidget(ts_PLEASE);
        const bool listed = StartPage >= 0 && StartPage < cbx_StartPage->count();
        cbx_StartPage->setCurrentIndex(listed ? StartPage : -1);
        ShowStartPage();
        SettingsLoading = true;
        chbx_MoreInstance->setChecked(BBModeDefault);
        rgPrinterType->SetItemIndex(0);
        rgPrinterType->setEnabled(false);
    } catch (...) {
    }
}

void TfmServerWnd::ShowKenyaMenus(const char* close_caption) {
    pnl_TOP->hide();
    set_visible(mn_BGR_DOCS, false);
    set_visible(mn_BGR_EXAMPLES, false);
    mn_BGR_ABOUT->setVisible(false);
    mn_Close->setText(text(close_caption));
    mn_HELP_GENERAL->setTitle(text(texts::kMnHelpKe));
    mn_KEN_ABOUT->setVisible(true);
}

void TfmServerWnd::ShowKenyaPages() {
    try {
        pc_1->setCurrentWidget(ts_KENYA);
        ShowKenyaMenus(texts::kMnCloseKeSave);
        mn_KEN_SETTINGS->setVisible(true);
    } catch (...) {
    }
}

void TfmServerWnd::ShowStartPage() {
    // StartPage numbers the about and Kenya pages differently from their place in pc_1.
    const std::array<QWidget*, 5> pages{ts_OLD_PRINTERS, ts_ECRS_KL, ts_PRINTERS_KL, ts_About, ts_KENYA};
    const bool known = StartPage >= 0 && StartPage < static_cast<int>(pages.size());
    pc_1->setCurrentWidget(known ? pages[StartPage] : ts_PLEASE);
}

void TfmServerWnd::cbx_StartPageChange(int index) {
    if (index < 0) return;
    StartPage = index;
    ShowStartPage();
}

void TfmServerWnd::mn_BGR_ABOUTClick() {
    StartPage = 3;
    ShowStartPage();
}

void TfmServerWnd::mn_KEN_SETTINGSClick() {
    StartPage = 4;
    ShowStartPage();
}

void TfmServerWnd::Open1Click() {
    SettingsLoading = true;
    std::exception_ptr failure;
    try {
        if (KENFileExists()) ShowKenyaMenus(texts::kMnCloseKeClose);
        chbx_MoreInstance->setChecked(BBModeDefault);
    } catch (...) {
        failure = std::current_exception();
    }
    // In every case the window opens.
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    SettingsLoading = false;
    if (failure) std::rethrow_exception(failure);
}

void TfmServerWnd::Exit1Click() {
    rtl::format_settings().DecimalSeparator = SavedDecimalSeparator;
    rtl::process_messages();
    // The server asks the user first while objects are alive; declined, it runs on with its icon,
    // which is the only way left to reach the window or to end it.
    if (!host_.request_end()) return;
    TrayIcon->hide();
    QCoreApplication::quit();
}

// The window system puts its frame round the window after it is shown; which event tells of it
// first depends on the window manager (a move, a resize, the first exposure), so each holds the size.
bool TfmServerWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose) HoldOuterSize();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmServerWnd::closeEvent(QCloseEvent* event) {
    FormCloseQuery();
    event->accept();  // only hides: the window lives until the process ends
}

bool TfmServerWnd::FormCloseQuery() {
    QWidget* page = pc_1->currentWidget();
    if (page == ts_OLD_PRINTERS || page == ts_ECRS_KL || page == ts_PRINTERS_KL || page == ts_KENYA)
        SaveSettings(CurrentSettings());
    return true;
}

WindowSettings TfmServerWnd::CurrentSettings() const {
    return {.printer_type = rgPrinterType->ItemIndex(),
            .printer_model = rgPrinterModel->ItemIndex(),
            .printer_type_ke = rgPrinterTypeKe->ItemIndex(),
            .printer_model_ke = rgPrinterModelKe->ItemIndex(),
            .active_page = pc_1->currentIndex(),
            .kenya_page_active = pc_1->currentWidget() == ts_KENYA};
}

void TfmServerWnd::sbCloseClick() {
    try {
        SaveSettings(CurrentSettings());
    } catch (...) {
    }
    close();
    Exit1Click();
}

void TfmServerWnd::mn_CloseClick() {
    close();
    Exit1Click();
}

void TfmServerWnd::chbx_MoreInstanceClick() {
    if (SettingsLoading) return;
    if (chbx_MoreInstance->isChecked())
        CreateBBFile(this);
    else
        DeleteBBFile(this);
    // The box shows whether the marker is there: after a failure, what it was before the click.
    const QSignalBlocker quiet(chbx_MoreInstance);
    chbx_MoreInstance->setChecked(BBFileExists());
    update();
}

void TfmServerWnd::OpenDocumentation(const std::string& interface_name) {
    const std::string file = link::ExeDir + texts::kDocumentationFolder + interface_name + "/" +
                             texts::kDocumentationIndex;
    if (interface_name == texts::kInterfaceWithCheckedDocs && !rtl::file_exists(file)) return;
    ShellRequest(file);
}

void TfmServerWnd::OpenDemoFolder(const char* folder) { ShellRequest(link::ExeDir + folder); }

void TfmServerWnd::Label4Click() { ShellRequest(texts::kWebAddress); }

void TfmServerWnd::Label6Click() {
    ShellRequest(std::string("mailto:") + texts::kSupportEMail + texts::kMailSubjectAndBody);
}

void TfmServerWnd::ApplicationEvents1Exception() { force_format_settings(); }

void TfmServerWnd::ApplicationEvents1SettingChange() { force_format_settings(); }

}  // namespace korvel::automation
