// The controls of the window, the design values they start with, and the serial port list.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>

#include "brisola/baud_rates.h"
#include "brisola/brisola_settings.h"
#include "brisola/tcp_port.h"
#include "brisola/uMainForm.h"

namespace korvel::brisola {

namespace {

// The client area; the width is fixed, the height may grow.
constexpr QSize kClientSize{649, 538};
// A floor for the height in pixels. BuildControls takes the larger of this and what the layout
// needs: a need of 420 gives 449, a need of 500 gives 500.
constexpr int kMinimumClientHeight = 449;
constexpr int kPortColumns = 2;  // the entry ("COM 3") and the device it opens
constexpr int kPortColumnPadding = 24;  // around each column's text in the drop-down
constexpr int kPasswordRows = 4;
// The window's least height holds every row of controls at its own height; only the message list
// and text grow and shrink, down to a few lines each.
constexpr int kMessageLines = 3;
constexpr int kTightSpacing = 4;
constexpr QMargins kTightMargins{6, 6, 6, 6};

// The length is passed along because a string_view need not end in a null character.
QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// Returns the pointer with its own type, so a control can be created, named and stored in one
// expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(text(name));
    return widget;
}

QLabel* label(const char* caption, QWidget* parent, const char* name = nullptr) {
    auto* result = new QLabel(text(caption), parent);
    if (name) result->setObjectName(text(name));
    return result;
}

// The port drop-down reads the ports again each time it opens: a device mapped meanwhile (by
// brisola --add-device, a new USB adapter) is there without starting the window anew.
class PortDropDown final : public QComboBox {
public:
    using QComboBox::QComboBox;
    // BuildConnectionBox sets this to RefreshPortList; while it is empty, the list opens with the
    // rows it has.
    std::function<void()> opening;

    // The refill comes before the base call, so that the popup is laid out for the new rows and
    // widths.
    void showPopup() override {
        if (opening) opening();
        QComboBox::showPopup();
    }
};

QComboBox* drop_down_list(const char* name, QWidget* parent) {
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(false);
    return box;
}

// The parent is also the context of the connection, so the callback, which captures the window, is
// disconnected when that parent is destroyed.
QPushButton* button(const char* caption, const char* name, QWidget* parent, std::function<void()> on_click) {
    auto* result = named(new QPushButton(text(caption), parent), name);
    QObject::connect(result, &QPushButton::clicked, parent, std::move(on_click));
    return result;
}

}  // namespace

// Creates and connects the controls but loads no settings. The methods that show or read values
// use the pointers set here, so it has to run before them. Among the three parts stacked in the
// layout only the tab pages get a stretch factor, so extra height goes to them.
void TfmMainForm::BuildControls() {
    setObjectName(QStringLiteral("fmMainForm"));
    setWindowTitle(QStringLiteral("OPOS SO Configurator"));
    resize(kClientSize);
    setFixedWidth(kClientSize.width());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kTightMargins);
    layout->setSpacing(kTightSpacing);
    layout->addWidget(BuildTopPanel());
    pcMain = named(new QTabWidget(this), "pcMain");
    tsSetCommunication = BuildCommunicationPage();
    tsAdditional = BuildAdditionalPage();
    pcMain->addTab(tsSetCommunication, QStringLiteral("Communication"));
    pcMain->addTab(tsAdditional, QStringLiteral("Additional"));
    layout->addWidget(pcMain, 1);
    layout->addWidget(BuildButtonPanel());
    // A larger font than the design's needs more: the controls are never squeezed below their height.
    setMinimumHeight(std::max(kMinimumClientHeight, layout->minimumSize().height()));
    // There may be no primary screen, and then the window system places the window. Otherwise the
    // window's centre goes to the centre of the usable area: for an area of 1920 by 1080 at the
    // origin and a window of 649 by 538, (959, 539) minus (324, 268) puts the corner at (635,
    // 271).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget* TfmMainForm::BuildTopPanel() {
    auto* panel = named(new QFrame(this), "pnlTop");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(kTightMargins);
    grid->setVerticalSpacing(kTightSpacing);
    grid->addWidget(label("Choose device: ", panel), 0, 0);
    cbx_DevicesList = drop_down_list("cbx_DevicesList", panel);
    grid->addWidget(cbx_DevicesList, 0, 1);
    grid->addWidget(label("Fiscal printer Object (ProgID):", panel), 1, 0);
    lbFiscPrinterObject_2 = label(".....", panel, "lbFiscPrinterObject_2");
    lbFiscPrinterObject_2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(lbFiscPrinterObject_2, 1, 1);
    grid->setColumnStretch(1, 1);
    // The signal also fires when code fills the list or picks an entry. While setFromRegistry is
    // true the handler is skipped, so such changes do not count as a choice of the user.
    connect(cbx_DevicesList, &QComboBox::currentIndexChanged, this, [this] {
        if (!setFromRegistry) cbx_DevicesListChange();
    });
    return panel;
}

QWidget* TfmMainForm::BuildCommunicationPage() {
    auto* page = named(new QWidget, "tsSetCommunication");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(kTightMargins);
    layout->setSpacing(kTightSpacing);
    layout->addWidget(BuildConnectionBox(page));
    layout->addWidget(BuildPasswordsBox(page));
    layout->addWidget(BuildMessagesBox(page), 1);
    layout->addWidget(BuildJournalBox(page));
    return page;
}

QWidget* TfmMainForm::BuildConnectionBox(QWidget* parent) {
    auto* box = named(new QWidget(parent), "pnlConnection");
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    cbxComType = drop_down_list("cbxComType", box);
    cbxComType->addItems({QStringLiteral("RS-232"), QStringLiteral("LAN")});
    lbComPort = label("COM port:", box, "lbComPort");
    auto* portList = named(new PortDropDown(box), "cbxComPort");
    portList->opening = [this] { RefreshPortList(); };
    cbxComPort = portList;
    // FillPortList casts the model to this type and the view to QTreeView, so both must stay as
    // they are set here. The closed box shows column 0 alone, which makes the port text, not the
    // device, the text that currentText returns.
    cbxComPort->setModel(new QStandardItemModel(0, kPortColumns, cbxComPort));
    auto* ports = new QTreeView(cbxComPort);
    ports->setHeaderHidden(true);
    ports->setRootIsDecorated(false);
    ports->setItemsExpandable(false);
    cbxComPort->setView(ports);
    // Unlike the device and type lists, this handler runs for changes made by code too, so the
    // tooltip follows a refill. An index of -1 means that no port is chosen and clears it.
    connect(cbxComPort, &QComboBox::currentIndexChanged, this, [this](int index) {
        cbxComPort->setToolTip(index < 0 ? QString() : cbxComPort->itemData(index, Qt::ToolTipRole).toString());
    });
    lbBaudRate = label("Baudrate:", box, "lbBaudRate");
    cbxBaudRate = drop_down_list("cbxBaudRate", box);
    for (const std::string_view rate : kBaudRates) cbxBaudRate->addItem(text(rate));
    lbIPAddress = label("IP Address:", box, "lbIPAddress");
    edIPAddress = named(new QLineEdit(box), "edIPAddress");
    lbTCPPort = label("TCP/IP Port:", box, "lbTCPPort");
    edTCPPort = named(new QLineEdit(box), "edTCPPort");
    // The validator checks what is typed; setText bypasses it, so a text set by code is shown
    // whatever it holds.
    edTCPPort->setValidator(new TcpPortValidator(edTCPPort));
    edTCPPort->setToolTip(QStringLiteral("1 to 65535"));

    grid->addWidget(label("Type:", box), 0, 0);
    grid->addWidget(cbxComType, 0, 1);
    grid->addWidget(lbComPort, 0, 2);
    grid->addWidget(cbxComPort, 0, 3);
    grid->addWidget(lbBaudRate, 0, 4);
    grid->addWidget(cbxBaudRate, 0, 5);
    grid->addWidget(lbIPAddress, 1, 0);
    grid->addWidget(edIPAddress, 1, 1, 1, 3);
    grid->addWidget(lbTCPPort, 1, 4);
    grid->addWidget(edTCPPort, 1, 5);
    for (int column : {1, 3, 5}) grid->setColumnStretch(column, 1);
    // Guarded like the device list: a type set while setFromRegistry is true must not start the
    // handling of a user's change.
    connect(cbxComType, &QComboBox::currentIndexChanged, this, [this] {
        if (!setFromRegistry) cbxComTypeChange();
    });
    return box;
}

// Sixteen edits in four columns of four, numbered down each column.
QWidget* TfmMainForm::BuildPasswordsBox(QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral(" Operator's passwords "), parent), "gbOpPasswords");
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(kTightSpacing / 2);
    for (int i = 0; i < static_cast<int>(edOpPass.size()); ++i) {
        // Each group takes two grid columns, one for the number and one for the edit. For i = 5, 5
        // / 4 * 2 gives column 2 and 5 % 4 gives row 1, so edOpPass6 sits in column 3 of the
        // second row.
        const int column = i / kPasswordRows * 2;
        const std::string number = std::to_string(i + 1);
        auto* edit = named(new QLineEdit(box), ("edOpPass" + number).c_str());
        edit->setEchoMode(QLineEdit::Password);
        auto* caption = new QLabel(QString::fromStdString(number), box);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setBuddy(edit);
        grid->addWidget(caption, i % kPasswordRows, column);
        grid->addWidget(edit, i % kPasswordRows, column + 1);
        grid->setColumnStretch(column + 1, 1);
        edOpPass[i] = edit;
    }
    return box;
}

QWidget* TfmMainForm::BuildMessagesBox(QWidget* parent) {
    auto* box = named(new QWidget(parent), "pnlMessages");
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(kTightSpacing);
    lbxMessages = named(new QListWidget(box), "lbxMessages");
    for (const std::string_view name : opos::kMessageTypeNames) lbxMessages->addItem(text(name));
    memMessages = named(new QPlainTextEdit(box), "memMessages");
    // As the standard memo: Tab moves on to the next control, it types no tab into the message.
    memMessages->setTabChangesFocus(true);
    btnSaveMessage = button("Set current message", "btnSaveMessage", box, [this] { btnSaveMessageClick(); });
    // The element type is spelled out because the two pointers differ in type and share only the
    // QFrame base. With a line spacing of 16 and a frame of 1, the least height is 3 * 16 + 2 * 1
    // = 50.
    for (QFrame* lines : std::initializer_list<QFrame*>{lbxMessages, memMessages})
        lines->setMinimumHeight(kMessageLines * lines->fontMetrics().lineSpacing() + 2 * lines->frameWidth());
    grid->addWidget(label("Messages:", box), 0, 0);
    grid->addWidget(lbxMessages, 1, 0, 2, 1);
    grid->addWidget(memMessages, 1, 1);
    grid->addWidget(btnSaveMessage, 2, 1, Qt::AlignRight);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    // Follows the current row, so the arrow keys count as well as the mouse. There is no
    // setFromRegistry check here; code that moves the row without wanting the handler has to block
    // the list's signals, as ShowDesignDefaults does.
    connect(lbxMessages, &QListWidget::currentRowChanged, this, [this] { lbxMessagesClick(); });
    return box;
}

QWidget* TfmMainForm::BuildJournalBox(QWidget* parent) {
    auto* box = named(new QWidget(parent), "pnlJournal");
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    chbx_InternalZReport =
        named(new QCheckBox(QStringLiteral("Use this folder for electronic journals."), box), "chbx_InternalZReport");
    ed_EJFolder = named(new QLineEdit(box), "ed_EJFolder");
    btnEJFolderBrowze = button("Choose folder", "btnEJFolderBrowze", box, [this] { btnEJFolderBrowzeClick(); });
    row->addWidget(chbx_InternalZReport);
    row->addWidget(ed_EJFolder, 1);
    row->addWidget(btnEJFolderBrowze);
    // clicked comes from the user alone, while setChecked does not emit it, so code can set the
    // box without running the handler.
    connect(chbx_InternalZReport, &QCheckBox::clicked, this, [this] { chbx_InternalZReportClick(); });
    // textChanged is also emitted for setText and clear, so code that must not run the handler
    // blocks the edit's signals.
    connect(ed_EJFolder, &QLineEdit::textChanged, this, [this] { ed_EJFolderChange(); });
    return box;
}

QWidget* TfmMainForm::BuildButtonPanel() {
    auto* panel = named(new QWidget(this), "pnlButtons");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    lbStatus = label("", panel, "lbStatus");
    lbStatus->setWordWrap(true);
    lbStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long reason wraps in the room beside the buttons; it never makes the window wider.
    lbStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(lbStatus, 1);
    btnSave = button("Save", "btnSave", panel, [this] { btnSaveClick(); });
    btnSaveAndExit = button("Save and exit", "btnSaveAndExit", panel, [this] { btnSaveAndExitClick(); });
    btnExit = button("Exit", "btnExit", panel, [this] { btnExitClick(); });
    for (QPushButton* b : {btnSave, btnSaveAndExit, btnExit}) row->addWidget(b);
    return panel;
}

// The choice is kept by its text, since a port's row can shift when others come or go. The text
// must be read before FillPortList removes the rows. Filling an empty box can make its first row
// current, so SelectEntry also runs for an empty text, to leave nothing chosen; the same happens
// when the port is gone.
void TfmMainForm::RefreshPortList() {
    const QString chosen = cbxComPort->currentText();
    FillPortList(window_port_list(dev_));
    SelectEntry(cbxComPort, chosen);
}

// Entries without a COM number are shown but cannot be chosen; a port this account cannot open
// carries the mark that brisola --list-ports gives it. The drop-down is as wide as its longest
// entry, and each entry's tooltip shows it whole.
void TfmMainForm::FillPortList(const std::vector<PortEntry>& entries) {
    auto* model = static_cast<QStandardItemModel*>(cbxComPort->model());
    model->removeRows(0, model->rowCount());
    auto* view = static_cast<QTreeView*>(cbxComPort->view());
    const QFontMetrics metrics(view->font());
    // Widest text of each column in pixels, starting at 0, so an empty list still gets columns as
    // wide as the padding.
    std::array<int, kPortColumns> widths{};
    for (const PortEntry& entry : entries) {
        const QString port = entry.number > 0 ? QString::fromStdString(port_entry_text(entry.number)) : QString();
        QString device = QString::fromStdString(port_device_text(entry));
        if (const std::string mark = port_access_mark(entry.device); !mark.empty())
            device += QStringLiteral("  ") + QString::fromStdString(mark);
        QList<QStandardItem*> row{new QStandardItem(port), new QStandardItem(device)};
        // Joins the two parts only when both exist: "COM 3" and "/dev/ttyS2" give "COM 3
        // /dev/ttyS2", and a lone part stands without the gap.
        const QString whole = port.isEmpty() ? device : device.isEmpty() ? port : port + QStringLiteral("  ") + device;
        for (int column = 0; column < kPortColumns; ++column) {
            QStandardItem* item = row[column];
            item->setToolTip(whole);
            // The flags are cleared on the items of both columns, so neither cell of an entry
            // without a number can be picked.
            if (entry.number == 0) item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            widths[column] = std::max(widths[column], metrics.horizontalAdvance(item->text()));
        }
        // The model takes ownership of the row's items and deletes them when removeRows runs at
        // the next refill.
        model->appendRow(row);
    }
    view->header()->setSectionResizeMode(QHeaderView::Fixed);
    // Starts with what the view needs besides its columns: the frame on both sides and a vertical
    // scroll bar. Texts of 40 and 120 pixels then add 64 and 144.
    int total = 2 * view->frameWidth() + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int column = 0; column < kPortColumns; ++column) {
        const int width = widths[column] + kPortColumnPadding;
        view->setColumnWidth(column, width);
        total += width;
    }
    // The least width is set on the popup's view and not on the box, so long device names do not
    // widen the window's layout.
    view->setMinimumWidth(total);
}

// Puts the controls back to their starting values without running the handlers that react to a
// user's change, so nothing is loaded from here. It needs the controls of BuildControls.
void TfmMainForm::ShowDesignDefaults() {
    for (QLabel* shown : {lbFiscPrinterObject_2, lbLastOperator_2, lbLastOPOSID_2})
        shown->setText(QStringLiteral("....."));
    {
        // Without the blocker a change back to the first type would run cbxComTypeChange whenever
        // setFromRegistry is false.
        const QSignalBlocker quiet(cbxComType);
        cbxComType->setCurrentIndex(0);
    }
    // Row -1 leaves the box without a choice. Its signal is not blocked, since its handler only
    // clears the tooltip.
    cbxComPort->setCurrentIndex(-1);
    cbxBaudRate->setCurrentIndex(-1);
    edIPAddress->setText(QStringLiteral("0.0.0.0"));
    edTCPPort->setText(QStringLiteral("9000"));
    SetConnectionEnabled(false, false);
    const QString password = QString::fromStdString(default_operator_password());
    for (QLineEdit* edit : edOpPass) edit->setText(password);
    {
        // Moving to row -1 would otherwise call lbxMessagesClick in the middle of the reset.
        const QSignalBlocker quiet(lbxMessages);
        lbxMessages->setCurrentRow(-1);
    }
    memMessages->clear();
    chbx_InternalZReport->setChecked(false);
    chbx_InternalZReport->setEnabled(true);
    {
        const QSignalBlocker quiet(ed_EJFolder);
        ed_EJFolder->clear();
    }
    // Comes last, when the check box and the folder edit already hold their defaults; the blocked
    // signal above did not run ed_EJFolderChange.
    EnableFolderControls();
}

}  // namespace korvel::brisola
