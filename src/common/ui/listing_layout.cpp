/*
 * Fits a listing on A4 sheets and paints it. The constructor does the arithmetic once, in units of
 * a tenth of a point: first the line pitch, then the largest whole font size that the width, the
 * pitch and the characters per inch allow. PaintPage scales those units to whatever rectangle it
 * is given, so ExportPdf and PrintPages only start a device, step through its pages and hand over
 * the full sheet. Pages count from 0 in PaintPage and from 1 in PrintPages.
 */
#include "common/ui/listing_layout.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace common::ui {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr int kMeasureSize = 1000;
// Glyph advances drawn at another scale differ by a hair from the measured
// ones; this keeps the widest line inside the margin.
constexpr double kFitSlack = 0.99;

// Hinting and kerning would make advances depend on size and neighbours; with both off, a width
// measured at kMeasureSize scales down to the real size.
QFont ListingFont() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace, QFont::PreferOutline);
    font.setFixedPitch(true);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

ListingLayout::ListingLayout(common::Listing listing) : listing_(std::move(listing)) {
    const common::ListingDirectives& d = listing_.directives;
    QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    paper_points_ = d.landscape ? a4.transposed() : a4;

    // 10 mm is 28.3 points, or 283 units; a portrait sheet of 595 by 842 points leaves about 5383
    // by 7853 units for text.
    const double margin = kMarginMm * kPointsPerMm * kUnitsPerPoint;
    const double text_width = paper_points_.width() * kUnitsPerPoint - 2 * margin;
    const double text_height = paper_points_.height() * kUnitsPerPoint - 2 * margin;

    font_ = ListingFont();
    font_.setPixelSize(kMeasureSize);
    QFontMetricsF measure(font_);
    const double advance = measure.horizontalAdvance(QLatin1Char('M')) / kMeasureSize;
    const double height = measure.height() / kMeasureSize;

    // 66 lines in 7853 units are 119 units apart. The max keeps a zero or negative count out of
    // the division.
    pitch_units_ = text_height / std::max(d.lines_per_page, 1);
    // The smallest of three limits wins. At 10 characters per inch a character takes 72 units, but
    // 80 columns on a portrait sheet allow 0.99 * 5383 / 80 = 66.6, so the font shrinks. Dividing
    // by advance turns a character width into a font size.
    double size = 72.0 / std::max(d.chars_per_inch, 1) * kUnitsPerPoint / advance;
    if (listing_.widest_line > 0)
        size = std::min(size, kFitSlack * text_width / listing_.widest_line / advance);
    size = std::min(size, pitch_units_ / height);
    // setPixelSize wants a whole number above zero; rounding up could push the text past a limit.
    font_units_ = std::max(1.0, std::floor(size));

    font_.setPixelSize(static_cast<int>(font_units_));
    QFontMetricsF metrics(font_);
    ascent_units_ = metrics.ascent();
    advance_units_ = metrics.horizontalAdvance(QLatin1Char('M'));
}

QSizeF ListingLayout::TextAreaPoints() const {
    const double margin = kMarginMm * kPointsPerMm;
    return paper_points_ - QSizeF(2 * margin, 2 * margin);
}

QPageLayout ListingLayout::PageLayout() const {
    return QPageLayout(
        QPageSize(QPageSize::A4),
        listing_.directives.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0));
}

void ListingLayout::PaintPage(QPainter& painter, int index, const QRectF& paper) const {
    if (index < 0 || index >= PageCount()) return;
    const double full_width = paper_points_.width() * kUnitsPerPoint;
    const double full_height = paper_points_.height() * kUnitsPerPoint;
    // A printer set to the other orientation still gets the whole page.
    const double scale = std::min(paper.width() / full_width, paper.height() / full_height);

    // Callers paint many pages with one painter; without the save and restore the scaling would
    // pile up from page to page.
    painter.save();
    // Centres the scaled sheet. Portrait on 842 by 595 paper gets scale 595 / 8420 = 0.0707, is
    // 420 wide and starts 211 from the left.
    painter.translate(paper.left() + (paper.width() - full_width * scale) / 2,
                      paper.top() + (paper.height() - full_height * scale) / 2);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font_);
    painter.setPen(Qt::black);

    const double margin = kMarginMm * kPointsPerMm * kUnitsPerPoint;
    const auto& lines = listing_.pages[index].lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A blank line draws nothing but still counts in i, so the lines below it keep their
        // place.
        if (lines[i].empty()) continue;
        painter.drawText(
            QPointF(margin, margin + i * pitch_units_ + ascent_units_),
            QString::fromUtf8(lines[i].data(), static_cast<qsizetype>(lines[i].size())));
    }
    painter.restore();
}

bool ExportPdf(const ListingLayout& layout, const QString& file, const QString& title,
               QString* error) {
    // Written whole or not at all: an old PDF of the same name stays until the
    // new one is complete.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Nu pot scrie fisierul %1: %2").arg(file, out.errorString());
        return false;
    }
    {
        // Painter and writer live in this inner block so that both are finished with the file
        // before commit puts it in place.
        QPdfWriter writer(&out);
        writer.setPageLayout(layout.PageLayout());
        writer.setResolution(600);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("tipar"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error) *error = QStringLiteral("Nu pot scrie fisierul %1").arg(file);
            out.cancelWriting();
            return false;
        }
        // In device pixels, so it is read only after the page layout and the resolution are set.
        const QRectF paper(0, 0, writer.width(), writer.height());
        for (int i = 0; i < layout.PageCount(); ++i) {
            if (i > 0) writer.newPage();
            layout.PaintPage(painter, i, paper);
        }
        painter.end();
    }
    if (!out.commit()) {
        if (error)
            *error = QStringLiteral("Nu pot scrie fisierul %1: %2").arg(file, out.errorString());
        return false;
    }
    return true;
}

// Either end may be left open: 3, 0 prints from page 3 to the last and 0, 4 prints pages 1 to 4.
// Numbers past the last page are pulled back to it.
bool PrintPages(const ListingLayout& layout, QPrinter& printer, int first, int last) {
    const int count = layout.PageCount();
    if (first <= 0 && last <= 0) {
        first = 1;
        last = count;
    }
    first = std::clamp(first, 1, count);
    last = std::clamp(last <= 0 ? count : last, first, count);

    // Puts the origin at the paper's corner instead of the printable area's; PaintPage adds the
    // margins itself.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRectF paper(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
    for (int page = first; page <= last; ++page) {
        if (page > first) printer.newPage();
        layout.PaintPage(painter, page - 1, paper);
    }
    return painter.end();
}

}  // namespace common::ui
