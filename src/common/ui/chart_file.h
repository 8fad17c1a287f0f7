#pragma once
// What the charts share: their axis of amounts, and a chart written to a
// file, as PNG or (for a name ending in ".svg") SVG.

#include <QSize>
#include <QString>

QT_BEGIN_NAMESPACE
class QChart;
class QValueAxis;
QT_END_NAMESPACE

namespace common::ui {

// False, with a message, when the file cannot be written. The chart is drawn
// at `size` and handed back as it was (not owned).
bool SaveChart(QChart* chart, const QString& file, QSize size, QString* error);

// An axis of amounts from 0 to a round number above `top`, whole lei.
QValueAxis* AmountAxis(double top);

}  // namespace common::ui
