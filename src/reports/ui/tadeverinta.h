#pragma once
// The certificates window: the income certificate and the medical-leave list
// of one employee chosen in the grid, or of all employees of a payment place.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/grid_columns.h"
#include "common/operator.h"
#include "company/work_context.h"
#include "reports/certificates.h"

class QTableWidget;

namespace common::ui {
class FieldConventions;
}

namespace reports::ui {

class Tadeverinta : public QDialog {
    Q_OBJECT

  public:
    // Opens the working month and lists its employees (all places).
    Tadeverinta(company::WorkContext& ctx, common::Operator& op, QWidget* parent = nullptr);

    // The employees of the place: number, code, name, place, "DA" with a line
    // in the working month.
    QTableWidget* list_p = nullptr;
    QLineEdit* Edit1 = nullptr;      // "LOC PLATA"
    QLabel* Label2 = nullptr;        // the place's name or "TOATE LOCURILE DE PLATA"
    QLineEdit* Edit2 = nullptr;      // "CALE AN ANTERIOR"
    QLabel* Label3 = nullptr;        // "DATA DE LUCRU " and the working date
    QLineEdit* Edit3 = nullptr;      // search by code
    QLineEdit* Edit4 = nullptr;      // search by name
    QLabel* Label5 = nullptr;        // the chosen employee or "TOTI ANGAJATII"
    QCheckBox* CheckBox1 = nullptr;  // "LISTA DETALIATA CONCEDII"
    QPushButton* Button1 = nullptr;  // "LISTARE ADEVERINTA"
    QPushButton* Button3 = nullptr;  // "DECIZIE" (no action)
    QPushButton* Button4 = nullptr;  // "LISTARE CONCEDII MEDICALE"
    QPushButton* Button2 = nullptr;  // "TERMINARE"

    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    // The employee of the grid row (1..) becomes the selection.
    void list_pDblClick(int row);
    void Button1Click();
    void Button4Click();

    std::int32_t SelectedEmployee() const { return request_.employee; }
    const std::filesystem::path& PreviousYearFolder() const {
        return request_.previous_year_folder;
    }
    const CertificateOutput& LastCertificate() const { return certificate_; }
    const MedicalLeaveOutput& LastMedicalLeave() const { return medical_; }

  private:
    void Build();
    void FillGrid();
    void AllEmployees();

    company::WorkContext& ctx_;
    common::Operator& op_;
    common::ui::FieldConventions* conventions_ = nullptr;
    common::GridDescription description_;
    CertificateRequest request_;
    CertificateOutput certificate_;
    MedicalLeaveOutput medical_;
};

}  // namespace reports::ui
