// Save, Save and exit, and Set current message. The values of one save are stored together (one
// locked replace of the store), so a refused save leaves the key as it was and is reported. A save
// writes the values where the window differs from what it read, and nothing when the key no
// longer holds what the window read: another program changed it, and the window shows that first.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>

#include <cstring>
#include <utility>

#include "brisola/device_install.h"
#include "brisola/tcp_port.h"
#include "brisola/uMainForm.h"
#include "brisola/value_changes.h"
#include "opos/journal_folder.h"
#include "platform/rtl/format.h"
#include "platform/ui/message_box.h"

namespace korvel::brisola {

namespace {

namespace value = opos::device_value;

constexpr int kRs232Index = opos::kCommunicationRs232 - 1;

// Disables controls while a save runs and enables them all again afterwards, whatever they were.
class DisabledWhileSaving {
public:
    explicit DisabledWhileSaving(std::initializer_list<QWidget*> controls) : controls_(controls) {
        for (QWidget* c : controls_) c->setEnabled(false);
    }
    ~DisabledWhileSaving() {
        for (QWidget* c : controls_) c->setEnabled(true);
    }
    DisabledWhileSaving(const DisabledWhileSaving&) = delete;
    DisabledWhileSaving& operator=(const DisabledWhileSaving&) = delete;

private:
    std::vector<QWidget*> controls_;
};

reg::Value text_value(const QString& text) {
    reg::Value v;
    v.text = text.toStdString();
    return v;
}

reg::Value dword_value(int32_t number) {
    reg::Value v;
    v.type = reg::ValueType::DWord;
    v.dword = static_cast<uint32_t>(number);
    return v;
}

std::optional<int32_t> integer_of(const QString& text) { return rtl::str_to_int(text.toStdString()); }

// The first units of a text, never ending in half of a surrogate pair.
QString first_units(const QString& text, size_t units) {
    QString cut = text.left(static_cast<qsizetype>(units));
    if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
    return cut;
}

}  // namespace

void TfmMainForm::btnSaveClick() { SaveSettings(); }

// The window closes after the folder message too; it stays open only when the registry kept
// the values out, so that nothing typed is lost unseen.
void TfmMainForm::btnSaveAndExitClick() {
    if (SaveSettings()) close();
}

bool TfmMainForm::SaveSettings() {
    if (myFiscalPrinterSubKey.empty()) return false;
    const DisabledWhileSaving busy{btnSave,    btnSaveMessage, btnExit,     btnSaveAndExit, cbx_DevicesList,
                            cbxComType, cbxComPort,     cbxBaudRate, lbxMessages};
    std::vector<PendingValue> values = ConnectionValues();
    const bool folder_saved = !KenyaDevice() || JournalValues(values);
    if (KenyaDevice() && journal_lacks_folder(chbx_InternalZReport->isChecked(), JournalFolderAfter(values))) {
        RefuseJournalWithoutFolder();
        return false;
    }
    StoredValues stored;
    const Commit result = CommitValues(DeviceKey(), values, readValues_, stored);
    if (result == Commit::Changed) {
        ShowStoreChanges(stored);
        return false;
    }
    if (result != Commit::Stored) {
        ShowStatus(
            QStringLiteral("The settings of %1 were not saved.").arg(QString::fromStdString(myFiscalPrinterSubKey)));
        ReportCommitFailure(result, "The settings were not saved");
    }
    if (!folder_saved) ShowWarning(QStringLiteral("The folder path was not saved properly. Please check path!"));
    if (result == Commit::Stored) {
        readValues_ = std::move(stored);
        RememberLoaded(EditedFields());
        ShowStatus(SavedText(folder_saved));
    }
    return result == Commit::Stored;
}

// What a stored save did and when a till takes it: the service objects read the connection at
// each claim, the passwords when the device is enabled, the Kenya journal settings at each Z report.
QString TfmMainForm::SavedText(bool folder_saved) const {
    QString text = QStringLiteral("Saved the settings of %1 at %2. A till takes the connection at its next claim "
                                  "of the device and the passwords when it next enables it")
                       .arg(QString::fromStdString(myFiscalPrinterSubKey),
                            QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    if (KenyaDevice()) text += QStringLiteral(", the journal settings at its next Z report");
    text += QStringLiteral(".");
    if (cbxComType->currentIndex() != kRs232Index && !tcp_port_number(edTCPPort->text().toStdString()))
        text += QStringLiteral(" The TCP/IP port was left as it was stored: the field holds no port from 1 to 65535.");
    if (!folder_saved) text += QStringLiteral(" The journal folder was not saved.");
    return text;
}

std::vector<TfmMainForm::PendingValue> TfmMainForm::ConnectionValues() const {
    std::vector<PendingValue> values;
    const auto add = [&](std::string_view name, reg::Value v) { values.push_back({std::string(name), std::move(v)}); };
    const int type = cbxComType->currentIndex();
    if (type == kRs232Index) {
        const std::string digits =
            cbxComPort->currentIndex() >= 0 ? decimal_digits(cbxComPort->currentText().toStdString()) : std::string();
        if (!digits.empty()) add(value::kRs232Port, text_value(QString::fromStdString("COM" + digits + ":")));
        if (cbxBaudRate->currentIndex() >= 0)
            if (const auto baud = integer_of(cbxBaudRate->currentText())) add(value::kBaudrate, dword_value(*baud));
    } else {
        add(value::kPrinterIP, text_value(edIPAddress->text()));
        if (const auto port = tcp_port_number(edTCPPort->text().toStdString()))
            add(value::kPrinterIPPort, dword_value(static_cast<int32_t>(*port)));
    }
    add(value::kCommunicationType, dword_value(type + 1));
    for (int n = 1; n <= value::kOperatorCount; ++n)
        add(value::operator_password(n), text_value(edOpPass[n - 1]->text()));
    return values;
}

// The Kenya values; false when the folder cannot be used (it is then not stored). A folder is
// made here with the group of the service objects, so that they may write their journals there.
bool TfmMainForm::JournalValues(std::vector<PendingValue>& values) {
    const bool internal = chbx_InternalZReport->isChecked();
    values.push_back({std::string(value::kInternalZReport), dword_value(internal ? 1 : 0)});
    const QString folder = ed_EJFolder->text().trimmed();
    if (folder.isEmpty() ? internal : !opos::make_journal_folder(folder.toStdString())) return false;
    values.push_back({std::string(value::kZReportsFolder), text_value(folder)});
    return true;
}

std::string TfmMainForm::JournalFolderAfter(const std::vector<PendingValue>& values) const {
    for (const PendingValue& v : values)
        if (v.name == value::kZReportsFolder) return v.value.text;
    return StoredText(value::kZReportsFolder);
}

void TfmMainForm::RefuseJournalWithoutFolder() {
    const QString typed = ed_EJFolder->text().trimmed();
    const QString why = typed.isEmpty()
                            ? QStringLiteral("none is stored or typed")
                            : QStringLiteral("none is stored and the folder %1 cannot be made").arg(typed);
    ShowStatus(QStringLiteral("The settings of %1 were not saved: the journal download has no folder.")
                   .arg(QString::fromStdString(myFiscalPrinterSubKey)));
    ShowWarning(QStringLiteral("The settings were not saved: the journal download needs a folder for the journals, "
                               "and %1. Choose an absolute folder, or untick \"%2\"")
                    .arg(why, chbx_InternalZReport->text()));
}

TfmMainForm::Commit TfmMainForm::CommitValues(const std::string& key, const std::vector<PendingValue>& values,
                                              const StoredValues& read, StoredValues& stored) {
    try {
        bool changed = false;
        const bool written = reg::transact(reg::Root::LocalMachine, [&](reg::Hive& hive) {
            stored.clear();
            for (const auto& [name, was] : read) {
                stored[name] = hive.read_value(key, name);
                changed = changed || !same_value(was, stored[name]);
            }
            if (changed) return false;
            for (const PendingValue& v : values) {
                const auto was = read.find(v.name);
                if (was != read.end() && same_value(was->second, v.value)) continue;
                if (!hive.write_value(key, v.name, v.value)) return false;
                stored[v.name] = v.value;
            }
            return true;
        });
        if (changed) return Commit::Changed;
        return written ? Commit::Stored : Commit::Refused;
    } catch (const reg::StoreWriteError& e) {
        storeWriteFault_ = std::strerror(e.error());
        return Commit::Unwritable;
    } catch (const reg::StoreError&) {
        return Commit::Unreadable;
    }
}

void TfmMainForm::ReportCommitFailure(Commit result, const char* what) {
    const QString store = QString::fromStdString(reg::store_file(reg::Root::LocalMachine));
    QString why = QStringLiteral("the registry store %1 cannot be read.").arg(store);
    if (result == Commit::Refused) why = QStringLiteral("this user may not write the registry store %1.").arg(store);
    if (result == Commit::Unwritable)
        why = QStringLiteral("the registry store %1 cannot be written (%2).")
                  .arg(store, QString::fromStdString(storeWriteFault_));
    ShowWarning(QString::fromUtf8(what) + QStringLiteral(": ") + why);
}

void TfmMainForm::ShowWarning(const QString& text) {
    ui::BoxRequest request{
        ui::BoxKind::Warning, text.toStdU16String(), windowTitle().toStdU16String(), {ui::Button::Ok}, ui::Button::Ok};
    request.owner = this;
    ui::message_boxes().show(request);
}

void TfmMainForm::btnSaveMessageClick() {
    const int row = lbxMessages->currentRow();
    if (myFiscalPrinterSubKey.empty() || row < 0) return;
    const DisabledWhileSaving busy{btnSaveMessage};
    const std::string name(opos::kMessageTypeNames[row]);
    const QString typed = memMessages->toPlainText();
    const QString message = first_units(typed, opos::kMessageTextUnits);
    StoredValues stored;
    const Commit result =
        CommitValues(opos::messages_key_path(DeviceKey()), {{name, text_value(message)}}, readMessage_, stored);
    if (result == Commit::Changed) {
        // The user's text stays in the memo; the stored one is shown beside it.
        const std::optional<reg::Value>& now = stored[name];
        const QString text = now && now->type == reg::ValueType::String
                                 ? QStringLiteral("it now reads \"%1\"").arg(QString::fromStdString(now->text))
                                 : QStringLiteral("it is now removed");
        ShowWarning(QStringLiteral("The message \"%1\" was changed by another program after this window read it, so "
                                   "it was not saved: %2. The window keeps your text: press Set current message "
                                   "again to store it.")
                        .arg(QString::fromStdString(name), text));
    } else if (result != Commit::Stored) {
        ReportCommitFailure(result, "The message was not saved");
    }
    if (result == Commit::Stored || result == Commit::Changed) readMessage_ = std::move(stored);
    if (result != Commit::Stored) {
        ShowStatus(QStringLiteral("The message \"%1\" was not saved.").arg(QString::fromStdString(name)));
        return;
    }
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    ShowStatus(QStringLiteral("Saved the message \"%1\" at %2. A till prints it with its next message of that type.")
                   .arg(QString::fromStdString(name), time));
    if (message.size() == typed.size()) return;
    // The memo shows what is stored; the user is told what was left out.
    memMessages->setPlainText(message);
    ShowWarning(QStringLiteral("A message holds at most %1 characters: only the first %2 of the %3 characters of "
                               "\"%4\" were saved, and the memo now shows them.")
                    .arg(opos::kMessageTextUnits)
                    .arg(message.size())
                    .arg(typed.size())
                    .arg(QString::fromStdString(name)));
}

}  // namespace korvel::brisola
