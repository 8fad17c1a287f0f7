#pragma once
// "REFORMARE STAT DIN STAT ANTERIOR": the month's payroll file formed from the
// previous month (payroll::ReformMonth), with the calendar's norm.

#include <QDialog>

#include "common/calendar_date.h"
#include "common/operator.h"
#include "company/work_context.h"
#include "payroll/reform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common::ui {
class FieldConventions;
}

namespace payroll::ui {

class Treformare_stat : public QDialog {
    Q_OBJECT
  public:
    Treformare_stat(company::WorkContext& ctx, common::Operator& op, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;        // "DATA LUCRU " and the date
    QLineEdit* Edit1 = nullptr;      // "LUNA DE FORMARE STAT"
    QLineEdit* Edit2 = nullptr;      // "NUMAR DE ORE IN LUNA"
    QLineEdit* Edit3 = nullptr;      // "NUMAR ZILE ETALON"
    QLabel* Label5 = nullptr;        // the day table: ' ' working, 'X' weekend, 'L' holiday
    QLabel* Label6 = nullptr;        // "ZILE LIBERE " and the holidays
    QCheckBox* CheckBox1 = nullptr;  // "SE PREIAU AVANSURILE DIN LUNA ANTERIOARA"
    QCheckBox* CheckBox2 = nullptr;  // "SE PREIAU LOCURILE DE PLATA DIN LUNA ANTERIOARA"
    QCheckBox* CheckBox3 = nullptr;  // "SE PREIAU SPORURILE DIN LUNA ANTERIOARA"
    QPushButton* Button1 = nullptr;  // "REFORMARE STAT"
    QPushButton* Button2 = nullptr;  // "RENUNTARE"

    void FormShow();
    void Edit1Exit();  // the month: date = its last day, table and norm again
    void Edit2Exit();  // norm hours: days = norm / 8
    void Edit3Exit();  // days: norm = days * 8
    void Button1Click();
    void Button2Click();

    const common::CalendarDate& reform_date() const { return date_; }
    int norm_hours() const { return norm_; }
    int norm_days() const { return days_; }
    // What the last "REFORMARE STAT" did (none when it stopped).
    const std::optional<ReformResult>& reform_result() const { return result_; }

  private:
    void ShowMonth(bool tell_missing_holidays);

    company::WorkContext& ctx_;
    common::Operator& op_;
    common::ui::FieldConventions* conventions_ = nullptr;
    common::CalendarDate date_;
    int norm_ = 0;
    int days_ = 0;
    std::optional<ReformResult> result_;
};

}  // namespace payroll::ui
