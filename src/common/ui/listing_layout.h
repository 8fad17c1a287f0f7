#pragma once
// How a listing sits on paper: an A4 sheet in the listing's orientation, a
// fixed margin, one monospace font for the whole listing and exactly the
// announced number of lines per sheet. The font is the listing's characters per
// inch unless the widest line or the lines per page need it smaller, so nothing
// is ever cut. The same painting serves the screen, the printer and the PDF.

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "common/listing_pages.h"

class QPainter;
class QPrinter;

namespace common::ui {

class ListingLayout {
  public:
    static constexpr double kMarginMm = 10.0;

    explicit ListingLayout(common::Listing listing);

    const common::Listing& listing() const { return listing_; }
    int PageCount() const { return static_cast<int>(listing_.pages.size()); }
    // A4 in the listing's orientation, no margins: PaintPage keeps its own.
    QPageLayout PageLayout() const;
    QSizeF PaperSizePoints() const { return paper_points_; }
    // The font size used, in points, and what it gives on paper.
    double FontPoints() const { return font_units_ / kUnitsPerPoint; }
    double CharsPerInch() const { return 72.0 * kUnitsPerPoint / advance_units_; }
    double LinePitchPoints() const { return pitch_units_ / kUnitsPerPoint; }
    // The sheet less its margins, in points.
    QSizeF TextAreaPoints() const;

    // Paints page `index` (0-based) on `paper`, the whole sheet in the
    // painter's coordinates, whatever their scale.
    void PaintPage(QPainter& painter, int index, const QRectF& paper) const;

  private:
    static constexpr double kUnitsPerPoint = 10.0;  // painting units, fine enough for font sizes

    common::Listing listing_;
    QSizeF paper_points_;
    QFont font_;
    double font_units_ = 0;
    double ascent_units_ = 0;
    double advance_units_ = 1;
    double pitch_units_ = 0;
};

// Writes every page to a PDF file. False, with a message, when it cannot.
bool ExportPdf(const ListingLayout& layout, const QString& file, const QString& title,
               QString* error);

// Prints pages first..last (1-based, inclusive) on a printer already set up
// (QPrintDialog); 0, 0 prints every page. False when the printer would not start.
bool PrintPages(const ListingLayout& layout, QPrinter& printer, int first = 0, int last = 0);

}  // namespace common::ui
