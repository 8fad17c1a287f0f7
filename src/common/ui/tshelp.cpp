/*
 * Lets the operator search a caller's coded list and turns the choice into a result code. Fill is
 * the one place that rebuilds the kept lines and the list box, in the same order, and Accept
 * relies on row numbers matching in both. The first fill waits until the window is shown; later
 * the order buttons and the lower search fields refill the list, while typing in the top field
 * only moves the selection. Closing passes through done, which hands the display order back to the
 * caller's list. The closing flag stops a field that loses the focus during the close from filling
 * the list again.
 */
#include "common/ui/tshelp.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/field_conventions.h"
#include "common/ui/window_frame.h"

namespace common::ui {

namespace {

constexpr int kWindowWidth = 835;

std::string UpperField(const QLineEdit* edit) {
    return common::UpperStored(StoredText(edit));
}

}  // namespace

// The list is held by reference and must outlive the window. The display key is a working copy
// that the order buttons change and done writes back. The text is copied here, so its buffer is
// needed only during construction.
Tshelp::Tshelp(common::lnom_ob& list, std::string_view text, QWidget* parent)
    : QDialog(parent), list_(list), display_key_(list.display_key) {
    SetWindowCaption(this, "Cautare");
    setModal(true);
    setFixedWidth(kWindowWidth);

    Label1 = new QLabel(this);
    Label1->setStyleSheet("color: red; font-weight: bold;");
    // "{#Clienti" gives the title "Clienti" and leaves the search text empty; "ab" becomes the
    // search text in upper case and the title stays hidden. A text shorter than two characters is
    // fine, since substr returns what there is.
    if (text.substr(0, 2) == "{#") {
        Label1->setText(FromStored(text.substr(2)));
    } else {
        search_ = common::UpperStored(text);
    }
    Label1->setVisible(!Label1->text().isEmpty());
    Label2 = new QLabel(this);

    Edit1 = new QLineEdit(this);
    Button1 = new QPushButton("COD", this);
    Button2 = new QPushButton("COD EXT.", this);
    Button3 = new QPushButton("DENUMIRE", this);
    Button4 = new QPushButton("ALTE", this);
    Button5 = new QPushButton("MARCA", this);
    Button6 = new QPushButton("selectare toate codurile", this);
    Button7 = new QPushButton("OK", this);
    // A push button in a dialog is auto-default unless told otherwise, and Enter pressed in
    // another widget could then click it.
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5}) {
        b->setAutoDefault(false);
    }
    SetDialogButton(Button6);
    SetDialogButton(Button7);

    ListBox1 = new QListWidget(this);
    ListBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setFixedWidth(kWindowWidth - 25);
    ListBox1->setMinimumHeight(320);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    Edit5 = new QLineEdit(this);
    Edit6 = new QLineEdit(this);
    CheckBox1 = new QCheckBox("Numai daca exista toate  cuvintele cautate", this);

    auto* top = new QHBoxLayout;
    top->addWidget(Label1, 1);
    top->addWidget(Label2);
    auto* order = new QHBoxLayout;
    order->addWidget(Edit1, 1);
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5}) order->addWidget(b);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Cautare cod extern", this), 0, 0);
    fields->addWidget(Edit2, 0, 1);
    fields->addWidget(new QLabel("Cautare cuvant in denumire ", this), 0, 2);
    fields->addWidget(Edit3, 0, 3);
    fields->addWidget(new QLabel("Cautare in alte date", this), 1, 0);
    fields->addWidget(Edit4, 1, 1);
    fields->addWidget(new QLabel("Cautare marca", this), 1, 2);
    fields->addWidget(Edit5, 1, 3);
    fields->addWidget(new QLabel("Cautare in baza date", this), 2, 0);
    fields->addWidget(Edit6, 2, 1, 1, 2);
    fields->addWidget(CheckBox1, 2, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button6);
    bottom->addStretch(1);
    bottom->addWidget(Button7);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(order);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(fields);
    layout->addLayout(bottom);

    // These widgets need their keys, and the search fields also their loss of focus, handled by
    // eventFilter. The casts give the braced list a single element type.
    for (QWidget* w :
         {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(ListBox1),
          static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit4),
          static_cast<QWidget*>(Edit5), static_cast<QWidget*>(Edit6)}) {
        w->installEventFilter(this);
    }
    // Enter presses the focused button (Up from the search field goes to "OK").
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5, Button6, Button7}) {
        b->installEventFilter(this);
    }
    // textEdited reports only the operator's typing. With textChanged, the setText inside
    // Edit1Change would call the handler again.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Accept(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Accept(); });
}

void Tshelp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The call is queued so that the first fill runs from the event loop, after the show has been
    // handled. A second show may come before it runs, so FormActivate tests the flag again.
    if (!activated_)
        QMetaObject::invokeMethod(
            this, [this] { FormActivate(); }, Qt::QueuedConnection);
}

void Tshelp::FormActivate() {
    if (activated_) return;
    activated_ = true;
    // The first fill uses the caller's filter mode and passes the search text both whole and split
    // into words. Later fills choose their own mode.
    Fill(list_.filter_mode, search_, common::SplitSearchWords(search_));
    SetStoredText(Edit1, search_);
    Edit1->setFocus();
    // Text preset by the program is not reported by textEdited, so its row is selected by a direct
    // call. This must follow Fill, because it searches the rows of the list box.
    Edit1Change();
}

// Replaces the lines and the rows together. Only the text shown is trimmed; lines_ keeps the text
// as built, and row n of the box stands for lines_[n]. Callers that filter by one search string
// leave the words empty.
void Tshelp::Fill(char mode, const std::string& search, const std::vector<std::string>& words) {
    common::LookupLines built = common::BuildLookupLines(list_, display_key_, mode, search, words);
    lines_ = std::move(built.lines);
    ListBox1->clear();
    for (const common::LookupLine& line : lines_) {
        // The padding of the empty parts at the end would only widen the list.
        QString text = FromStored(line.text);
        while (text.endsWith(' ')) text.chop(1);
        auto* item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, line.code);
        ListBox1->addItem(item);
    }
    Label2->setText(FromStored(common::LastCodeCaption(built.next_code)));
}

void Tshelp::Edit1Change() {
    QString typed = FromStored(common::UpperStored(StoredText(Edit1)));
    if (typed != Edit1->text()) {
        // setText puts the cursor at the end, so a letter typed in the middle would throw the
        // operator out of place without this.
        int cursor = Edit1->cursorPosition();
        Edit1->setText(typed);
        Edit1->setCursorPosition(cursor);
    }
    ListBox1->clearSelection();
    if (ListBox1->count() == 0) return;
    // Row 0 is also the answer for an empty text or one that matches nothing, so a list with rows
    // has one selected after each edit and Enter has something to accept.
    int found = 0;
    if (!typed.isEmpty()) {
        for (int row = 0; row < ListBox1->count(); ++row) {
            QString line = ListBox1->item(row)->text();
            // Codes are right-aligned: their leading blanks do not count.
            QString trimmed = line;
            while (trimmed.startsWith(' ')) trimmed.remove(0, 1);
            // The full line is tried as well, so blanks typed on purpose still match. With the
            // rows "  112 A" and "   12 B", typing "12" skips the first, whose trimmed text starts
            // with "112", and finds row 1; typing "1" stops at row 0.
            if (line.startsWith(typed) || trimmed.startsWith(typed)) {
                found = row;
                break;
            }
        }
    }
    QListWidgetItem* item = ListBox1->item(found);
    // The row becomes current without touching the selection, which the next line sets. Arrow keys
    // then start from this row once the list has the focus.
    ListBox1->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    item->setSelected(true);
    ListBox1->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

// Shared by the four single-text fields. The text is read before the field is cleared, and an
// empty field also refills the list, with an empty search text.
void Tshelp::SearchFieldExit(QLineEdit* field, char mode) {
    if (closing_) return;
    std::string search = UpperField(field);
    Fill(mode, search);
    field->clear();
}

void Tshelp::Edit2Exit() {
    SearchFieldExit(Edit2, 'E');
}
void Tshelp::Edit3Exit() {
    SearchFieldExit(Edit3, 'D');
}
void Tshelp::Edit4Exit() {
    SearchFieldExit(Edit4, 'S');
}
void Tshelp::Edit5Exit() {
    SearchFieldExit(Edit5, 'M');
}

void Tshelp::Edit6Exit() {
    if (closing_) return;
    std::vector<std::string> words = common::SplitSearchWords(StoredText(Edit6));
    // The box is read when the field is left; toggling it does not refill the list by itself. Both
    // modes work from the words, so the search string stays empty.
    Fill(CheckBox1->isChecked() ? 'W' : 'Z', "", words);
    Edit6->clear();
}

// Refills with a blank mode and no search text, so the filter of an earlier search is not carried
// over to the new order.
void Tshelp::SetDisplayKey(char key) {
    display_key_ = key;
    Fill(' ', "");
}

void Tshelp::Button1Click() {
    SetDisplayKey('C');
}
void Tshelp::Button2Click() {
    SetDisplayKey('E');
}
void Tshelp::Button3Click() {
    SetDisplayKey('N');
}
void Tshelp::Button4Click() {
    SetDisplayKey('S');
}
void Tshelp::Button5Click() {
    SetDisplayKey('M');
}

void Tshelp::Button6Click() {
    // Every entry of the list, shown or not, is chosen.
    list_.ForEachEntry('*');
    ListBox1->selectAll();
    // The code is the same as for a cancel, so it does not tell the caller which of the two
    // happened.
    result_ = common::kLookupNone;
    closing_ = true;
    done(QDialog::Accepted);
}

// Builds one flag per kept line from the list box: three lines with the middle one selected give
// false, true, false. The loop stops at the shorter of the two, so neither is read past its end.
void Tshelp::Accept() {
    std::vector<bool> selected(lines_.size(), false);
    for (int row = 0; row < ListBox1->count() && row < static_cast<int>(lines_.size()); ++row) {
        selected[static_cast<std::size_t>(row)] = ListBox1->item(row)->isSelected();
    }
    result_ = common::AcceptLookup(list_, lines_, selected);
    // Must be set before done, which would otherwise take this for a cancel and overwrite the
    // result.
    closing_ = true;
    done(QDialog::Accepted);
}

void Tshelp::Cancel() {
    result_ = common::kLookupNone;
    closing_ = true;
    done(QDialog::Rejected);
}

void Tshelp::done(int r) {
    // A close without OK (Esc, the window's close box) is a cancel.
    if (!closing_) result_ = common::kLookupNone;
    // The flag is not reset anywhere, so a window object serves one opening only.
    closing_ = true;
    // The order goes back to the caller on a cancel too.
    list_.display_key = display_key_;
    QDialog::done(r);
}

bool Tshelp::eventFilter(QObject* watched, QEvent* event) {
    const bool search_field = watched == Edit2 || watched == Edit3 || watched == Edit4 ||
                              watched == Edit5 || watched == Edit6;
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter) {
            // Accepting the override makes Qt deliver the key as an ordinary key press to the
            // widget, where the branches below handle it, instead of letting a shortcut take it.
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && search_field &&
        common::ui::LeavesField(static_cast<QFocusEvent*>(event), this)) {
        if (watched == Edit2) Edit2Exit();
        if (watched == Edit3) Edit3Exit();
        if (watched == Edit4) Edit4Exit();
        if (watched == Edit5) Edit5Exit();
        if (watched == Edit6) Edit6Exit();
        // The field still has to process its own loss of focus, so the event is passed on.
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (auto* button = qobject_cast<QPushButton*>(watched); button && enter) {
        button->click();
        // The key stops here, so the dialog does not act on the same Enter after the click.
        return true;
    }
    if (watched == Edit1) {
        if (enter) {
            Accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            Cancel();
            return true;
        }
        if (key == Qt::Key_Up) {
            Button7->setFocus();
            return true;
        }
        if (key == Qt::Key_Down) {
            ListBox1->setFocus();
            return true;
        }
    } else if (watched == ListBox1) {
        if (enter) {
            Accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            Cancel();
            return true;
        }
    } else if (search_field && (enter || key == Qt::Key_Up || key == Qt::Key_Down)) {
        // Nothing is searched here directly: moving the focus sends the field a FocusOut, and the
        // branch above then runs its search.
        ListBox1->setFocus();
        return true;
    } else if (search_field && key == Qt::Key_Escape) {
        return true;  // Esc in a search field does not close the window
    }
    return QDialog::eventFilter(watched, event);
}

// Blocks until the window closes. The return value of exec is not needed, because result_code
// already tells the outcomes apart as far as callers are told.
std::int32_t LookupDialog(common::lnom_ob& list, std::string_view text, QWidget* parent) {
    Tshelp window(list, text, parent);
    window.exec();
    return window.result_code();
}

}  // namespace common::ui
