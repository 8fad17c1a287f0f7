#pragma once
// The certificates window: the income certificate and the medical-leave list
// of one employee or of all employees of a payment place.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/operator.h"
#include "company/work_context.h"
#include "reports/certificates.h"

namespace reports::ui {

class Tadeverinta : public QDialog {
    Q_OBJECT

  public:
    Tadeverinta(company::WorkContext& ctx, common::Operator& op, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;  // "LOC PLATA"
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;  // "CALE AN ANTERIOR"
    QLabel* Label3 = nullptr;    // "DATA DE LUCRU " and the working date
    QLineEdit* Edit3 = nullptr;  // the employee code
    QLabel* Label5 = nullptr;    // the chosen employee or "TOTI ANGAJATII"
    QCheckBox* CheckBox1 = nullptr;  // "LISTA DETALIATA CONCEDII" (not available yet)
    QPushButton* Button1 = nullptr;  // "LISTARE ADEVERINTA"
    QPushButton* Button4 = nullptr;  // "LISTARE CONCEDII MEDICALE"
    QPushButton* Button2 = nullptr;  // "TERMINARE"

    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Button1Click();
    void Button4Click();

    const CertificateOutput& LastCertificate() const { return certificate_; }
    const MedicalLeaveOutput& LastMedicalLeave() const { return medical_; }

  private:
    void AllEmployees();

    company::WorkContext& ctx_;
    common::Operator& op_;
    CertificateRequest request_;
    CertificateOutput certificate_;
    MedicalLeaveOutput medical_;
};

}  // namespace reports::ui
