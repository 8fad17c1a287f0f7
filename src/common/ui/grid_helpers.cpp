#include "common/ui/grid_helpers.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <set>

#include "common/nomenclature.h"
#include "common/numeric.h"
#include "common/ui/field_conventions.h"

namespace common::ui {

namespace {

QTableWidgetItem* ItemAt(QTableWidget* grid, int row, int column) {
    if (row == 0) {
        QTableWidgetItem* item = grid->horizontalHeaderItem(column);
        if (!item) {
            item = new QTableWidgetItem;
            grid->setHorizontalHeaderItem(column, item);
        }
        return item;
    }
    QTableWidgetItem* item = grid->item(row - 1, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row - 1, column, item);
    }
    return item;
}

// The keys that leave a cell being typed and go on to the grid.
bool LeavesCell(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Draws and edits the cells of one grid. Qt stores a typed text on Enter only
// after the key went on to the grid (a queued commit, which then finds its
// editor gone), and on Up or Down only when the current cell moves: a window
// that handles these keys on the grid would read the old text and rewrite it.
// Here the text is stored first and the key handed to the grid afterwards.
class CellDelegate : public QStyledItemDelegate {
  public:
    explicit CellDelegate(QTableWidget* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void SetRightAligned(std::set<int> columns) { right_ = std::move(columns); }
    void AddRightAligned(int column) { right_.insert(column); }
    bool RightAligned(int column) const { return right_.count(column) > 0; }

    void Commit() {
        if (QWidget* editor = editor_) Leave(editor);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && RightAligned(index.column())) {
            line->setAlignment(kRight);
        }
        editor_ = editor;
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (editor_ == editor) editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // The model takes no notice of an unchanged text: emptied silently
        // first, a text typed again is news to the window all the same (an
        // editor only passed through is not).
        const auto* line = qobject_cast<const QLineEdit*>(editor);
        if (!line || line->isModified()) {
            const QSignalBlocker blocker(model);
            model->setData(index, QVariant(), Qt::EditRole);
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (RightAligned(index.column())) option->displayAlignment = kRight;
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && editor == editor_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (LeavesCell(*key)) {
                QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text(),
                                key->isAutoRepeat(), key->count());
                Leave(editor);
                if (grid_) QCoreApplication::sendEvent(grid_, &again);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    void Leave(QWidget* editor) {
        emit commitData(editor);
        // The window may have closed it while it took the text.
        if (editor_ == editor) emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

    QPointer<QTableWidget> grid_;
    std::set<int> right_;
    mutable QPointer<QWidget> editor_;
};

CellDelegate* DelegateOf(QTableWidget* grid) {
    if (auto* d = dynamic_cast<CellDelegate*>(grid->itemDelegate())) return d;
    auto* d = new CellDelegate(grid);
    grid->setItemDelegate(d);
    return d;
}

// The width of a column of `characters`, or of its title when that needs more.
int ColumnPixels(const QTableWidget* grid, int characters, const QString& title) {
    const QHeaderView* header = grid->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int title_pixels =
        QFontMetrics(header->font()).horizontalAdvance(title.trimmed()) + 2 * margin + 2;
    return std::max(common::GridColumnPixels(characters), title_pixels);
}

void CommonLook(QTableWidget* grid) {
    DelegateOf(grid)->SetRightAligned({});
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setWordWrap(false);
    // Cells are fixed-pitch texts padded to their widths: a font of about 6
    // pixels a character, as the column widths count, and nothing elided.
    grid->setTextElideMode(Qt::ElideNone);
    QFont fixed("DejaVu Sans Mono");
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPixelSize(10);
    grid->setFont(fixed);
    grid->horizontalHeader()->setFont(fixed);
}

}  // namespace

void SetupGrid(QTableWidget* grid, int fixed_columns, common::GridDescription& description) {
    CommonLook(grid);
    int shown = 1;
    for (common::GridColumn& c : description.columns) {
        c.grid_column = c.kind != 0 ? shown++ : -1;
    }
    grid->clear();
    grid->setColumnCount(shown);
    SetGridText(grid, 0, 0, "");
    grid->setColumnWidth(0, common::kRowNumberColumnPixels);
    std::vector<int> numbers;
    for (const common::GridColumn& c : description.columns) {
        if (c.grid_column < 0) continue;
        SetGridText(grid, 0, c.grid_column, c.title);
        grid->setColumnWidth(c.grid_column, ColumnPixels(grid, c.width, FromStored(c.title)));
        if (c.kind == common::kGridNumber) numbers.push_back(c.grid_column);
    }
    AlignColumnsRight(grid, numbers);
    const int fixed = fixed_columns < shown ? fixed_columns : 1;
    grid->setProperty("fixedColumns", fixed);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetGridDataRows(grid, 1);
    grid->setVisible(true);
}

void SetupTitledGrid(QTableWidget* grid, const std::vector<std::string>& titles, int count) {
    CommonLook(grid);
    grid->clear();
    grid->setColumnCount(std::max(count, 0));
    std::vector<int> columns;
    for (int c = 0; c < count; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const std::string title = i < titles.size() ? titles[i] : std::string();
        SetGridText(grid, 0, c, title);
        grid->setColumnWidth(c, ColumnPixels(grid, 10, FromStored(title)));
        columns.push_back(c);
    }
    AlignColumnsRight(grid, columns);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    SetGridDataRows(grid, 1);
    grid->setVisible(count > 0);
}

void SetGridDataRows(QTableWidget* grid, int rows) {
    grid->setRowCount(std::max(rows, 1));
    const int fixed = grid->property("fixedColumns").toInt();
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < fixed; ++c) {
            QTableWidgetItem* item = ItemAt(grid, r + 1, c);
            item->setBackground(grid->palette().button());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

int GridDataRows(const QTableWidget* grid) {
    return grid->rowCount();
}

std::string GridText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item =
        row == 0 ? grid->horizontalHeaderItem(column) : grid->item(row - 1, column);
    return item ? ToStored(item->text()) : std::string();
}

void SetGridText(QTableWidget* grid, int row, int column, std::string_view stored) {
    if (row > grid->rowCount()) grid->setRowCount(row);
    if (column >= grid->columnCount()) grid->setColumnCount(column + 1);
    ItemAt(grid, row, column)->setText(FromStored(stored));
}

int CurrentGridRow(const QTableWidget* grid) {
    return grid->currentRow() + 1;
}

void SetCurrentGridRow(QTableWidget* grid, int row, int column) {
    if (grid->rowCount() == 0) return;
    row = std::clamp(row, 1, grid->rowCount());
    column = std::clamp(column, 0, std::max(grid->columnCount() - 1, 0));
    grid->setCurrentCell(row - 1, column);
    if (QTableWidgetItem* item = grid->item(row - 1, column)) grid->scrollToItem(item);
}

void EditCellsByKeyboard(QTableWidget* grid) {
    DelegateOf(grid);
}

void CommitCellEditor(QTableWidget* grid) {
    if (auto* d = dynamic_cast<CellDelegate*>(grid->itemDelegate())) d->Commit();
}

void AlignColumnsRight(QTableWidget* grid, const std::vector<int>& columns) {
    CellDelegate* d = DelegateOf(grid);
    for (int column : columns) {
        d->AddRightAligned(column);
        if (QTableWidgetItem* title = grid->horizontalHeaderItem(column)) {
            title->setTextAlignment(kRight);
        }
    }
}

int FindGridRow(const QTableWidget* grid, std::string_view text, int column, char mode) {
    const std::int32_t code = common::TextToInt(text);
    const std::string sought = common::UpperStored(text);
    for (int row = 1; row <= grid->rowCount(); ++row) {
        const std::string cell = GridText(grid, row, column);
        if (mode == 'C' ? common::TextToInt(cell) == code
                        : (mode == 'S' && cell.compare(0, sought.size(), sought) == 0)) {
            return row;
        }
    }
    return 1;
}

int FindInGrid(QTableWidget* grid, QLineEdit* field, int column, char mode, int focus_column) {
    const std::string text = StoredText(field);
    field->clear();
    const int row = FindGridRow(grid, text, column, mode);
    SetCurrentGridRow(grid, row, focus_column);
    grid->setFocus();
    return row;
}

}  // namespace common::ui
