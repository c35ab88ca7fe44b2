/*
 * Runs the window in which the registry values of one printer device are shown and edited. A
 * chosen entry passes through SelectDevice, which sets myFiscalPrinterSubKey and takes a reading
 * of the key, then LoadDevice, which fills the fields from it, and last EnableSaving; later steps
 * depend on the earlier ones. An empty myFiscalPrinterSubKey means that no known device is shown,
 * and loading and enabling both turn on it. Choosing another device or message, or closing, first
 * asks MayDropEdits, and a refusal leaves the window on what it showed.
 */
#include "brisola/uMainForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStandardPaths>

#include "brisola/known_devices.h"
#include "brisola/safe_registry.h"

namespace korvel::brisola {

namespace {

using reg::Root;
namespace safe = safe_registry;
namespace value = opos::device_value;

// The stored types count from 1 and the list from 0, so RS-232, stored as 1, is entry 0 and LAN,
// stored as 2, is entry 1.
constexpr int kRs232Index = opos::kCommunicationRs232 - 1;
constexpr int kLanIndex = opos::kCommunicationLan - 1;

// Marks the window's own changes of a list selection, which the change handlers pass over.
class FromRegistry {
public:
    // The former state is kept and put back, not simply cleared, so an inner guard that ends first
    // leaves an outer one in force.
    explicit FromRegistry(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~FromRegistry() { flag_ = was_; }
    // A copy would restore the flag a second time at its own end, so copying is ruled out.
    FromRegistry(const FromRegistry&) = delete;
    FromRegistry& operator=(const FromRegistry&) = delete;

private:
    bool& flag_;
    bool was_;
};

// The number is shown as signed, so a stored 0xFFFFFFFF reads "-1"; an absent value gives an empty
// text and not 0.
QString decimal_or_empty(std::optional<uint32_t> v) {
    return v ? QString::number(static_cast<int32_t>(*v)) : QString();
}

}  // namespace

TfmMainForm::TfmMainForm(const std::string& dev) : dev_(dev) {
    // The dialog sits behind a replaceable member, so a caller can supply a folder without opening
    // it. The start folder is worked out at each call, from the edit's text at that moment.
    ChooseFolder = [this] {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Select a folder"), FolderDialogStart());
    };
    BuildControls();
    ShowDesignDefaults();
    FormCreate();
}

void TfmMainForm::FormCreate() {
    RefreshPortList();
    std::optional<std::string> unreadable;
    // A store that cannot be read must not keep the window from opening: the list stays empty,
    // SelectDevice finds no entry, and saving stays off.
    try {
        subKeyNames = reg::subkeys(Root::LocalMachine, opos::kDeviceKeys);
    } catch (const reg::StoreError& e) {
        unreadable = e.what();
    }
    {
        // A combo box selects its first item by itself when it is added, which counts as a change;
        // the guard covers the filling so that the device is loaded once, by the explicit call
        // below.
        const FromRegistry quiet(setFromRegistry);
        for (const std::string& name : subKeyNames) {
            const KnownDevice* device = device_by_key_name(name);
            const std::string_view shown = device ? device->label : std::string_view(name);
            // The label is only for display; the key name as found in the registry travels as the
            // item's data, which is what SelectDevice reads.
            cbx_DevicesList->addItem(QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())),
                                     QString::fromStdString(name));
        }
        if (cbx_DevicesList->count() > 0) cbx_DevicesList->setCurrentIndex(0);
    }
    if (SelectDevice()) LoadDevice();
    EnableSaving();
    ShowStoreState(unreadable);
}

void TfmMainForm::ShowStoreState(const std::optional<std::string>& unreadable) {
    // The unreadable store is tested first because the name list is empty then too, and the advice
    // to add a device would be misleading.
    if (unreadable) {
        ShowStatus(QStringLiteral("No device can be shown or saved: the registry store cannot be read (%1).")
                       .arg(QString::fromStdString(*unreadable)));
    } else if (subKeyNames.empty()) {
        QString keys = QString::fromUtf8(opos::kDeviceKeys.data(), static_cast<qsizetype>(opos::kDeviceKeys.size()));
        keys.chop(1);  // the separator before a device name
        ShowStatus(QStringLiteral("No device key is in HKEY_LOCAL_MACHINE\\%1. Add one from a shell with brisola "
                                  "--register LIBRARY and brisola --add-device NAME PROGID (brisola --help tells "
                                  "both), then open this window again.")
                       .arg(keys));
    }
}

void TfmMainForm::ShowStatus(const QString& text) { lbStatus->setText(text); }

void TfmMainForm::cbx_DevicesListChange() {
    // The list has already moved to the new entry, while shownDevice_ still holds the old one
    // until SelectDevice runs. The guard keeps the move back from asking again.
    if (!MayDropEdits(UnsavedChanges(), QStringLiteral("Show another device"))) {
        const FromRegistry quiet(setFromRegistry);
        cbx_DevicesList->setCurrentIndex(shownDevice_);
        return;
    }
    if (SelectDevice()) LoadDevice();
    EnableSaving();
}

// The entry's key name when it is one of the known devices; any other key shows the design
// values (nothing of the device shown before stays) and its registration, unrepaired.
bool TfmMainForm::SelectDevice() {
    // Clearing comes first, so that every early return leaves the window without a device and not
    // with the former one.
    myFiscalPrinterSubKey.clear();
    readValues_.clear();
    shownDevice_ = cbx_DevicesList->currentIndex();
    if (cbx_DevicesList->currentIndex() < 0) return false;
    const std::string subkey = cbx_DevicesList->currentData().toString().toStdString();
    const KnownDevice* device = device_by_key_name(subkey);
    if (device) {
        // The name comes from the table of known devices, not from the entry, so a key found as
        // "korvelombrel_ken" is addressed by its usual spelling.
        myFiscalPrinterSubKey = key_name(*device);
        // Everything the window shows of the key comes from this one reading, which a save
        // compares with what the key holds then.
        readValues_ = ReadStoredValues();
    } else {
        ShowDesignDefaults();
    }
    const bool marlune = device && device->family.served_by == ServiceObject::Marlune;
    // The path is built from the entry's own name, because myFiscalPrinterSubKey is empty for a
    // key that is no known device and its registration is shown all the same.
    registration = read_service_registration(opos::device_key_path(subkey), marlune);
    ShowRegistration();

    const bool lan = !device || device->takes_lan;
    // The cast relies on the standard model that a QComboBox creates for itself; giving the list
    // another kind of model would make it invalid.
    auto* types = static_cast<QStandardItemModel*>(cbxComType->model());
    types->item(kLanIndex)->setEnabled(lan);
    if (!device) return false;
    int type = cbxComType->currentIndex();
    // A stored 2 gives index 1, LAN; 1 gives 0, and any other number is also shown as RS-232.
    // Without a stored type the list keeps its present entry.
    if (const auto stored = StoredDword(value::kCommunicationType)) {
        fpo_CommType = static_cast<int32_t>(*stored) - 1;
        type = fpo_CommType == kLanIndex ? kLanIndex : kRs232Index;
    }
    if (!lan) type = kRs232Index;
    // The fields of the type are loaded later by LoadDevice, so the change handler is to pass over
    // this selection.
    const FromRegistry quiet(setFromRegistry);
    cbxComType->setCurrentIndex(type);
    return true;
}

void TfmMainForm::LoadDevice() {
    if (lbxMessages->count() > 0) {
        // Signals are blocked and LoadMessage is called directly, so the text is loaded once, even
        // when row 0 was already current and no signal would have come.
        const QSignalBlocker quiet(lbxMessages);
        lbxMessages->setCurrentRow(0);
    }
    LoadMessage();
    LoadSettings();
}

void TfmMainForm::LoadSettings() {
    // This reads the type from the list, so SelectDevice must have set it before.
    LoadCommunicationFields();
    for (int n = 1; n <= value::kOperatorCount; ++n)
        edOpPass[n - 1]->setText(QString::fromStdString(StoredText(value::operator_password(n))));
    lbLastOperator_2->setText(
        decimal_or_empty(safe::read_dword(Root::LocalMachine, DeviceKey(), value::kLastOperator)));
    lbLastOPOSID_2->setText(decimal_or_empty(safe::read_dword(Root::LocalMachine, DeviceKey(), value::kLastOPOSID)));
    LoadJournalFields(KenyaDevice());
    // Remembering comes last, when all fields are filled; a field loaded after it would look like
    // an edit by the user.
    RememberLoaded(EditedFields());
}

void TfmMainForm::cbxComTypeChange() { LoadCommunicationFields(); }

void TfmMainForm::LoadCommunicationFields() {
    const bool serial = cbxComType->currentIndex() == kRs232Index;
    // Without a device there is nothing to load, so the design values stay and only the enabled
    // state follows the type.
    if (myFiscalPrinterSubKey.empty()) {
        SetConnectionEnabled(serial, !serial);
        return;
    }
    // All four fields are emptied first, so those of the type not shown hold nothing from before,
    // and a value that is not found leaves its field empty.
    cbxComPort->setCurrentIndex(-1);
    cbxBaudRate->setCurrentIndex(-1);
    edIPAddress->clear();
    edTCPPort->clear();
    if (serial) {
        RefreshPortList();
        // The stored form ends in a colon: the digits before it give the entry.
        const std::string port = StoredText(value::kRs232Port);
        // "COM12:" loses its last character, gives the digits "12" and is looked up as "COM 12". A
        // port that is not in the list gives -1, which leaves nothing selected.
        const std::string digits =
            port.empty() ? std::string() : decimal_digits(std::string_view(port).substr(0, port.size() - 1));
        if (!digits.empty())
            cbxComPort->setCurrentIndex(cbxComPort->findText(QStringLiteral("COM ") + QString::fromStdString(digits)));
        if (const auto baud = StoredDword(value::kBaudrate))
            cbxBaudRate->setCurrentIndex(cbxBaudRate->findText(decimal_or_empty(baud)));
    } else {
        edIPAddress->setText(QString::fromStdString(StoredText(value::kPrinterIP)));
        edTCPPort->setText(decimal_or_empty(StoredDword(value::kPrinterIPPort)));
    }
    SetConnectionEnabled(serial, !serial);
    // What the key gave: a change of type is the user's, these fields are not.
    RememberLoaded(ConnectionFields());
}

void TfmMainForm::SetConnectionEnabled(bool serial, bool lan) {
    for (QWidget* field : std::initializer_list<QWidget*>{lbComPort, cbxComPort, lbBaudRate, cbxBaudRate})
        field->setEnabled(serial);
    for (QWidget* field : std::initializer_list<QWidget*>{lbIPAddress, edIPAddress, lbTCPPort, edTCPPort})
        field->setEnabled(lan);
}

void TfmMainForm::LoadJournalFields(bool kenya) {
    if (kenya) {
        const auto internal = StoredDword(value::kInternalZReport);
        // The number is taken as signed: 1 checks the box, while 0, an absent value and anything
        // from 0x80000000 up leave it clear.
        chbx_InternalZReport->setChecked(internal && static_cast<int32_t>(*internal) > 0);
        chbx_InternalZReport->setEnabled(true);
        ed_EJFolder->setText(QString::fromStdString(StoredText(value::kZReportsFolder)));
    } else {
        chbx_InternalZReport->setChecked(false);
        chbx_InternalZReport->setEnabled(false);
        ed_EJFolder->clear();
    }
    // Called directly because setChecked sends no signal when the state stays the same, and the
    // folder controls would then keep their former state.
    EnableFolderControls();
}

void TfmMainForm::EnableFolderControls() {
    const bool checked = chbx_InternalZReport->isChecked();
    ed_EJFolder->setEnabled(checked);
    btnEJFolderBrowze->setEnabled(checked);
}

// Saving needs a device key: for any other entry the save handlers would address the key of
// all the devices. What cannot be saved cannot be edited either.
void TfmMainForm::EnableSaving() {
    const bool device = !myFiscalPrinterSubKey.empty();
    for (QPushButton* b : {btnSave, btnSaveAndExit, btnSaveMessage}) b->setEnabled(device);
    for (QWidget* field : std::initializer_list<QWidget*>{cbxComType, memMessages}) field->setEnabled(device);
    for (QLineEdit* edit : edOpPass) edit->setEnabled(device);
    // For a device the journal controls stay as LoadJournalFields set them, so this must run after
    // loading. For any other entry nothing was loaded, and they are reset here.
    if (device) return;
    chbx_InternalZReport->setChecked(false);
    chbx_InternalZReport->setEnabled(false);
    EnableFolderControls();
}

void TfmMainForm::lbxMessagesClick() {
    if (!MayDropEdits(UnsavedMessage(), QStringLiteral("Show another message"))) {
        // The row has already changed, and shownMessage_ still names the former one. Blocking the
        // signals keeps the move back from starting a new question.
        const QSignalBlocker quiet(lbxMessages);
        lbxMessages->setCurrentRow(shownMessage_);
        return;
    }
    LoadMessage();
}

void TfmMainForm::LoadMessage() {
    const int row = lbxMessages->currentRow();
    shownMessage_ = row;
    readMessage_.clear();
    if (row < 0 || myFiscalPrinterSubKey.empty()) {
        memMessages->clear();
        return;
    }
    // The row is used directly as an index, so the list must have the same order and length as the
    // table of names.
    const std::string name(opos::kMessageTypeNames[row]);
    const auto stored = safe::read_value(Root::LocalMachine, opos::messages_key_path(DeviceKey()), name);
    // The reading is recorded even when nothing is stored, so a message that was absent differs
    // from one that was never read.
    readMessage_[name] = stored;
    // A value of another type than text is shown as an empty message.
    memMessages->setPlainText(stored && stored->type == reg::ValueType::String ? QString::fromStdString(stored->text)
                                                                                 : QString());
}

void TfmMainForm::chbx_InternalZReportClick() { EnableFolderControls(); }

void TfmMainForm::ed_EJFolderChange() { EnableFolderControls(); }

// A start folder that is not there would leave the dialog's Choose button disabled.
QString TfmMainForm::FolderDialogStart() const {
    const QString named = ed_EJFolder->text().trimmed();
    // A relative name is passed over because it would be resolved against the working directory of
    // the process, which the user does not see.
    if (!named.isEmpty() && QDir::isAbsolutePath(named) && QFileInfo(named).isDir()) return QDir::cleanPath(named);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Qt can name a desktop folder that does not exist, so its presence is checked before it is
    // used.
    return !desktop.isEmpty() && QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

void TfmMainForm::btnEJFolderBrowzeClick() {
    const QString folder = ChooseFolder();
    // A cancelled dialog returns an empty text. It has to be tested first, since QDir takes an
    // empty path for the current directory, which exists.
    if (!folder.isEmpty() && QDir(folder).exists()) ed_EJFolder->setText(folder);
}

// Closing passes through closeEvent, so this button asks about unsaved edits just as the window
// frame does.
void TfmMainForm::btnExitClick() { close(); }

bool TfmMainForm::FormCloseQuery() { return MayDropEdits(UnsavedChanges(), QStringLiteral("Leave the window")); }

void TfmMainForm::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// The Kenya key's own values belong to its service object's journal download.
bool TfmMainForm::KenyaDevice() const {
    const KnownDevice* device = device_by_key_name(myFiscalPrinterSubKey);
    // The serving object decides, not the label or the country in it, so any known device served
    // by Kestova gets the journal fields.
    return device && device->family.served_by == ServiceObject::Kestova;
}

// Needs a device to be selected: LoadMessage checks the name first, and LoadSettings runs only
// after SelectDevice has returned true.
std::string TfmMainForm::DeviceKey() const { return opos::device_key_path(myFiscalPrinterSubKey); }

}  // namespace korvel::brisola
