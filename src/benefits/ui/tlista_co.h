#pragma once
// "CALCUL CONCEDII ODIHNA": the month's vacation leave of each employee (hours,
// pay, bonus, amount paid), the year's entitlement against what was taken, the
// month's vacation pay list and the yearly leave summary.

#include <QDialog>
#include <functional>
#include <optional>
#include <set>

#include "benefits/vacation_leave.h"
#include "common/grid_columns.h"
#include "common/operator.h"
#include "company/work_context.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace common::ui {
class FieldConventions;
}

namespace benefits::ui {

class Tlista_co : public QDialog {
    Q_OBJECT

  public:
    // Opens the month (its index and coefficients) and fills the grid.
    Tlista_co(company::WorkContext& ctx, common::Operator& op, QWidget* parent = nullptr);
    ~Tlista_co() override;

    // False when the month could not be opened or has no employee: the window
    // is not shown then.
    bool HasEmployees() const { return rows_ > 0; }

    QTableWidget* list_p = nullptr;
    QLineEdit* Edit1 = nullptr;  // LOC PLATA
    QLabel* Label3 = nullptr;    // the place's name
    QLineEdit* Edit2 = nullptr;  // search by code
    QLineEdit* Edit8 = nullptr;  // search by name
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit3 = nullptr;  // VAL.INCADRARE
    QLineEdit* Edit4 = nullptr;  // NR.ORE CONCEDIU
    QLineEdit* Edit5 = nullptr;  // VAL.CONCEDIU
    QLineEdit* Edit6 = nullptr;  // PRIMA VACANTA
    QLineEdit* Edit7 = nullptr;  // VAL.PLATITA
    QLabel* LabelDate = nullptr;
    QLabel* LabelNorm = nullptr;
    QLabel* LabelWorked = nullptr;
    QLabel* LabelSalary = nullptr;
    QLabel* LabelName = nullptr;
    QLabel* LabelBonus = nullptr;
    QPushButton* Button6 = nullptr;  // SALVARE
    QPushButton* Button7 = nullptr;  // RENUNTARE
    QPushButton* Button4 = nullptr;  // STAT PLATA CONCEDII
    QPushButton* Button2 = nullptr;  // MARCARE ANGAJATI
    QPushButton* Button5 = nullptr;  // CENTRALIZATOR CONCEDII
    QCheckBox* CheckBox1 = nullptr;  // Calcul in zile
    QCheckBox* CheckBox2 = nullptr;  // Numai salariati
    QPushButton* Button1 = nullptr;  // TERMINARE

    void Edit1Exit();
    void Edit2Exit();
    void Edit8Exit();
    void Edit3Exit();
    void Edit4Exit();
    void Edit5Exit();
    void Edit6Exit();
    void Edit7Exit();
    // Opens the employee of a grid row (Enter or double click on the row).
    void list_pOpen(int row);
    void Button6Click();
    void Button7Click();
    void Button4Click();
    void Button2Click();
    void Button5Click();
    void CheckBox1Click();
    void Button1Click();

    // The employee being edited, when the group is open.
    const std::optional<benefits::VacationEntry>& entry() const { return entry_; }

    // The marking of MARCARE ANGAJATI; replaced in tests.
    std::function<std::optional<std::set<std::int32_t>>()> choose_marked;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    void FillGrid();
    void ShowRowFigures(int row, std::int32_t code);
    void ShowEntry();
    void CloseGroup();
    void PrintPayList(const std::set<std::int32_t>* marked);
    payroll::EngineInputs Inputs() const;

    company::WorkContext& ctx_;
    common::Operator& op_;
    common::ui::FieldConventions* conventions_ = nullptr;
    common::GridDescription description_;
    benefits::MonthlyNormCodes codes_;
    std::int32_t place_ = -1;
    int rows_ = 0;
    int open_row_ = 0;
    std::optional<benefits::VacationEntry> entry_;
};

}  // namespace benefits::ui
