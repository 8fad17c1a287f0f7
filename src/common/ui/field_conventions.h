#pragma once
// The editing conventions every window shares, configured once per window
// with its field order:
//  - a field's exit (focus leaves it, or Enter) calls its handler;
//  - a click in a text field selects its whole text;
//  - Enter and Down go to the next field, Up to the previous one (Up/Down in
//    text fields only);
//  - Esc and Tab go to the window's save or cancel button (each may have its
//    own: a window may send Tab to "RENUNTARE" and Esc to "SALVARE").
// Windows do not handle these keys themselves.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QFocusEvent;
class QLineEdit;
class QTableWidget;

namespace common::ui {

class FieldConventions : public QObject {
    Q_OBJECT

  public:
    using ExitHandler = std::function<void()>;

    // Lives as long as `window` (its parent).
    explicit FieldConventions(QWidget* window);

    // Appends a field to the order; `on_exit` may be empty.
    void AddField(QWidget* field, ExitHandler on_exit = {});
    // Sets or replaces the exit handler of a field already added.
    void SetExitHandler(QWidget* field, ExitHandler on_exit);
    // Where Enter goes after the last field, and Esc and Tab unless they have
    // targets of their own.
    void SetSaveButton(QAbstractButton* button);
    QAbstractButton* SaveButton() const;
    // Where Esc (Tab) goes from any field; null goes back to the save button.
    void SetEscapeTarget(QWidget* target);
    void SetTabTarget(QWidget* target);
    QWidget* EscapeTarget() const;
    QWidget* TabTarget() const;
    // One field's own target for one of the keys above (Enter, Down, Up, Esc,
    // Tab), where the window's rule for that field differs from the order.
    void SetKeyTarget(QWidget* field, int key, QWidget* target);
    // Right moves on as Down does and Left back as Up (own targets included),
    // for the windows whose fields are walked with the arrows; off by default,
    // where they move the cursor in the text.
    void SetArrowsMoveBetweenFields(bool on);
    // F1 in a code field: "A" typed in it (its exit then opens the lookup by
    // name), and on as Enter goes.
    void SetLookupKey(QLineEdit* field);

    // Runs the field's exit handler now, as leaving the field would.
    void Exit(QWidget* field);
    // The fields in their order.
    std::vector<QWidget*> Fields() const;
    // The next/previous field that can take the focus, or null.
    QWidget* NextField(QWidget* field) const;
    QWidget* PreviousField(QWidget* field) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Field {
        QPointer<QWidget> widget;
        ExitHandler on_exit;
    };
    struct KeyTarget {
        QPointer<QWidget> field;
        int key;
        QPointer<QWidget> target;
    };
    QWidget* KeyTargetOf(const QWidget* field, int key) const;
    bool arrows_move_ = false;
    std::vector<QPointer<QWidget>> lookup_fields_;
    int IndexOf(const QObject* widget) const;
    bool Usable(const QWidget* widget) const;
    // Leaves `from` for `to`; the exit of `from` runs once, and where its
    // handler puts the focus, it stays.
    void MoveFocus(QWidget* from, QWidget* to);

    QPointer<QWidget> window_;
    std::vector<Field> fields_;
    QPointer<QAbstractButton> save_button_;
    QPointer<QWidget> escape_target_;
    QPointer<QWidget> tab_target_;
    std::vector<KeyTarget> key_targets_;
    QWidget* leaving_ = nullptr;
    bool left_ = false;
    QWidget* exiting_ = nullptr;
};

// How Enter walks the cells of a grid typed in: on to the next column of the
// row up to `last`, then as `after_last` says. Delete empties the current cell
// from `delete_from` on (the grid's itemChanged stores it, as typing would).
struct CellWalk {
    enum class AfterLast {
        kStay,     // on the last column
        kNextRow,  // `first` of the next row (the last row stays)
        kSameRow,  // `first` of the same row
    };
    int first = 0;
    int last = -1;  // -1: the grid's last column
    AfterLast after_last = AfterLast::kStay;
    int delete_from = 0;
    bool left_stops_at_first = false;  // Left does not go before `first`
};
// Installs the walk on the grid; lives as long as the grid.
void SetCellWalk(QTableWidget* grid, CellWalk walk);

// The keys of a list rows are opened from: Enter opens the current row (1..;
// nothing without one), Esc runs `escape` (when given; it goes to the
// window's end button, say). Lives as long as the list.
void SetListKeys(QTableWidget* list, std::function<void(int)> open,
                 std::function<void()> escape = {});

// Whether a focus-out of a field of `window` is the operator leaving the field:
// not when another window or a popup takes the focus, and not when the window
// is hidden (closed, or being destroyed: its handlers must not run then).
bool LeavesField(const QFocusEvent* event, const QWidget* window);

// Field text <-> stored bytes (the stored code page).
QString FromStored(std::string_view stored);
std::string ToStored(const QString& text);
std::string StoredText(const QLineEdit* edit);
void SetStoredText(QLineEdit* edit, std::string_view stored);

// A number right-aligned in `width` characters, as the numeric fields show it.
QString RightAlignedNumber(std::int64_t number, std::size_t width);

}  // namespace common::ui
