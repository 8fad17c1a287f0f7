#pragma once
// "DATE EVIDENTA  FISA FISCALA": the register data of one employee that the
// personnel window does not show. Works on copies (personnel::RegisterSheet,
// which holds every field's rule); the personnel window writes them when the
// window closes saved.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <map>

#include "common/nomenclature.h"
#include "common/operator.h"
#include "personnel/employee_record.h"
#include "personnel/register_sheet.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common::ui {
class FieldConventions;
class FormGrid;
}  // namespace common::ui

namespace personnel::ui {

using personnel::kLeaveNumbersMessage;
using personnel::kWrongLeaveDateMessage;

class Tfisa_fisc : public QDialog {
    Q_OBJECT

  public:
    // `create_code` is asked to create an occupation code missing from the
    // list (the new-element window); it returns whether it was added.
    using CreateCode = CreateOccupationCode;

    Tfisa_fisc(EmployeeRecord employee, EmployeeIncomeRecord income, int default_leave_days,
               common::lnom_ob& cor_list, common::Operator& op, CreateCode create_code = {},
               QWidget* parent = nullptr);

    QLabel* Label1;  // surname and first name
    QLabel* Label8;  // personal code
    QLineEdit *Edit20, *Edit21, *Edit9, *Edit10, *Edit11, *Edit12, *Edit8, *Edit2, *Edit3;
    QLineEdit *Edit18, *Edit19, *Edit32, *Edit33, *Edit34, *Edit35;
    QLineEdit *Edit22, *Edit23, *Edit25, *Edit26, *Edit24, *Edit27, *Edit28, *Edit29, *Edit30,
        *Edit31;
    QLineEdit *Edit40, *Edit41, *Edit42, *Edit43, *Edit1;
    QCheckBox* CheckBox2;  // "PLECAT"
    QPushButton* Button1;  // "SALVARE DATE FISA FISCALA"
    QPushButton* Button2;  // "RENUNTARE"

    const EmployeeRecord& employee() const { return sheet_.employee(); }
    const EmployeeIncomeRecord& income() const { return sheet_.income(); }
    bool saved() const { return saved_; }

    void Edit20Exit();
    void CheckBox2Click();
    // Every other field: stored by its rule and written back normalised.
    void FieldExit(QLineEdit* field);
    void Button1Click();
    void Button2Click();

  private:
    void Build();
    void Show();
    // A captioned field of the register data at the next place of the form,
    // as wide as its length when `sized`.
    QLineEdit* AddField(common::ui::FormGrid& form, const char* caption, RegisterField field,
                        bool sized = true);

    RegisterSheet sheet_;
    common::lnom_ob& cor_list_;
    common::Operator& op_;
    CreateCode create_code_;
    std::map<QLineEdit*, RegisterField> register_fields_;
    common::ui::FieldConventions* fields_ = nullptr;
    bool saved_ = false;
};

}  // namespace personnel::ui
