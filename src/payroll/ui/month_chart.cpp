/*
 * Builds a bar chart that sets a month's four totals beside those of the month before. The values
 * become one or two bar sets in a single series, which is then tied to a category axis and to an
 * amount axis without labels. The highest gross or net seen on the way sets the height of the
 * amount axis.
 */
#include "payroll/ui/month_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>
#include <algorithm>

#include "common/ui/chart_file.h"

namespace payroll::ui {

QChart* MonthComparisonChart(const std::optional<MonthTotals>& previous, const MonthTotals& current,
                             const QString& previous_name, const QString& current_name) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    const auto values = [](const MonthTotals& m) {
        // The order must match the category names appended below, since bars and names are paired
        // by position.
        return QList<qreal>{m.gross, m.employee_contributions, m.income_tax, m.net};
    };
    auto* bars = new QBarSeries;
    double top = 0;
    // Without a previous month no grey set is added, so the legend has a single entry.
    if (previous) {
        auto* before = new QBarSet(previous_name);
        before->append(values(*previous));
        before->setColor(QColor(170, 170, 170));
        bars->append(before);
        top = std::max({top, previous->gross, previous->net});
    }
    auto* now = new QBarSet(current_name);
    now->append(values(current));
    bars->append(now);
    top = std::max({top, current.gross, current.net});
    // The series has to be in the chart before attachAxis is called, and so does each axis;
    // otherwise the attachment fails.
    chart->addSeries(bars);
    auto* names = new QBarCategoryAxis;
    names->append({"Brut", "Contrib.", "Impozit", "Net"});
    chart->addAxis(names, Qt::AlignBottom);
    bars->attachAxis(names);
    // Too small a chart for an axis of amounts: each bar says its own.
    auto* amounts = common::ui::AmountAxis(top * 1.15);
    amounts->setLabelsVisible(false);
    chart->addAxis(amounts, Qt::AlignLeft);
    bars->attachAxis(amounts);
    bars->setLabelsVisible(true);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars->setLabelsFormat("@value");
    QFont small = chart->font();
    small.setPointSizeF(7);
    // Run after both sets are in the series, so the previous month's labels get the same style.
    for (QBarSet* set : bars->barSets()) set->setLabelFont(small);
    for (QBarSet* set : bars->barSets()) set->setLabelColor(Qt::black);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    // The chart has taken ownership of the series and both axes, so deleting it frees them too.
    return chart;
}

}  // namespace payroll::ui
