// What the window read of the device key, what the user changed since, the question asked before
// edits are dropped, and what the window does when a save finds the key changed by another program.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <set>

#include "brisola/safe_registry.h"
#include "brisola/uMainForm.h"
#include "brisola/value_changes.h"
#include "platform/ui/message_box.h"

namespace korvel::brisola {

namespace {

namespace value = opos::device_value;

// A list entry by its text: the port list is read again while the window is open, and its entries
// may then stand elsewhere.
QVariant field_state(const QWidget* control) {
    // The last cast has no check, so the control must be a combo box, a check box or a line edit.
    // A field of another kind in EditedFields would need its own branch here and in restore_field.
    if (const auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText();
    if (const auto* check = qobject_cast<const QCheckBox*>(control)) return check->isChecked();
    return qobject_cast<const QLineEdit*>(control)->text();
}

void restore_field(QWidget* control, const QVariant& state) {
    if (auto* list = qobject_cast<QComboBox*>(control))
        TfmMainForm::SelectEntry(list, state.toString());
    else if (auto* check = qobject_cast<QCheckBox*>(control))
        check->setChecked(state.toBool());
    else
        qobject_cast<QLineEdit*>(control)->setText(state.toString());
}

QString joined(const std::vector<std::string>& parts, const char* separator) {
    QStringList list;
    for (const std::string& part : parts) list << QString::fromStdString(part);
    return list.join(QString::fromUtf8(separator));
}

}  // namespace

// An entry without text is a port without a COM number, never chosen.
void TfmMainForm::SelectEntry(QComboBox* list, const QString& text) {
    // findText gives -1 for a text that is not in the list, so a port that has gone leaves nothing
    // selected rather than a wrong entry.
    list->setCurrentIndex(text.isEmpty() ? -1 : list->findText(text));
}

std::vector<TfmMainForm::EditedField> TfmMainForm::ConnectionFields() const {
    // All four are listed whatever type cbxComType shows, so an edited IP address counts as
    // unsaved even while RS232 is selected.
    return {{cbxComPort, std::string(value::kRs232Port)},
            {cbxBaudRate, std::string(value::kBaudrate)},
            {edIPAddress, std::string(value::kPrinterIP)},
            {edTCPPort, std::string(value::kPrinterIPPort)}};
}

std::vector<TfmMainForm::EditedField> TfmMainForm::EditedFields() const {
    std::vector<EditedField> fields{{cbxComType, std::string(value::kCommunicationType)}};
    for (const EditedField& field : ConnectionFields()) fields.push_back(field);
    // Operators count from 1 and edOpPass from 0: operator 1 is edOpPass[0].
    for (int n = 1; n <= value::kOperatorCount; ++n) fields.push_back({edOpPass[n - 1], value::operator_password(n)});
    // For other devices these two values are neither read nor compared, so a change to them cannot
    // stop a save.
    if (KenyaDevice()) {
        fields.push_back({chbx_InternalZReport, std::string(value::kInternalZReport)});
        fields.push_back({ed_EJFolder, std::string(value::kZReportsFolder)});
    }
    return fields;
}

TfmMainForm::StoredValues TfmMainForm::ReadStoredValues() const {
    StoredValues values;
    // Each field gets an entry, even when the key holds no value for it. CommitValues walks these
    // entries, so a value that another program adds later is found as a change too.
    for (const EditedField& field : EditedFields())
        values[field.value_name] = safe_registry::read_value(reg::Root::LocalMachine, DeviceKey(), field.value_name);
    return values;
}

// Missing, of another type and stored empty all give an empty text; a caller cannot tell them
// apart.
std::string TfmMainForm::StoredText(std::string_view name) const {
    const auto found = readValues_.find(std::string(name));
    if (found == readValues_.end() || !found->second || found->second->type != reg::ValueType::String) return {};
    return found->second->text;
}

// Unlike StoredText, this keeps a missing value apart from a stored one: a stored 0 comes back as
// 0, not as nullopt.
std::optional<uint32_t> TfmMainForm::StoredDword(std::string_view name) const {
    const auto found = readValues_.find(std::string(name));
    if (found == readValues_.end() || !found->second || found->second->type != reg::ValueType::DWord)
        return std::nullopt;
    return found->second->dword;
}

void TfmMainForm::RememberLoaded(const std::vector<EditedField>& fields) {
    // Keeps what the control shows, not what the key holds. UnsavedChanges compares against this,
    // so a stored value that the control cannot show does not count as an edit by the user.
    for (const EditedField& field : fields) loaded_[field.control] = field_state(field.control);
}

std::vector<std::string> TfmMainForm::UnsavedChanges() const {
    std::vector<std::string> names;
    if (myFiscalPrinterSubKey.empty()) return names;
    for (const EditedField& field : EditedFields()) {
        const auto loaded = loaded_.find(field.control);
        // A control that was never remembered has nothing to be compared with and is not reported.
        if (loaded != loaded_.end() && field_state(field.control) != loaded->second) names.push_back(field.value_name);
    }
    for (std::string& message : UnsavedMessage()) names.push_back(std::move(message));
    return names;
}

std::vector<std::string> TfmMainForm::UnsavedMessage() const {
    std::vector<std::string> names;
    if (myFiscalPrinterSubKey.empty()) return names;
    for (const auto& [name, stored] : readMessage_) {
        // A message that is missing or not a string compares as empty, so an empty memo is then no
        // edit.
        const QString text = stored && stored->type == reg::ValueType::String ? QString::fromStdString(stored->text)
                                                                                : QString();
        if (memMessages->toPlainText() != text) names.push_back("the message \"" + name + "\"");
    }
    return names;
}

bool TfmMainForm::MayDropEdits(const std::vector<std::string>& unsaved, const QString& action) {
    // With nothing unsaved the answer is yes and no box is shown. Otherwise only Yes drops the
    // edits, and No is the default button.
    if (unsaved.empty()) return true;
    const QString text = QStringLiteral("Your changes of %1 are not saved. %2 without saving them?")
                             .arg(joined(unsaved, ", "), action);
    ui::BoxRequest request{ui::BoxKind::Confirmation, text.toStdU16String(), windowTitle().toStdU16String(),
                           {ui::Button::Yes, ui::Button::No}, ui::Button::No};
    request.owner = this;
    return ui::message_boxes().show(request) == ui::Button::Yes;
}

// SaveSettings calls this after a commit that wrote nothing. The order matters: the differences
// and the user's edits are taken from readValues_, loaded_ and the controls first, then the
// settings are loaded again, and the edits are put back last.
void TfmMainForm::ShowStoreChanges(const StoredValues& stored) {
    std::set<std::string> secret;
    // Passwords are named as changed, but their text never reaches the warning.
    for (int n = 1; n <= value::kOperatorCount; ++n) secret.insert(value::operator_password(n));
    const std::vector<std::string> changed = changed_values(readValues_, stored, secret);

    std::vector<std::pair<QWidget*, QVariant>> edits;
    std::vector<std::string> kept;
    for (const EditedField& field : EditedFields()) {
        const QVariant state = field_state(field.control);
        // Fields the user left alone are not collected, so they keep what the reload shows.
        if (state == loaded_[field.control]) continue;
        edits.emplace_back(field.control, state);
        kept.push_back(field.value_name);
    }
    // The message shown is no part of the settings: it stays, and so does its edit.
    if (SelectDevice()) LoadSettings();
    EnableSaving();
    // Only the controls are set, not loaded_, so putting an edit back does not mark it as loaded.
    // A list entry that the reload no longer offers ends up unselected.
    for (const auto& [control, state] : edits) restore_field(control, state);
    // Called after the edits are back, so it meets the restored check box and folder, not the
    // loaded ones.
    EnableFolderControls();

    QString text = QStringLiteral("The settings of %1 were changed by another program after this window read them, "
                                  "so nothing was saved. Now stored: %2.")
                       .arg(QString::fromStdString(myFiscalPrinterSubKey), joined(changed, "; "));
    text += kept.empty() ? QStringLiteral(" The window shows the stored values: check them and press Save again.")
                         : QStringLiteral(" The window shows the stored values and keeps what you changed (%1): "
                                          "check them and press Save again to store your changes.")
                               .arg(joined(kept, ", "));
    ShowWarning(text);
}

}  // namespace korvel::brisola
