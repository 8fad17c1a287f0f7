/*
 * Shows a listing one sheet at a time in a scrolling window and sends it to a printer or a PDF.
 * Buttons, keys, the page box and the wheel all end in ShowPageAt, which clamps the page, hands it
 * to the view and brings the controls in line. Zoom requests set fit_ and zoom_percent_, and
 * ApplyZoom turns these into pixels per point for the view, again on each resize while a fit mode
 * is on. The view paints through the same ListingLayout that printing and PDF export use, so
 * screen and paper agree.
 */
#include "common/ui/listing_viewer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace common::ui {

namespace {

const QColor kDesk(0x52, 0x57, 0x5e);
const QColor kInk(0x34, 0x3d, 0x46);

// The names of the drawings MakeIcon can make; they are not font glyphs.
enum class Glyph { kPrevious, kNext, kPrint, kPdf, kZoomIn, kZoomOut };

// Small drawn icons: the viewer must look the same without an icon theme.
QIcon MakeIcon(Glyph glyph) {
    // All coordinates below are on this 64 by 64 canvas; the tool bar scales the icon down to its
    // own size, so thin strokes would fade.
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(kInk, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (glyph) {
        case Glyph::kPrevious:
            p.drawPolyline(std::array{QPointF(40, 14), QPointF(22, 32), QPointF(40, 50)}.data(), 3);
            break;
        case Glyph::kNext:
            p.drawPolyline(std::array{QPointF(24, 14), QPointF(42, 32), QPointF(24, 50)}.data(), 3);
            break;
        // Painted back to front: the paper going in, the printer's body over its lower edge, then
        // the printed sheet over the body.
        case Glyph::kPrint: {
            p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(18, 6, 28, 18));
            p.setBrush(kInk);
            p.drawRoundedRect(QRectF(6, 22, 52, 24), 5, 5);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(16, 36, 32, 22));
            p.setPen(QPen(kInk, 3));
            p.drawLine(QPointF(22, 44), QPointF(42, 44));
            p.drawLine(QPointF(22, 51), QPointF(36, 51));
            break;
        }
        // A page outline with its top right corner cut, then the fold, then a red label that
        // sticks out on the left.
        case Glyph::kPdf: {
            p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::white);
            QPainterPath page;
            page.moveTo(12, 4);
            page.lineTo(40, 4);
            page.lineTo(52, 16);
            page.lineTo(52, 60);
            page.lineTo(12, 60);
            page.closeSubpath();
            p.drawPath(page);
            p.drawPolyline(std::array{QPointF(40, 4), QPointF(40, 16), QPointF(52, 16)}.data(), 3);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xc6, 0x28, 0x28));
            p.drawRoundedRect(QRectF(4, 28, 46, 20), 3, 3);
            QFont font = QApplication::font();
            font.setBold(true);
            font.setPixelSize(16);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QRectF(4, 28, 46, 20), Qt::AlignCenter, QStringLiteral("PDF"));
            break;
        }
        // Both lenses share the circle, handle and minus bar; zooming in adds the upright that
        // makes it a plus.
        case Glyph::kZoomIn:
        case Glyph::kZoomOut:
            p.setPen(QPen(kInk, 5, Qt::SolidLine, Qt::RoundCap));
            p.drawEllipse(QPointF(26, 26), 17, 17);
            p.setPen(QPen(kInk, 8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(40, 40), QPointF(56, 56));
            p.setPen(QPen(kInk, 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(18, 26), QPointF(34, 26));
            if (glyph == Glyph::kZoomIn) p.drawLine(QPointF(26, 18), QPointF(26, 34));
            break;
    }
    return QIcon(pixmap);
}

// In ascending order, which the searches in ZoomInClick and ZoomOutClick rely on. In the zoom box
// these follow the two fit items, so step i is item i + 2.
constexpr std::array<int, 6> kZoomSteps{50, 75, 100, 125, 150, 200};
constexpr int kFitPageItem = 0;
constexpr int kFitWidthItem = 1;

// Zoom 100% means true size by the screen's logical resolution: at 96 dots per inch a point is
// 1.33 pixels.
double ScreenPixelsPerPoint(const QWidget* widget) {
    return widget->logicalDpiX() / 72.0;
}

}  // namespace

// ---------------------------------------------------------------------------

ListingPageView::ListingPageView(const ListingLayout* layout, QWidget* parent)
    : QWidget(parent), layout_(layout) {
    // paintEvent fills the whole widget itself, so Qt need not erase the background first; this
    // avoids flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The index is not checked here. PaintPage draws nothing for one out of range, so a listing
// without pages shows as a blank sheet.
void ListingPageView::SetPage(int index) {
    page_ = index;
    update();
}

void ListingPageView::SetZoom(double pixels_per_point) {
    // A very small window can make the fit computation give zero or less; the lower bound keeps a
    // sheet of positive size.
    zoom_ = std::max(pixels_per_point, 0.05);
    // The scroll area does not resize its widget, so the view has to take its new size itself for
    // the scroll bars to follow.
    resize(sizeHint());
    updateGeometry();
    update();
}

// The sheet plus desk on all sides: portrait A4 at zoom 1 gives 595 + 48 by 842 + 48, that is 643
// by 890 pixels.
QSize ListingPageView::sizeHint() const {
    QSizeF sheet = layout_->PaperSizePoints() * zoom_;
    return QSize(qRound(sheet.width()) + 2 * kDeskMargin, qRound(sheet.height()) + 2 * kDeskMargin);
}

void ListingPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kDesk);
    QSizeF sheet_size = layout_->PaperSizePoints() * zoom_;
    // Centred across the widget but at a fixed distance from the top, the same margin sizeHint
    // allows for.
    QRectF sheet(QPointF((width() - sheet_size.width()) / 2, kDeskMargin), sheet_size);
    // A soft shadow under the sheet.
    for (int i = 1; i <= 4; ++i) {
        // Four faint layers, each one pixel further down and right, overlap most next to the
        // sheet, so the shadow fades outwards. The white sheet must be filled after them to cover
        // their inner part.
        painter.fillRect(sheet.translated(i, i), QColor(0, 0, 0, 28));
    }
    painter.fillRect(sheet, Qt::white);
    layout_->PaintPage(painter, page_, sheet);
}

// ---------------------------------------------------------------------------

ListingViewer::ListingViewer(common::Listing listing, const QString& file, QWidget* parent)
    : QMainWindow(parent),
      layout_(std::make_unique<ListingLayout>(std::move(listing))),
      file_(file) {
    // The application adds its own name to the caption.
    setWindowTitle(QFileInfo(file).fileName());

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setFrameShape(QFrame::NoFrame);
    // A sheet smaller than the window leaves part of the scroll area bare; it gets the desk's
    // colour so that no edge shows around the view.
    QPalette desk = scroll_->palette();
    desk.setColor(QPalette::Window, kDesk);
    scroll_->setPalette(desk);
    scroll_->setBackgroundRole(QPalette::Window);
    // The view borrows the layout that layout_ owns; setWidget then makes the scroll area the
    // view's owner.
    view_ = new ListingPageView(layout_.get());
    scroll_->setWidget(view_);
    scroll_->setWidgetResizable(false);
    // Resize and wheel events arrive at the viewport, not at this window; eventFilter picks them
    // up there.
    scroll_->viewport()->installEventFilter(this);
    setCentralWidget(scroll_);

    // Must come before ShowPage and ApplyZoom below, which use the actions, the page box and the
    // zoom box created here.
    BuildActions();

    const common::ListingDirectives& d = layout_->listing().directives;
    // Shows the density really used next to the one asked for, since the layout may have shrunk
    // the font to fit the widest line or the line pitch.
    settings_ = new QLabel(
        QStringLiteral("A4 %1   |   %2 linii/pagina   |   %3 caractere/inch (cerut %4)   ")
            .arg(d.landscape ? QStringLiteral("peisaj") : QStringLiteral("portret"))
            .arg(d.lines_per_page)
            .arg(layout_->CharsPerInch(), 0, 'f', 1)
            .arg(d.chars_per_inch));
    statusBar()->addPermanentWidget(settings_);
    statusBar()->showMessage(QFileInfo(file).absoluteFilePath());

    // Sized for the sheet at a readable scale, within the screen.
    QSize wanted(1100, 860);
    // There may be no screen; the wanted size then stands. Otherwise 5% of the screen is left for
    // the frame and panels.
    if (QScreen* screen = QApplication::primaryScreen()) {
        wanted = wanted.boundedTo(screen->availableSize() * 0.95);
    }
    resize(wanted);
    ShowPage(0);
    // This first fit uses a viewport that is not laid out yet; the resize that comes with showing
    // the window runs it again.
    ApplyZoom();
}

ListingViewer::~ListingViewer() = default;

void ListingViewer::BuildActions() {
    QToolBar* bar = addToolBar(QStringLiteral("Listare"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(22, 22));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);

    previous_ = bar->addAction(MakeIcon(Glyph::kPrevious), QStringLiteral("Pagina anterioara"),
                               this, &ListingViewer::PreviousPageClick);
    previous_->setShortcuts({QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_Left)});
    next_ = bar->addAction(MakeIcon(Glyph::kNext), QStringLiteral("Pagina urmatoare"), this,
                           &ListingViewer::NextPageClick);
    next_->setShortcuts({QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_Right)});

    bar->addSeparator();
    auto* page_label = new QLabel(QStringLiteral("  Pagina "));
    bar->addWidget(page_label);
    page_box_ = new QSpinBox;
    // At least 1, so the range stays valid for a listing without pages. The signal is connected
    // further down, because setRange moves the box from 0 to 1 and would already ask for a page.
    page_box_->setRange(1, std::max(1, PageCount()));
    page_box_->setAlignment(Qt::AlignRight);
    // Without this, typing 12 would first jump to page 1 and then to page 12; now the value counts
    // once the entry is finished.
    page_box_->setKeyboardTracking(false);
    page_box_->setMinimumWidth(64);
    bar->addWidget(page_box_);
    connect(page_box_, &QSpinBox::valueChanged, this, [this](int value) { ShowPage(value - 1); });
    page_count_ = new QLabel(QStringLiteral(" din %1  ").arg(PageCount()));
    bar->addWidget(page_count_);

    bar->addSeparator();
    QAction* zoom_out = bar->addAction(MakeIcon(Glyph::kZoomOut), QStringLiteral("Micsorare"), this,
                                       &ListingViewer::ZoomOutClick);
    zoom_out->setShortcut(QKeySequence::ZoomOut);
    zoom_box_ = new QComboBox;
    zoom_box_->addItem(QStringLiteral("Pagina intreaga"));
    zoom_box_->addItem(QStringLiteral("Latime pagina"));
    for (int step : kZoomSteps) zoom_box_->addItem(QStringLiteral("%1%").arg(step));
    zoom_box_->setMinimumContentsLength(14);
    bar->addWidget(zoom_box_);
    // activated fires on the user's choice only, so ApplyZoom can set the box's index without
    // coming back through ZoomChosen.
    connect(zoom_box_, &QComboBox::activated, this, &ListingViewer::ZoomChosen);
    QAction* zoom_in = bar->addAction(MakeIcon(Glyph::kZoomIn), QStringLiteral("Marire"), this,
                                      &ListingViewer::ZoomInClick);
    zoom_in->setShortcut(QKeySequence::ZoomIn);
    // Icons alone for the zoom buttons: the box between them says enough.
    for (QAction* action : {zoom_out, zoom_in}) {
        if (QWidget* button = bar->widgetForAction(action)) {
            if (auto* tool = qobject_cast<QToolButton*>(button))
                tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        action->setToolTip(action->text());
    }

    bar->addSeparator();
    QAction* print = bar->addAction(MakeIcon(Glyph::kPrint), QStringLiteral("Tiparire..."), this,
                                    &ListingViewer::PrintClick);
    print->setShortcut(QKeySequence::Print);
    QAction* pdf = bar->addAction(MakeIcon(Glyph::kPdf), QStringLiteral("Salvare PDF..."), this,
                                  &ListingViewer::SavePdfClick);
    pdf->setShortcut(QKeySequence::Save);

    // These three have shortcuts but no button. A shortcut works only when its action belongs to a
    // widget, hence addActions on the window at the end.
    auto* first = new QAction(this);
    first->setShortcut(Qt::CTRL | Qt::Key_Home);
    connect(first, &QAction::triggered, this, [this] { ShowPage(0); });
    auto* last = new QAction(this);
    last->setShortcut(Qt::CTRL | Qt::Key_End);
    connect(last, &QAction::triggered, this, [this] { ShowPage(PageCount() - 1); });
    auto* quit = new QAction(this);
    quit->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Quit});
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addActions({first, last, quit});
}

void ListingViewer::ShowPage(int index) {
    ShowPageAt(index, false);
}

// Turning back with the wheel passes at_bottom, so reading goes on from the foot of the previous
// sheet; the other ways of turning start at the top.
void ListingViewer::ShowPageAt(int index, bool at_bottom) {
    // Callers may pass one page too many or too few. The inner max keeps the upper bound at 0 when
    // there are no pages.
    page_ = std::clamp(index, 0, std::max(PageCount() - 1, 0));
    view_->SetPage(page_);
    QScrollBar* bar = scroll_->verticalScrollBar();
    bar->setValue(at_bottom ? bar->maximum() : bar->minimum());
    UpdateControls();
}

void ListingViewer::NextPageClick() {
    ShowPage(page_ + 1);
}
void ListingViewer::PreviousPageClick() {
    ShowPage(page_ - 1);
}

void ListingViewer::UpdateControls() {
    // Disabling an action also silences its shortcuts, so Page Up does nothing on the first sheet.
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < PageCount());
    // An unblocked setValue would call ShowPage for the same page and scroll it to the top,
    // undoing at_bottom.
    QSignalBlocker block(page_box_);
    page_box_->setValue(page_ + 1);
}

void ListingViewer::ZoomChosen(int index) {
    if (index == kFitPageItem) {
        fit_ = Fit::kPage;
    } else if (index == kFitWidthItem) {
        fit_ = Fit::kWidth;
    } else {
        fit_ = Fit::kNone;
        // Takes off the two fit items: item 4 is kZoomSteps[2], which is 100%.
        zoom_percent_ = kZoomSteps[index - 2];
    }
    ApplyZoom();
}

void ListingViewer::ZoomInClick() {
    // Starts from the zoom on screen, not from zoom_percent_, which is out of date in a fit mode.
    // A sheet fitted at 83% goes to 100%.
    double current = view_->zoom() / ScreenPixelsPerPoint(this) * 100;
    // The extra 1 absorbs rounding: 100% may come back as 99.9999, and without it the click would
    // choose 100 again instead of 125.
    auto step =
        std::find_if(kZoomSteps.begin(), kZoomSteps.end(), [&](int s) { return s > current + 1; });
    zoom_percent_ = step == kZoomSteps.end() ? kZoomSteps.back() : *step;
    fit_ = Fit::kNone;
    ApplyZoom();
}

void ListingViewer::ZoomOutClick() {
    double current = view_->zoom() / ScreenPixelsPerPoint(this) * 100;
    // Searched from the largest step down, so the first hit is the nearest one below: 83% goes to
    // 75%. At 50% none is left and the zoom stays there.
    auto step = std::find_if(kZoomSteps.rbegin(), kZoomSteps.rend(),
                             [&](int s) { return s < current - 1; });
    zoom_percent_ = step == kZoomSteps.rend() ? kZoomSteps.front() : *step;
    fit_ = Fit::kNone;
    ApplyZoom();
}

// Computes the zoom from fit_ and the viewport's present size, and makes the zoom box show the
// mode in use. Each change to fit_ or zoom_percent_ has to be followed by this call.
void ListingViewer::ApplyZoom() {
    const QSizeF sheet = layout_->PaperSizePoints();
    const QSize room = scroll_->viewport()->size() -
                       QSize(2 * ListingPageView::kDeskMargin, 2 * ListingPageView::kDeskMargin);
    double zoom = zoom_percent_ / 100.0 * ScreenPixelsPerPoint(this);
    if (fit_ == Fit::kPage) {
        // The tighter direction decides. A 1000 by 800 viewport leaves 952 by 752 inside the desk
        // margins; portrait A4 allows 1.6 across but 0.893 down, so 0.893 is used.
        zoom = std::min(room.width() / sheet.width(), room.height() / sheet.height());
        zoom_box_->setCurrentIndex(kFitPageItem);
    } else if (fit_ == Fit::kWidth) {
        // At full width the sheet is usually taller than the window. The vertical bar's width is
        // set aside so that its appearance does not bring up a horizontal one.
        int bar = scroll_->verticalScrollBar()->sizeHint().width();
        zoom = (room.width() - bar) / sheet.width();
        zoom_box_->setCurrentIndex(kFitWidthItem);
    } else {
        auto at = std::find(kZoomSteps.begin(), kZoomSteps.end(), static_cast<int>(zoom_percent_));
        // The two fit items come first: 125% is step 3, so item 5.
        if (at != kZoomSteps.end()) zoom_box_->setCurrentIndex(2 + int(at - kZoomSteps.begin()));
    }
    view_->SetZoom(zoom);
}

bool ListingViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != scroll_->viewport()) return QMainWindow::eventFilter(watched, event);
    // A fixed percentage does not depend on the window's size, so only the fit modes compute
    // again.
    if (event->type() == QEvent::Resize && fit_ != Fit::kNone) {
        ApplyZoom();
    } else if (event->type() == QEvent::Wheel) {
        // Past the end of a sheet the wheel turns the page, as on paper.
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            wheel->angleDelta().y() > 0 ? ZoomInClick() : ZoomOutClick();
            return true;
        }
        QScrollBar* bar = scroll_->verticalScrollBar();
        const int delta = wheel->angleDelta().y();
        // When the whole sheet is visible the bar's minimum and maximum are equal, so both ends
        // hold at once and the wheel's direction alone picks the page.
        const bool past_end =
            delta < 0 && bar->value() == bar->maximum() && page_ + 1 < PageCount();
        const bool past_top = delta > 0 && bar->value() == bar->minimum() && page_ > 0;
        if (!past_end && !past_top) {
            // Ordinary scrolling within the sheet drops what was gathered, so a page turn needs a
            // full notch made at the end itself.
            wheel_ = 0;
            return QMainWindow::eventFilter(watched, event);
        }
        // A touchpad sends many small steps: one notch's worth turns one page.
        wheel_ += delta;
        // A mouse notch is 120 and turns the page at once; touchpad steps of -40 need three,
        // gathering -120.
        if (std::abs(wheel_) >= 120) {
            wheel_ = 0;
            // past_top doubles as at_bottom: going back lands at the foot of the previous sheet.
            ShowPageAt(past_end ? page_ + 1 : page_ - 1, past_top);
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void ListingViewer::PrintClick() {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts with the listing's orientation. The dialog
    // writes the user's choices into this same printer object.
    printer.setPageLayout(layout_->PageLayout());
    printer.setDocName(QFileInfo(file_).fileName());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Tiparire %1").arg(QFileInfo(file_).fileName()));
    dialog.setMinMax(1, PageCount());
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCurrentPage | QAbstractPrintDialog::PrintToFile |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted) return;

    // Left at 0, 0 these mean every page to PrintPages; the dialog's other two choices replace
    // them.
    int first = 0;
    int last = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage();
        last = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        // page_ counts from 0, printed pages from 1.
        first = last = page_ + 1;
    }
    if (!PrintPages(*layout_, printer, first, last)) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Imprimanta nu a putut fi pornita."));
        return;
    }
    statusBar()->showMessage(QStringLiteral("Listarea a fost trimisa la imprimanta."), 5000);
}

void ListingViewer::SavePdfClick() {
    // Proposes the listing's own folder and name with the last extension replaced: list.01.txt
    // becomes list.01.pdf.
    QFileInfo info(file_);
    QString suggested =
        info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".pdf");
    QString out = QFileDialog::getSaveFileName(this, QStringLiteral("Salvare PDF"), suggested,
                                               QStringLiteral("Fisiere PDF (*.pdf)"));
    // An empty name means the dialog was cancelled; nothing is written and no message appears.
    if (out.isEmpty()) return;
    if (!out.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) out += QStringLiteral(".pdf");
    QString error;
    // ExportPdf fills in error whenever it returns false, so the box has a text to show.
    if (!ExportPdf(*layout_, out, info.fileName(), &error)) {
        QMessageBox::warning(this, windowTitle(), error);
        return;
    }
    statusBar()->showMessage(QStringLiteral("S-a salvat fisierul %1").arg(out), 8000);
}

}  // namespace common::ui
