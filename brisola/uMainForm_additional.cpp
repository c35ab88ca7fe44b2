// The Additional page: the COM registration of the chosen device's service object and the
// operator and till its service object used last.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <array>

#include "brisola/uMainForm.h"

namespace korvel::brisola {

namespace {

// One line of the registration table. The pointer to a member lets the same table name a control
// while the page is built and pick the text to show in it later.
struct RegistrationRow {
    const char* caption;
    const char* name;
    std::string ServiceRegistration::*field;
    bool edit;  // shown in a read-only edit, for a long path
};

// The order here becomes the order of registrationFields: BuildAdditionalPage appends one control
// per row and ShowRegistration pairs control and row by index. A further row also needs the
// array's size raised.
constexpr std::array<RegistrationRow, 9> kRegistrationRows{{
    {"CLSID:", "lbCLSID_2", &ServiceRegistration::fpoCLSID, false},
    {"InprocServer32:", "edInprocServer32", &ServiceRegistration::fpoInprocServer32, true},
    {"Threading model:", "lbThreadingModel_2", &ServiceRegistration::fpoThreadingModel, false},
    {"ProgID:", "lbProgID_2", &ServiceRegistration::fpoProgID, false},
    {"Type library:", "lbTypeLib_2", &ServiceRegistration::fpoTypeLib, false},
    {"Version:", "lbVersion_2", &ServiceRegistration::fpoVersion, false},
    {"Programmable:", "lbProgrammable_2", &ServiceRegistration::fpoProgrammable, false},
    {"Independent ProgID:", "lbVersionIndependentProgID_2", &ServiceRegistration::fpoVersionIndependentProgID, false},
    {"Independent (CurVer):", "lbVIPIDCurVer_2", &ServiceRegistration::fpoVIPIDCurVer, false},
}};

QLabel* value_label(const char* name, const QString& initial, QWidget* parent) {
    auto* label = new QLabel(initial, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// Fills registrationFields as it goes, so it must run once and before ShowRegistration; a second
// run would append controls that ShowRegistration never reaches. The page has no parent here, and
// the tab widget takes it over in addTab.
QWidget* TfmMainForm::BuildAdditionalPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsAdditional"));
    auto* grid = new QGridLayout(page);
    int row = 0;
    for (const RegistrationRow& r : kRegistrationRows) {
        grid->addWidget(new QLabel(QString::fromUtf8(r.caption), page), row, 0);
        QWidget* field = nullptr;
        if (r.edit) {
            auto* edit = new QLineEdit(page);
            edit->setObjectName(QString::fromUtf8(r.name));
            edit->setReadOnly(true);
            field = edit;
        } else {
            field = value_label(r.name, QString(), page);
        }
        grid->addWidget(field, row++, 1);
        registrationFields.push_back(field);
    }
    grid->addWidget(new QLabel(QStringLiteral("Last operator:"), page), row, 0);
    lbLastOperator_2 = value_label("lbLastOperator_2", QStringLiteral("....."), page);
    grid->addWidget(lbLastOperator_2, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Last OposID:"), page), row, 0);
    lbLastOPOSID_2 = value_label("lbLastOPOSID_2", QStringLiteral("....."), page);
    grid->addWidget(lbLastOPOSID_2, row++, 1);
    grid->setColumnStretch(1, 1);
    // After the nine table rows and the two below them, row is 11: an empty row that takes the
    // spare height and keeps the lines above together at the top.
    grid->setRowStretch(row, 1);
    return page;
}

void TfmMainForm::ShowRegistration() {
    lbFiscPrinterObject_2->setText(QString::fromStdString(registration.fpoHumanName));
    for (size_t i = 0; i < kRegistrationRows.size(); ++i) {
        const QString shown = QString::fromStdString(registration.*kRegistrationRows[i].field);
        // The cast gives null for a QLabel, so the control's own type decides the branch.
        // BuildAdditionalPage creates just these two kinds, which is what makes the static_cast
        // below valid.
        if (auto* edit = qobject_cast<QLineEdit*>(registrationFields[i]))
            edit->setText(shown);
        else
            static_cast<QLabel*>(registrationFields[i])->setText(shown);
    }
}

}  // namespace korvel::brisola
