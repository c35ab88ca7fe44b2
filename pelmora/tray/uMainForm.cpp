/*
 * Runs a small window and a notification-area icon for the server process. The constructor builds
 * the labels, button and menu and then creates the icon, whose context action opens the menu. From
 * there one entry shows the window, which refreshes its version labels at each show, and the other
 * asks the on_exit callback whether the process may end. The decimal separator is process-wide
 * state, saved at creation and put back on an agreed exit.
 */
#include "pelmora/tray/uMainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "link/uErrLog.h"
#include "pelmora/tray/tray_icon.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"
#include "platform/rtl/paths.h"

namespace korvel::pelmora {

namespace {

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

Tfm_ServerWnd::Tfm_ServerWnd(std::function<bool()> on_exit) : on_exit_(std::move(on_exit)) {
    setObjectName("fm_ServerWnd");
    setWindowTitle("Pelmora (Korvel Ltd.)");
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(336, 194);

    auto* layout = new QVBoxLayout(this);
    auto* title_row = new QHBoxLayout;
    auto* name = new QLabel("Pelmora", this);
    lb_Vers = new QLabel("Version 1.00 ", this);
    lb_Vers->setObjectName("lb_Vers");
    lb_BuildNumb = new QLabel(".002", this);
    lb_BuildNumb->setObjectName("lb_BuildNumb");
    QFont bold = lb_BuildNumb->font();
    bold.setBold(true);
    lb_BuildNumb->setFont(bold);
    title_row->addWidget(name);
    title_row->addStretch();
    title_row->addWidget(lb_Vers);
    title_row->addWidget(lb_BuildNumb);
    // Without spacing the two labels read as one number, the build part directly behind the
    // version.
    title_row->setSpacing(0);
    layout->addLayout(title_row);
    layout->addWidget(divider(this));
    layout->addStretch();
    layout->addWidget(divider(this));
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();
    layout->addLayout(buttons);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    QAction* about = PopupMenu1->addAction(style()->standardIcon(QStyle::SP_MessageBoxInformation), "About...");
    about->setObjectName("Open1");
    PopupMenu1->addSeparator();
    QAction* exit = PopupMenu1->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), "Exit");
    exit->setObjectName("Exit1");
    connect(about, &QAction::triggered, this, [this] { Open1Click(); });
    connect(exit, &QAction::triggered, this, [this] { Exit1Click(); });

    // Runs last because the icon it shows can be clicked at once, and that click needs PopupMenu1.
    FormCreate();
}

Tfm_ServerWnd::~Tfm_ServerWnd() {
    if (icon_) icon_->hide();
}

void Tfm_ServerWnd::FormCreate() {
    // The old value has to be saved before the next line overwrites it, as Exit1Click restores it
    // from here.
    saved_decimal_separator_ = rtl::format_settings().DecimalSeparator;
    rtl::format_settings().DecimalSeparator = '.';
    icon_ = new QSystemTrayIcon(pelmora_tray_icon(), this);
    icon_->setObjectName("TrayIcon");
    icon_->setToolTip("Pelmora");
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        IconActivated(reason);
    });
    icon_->show();
    link::INIT_ERR_SUPPORT(this, u"Pelmora", rtl::utf8_to_utf16(rtl::documents_dir()),
                           rtl::utf8_to_utf16(rtl::app_data_dir()));
}

void Tfm_ServerWnd::FormShow() {
    int major = 0, minor = 0, release = 0, build = 0;
    std::u16string version;
    link::GetExeVersion(major, minor, release, build, version);
    lb_Vers->setText(QString::fromStdU16String(u"Version: " + version));
    lb_BuildNumb->setText("." + QString::number(build));
    update();
}

void Tfm_ServerWnd::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

// The window never closes: it only hides.
void Tfm_ServerWnd::closeEvent(QCloseEvent* event) {
    // An accepted close could count as the last window closing, on which Qt by default ends the
    // application.
    event->ignore();
    hide();
}

void Tfm_ServerWnd::OKButtonClick() { close(); }

void Tfm_ServerWnd::Open1Click() {
    // Centres the window: on a free area of 1920 by 1040 at the origin, (959, 519) minus (167, 96)
    // puts its corner at (792, 423).
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
}

void Tfm_ServerWnd::Exit1Click() {
    // A refusal leaves icon and separator as they are; an empty callback counts as consent.
    if (on_exit_ && !on_exit_()) return;
    rtl::format_settings().DecimalSeparator = saved_decimal_separator_;
    icon_->hide();
    // Lets pending events run now, so the icon's removal does not depend on a later turn of the
    // event loop.
    QApplication::processEvents();
}

void Tfm_ServerWnd::IconActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Context) PopupMenu1->popup(QCursor::pos());
}

}  // namespace korvel::pelmora
