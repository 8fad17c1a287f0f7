#pragma once
// The statistics window: the headcount comparison with the previous year and
// the statistical situation of the working month by payment place and the
// check of the personal deduction under this and last year's rules.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <vector>

#include "common/operator.h"
#include "company/work_context.h"
#include "reports/deduction_check.h"
#include "reports/statistics.h"
#include "reports/year_figures.h"

namespace reports::ui {

class Tcomparatie : public QDialog {
    Q_OBJECT

  public:
    Tcomparatie(company::WorkContext& ctx, common::Operator& op, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;      // "LOC PLATA"
    QLabel* Label2 = nullptr;        // the place's name or "TOATE LOCURILE DE PLATA"
    QLineEdit* Edit2 = nullptr;      // "CALE AN ANTERIOR"
    QLabel* Label3 = nullptr;        // the working date
    QLineEdit* Edit3 = nullptr;      // "Data de inceput"
    QLineEdit* Edit4 = nullptr;      // "Data de sfarsit"
    QPushButton* Button1 = nullptr;  // "LISTARE SITUATIE"
    QPushButton* Button3 = nullptr;  // "SITUATIE STATISTICA"
    QPushButton* Button4 = nullptr;  // "DIFERENTE CALCUL DEDUCERE"
    QPushButton* Button5 = nullptr;  // "GRAFICE": the year's figures as charts
    QPushButton* Button2 = nullptr;  // "TERMINARE"

    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    // How the chart window is run: modally by default; tests look at it instead.
    std::function<int(QDialog&)> run_modal;
    const std::vector<MonthFigures>& LastChart() const { return chart_; }

    const StatisticsRequest& Request() const { return request_; }
    const ComparisonOutput& LastComparison() const { return comparison_; }
    const StatisticsOutput& LastStatistics() const { return statistics_; }
    const DeductionCheckOutput& LastDeductionCheck() const { return deduction_check_; }

  private:
    void DateExit(QLineEdit* edit, common::CalendarDate& date);

    company::WorkContext& ctx_;
    common::Operator& op_;
    StatisticsRequest request_;
    common::CalendarDate start_;
    common::CalendarDate end_;
    ComparisonOutput comparison_;
    StatisticsOutput statistics_;
    DeductionCheckOutput deduction_check_;
    std::vector<MonthFigures> chart_;
    std::string previous_year_text_;  // Edit2 as last normalised
};

}  // namespace reports::ui
