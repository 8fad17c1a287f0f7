#include "common/ui/form_layout.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace common::ui {

FormGrid::FormGrid(QWidget* parent, int pairs_per_row)
    : FormGrid(parent, new QGridLayout, pairs_per_row) {}

FormGrid::FormGrid(QWidget* parent, QGridLayout* grid, int pairs_per_row, int first_row)
    : parent_(parent),
      grid_(grid),
      pairs_(pairs_per_row > 0 ? pairs_per_row : 1),
      first_row_(first_row) {}

int FormGrid::Span(int columns) const {
    return columns > 0 ? columns : 2 * (pairs_ - place_ % pairs_);
}

void FormGrid::Skip(int columns) {
    const int rest = pairs_ - place_ % pairs_;
    place_ += std::min(std::max((columns + 1) / 2, 1), rest);
}

QLineEdit* FormGrid::AddField(const QString& caption, const FieldLook& look,
                              QLabel** caption_label) {
    auto* edit = new QLineEdit(parent_);
    if (look.max_length > 0) edit->setMaxLength(look.max_length);
    if (look.width > 0) edit->setFixedWidth(look.width);
    if (look.min_width > 0) edit->setMinimumWidth(look.min_width);
    if (look.max_width > 0) edit->setMaximumWidth(look.max_width);
    if (look.alignment) edit->setAlignment(look.alignment);
    AddField(caption, edit, look.columns, caption_label);
    return edit;
}

void FormGrid::AddField(const QString& caption, QWidget* field, int columns,
                        QLabel** caption_label) {
    auto* label = new QLabel(caption, parent_);
    if (caption_alignment_) label->setAlignment(caption_alignment_);
    if (caption_label) *caption_label = label;
    grid_->addWidget(label, row(), Column());
    grid_->addWidget(field, row(), Column() + 1, 1, columns);
    ++place_;
}

void FormGrid::AddBeside(QWidget* widget) {
    grid_->addWidget(widget, row(), Column() + 1);
    ++place_;
}

void FormGrid::AddAcross(QWidget* widget, int columns) {
    const int span = Span(columns);
    grid_->addWidget(widget, row(), Column(), 1, span);
    Skip(span);
}

void FormGrid::AddAcross(QLayout* layout, int columns) {
    const int span = Span(columns);
    grid_->addLayout(layout, row(), Column(), 1, span);
    Skip(span);
}

void FormGrid::NextRow() {
    place_ = (place_ + pairs_ - 1) / pairs_ * pairs_;
}

}  // namespace common::ui
