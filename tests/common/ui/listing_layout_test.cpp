/*
 * Checks the geometry of a listing on paper, then what is really painted and printed from it.
 * Listings are made in memory from a directive line and rows of equal width, so that the expected
 * size and page count can be worked out by hand. Sizes are in points, 72 to the inch; painting is
 * measured in the pixels of an image, and printing by counting pages in a PDF.
 */
#include "common/ui/listing_layout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <string>

#include "common/record_file.h"

#include "common/report_file.h"
#include "support/ui/test_application.h"

namespace {

using common::ui::ListingLayout;

// The directive line has to come first, as it gives the parser the pitch, orientation and page
// length. Rows of M leave ink up to their last character, which lets the painting test find the
// true right edge.
common::Listing MakeListing(const char* cpi, const char* orientation, int lines_per_page, int width,
                            int lines) {
    std::string text = common::ListingDirectiveLine(cpi, orientation, lines_per_page) + "\r\n";
    for (int i = 0; i < lines; ++i) text += std::string(width, 'M') + "\r\n";
    return common::ParseListing(text);
}

TEST(ListingLayoutTest, WideAndLongPagesFitTheSheet) {
    fixture::App();
    struct Case {
        const char* orientation;
        int lines_per_page;
        int width;
    } cases[] = {{"L", 60, 160}, {"P", 90, 100}, {"L", 60, 230}, {"P", 66, 80}};
    for (const Case& c : cases) {
        // At the 8 characters per inch asked for, 230 characters would take 230 / 8 * 72 = 2070
        // points. The check therefore uses the pitch the layout settled on, not the one in the
        // directive.
        ListingLayout layout(MakeListing("8", c.orientation, c.lines_per_page, c.width, 5));
        const QSizeF area = layout.TextAreaPoints();
        EXPECT_LE(c.width / layout.CharsPerInch() * 72.0, area.width())
            << c.orientation << " " << c.width;
        // The small allowance covers rounding when the lines fill the height exactly.
        EXPECT_LE(layout.LinePitchPoints() * c.lines_per_page, area.height() + 1e-6);
        EXPECT_EQ(layout.PaperSizePoints().width() > layout.PaperSizePoints().height(),
                  c.orientation[0] == 'L');
    }
}

TEST(ListingLayoutTest, RoomyListingKeepsItsCharactersPerInch) {
    fixture::App();
    for (const char* cpi : {"8", "10"}) {
        // 30 characters at 8 per inch take 270 points and at 10 take 216, so nothing forces a
        // change of pitch.
        ListingLayout layout(MakeListing(cpi, "P", 40, 30, 5));
        EXPECT_NEAR(layout.CharsPerInch(), std::stod(cpi), 0.15) << cpi;
    }
}

// What is painted stays inside the margins, at any scale.
TEST(ListingLayoutTest, PaintedTextStaysInsideTheMargins) {
    fixture::App();
    ListingLayout layout(MakeListing("10", "L", 60, 230, 60));  // width-bound
    for (int image_width : {842, 1700}) {
        const QSizeF paper = layout.PaperSizePoints();
        QImage image(image_width, qRound(image_width * paper.height() / paper.width()),
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The painter ends with this block, so the image is complete before its pixels are
            // read.
            QPainter painter(&image);
            layout.PaintPage(painter, 0, QRectF(0, 0, image.width(), image.height()));
        }
        // Stays -1 if no dark pixel is found, which the ASSERT below turns into a clear failure.
        int right = -1;
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // Pixels per point. The margin is half of what the text area leaves of the paper's width,
        // and the same value is used for the bottom edge.
        const double scale = image.width() / paper.width();
        const double margin = (paper.width() - layout.TextAreaPoints().width()) / 2 * scale;
        ASSERT_GE(right, 0) << "nothing painted";
        EXPECT_LE(right, image.width() - margin + 1) << image_width;
        EXPECT_GT(right, image.width() - 2 * margin) << "the line should nearly fill the width";
        EXPECT_LE(bottom, image.height() - margin + 1) << image_width;
    }
}

int PageObjects(const std::string& pdf) {
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1)) {
        // The page tree's node is "/Type /Pages", 12 characters that begin like a page's own
        // entry, so it must be left out of the count.
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    }
    return pages;
}

TEST(ListingLayoutTest, PrinterGetsTheChosenPagesOnTheListingsPaper) {
    fixture::App();
    // 35 lines at 10 to a page: three full pages and one of 5 lines.
    ListingLayout layout(MakeListing("10", "L", 10, 50, 35));  // four sheets
    ASSERT_EQ(layout.PageCount(), 4);
    QTemporaryDir dir;
    struct Case {
        int first, last, pages;
    } cases[] = {{0, 0, 4}, {2, 3, 2}, {4, 9, 1}};
    for (const Case& c : cases) {
        const QString out = dir.filePath(QStringLiteral("p%1.pdf").arg(c.first));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        printer.setPageLayout(layout.PageLayout());
        ASSERT_TRUE(common::ui::PrintPages(layout, printer, c.first, c.last));
        EXPECT_EQ(PageObjects(common::ReadWholeFile(out.toStdString())), c.pages) << c.first;
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    }
}

}  // namespace
