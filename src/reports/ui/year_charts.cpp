/*
 * Draws a year's monthly figures as four groups of bars in lei, with the average headcount as a
 * line over them. Amounts and persons differ in scale, so each has its own vertical axis, while a
 * hidden horizontal axis places the line's points on the bars' months. The dialog wraps the
 * finished chart in a view and does not keep the figures.
 */
#include "reports/ui/year_charts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/encoding.h"
#include "common/ui/chart_file.h"
#include "company/work_context.h"

namespace reports::ui {

namespace {

const char* const kMonths[] = {"Ian", "Feb", "Mar", "Apr", "Mai", "Iun",
                               "Iul", "Aug", "Sep", "Oct", "Noi", "Dec"};

}  // namespace

// The chart is returned without an owner, so the caller must give it to a view or delete it. Sets,
// series and axes pass to the chart as they are added. Each month should occur once, because the
// category axis drops repeated labels while the bars would still be counted.
QChart* YearChart(const std::vector<MonthFigures>& months, const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* gross = new QBarSet(QString::fromUtf8("Brut"));
    auto* net = new QBarSet(QString::fromUtf8("Net"));
    auto* employee = new QBarSet(QString::fromUtf8("Contribuții angajați"));
    auto* employer = new QBarSet(QString::fromUtf8("Contribuții angajator"));
    auto* headcount = new QLineSeries;
    headcount->setName(QString::fromUtf8("Număr mediu salariați"));
    QStringList categories;
    double top = 0, people = 0;
    for (const MonthFigures& m : months) {
        // Clamping keeps the index inside the table: month 0 would be labelled "Ian" and month 13
        // "Dec".
        categories << kMonths[std::clamp(m.month, 1, 12) - 1];
        *gross << m.totals.gross;
        *net << m.totals.net;
        *employee << m.totals.employee_contributions;
        *employer << m.employer_contributions;
        // A month without its payroll file has no headcount to draw.
        if (m.computed) headcount->append(static_cast<double>(categories.size() - 1), m.headcount);
        // The highest single bar of the year, not a sum, sets the scale of the amounts.
        top = std::max({top, m.totals.gross, m.totals.net, m.totals.employee_contributions,
                        m.employer_contributions});
        people = std::max(people, m.headcount);
    }
    auto* bars = new QBarSeries;
    for (QBarSet* set : {gross, net, employee, employer}) bars->append(set);
    // Series and axes must belong to the chart before attachAxis can join them.
    chart->addSeries(bars);
    chart->addSeries(headcount);

    auto* months_axis = new QBarCategoryAxis;
    months_axis->append(categories);
    chart->addAxis(months_axis, Qt::AlignBottom);
    bars->attachAxis(months_axis);
    auto* amounts = common::ui::AmountAxis(top);
    amounts->setTitleText("lei");
    chart->addAxis(amounts, Qt::AlignLeft);
    bars->attachAxis(amounts);
    // The line's points sit on the bars' categories: 0 .. n-1, half a step each side.
    auto* place = new QValueAxis;
    // Twelve months give -0.5 to 11.5. With no months the upper end is held at 0.5, so the range
    // never collapses.
    place->setRange(-0.5, std::max<double>(0.5, static_cast<double>(categories.size()) - 0.5));
    place->setVisible(false);
    chart->addAxis(place, Qt::AlignTop);
    headcount->attachAxis(place);
    auto* persons = new QValueAxis;
    // Whole persons on the axis: a tick for each while they are few.
    const double persons_top = std::max(1.0, std::ceil(people * 1.2));
    // A fifth is added above the highest headcount and rounded up: 7 gives 8.4, so the axis ends
    // at 9 and has 10 ticks. Without any headcount it ends at 1.
    persons->setRange(0, persons_top);
    persons->setLabelFormat("%.0f");
    if (persons_top <= 10) {
        persons->setTickCount(static_cast<int>(persons_top) + 1);
    } else {
        persons->applyNiceNumbers();
    }
    persons->setTitleText(QString::fromUtf8("salariați"));
    chart->addAxis(persons, Qt::AlignRight);
    headcount->attachAxis(persons);
    QPen pen(Qt::black);
    pen.setWidth(2);
    headcount->setPen(pen);
    headcount->setPointsVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// A negative place gives the company total. A code missing from the place list still shows its
// number, followed by an empty name.
QString YearChartTitle(const company::WorkContext& ctx, int year, std::int32_t place) {
    QString title = QStringLiteral("Anul %1 - ").arg(year);
    const common::NomenEntry* entry = place >= 0 ? ctx.PaymentPlaceList.FindByCode(place) : nullptr;
    if (place < 0) return title + "Total societate";
    return title + QStringLiteral("Loc de plata %1 ").arg(place) +
           QString::fromStdString(common::StoredToUtf8(entry ? entry->name() : std::string()));
}

Tgrafice::Tgrafice(const std::vector<MonthFigures>& months, const QString& title, QWidget* parent)
    : QDialog(parent) {
    setObjectName("Tgrafice");
    setWindowTitle("SALARII - SITUATIA ANULUI IN GRAFICE");
    auto* layout = new QVBoxLayout(this);
    // The view takes ownership of the chart and is itself a child of the dialog.
    view = new QChartView(YearChart(months, title), this);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(760, 440);
    layout->addWidget(view);
    auto* close = new QPushButton("TERMINARE", this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
}

// The chart stays owned by the view, so the pointer is good only while the dialog exists.
QChart* Tgrafice::chart() const {
    return view->chart();
}

}  // namespace reports::ui
