#pragma once
// The payroll-lists window's small chart: the month's totals against the
// previous month's (gross, the employees' contributions, the tax, the net).

#include <QString>
#include <optional>

#include "payroll/month_totals.h"

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace payroll::ui {

// Two bars for each total: the previous month's (none when it has no
// results) and this one's. The caller owns the chart.
QChart* MonthComparisonChart(const std::optional<MonthTotals>& previous, const MonthTotals& current,
                             const QString& previous_name, const QString& current_name);

}  // namespace payroll::ui
