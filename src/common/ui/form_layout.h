#pragma once
// The forms of the windows: captioned fields in a grid, a number of caption
// and field pairs to a row, placed in the order Enter walks them; and the row
// of a dialog's buttons (DialogButtonRow, window_frame.h).

#include <QString>
#include <Qt>

class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QWidget;

namespace common::ui {

// How a field of a form looks; 0 leaves a size to the layout.
struct FieldLook {
    int max_length = 0;  // characters
    int width = 0;       // fixed, in pixels
    int min_width = 0;
    int max_width = 0;
    Qt::Alignment alignment = {};  // Qt::AlignRight for amounts and codes
    int columns = 1;               // grid columns the field takes
};

class FormGrid {
  public:
    // A new grid, to be added to the window's layout; its widgets are
    // children of `parent`.
    FormGrid(QWidget* parent, int pairs_per_row);
    // The grid `grid` (a widget's own layout) from row `first_row`.
    FormGrid(QWidget* parent, QGridLayout* grid, int pairs_per_row, int first_row = 0);

    QGridLayout* grid() const { return grid_; }
    // Captions aligned so (left by default).
    void SetCaptionAlignment(Qt::Alignment alignment) { caption_alignment_ = alignment; }

    // A caption and a new field at the next place.
    QLineEdit* AddField(const QString& caption, const FieldLook& look = {},
                        QLabel** caption_label = nullptr);
    // A caption and a field made before, over `columns` grid columns.
    void AddField(const QString& caption, QWidget* field, int columns = 1,
                  QLabel** caption_label = nullptr);
    // A widget in the field's column of the next place, without a caption.
    void AddBeside(QWidget* widget);
    // A widget or a layout from the caption's column of the next place over
    // `columns` grid columns (the rest of the row's places when 0); the next
    // place is after it, at most the next row's first.
    void AddAcross(QWidget* widget, int columns = 0);
    void AddAcross(QLayout* layout, int columns = 0);
    // The next place at the start of the next row (unless already there).
    void NextRow();
    // The row of the next place.
    int row() const { return first_row_ + place_ / pairs_; }

  private:
    int Column() const { return 2 * (place_ % pairs_); }
    // The columns of AddAcross, and the place after them.
    int Span(int columns) const;
    void Skip(int columns);

    QWidget* parent_;
    QGridLayout* grid_;
    int pairs_;
    int first_row_;
    int place_ = 0;
    Qt::Alignment caption_alignment_ = {};
};

}  // namespace common::ui
