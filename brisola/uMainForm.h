#pragma once
// The configurator's window "OPOS SO Configurator". It edits the device settings key of the
// chosen device (connection, operator passwords, receipt message texts and, for the Kenya device,
// the electronic-journal folder) and shows, on the Additional page, how the device's service
// object is registered with COM, restoring missing keys of Marlune's registration. It never
// talks to a printer.
//
// Controls carry the names of the form as object names (cbx_DevicesList, edOpPass1, ...).
// Nothing is written but by Save, Save and exit and Set current message; a write the registry
// refuses is reported and the window stays open.
//
// Another window or `brisola --add-device` may change the key while this window shows it. A save
// writes only the values where the window differs from what it read, and only while the key still
// holds what it read; otherwise it writes nothing, names the values that changed, and shows them,
// keeping what the user typed, so that a second Save stores the user's changes and nothing else.
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "brisola/KStrParser.h"
#include "brisola/service_registration.h"
#include "opos/device_settings.h"
#include "platform/registry/registry.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace korvel::brisola {

class TfmMainForm : public QWidget {
public:
    // `dev` is the folder of the serial devices that the port list shows.
    explicit TfmMainForm(const std::string& dev = "/dev");

    void cbx_DevicesListChange();
    void cbxComTypeChange();
    void btnSaveClick();
    void btnSaveAndExitClick();
    void btnExitClick();
    void btnSaveMessageClick();
    void lbxMessagesClick();
    void chbx_InternalZReportClick();
    void ed_EJFolderChange();
    void btnEJFolderBrowzeClick();
    // Allows closing, after asking when edits are not saved.
    bool FormCloseQuery();

    // The folder dialog of the browse button: the folder picked, empty when none. Tests replace it.
    std::function<QString()> ChooseFolder;
    // The folder the folder dialog opens on: the one the folder edit names when it is there, else
    // the desktop, else the home folder.
    QString FolderDialogStart() const;

    // Chooses the entry of that text; none for an empty text or one the list lacks.
    static void SelectEntry(QComboBox* list, const QString& text);

    bool setFromRegistry = false;
    ServiceRegistration registration;
    int32_t fpo_CommType = 0;
    std::string myFiscalPrinterSubKey;  // empty while the chosen entry is not a known device
    std::vector<std::string> subKeyNames;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Commit { Stored, Refused, Unreadable, Unwritable, Changed };
    struct PendingValue {
        std::string name;
        reg::Value value;
    };
    // Values of a key by name, as read; nothing for a missing value.
    using StoredValues = std::map<std::string, std::optional<reg::Value>>;
    // A control the user edits and the value of the device key it shows.
    struct EditedField {
        QWidget* control;
        std::string value_name;
    };

    void FormCreate();
    void BuildControls();
    QWidget* BuildTopPanel();
    QWidget* BuildCommunicationPage();
    QWidget* BuildConnectionBox(QWidget* parent);
    QWidget* BuildPasswordsBox(QWidget* parent);
    QWidget* BuildMessagesBox(QWidget* parent);
    QWidget* BuildJournalBox(QWidget* parent);
    QWidget* BuildAdditionalPage();
    QWidget* BuildButtonPanel();
    void FillPortList(const std::vector<PortEntry>& entries);
    // The ports read again, the chosen one kept.
    void RefreshPortList();
    void ShowDesignDefaults();

    bool SelectDevice();
    void LoadDevice();
    // The device's settings, all but its message texts.
    void LoadSettings();
    // The stored text of the message type chosen.
    void LoadMessage();
    void LoadCommunicationFields();
    void LoadJournalFields(bool kenya);
    void SetConnectionEnabled(bool serial, bool lan);
    void EnableFolderControls();
    void EnableSaving();
    void ShowRegistration();
    bool KenyaDevice() const;
    std::string DeviceKey() const;

    // The values of the shown device key that the window shows and saves, read now.
    StoredValues ReadStoredValues() const;
    std::string StoredText(std::string_view name) const;
    std::optional<uint32_t> StoredDword(std::string_view name) const;
    // The fields in the order they are restored (the type first: it reloads the connection).
    std::vector<EditedField> EditedFields() const;
    // Port, baud rate, address and TCP port: what a change of type loads anew.
    std::vector<EditedField> ConnectionFields() const;
    void RememberLoaded(const std::vector<EditedField>& fields);
    // After a save found the key changed: the key's values in the window, the user's edits kept,
    // and a message that names what changed.
    void ShowStoreChanges(const StoredValues& stored);

    // Steps of a save; false when the registry did not store the values (and the user was told).
    bool SaveSettings();
    std::vector<PendingValue> ConnectionValues() const;
    bool JournalValues(std::vector<PendingValue>& values);
    // The folder the key names after a save of `values`: the one typed when it is among them, else
    // the one read.
    std::string JournalFolderAfter(const std::vector<PendingValue>& values) const;
    // Why a save that would leave the journal download without a folder stores nothing.
    void RefuseJournalWithoutFolder();
    // Writes the values that differ from `read` while the key still holds `read`; Changed when it
    // does not, and nothing is written. `stored`: the values of `read`'s names the key holds after.
    Commit CommitValues(const std::string& key, const std::vector<PendingValue>& values, const StoredValues& read,
                        StoredValues& stored);
    void ReportCommitFailure(Commit result, const char* what);
    void ShowWarning(const QString& text);
    // The line under the pages that tells what the window found and what the last save did.
    void ShowStatus(const QString& text);
    // The status of a save that was stored; `folder_saved`: the journal folder was stored too.
    QString SavedText(bool folder_saved) const;
    // Why the window shows no device: the store cannot be read, or it holds no device key.
    void ShowStoreState(const std::optional<std::string>& unreadable);
    // The values (and the message) whose fields differ from what the window read.
    std::vector<std::string> UnsavedChanges() const;
    // The message shown, when its text differs from what the window read.
    std::vector<std::string> UnsavedMessage() const;
    // Whether `action` may go on: nothing is unsaved, or the user lets it drop the edits named.
    bool MayDropEdits(const std::vector<std::string>& unsaved, const QString& action);

    QComboBox* cbx_DevicesList = nullptr;
    QLabel* lbFiscPrinterObject_2 = nullptr;
    QTabWidget* pcMain = nullptr;
    QWidget* tsSetCommunication = nullptr;
    QWidget* tsAdditional = nullptr;
    QComboBox* cbxComType = nullptr;
    QLabel* lbComPort = nullptr;
    QComboBox* cbxComPort = nullptr;
    QLabel* lbBaudRate = nullptr;
    QComboBox* cbxBaudRate = nullptr;
    QLabel* lbIPAddress = nullptr;
    QLineEdit* edIPAddress = nullptr;
    QLabel* lbTCPPort = nullptr;
    QLineEdit* edTCPPort = nullptr;
    std::array<QLineEdit*, opos::device_value::kOperatorCount> edOpPass{};
    QListWidget* lbxMessages = nullptr;
    QPlainTextEdit* memMessages = nullptr;
    QPushButton* btnSaveMessage = nullptr;
    QCheckBox* chbx_InternalZReport = nullptr;
    QLineEdit* ed_EJFolder = nullptr;
    QPushButton* btnEJFolderBrowze = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnSaveAndExit = nullptr;
    QPushButton* btnExit = nullptr;
    QLabel* lbLastOperator_2 = nullptr;
    QLabel* lbLastOPOSID_2 = nullptr;
    QLabel* lbStatus = nullptr;
    std::vector<QWidget*> registrationFields;  // in the order of the registration texts
    std::string dev_;
    StoredValues readValues_;             // the shown device key as the window read it
    std::map<QWidget*, QVariant> loaded_;  // each edited field as loaded from readValues_
    StoredValues readMessage_;            // the shown message text as the window read it
    int shownDevice_ = -1;                // the device list's entry shown, and the message's row
    int shownMessage_ = -1;
    std::string storeWriteFault_;         // the system's reason of the last store write that failed
};

}  // namespace korvel::brisola
