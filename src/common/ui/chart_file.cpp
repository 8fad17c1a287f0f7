/*
 * Builds an amount axis and renders a chart through a temporary scene into a QSaveFile, as SVG or
 * PNG by the file's ending; the target is replaced only when drawing and commit both succeed.
 */
#include "common/ui/chart_file.h"

#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QValueAxis>

namespace common::ui {

QValueAxis* AmountAxis(double top) {
    auto* axis = new QValueAxis;
    // A top of 200 gives about 220 before rounding; zero or less gives 0 to 1, not an empty range.
    axis->setRange(0, top > 0 ? top * 1.1 : 1);
    axis->setLabelFormat("%.0f");
    axis->applyNiceNumbers();
    return axis;
}

bool SaveChart(QChart* chart, const QString& file, QSize size, QString* error) {
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->resize(size);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    bool ok = false;
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        if (file.endsWith(".svg", Qt::CaseInsensitive)) {
            QSvgGenerator svg;
            svg.setOutputDevice(&out);
            svg.setSize(size);
            svg.setViewBox(area);
            svg.setTitle(chart->title());
            QPainter painter(&svg);
            scene.render(&painter, area, area);
            ok = painter.end();
        } else {
            QImage image(size, QImage::Format_ARGB32);
            // A new QImage holds uninitialised pixels.
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            scene.render(&painter, area, area);
            painter.end();
            ok = image.save(&out, "PNG");
        }
        ok = ok && out.commit();
    }
    // The scene owns the chart since addItem and would delete it on leaving this function.
    scene.removeItem(chart);
    if (!ok && error) *error = QStringLiteral("Nu pot scrie fisierul %1").arg(file);
    return ok;
}

}  // namespace common::ui
