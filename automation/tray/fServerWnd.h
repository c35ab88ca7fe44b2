#pragma once
// The server's main window. Created hidden, it lives as an icon in the notification area; from
// the icon's menu the user opens it as a settings window (legacy printer type and model, first
// page, shared-port mode, documentation, about). It also keeps the process's format settings
// fixed at start, after a change of the system settings and after an unhandled exception, so
// that numbers and dates sent to printers never follow the user's locale.
//
// Controls carry the names of the form as object names (pnl_TOP, cbx_StartPage, pc_1, ...).
// Two layouts: Bulgarian (default) and Kenya, chosen by "KEN.txt" beside the executable.
#include <QMainWindow>

#include <functional>
#include <string>

#include "automation/front_end.h"
#include "automation/server_settings.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QSystemTrayIcon;

namespace korvel::automation {

class ApplicationEvents;
class RadioGroup;

// The process's decimal separator as it was before the window forced it.
extern char SavedDecimalSeparator;

class TfmServerWnd : public QMainWindow {
public:
    // host: the server, asked to end from "Exit" and the save buttons.
    explicit TfmServerWnd(ServerHost& host);
    ~TfmServerWnd() override;

    // The page shown when the window opens: 0 old printers, 1 cash registers, 2 printers with
    // journal, 3 about, 4 Kenya settings, any other value the page that asks the user to choose.
    int StartPage = -1;

    // Shell requests ("open", "explore") of the links and menu items; tests replace it.
    std::function<bool(const std::string&)> ShellRequest;

    void FormShow();
    bool FormCloseQuery();
    void Open1Click();
    void Exit1Click();
    void sbCloseClick();
    void mn_CloseClick();
    void mn_KEN_SETTINGSClick();
    void mn_BGR_ABOUTClick();
    void cbx_StartPageChange(int index);
    void chbx_MoreInstanceClick();
    void Label4Click();
    void Label6Click();
    void OpenDocumentation(const std::string& interface_name);
    void OpenDemoFolder(const char* folder);
    void ApplicationEvents1Exception();
    void ApplicationEvents1SettingChange();

    void ShowBulgarianPages();
    void ShowKenyaPages();
    void ShowStartPage();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void CreateTrayIcon();
    void HoldOuterSize();
    void BuildTopPanel(QWidget* parent);
    void BuildPages(QWidget* parent);
    void BuildMainMenu();
    void BuildPopupMenu();
    QWidget* BuildOldPrintersPage();
    QWidget* BuildPleasePage();
    QWidget* BuildAboutPage();
    QWidget* BuildKenyaPage();
    WindowSettings CurrentSettings() const;
    void ShowKenyaMenus(const char* close_caption);

    ServerHost& host_;

    QWidget* pnl_TOP = nullptr;
    QComboBox* cbx_StartPage = nullptr;
    QCheckBox* chbx_MoreInstance = nullptr;
    QStackedWidget* pc_1 = nullptr;
    QWidget* ts_OLD_PRINTERS = nullptr;
    QWidget* ts_ECRS_KL = nullptr;
    QWidget* ts_PRINTERS_KL = nullptr;
    QWidget* ts_PLEASE = nullptr;
    QWidget* ts_About = nullptr;
    QWidget* ts_KENYA = nullptr;
    RadioGroup* rgPrinterType = nullptr;
    RadioGroup* rgPrinterModel = nullptr;
    RadioGroup* rgPrinterTypeKe = nullptr;
    RadioGroup* rgPrinterModelKe = nullptr;
    QLabel* lb_Version_0 = nullptr;
    QLabel* lb_Version_1 = nullptr;
    QLabel* lb_BuildNumb_0 = nullptr;
    QLabel* lb_BuildNumb_1 = nullptr;
    QAction* mn_Close = nullptr;
    QAction* mn_KEN_SETTINGS = nullptr;
    QMenu* mn_HELP_GENERAL = nullptr;
    QMenu* mn_BGR_DOCS = nullptr;
    QMenu* mn_BGR_EXAMPLES = nullptr;
    QAction* mn_BGR_ABOUT = nullptr;
    QAction* mn_KEN_ABOUT = nullptr;
    QMenu* PopupMenu1 = nullptr;
    ApplicationEvents* ApplicationEvents1 = nullptr;
    QSystemTrayIcon* TrayIcon = nullptr;
    QScrollArea* ClientArea = nullptr;
};

}  // namespace korvel::automation
