#pragma once
// The employee register window: the cards ("SITUATIE ANGAJATI") or the table
// ("LISTA FUNCTII ANGAJATI") of the working month, shown by the list printer.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "common/operator.h"
#include "company/work_context.h"
#include "reports/employee_register.h"

namespace reports::ui {

class Tregistru_ang : public QDialog {
    Q_OBJECT

  public:
    Tregistru_ang(company::WorkContext& ctx, common::Operator& op, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;        // the working date
    QPushButton* Button1 = nullptr;  // "SITUATIE ANGAJATI"
    QPushButton* Button2 = nullptr;  // "LISTA FUNCTII ANGAJATI"
    QCheckBox* CheckBox1 = nullptr;  // a new page for every card
    QPushButton* TERMINARE = nullptr;

    void Button1Click();
    void Button2Click();
    // What the last click wrote (for the tests and the caller).
    const RegisterOutput& LastOutput() const { return last_; }

  private:
    void Write(bool table);

    company::WorkContext& ctx_;
    common::Operator& op_;
    RegisterOutput last_;
};

}  // namespace reports::ui
