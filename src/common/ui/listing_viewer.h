#pragma once
// The list printer's window: a listing shown sheet by sheet as it will print,
// with page turning, zoom, printing through the system print dialog and saving
// as PDF.

#include <QMainWindow>
#include <QString>
#include <QWidget>
#include <memory>

#include "common/listing_pages.h"
#include "common/ui/listing_layout.h"

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace common::ui {

// One sheet on a grey desk, painted by the layout at the current zoom.
class ListingPageView : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kDeskMargin = 24;

    ListingPageView(const ListingLayout* layout, QWidget* parent = nullptr);

    void SetPage(int index);
    // Screen pixels per point of paper.
    void SetZoom(double pixels_per_point);
    double zoom() const { return zoom_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const ListingLayout* layout_;
    int page_ = 0;
    double zoom_ = 1.0;
};

class ListingViewer : public QMainWindow {
    Q_OBJECT

  public:
    // `file` is the listing's path, for the caption and the PDF's default name.
    ListingViewer(common::Listing listing, const QString& file, QWidget* parent = nullptr);
    ~ListingViewer() override;

    int CurrentPage() const { return page_; }  // 0-based
    int PageCount() const { return layout_->PageCount(); }
    const ListingLayout& layout() const { return *layout_; }

  public slots:
    void ShowPage(int index);
    void NextPageClick();
    void PreviousPageClick();
    void PrintClick();
    void SavePdfClick();
    void ZoomInClick();
    void ZoomOutClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Fit { kPage, kWidth, kNone };

    void BuildActions();
    void ShowPageAt(int index, bool at_bottom);
    void ApplyZoom();
    void ZoomChosen(int index);
    void UpdateControls();

    std::unique_ptr<ListingLayout> layout_;
    QString file_;
    int page_ = 0;
    Fit fit_ = Fit::kPage;
    double zoom_percent_ = 100;
    int wheel_ = 0;  // wheel turn gathered at the end of a sheet

    QScrollArea* scroll_ = nullptr;
    ListingPageView* view_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QSpinBox* page_box_ = nullptr;
    QLabel* page_count_ = nullptr;
    QComboBox* zoom_box_ = nullptr;
    QLabel* settings_ = nullptr;
};

}  // namespace common::ui
