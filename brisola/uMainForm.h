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
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "brisola/KStrParser.h"
#include "brisola/service_registration.h"
#include "platform/opos/device_settings.h"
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
    // Always allows closing.
    bool FormCloseQuery();

    // The folder dialog of the browse button: the folder picked, empty when none. Tests replace it.
    std::function<QString()> ChooseFolder;
    // The folder the folder dialog opens on: the one the folder edit names when it is there, else
    // the desktop, else the home folder.
    QString FolderDialogStart() const;

    bool setFromRegistry = false;
    ServiceRegistration registration;
    int32_t fpo_CommType = 0;
    std::string myFiscalPrinterSubKey;  // empty while the chosen entry is not a known device
    std::vector<std::string> subKeyNames;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Commit { Stored, Refused, Unreadable };
    struct PendingValue {
        std::string name;
        reg::Value value;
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
    void ShowDesignDefaults();

    bool SelectDevice();
    void LoadDevice();
    void LoadCommunicationFields();
    void LoadJournalFields(bool kenya);
    void SetConnectionEnabled(bool serial, bool lan);
    void EnableFolderControls();
    void EnableSaving();
    void ShowRegistration();
    bool KenyaDevice() const;
    std::string DeviceKey() const;

    // Steps of a save; false when the registry did not store the values (and the user was told).
    bool SaveSettings();
    std::vector<PendingValue> ConnectionValues() const;
    bool JournalValues(std::vector<PendingValue>& values);
    Commit CommitValues(const std::string& key, const std::vector<PendingValue>& values);
    void ReportCommitFailure(Commit result, const char* what);
    void ShowWarning(const QString& text);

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
    std::vector<QWidget*> registrationFields;  // in the order of the registration texts
    std::string dev_;
};

}  // namespace korvel::brisola
