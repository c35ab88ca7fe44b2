#pragma once
// Pelmora's only window: a small About box that lives as an icon in the notification area while
// the server runs. Created hidden; creating it forces the process's decimal separator to "." and
// prepares the error log; "Exit" in the icon's menu ends the server (asking first while objects
// are alive, as the server does) and restores the separator.
// Controls carry the names of the form as object names (lb_Vers, lb_BuildNumb, OKButton,
// PopupMenu1).
#include <QSystemTrayIcon>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace korvel::pelmora {

class Tfm_ServerWnd : public QWidget {
public:
    // on_exit asks the server to end; true when it ends. The window then restores the decimal
    // separator and removes its icon.
    explicit Tfm_ServerWnd(std::function<bool()> on_exit);
    ~Tfm_ServerWnd() override;

    void FormShow();
    void OKButtonClick();
    void Open1Click();
    void Exit1Click();
    // What the icon does for a mouse action: a right click pops the menu up, nothing else does.
    void IconActivated(QSystemTrayIcon::ActivationReason reason);

    QMenu* popup_menu() const { return PopupMenu1; }
    QSystemTrayIcon* tray_icon() const { return icon_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();

    QLabel* lb_Vers = nullptr;
    QLabel* lb_BuildNumb = nullptr;
    QPushButton* OKButton = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QSystemTrayIcon* icon_ = nullptr;
    char saved_decimal_separator_ = '.';
    std::function<bool()> on_exit_;
};

}  // namespace korvel::pelmora
