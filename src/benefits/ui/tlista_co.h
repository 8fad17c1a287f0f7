#pragma once
// "CALCUL CONCEDII ODIHNA": the month's vacation leave of each employee (hours,
// pay, bonus, amount paid), the year's entitlement against what was taken, the
// month's vacation pay list and the yearly leave summary.

#include <optional>
#include <set>

#include "benefits/ui/leave_window_parts.h"
#include "benefits/vacation_leave.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace benefits::ui {

class Tlista_co : public LeaveWindow {
    Q_OBJECT

  public:
    // Opens the month (its index and coefficients) and fills the grid.
    Tlista_co(company::WorkContext& ctx, common::Operator& op, QWidget* parent = nullptr);
    ~Tlista_co() override;

    QLineEdit* Edit8 = nullptr;  // search by name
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
    QCheckBox* CheckBox1 = nullptr;  // Calcul in zile
    QCheckBox* CheckBox2 = nullptr;  // Numai salariati

    void Edit8Exit();
    void Edit3Exit();
    void Edit4Exit();
    void Edit5Exit();
    void Edit6Exit();
    void Edit7Exit();
    void list_pOpen(int row) override;
    void Button6Click();
    void Button7Click();
    void Button4Click();
    void Button2Click();
    void Button5Click();
    void CheckBox1Click();

    // The employee being edited, when the group is open.
    const std::optional<benefits::VacationEntry>& entry() const { return entry_; }

  private:
    void Build();
    // With the month's norm over the grid.
    void FillGrid() override;
    // The leave days of the row: this month, entitled, taken before, left.
    void ShowRowMark(int row, std::int32_t code) override;
    void ShowEntry();
    void CloseGroup();
    void PrintPayList(const std::set<std::int32_t>* marked);

    benefits::MonthlyNormCodes codes_;
    std::optional<benefits::VacationEntry> entry_;
};

}  // namespace benefits::ui
