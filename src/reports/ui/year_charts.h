#pragma once
// The chart of the year's figures (reports/year_figures.h), with Qt Charts:
// the statistics window's "GRAFICE" and `salarii-cli statistics --chart`
// draw the same chart.

#include <QDialog>
#include <QSize>
#include <QString>
#include <vector>

#include "reports/year_figures.h"

namespace company {
struct WorkContext;
}

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace reports::ui {

// Bars of gross, net, employee and employer contributions for each month, the
// headcount as a line on an axis of its own. The caller owns the chart.
QChart* YearChart(const std::vector<MonthFigures>& months, const QString& title);

// "Anul 2011 - Total societate" or "Anul 2011 - Loc de plata 2 NAME".
QString YearChartTitle(const company::WorkContext& ctx, int year, std::int32_t place);

// "SITUATIA ANULUI IN GRAFICE": the year's chart in a window of its own.
class Tgrafice : public QDialog {
    Q_OBJECT

  public:
    Tgrafice(const std::vector<MonthFigures>& months, const QString& title,
             QWidget* parent = nullptr);
    QChartView* view = nullptr;
    QChart* chart() const;
};

}  // namespace reports::ui
