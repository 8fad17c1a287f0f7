/*
 * Moves the focus through a window's fields by keyboard and runs a field's exit handler as it is
 * left. One event filter serves the registered fields: a key press picks a target, MoveFocus moves
 * the focus, and the resulting focus-out event calls Exit. The order of AddField calls is the
 * order Enter and the arrows follow, with the save button after the last field. Separate filters
 * handle Enter, Delete, Left and Escape in tables, and small helpers convert text between stored
 * bytes and Qt strings.
 */
#include "common/ui/field_conventions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>

#include "common/encoding.h"
#include "common/text_fit.h"

namespace common::ui {

FieldConventions::FieldConventions(QWidget* window) : QObject(window), window_(window) {}

void FieldConventions::AddField(QWidget* field, ExitHandler on_exit) {
    if (!field) return;
    // A field added again keeps its place in the order and gets only the new handler, and the
    // filter is not installed again.
    if (int i = IndexOf(field); i >= 0) {
        fields_[static_cast<std::size_t>(i)].on_exit = std::move(on_exit);
        return;
    }
    fields_.push_back({field, std::move(on_exit)});
    field->installEventFilter(this);
}

void FieldConventions::SetExitHandler(QWidget* field, ExitHandler on_exit) {
    if (int i = IndexOf(field); i >= 0) {
        fields_[static_cast<std::size_t>(i)].on_exit = std::move(on_exit);
    }
}

void FieldConventions::SetSaveButton(QAbstractButton* button) {
    save_button_ = button;
}

QAbstractButton* FieldConventions::SaveButton() const {
    return save_button_;
}

void FieldConventions::SetEscapeTarget(QWidget* target) {
    escape_target_ = target;
}

void FieldConventions::SetTabTarget(QWidget* target) {
    tab_target_ = target;
}

QWidget* FieldConventions::EscapeTarget() const {
    return escape_target_ ? escape_target_.data() : save_button_.data();
}

QWidget* FieldConventions::TabTarget() const {
    return tab_target_ ? tab_target_.data() : save_button_.data();
}

void FieldConventions::SetArrowsMoveBetweenFields(bool on) {
    arrows_move_ = on;
}

void FieldConventions::SetLookupKey(QLineEdit* field) {
    lookup_fields_.push_back(field);
}

void FieldConventions::SetKeyTarget(QWidget* field, int key, QWidget* target) {
    // The keypad's Enter is stored as Return, and KeyTargetOf folds it likewise, so one entry
    // serves both keys.
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    for (KeyTarget& k : key_targets_) {
        if (k.field == field && k.key == key) {
            k.target = target;
            return;
        }
    }
    key_targets_.push_back({field, key, target});
}

QWidget* FieldConventions::KeyTargetOf(const QWidget* field, int key) const {
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    for (const KeyTarget& k : key_targets_) {
        if (k.field == field && k.key == key) return k.target;
    }
    return nullptr;
}

int FieldConventions::IndexOf(const QObject* widget) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].widget == widget) return static_cast<int>(i);
    }
    return -1;
}

bool FieldConventions::Usable(const QWidget* widget) const {
    // isVisibleTo ignores whether the window itself is shown: a field counts before the window
    // opens, but not on a hidden page inside it.
    return widget && widget->isEnabled() &&
           (window_ ? widget->isVisibleTo(window_) : !widget->isHidden()) &&
           widget->focusPolicy() != Qt::NoFocus;
}

std::vector<QWidget*> FieldConventions::Fields() const {
    std::vector<QWidget*> out;
    for (const Field& f : fields_) {
        if (f.widget) out.push_back(f.widget);
    }
    return out;
}

QWidget* FieldConventions::NextField(QWidget* field) const {
    int i = IndexOf(field);
    if (i < 0) return nullptr;
    // Unusable fields are skipped: in A, B, C with B disabled, Enter on A goes to C.
    for (std::size_t j = static_cast<std::size_t>(i) + 1; j < fields_.size(); ++j) {
        if (Usable(fields_[j].widget)) return fields_[j].widget;
    }
    return nullptr;
}

QWidget* FieldConventions::PreviousField(QWidget* field) const {
    for (int j = IndexOf(field) - 1; j >= 0; --j) {
        if (Usable(fields_[static_cast<std::size_t>(j)].widget)) {
            return fields_[static_cast<std::size_t>(j)].widget;
        }
    }
    return nullptr;
}

void FieldConventions::Exit(QWidget* field) {
    int i = IndexOf(field);
    // An exit handler that shows a message or moves the focus must not run
    // itself (or another exit) again from inside.
    if (i < 0 || exiting_ || !fields_[static_cast<std::size_t>(i)].on_exit) return;
    // A copy, so a handler that calls SetExitHandler for its own field does not destroy the
    // function being run.
    ExitHandler handler = fields_[static_cast<std::size_t>(i)].on_exit;
    exiting_ = field;
    // Clears exiting_ even when the handler throws; otherwise no later exit would run.
    struct Reset {
        QWidget*& slot;
        ~Reset() { slot = nullptr; }
    } reset{exiting_};
    QPointer<QWidget> guard(field);
    handler();
    // A field left shows its text from the start, as a long one was typed.
    if (auto* edit = qobject_cast<QLineEdit*>(guard.data()); edit && !edit->hasFocus()) {
        edit->setCursorPosition(0);
    }
}

void FieldConventions::MoveFocus(QWidget* from, QWidget* to) {
    // The focus moves first and the exit runs as it leaves, so a handler that
    // refuses the value can put the focus back on its field.
    QPointer<QWidget> target(to);
    // setFocus delivers the focus-out event before it returns; eventFilter then sees leaving_,
    // sets left_ and runs Exit. The flag keeps the handler from running a second time below.
    leaving_ = from;
    left_ = false;
    to->setFocus(Qt::TabFocusReason);
    leaving_ = nullptr;
    if (!left_) Exit(from);  // no focus events (the window is not active)
    // The exit handler may have sent the focus elsewhere or deleted the target; its text is
    // selected only if it really got the focus.
    if (target && QApplication::focusWidget() == target) {
        if (auto* edit = qobject_cast<QLineEdit*>(target.data())) edit->selectAll();
    }
}

bool FieldConventions::eventFilter(QObject* watched, QEvent* event) {
    int index = IndexOf(watched);
    if (index < 0) return QObject::eventFilter(watched, event);
    auto* field = static_cast<QWidget*>(watched);
    auto* edit = qobject_cast<QLineEdit*>(field);

    switch (event->type()) {
        case QEvent::FocusOut:
            if (LeavesField(static_cast<QFocusEvent*>(event), window_)) {
                if (field == leaving_) left_ = true;
                Exit(field);
            }
            break;
        case QEvent::MouseButtonRelease:
            if (edit) {
                // After the press placed the cursor: the whole text, as a click always gives.
                edit->selectAll();
            }
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) break;
            int pressed = key->key();
            if (pressed == Qt::Key_F1 && edit &&
                std::find(lookup_fields_.begin(), lookup_fields_.end(), field) !=
                    lookup_fields_.end()) {
                // The exit handler that runs on leaving finds "A" in the field, just as after
                // typing A and Enter.
                edit->setText("A");
                pressed = Qt::Key_Return;
            }
            // Done before the target lookup: with the arrows on, Right in a line edit finds a
            // target set for Down, and one set for Right is not reached.
            if (arrows_move_ && edit && pressed == Qt::Key_Right) pressed = Qt::Key_Down;
            if (arrows_move_ && edit && pressed == Qt::Key_Left) pressed = Qt::Key_Up;
            // A field's own target goes before the general rules; when it is missing or unusable,
            // the key falls through to them.
            if (QWidget* own = KeyTargetOf(field, pressed); Usable(own)) {
                MoveFocus(field, own);
                return true;
            }
            switch (pressed) {
                case Qt::Key_Return:
                case Qt::Key_Enter: {
                    QWidget* next = NextField(field);
                    if (!next) next = Usable(save_button_) ? save_button_.data() : nullptr;
                    if (next) {
                        MoveFocus(field, next);
                    } else {
                        // The last field has nowhere to go, yet Enter still runs its handler while
                        // it keeps the focus.
                        Exit(field);
                    }
                    return true;
                }
                case Qt::Key_Down:
                case Qt::Key_Up: {
                    if (!edit) break;
                    QWidget* to = pressed == Qt::Key_Down ? NextField(field) : PreviousField(field);
                    if (to) MoveFocus(field, to);
                    return true;
                }
                case Qt::Key_Escape:
                case Qt::Key_Tab: {
                    QWidget* target = pressed == Qt::Key_Escape ? EscapeTarget() : TabTarget();
                    if (Usable(target)) {
                        MoveFocus(field, target);
                        return true;
                    }
                    // Without a target Esc still must not close the window.
                    return pressed == Qt::Key_Escape;
                }
                default:
                    break;
            }
            break;
        }
        case QEvent::ShortcutOverride: {
            // Keep Esc and Enter from reaching the dialog's own reject/default.
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
                key->key() == Qt::Key_Enter) {
                // An accepted override makes Qt send the key to the field as an ordinary key
                // press, where the KeyPress case handles it.
                event->accept();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// Walks the cells of one grid with Enter. Returning true keeps the key from the grid, false leaves
// it to the grid's own handling. The grid is the parent, so the filter is destroyed with it.
class CellWalker : public QObject {
  public:
    CellWalker(QTableWidget* grid, CellWalk walk) : QObject(grid), grid_(grid), walk_(walk) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != grid_ || event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = grid_->currentRow();
        const int column = grid_->currentColumn();
        // A negative last means the final column: 4 in a grid of 5.
        const int last = walk_.last >= 0 ? walk_.last : grid_->columnCount() - 1;
        if (key == Qt::Key_Delete && column >= walk_.delete_from) {
            if (QTableWidgetItem* item = grid_->item(row, column)) item->setText("");
            return true;
        }
        // At the first column the key is swallowed; further right the grid moves the cell itself.
        if (key == Qt::Key_Left && walk_.left_stops_at_first) return column <= walk_.first;
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // With first 1, last 3 and kNextRow, Enter goes from column 2 to 3, then from 3 to column
        // 1 of the next row. On the bottom row it stays, and the key is still consumed.
        if (column < last) {
            grid_->setCurrentCell(row, column + 1);
        } else if (walk_.after_last == CellWalk::AfterLast::kSameRow) {
            grid_->setCurrentCell(row, walk_.first);
        } else if (walk_.after_last == CellWalk::AfterLast::kNextRow &&
                   row + 1 < grid_->rowCount()) {
            grid_->setCurrentCell(row + 1, walk_.first);
        }
        return true;
    }

  private:
    QTableWidget* grid_;
    CellWalk walk_;
};

// Turns Enter and Escape on a list into callbacks. escape may be empty, and Escape then goes on to
// the list; open is called untested, so it must hold a function.
class ListKeys : public QObject {
  public:
    ListKeys(QTableWidget* list, std::function<void(int)> open, std::function<void()> escape)
        : QObject(list), list_(list), open_(std::move(open)), escape_(std::move(escape)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != list_ || event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Rows are passed counted from 1: the top row gives open_(1). With no current row, -1,
            // nothing is opened.
            if (list_->currentRow() >= 0) open_(list_->currentRow() + 1);
            return true;
        }
        if (key == Qt::Key_Escape && escape_) {
            escape_();
            return true;
        }
        return false;
    }

  private:
    QTableWidget* list_;
    std::function<void(int)> open_;
    std::function<void()> escape_;
};

}  // namespace

void SetListKeys(QTableWidget* list, std::function<void(int)> open, std::function<void()> escape) {
    list->installEventFilter(new ListKeys(list, std::move(open), std::move(escape)));
}

void SetCellWalk(QTableWidget* grid, CellWalk walk) {
    grid->installEventFilter(new CellWalker(grid, walk));
}

// Switching windows or opening a popup or menu takes the focus only for a while, so the exit
// handler does not run. A null window also gives false.
bool LeavesField(const QFocusEvent* event, const QWidget* window) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason) {
        return false;
    }
    // A window closes (and is destroyed) with a field still focused: its
    // handlers would run on a window that is going or gone.
    return window && window->isVisible();
}

QString FromStored(std::string_view stored) {
    return QString::fromStdString(common::StoredToUtf8(stored));
}

std::string ToStored(const QString& text) {
    return common::Utf8ToStored(text.toStdString());
}

std::string StoredText(const QLineEdit* edit) {
    return edit ? ToStored(edit->text()) : std::string();
}

void SetStoredText(QLineEdit* edit, std::string_view stored) {
    if (edit) edit->setText(FromStored(stored));
}

// 42 in width 5 gives three blanks and 42; 123456 stays whole at six characters.
QString RightAlignedNumber(std::int64_t number, std::size_t width) {
    return QString::fromStdString(common::RightAligned(number, width));
}

}  // namespace common::ui
