#pragma once
// "FISA CU DEDUCERI PERSONALE": the employee's disability and the persons in
// his care, and from them the month's deduction units. Works on a copy of the
// records; the personnel window writes them when the window closes saved.

#include <QDialog>

#include "common/grid_columns.h"
#include "common/operator.h"
#include "personnel/deduction_card.h"
#include "personnel/employee_record.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace common::ui {
class RadioGroup;
}

namespace personnel::ui {

class Tfisa_pers : public QDialog {
    Q_OBJECT

  public:
    Tfisa_pers(EmployeeRecord employee, EmployeeIncomeRecord income, int working_month,
               common::Operator& op, QWidget* parent = nullptr);

    QLabel* Label1;  // surname and first name
    QLabel* Label2;  // personal code
    QLabel* Label3;  // " Deducere personala:     "
    QLabel* Label4;  // " Deducere suplimentara:  "
    QTableWidget* pers_intretinere;
    common::ui::RadioGroup* camp_hand;  // "HANDICAP  ANGAJAT"
    common::ui::RadioGroup* calitate;   // legend "CALITATE PERSOANA"
    common::ui::RadioGroup* handicap;   // legend "HANDICAP PES. INTRETINERE"
    QCheckBox* CheckBox1;
    QPushButton* Button1;  // "SALVARE DEDUCERI PERSONALE"
    QPushButton* Button3;  // "SALVARE PANA LA ZI"
    QPushButton* Button2;  // "RENUNTARE"

    const EmployeeRecord& employee() const { return card_.employee(); }
    const EmployeeIncomeRecord& income() const { return income_; }
    bool saved() const { return saved_; }

    // A dependant's cell (row 1..20, column 1 NUME .. 5 HAND) left with `text`.
    void CellExit(int row, int column, const QString& text);
    void camp_handClick(int index);
    void Button1Click();
    void Button3Click();
    void Button2Click();

  private:
    void ShowDependant(int row);
    void Recompute();
    void ShowUnits();

    DeductionCard card_;
    EmployeeIncomeRecord income_;
    common::Operator& op_;
    common::GridDescription description_;
    bool saved_ = false;
    bool filling_ = false;
};

}  // namespace personnel::ui
