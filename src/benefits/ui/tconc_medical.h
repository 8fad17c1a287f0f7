#pragma once
// "CALCUL CONCEDII MEDICALE": the month's medical certificates of each
// employee, their base from the six months before, pay and fund pay, the
// month's totals into the history and the payroll line, and the medical leave
// listings.

#include <optional>
#include <set>

#include "benefits/medical_leave.h"
#include "benefits/ui/leave_window_parts.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace benefits::ui {

class Tconc_medical : public LeaveWindow {
    Q_OBJECT

  public:
    // Opens the month and reads (or creates) the month's certificate file.
    Tconc_medical(company::WorkContext& ctx, common::Operator& op, QWidget* parent = nullptr);
    ~Tconc_medical() override;

    QLineEdit* Edit11 = nullptr;     // search by name
    QTableWidget* list_c = nullptr;  // the certificates, one a row
    QLabel* LabelName = nullptr;
    QLabel* LabelNorm = nullptr;
    QLabel* LabelMonthNorm = nullptr;
    QLabel* LabelSalary = nullptr;
    QLabel* LabelBase = nullptr;       // where INCADRARE and BAZA CALC come from
    QPushButton* Button8 = nullptr;    // INREGISTARE NOUA
    QGroupBox* RadioGroup3 = nullptr;  // TIP CONCEDIU MEDICAL
    QGroupBox* RadioGroup1 = nullptr;  // Cod indemnizatie boala
    QGroupBox* RadioGroup2 = nullptr;  // LOC PRESCRIERE
    QPushButton* Button6 = nullptr;    // SALVARE
    QPushButton* Button9 = nullptr;    // SALVARE INREGISTRARI
    QPushButton* Button7 = nullptr;    // RENUNTARE
    QPushButton* Button11 = nullptr;   // RENUNTARE
    QPushButton* Button3 = nullptr;    // LISTARE
    QPushButton* Button10 = nullptr;   // LISTARE BAZA DE CALCUL

    void Edit11Exit();
    void list_pOpen(int row) override;
    // A cell of list_c (row 1.., column 1..21) as typed: stored, the row redisplayed.
    void list_cCellExit(int row, int column);
    void Button8Click();
    void RadioGroup3Click(int index);
    void RadioGroup1Click(int index);
    void RadioGroup2Click(int index);
    void Button6Click();
    void Button7Click();
    void Button3Click();
    void Button10Click();
    void Button4Click();
    void Button5Click();
    void Button2Click();

    const std::optional<benefits::MedicalEntry>& entry() const { return entry_; }

  private:
    void Build();
    // "DA" in the CM column when the month has sick pay.
    void ShowRowMark(int row, std::int32_t code) override;
    void ShowCertificates();
    void ShowCertificate(int row);
    int CurrentCertificateRow() const;
    // The radio groups show the current certificate's type, code and place.
    void ShowChoices();
    void PrintBase(int row);
    void CloseGroup();
    void PrintPayList(const std::set<std::int32_t>* marked, bool grouped);

    QButtonGroup* types_ = nullptr;
    QButtonGroup* indemnities_ = nullptr;
    QButtonGroup* places_ = nullptr;
    bool showing_ = false;
    std::optional<benefits::MedicalEntry> entry_;
};

}  // namespace benefits::ui
