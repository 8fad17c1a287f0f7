#pragma once
// "PRELUARE DATE AN NOU": the year roll-over of the current company into the
// next year's folder (payroll::RollOverToNewYear).

#include <QDialog>
#include <optional>

#include "common/operator.h"
#include "company/work_context.h"
#include "payroll/year_rollover.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace common::ui {
class FieldConventions;
}

namespace payroll::ui {

class Tprel_an_nou : public QDialog {
    Q_OBJECT
  public:
    // `ctx` is the current company (ProgramFolder is the register's folder).
    Tprel_an_nou(const company::WorkContext& ctx, common::Operator& op, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;      // "NUME SOCIETATE "
    QLineEdit* Edit2 = nullptr;      // "DIRECTOR DE LUCRU SALARII AN NOU"
    QPushButton* Button1 = nullptr;  // "PRELUARE AN NOU"
    QPushButton* Button2 = nullptr;  // "TERMINARE PROGRAM"
    QLabel* Label3 = nullptr;        // what the last roll-over wrote

    void Edit1Exit();  // upper case
    void Edit2Exit();  // a folder text, no blanks, leading "\", no trailing "\"
    void Button1Click();
    void Button2Click();

    // What the last "PRELUARE AN NOU" did (none when it stopped).
    const std::optional<RolloverResult>& rollover_result() const { return result_; }

  private:
    const company::WorkContext& ctx_;
    common::Operator& op_;
    common::ui::FieldConventions* conventions_ = nullptr;
    std::optional<RolloverResult> result_;
};

}  // namespace payroll::ui
