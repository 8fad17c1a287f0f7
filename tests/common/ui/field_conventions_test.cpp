/*
 * Sends synthetic key, mouse and focus events to real Qt widgets and checks where the focus or the
 * current cell ends up. The fixture builds a dialog of three line edits and two buttons, registers
 * the edits with FieldConventions and counts how often each one's exit handler runs, since leaving
 * a field must fire it once whichever way it is left. The later tests need only the application
 * object: they cover text conversion to stored bytes, the cell walk and Delete in a grid, and
 * Enter and Escape in a list.
 */
#include "common/ui/field_conventions.h"
#include "support/ui/keys.h"
#include "support/ui/test_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>
#include <vector>

namespace {

using fixture::App;

using fixture::Key;

// sendEvent delivers at once and does not need the real pointer, so the effect can be checked on
// the next line.
void Click(QWidget* w) {
    QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    // The released button is named as the cause, but the set of buttons still held is now empty.
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// A window of three fields and a save button, set up as a window would.
class FieldConventionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        for (QLineEdit* e : {edit1, edit2, edit3}) layout->addWidget(e);
        layout->addWidget(save);
        layout->addWidget(cancel);
        fields = new common::ui::FieldConventions(&window);
        // The order of registration is the order in which Enter, Down and Up walk the fields.
        for (QLineEdit* e : {edit1, edit2, edit3}) {
            fields->AddField(e, [this, e] { ++exits[e]; });
        }
        fields->SetSaveButton(save);
        window.show();
        window.activateWindow();
        // QApplication::focusWidget() reports a widget only within the active window, so without
        // this the checks on focus would see null.
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        edit1->setFocus();
        QApplication::processEvents();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs from a wrong
        // starting focus.
        ASSERT_EQ(QApplication::focusWidget(), edit1);
        // Drops any exit counted while the window was opening and the focus settled.
        exits.clear();
    }

    // Members are constructed in the order of declaration, and Qt aborts when a widget is created
    // before the QApplication. This one must therefore stay above window.
    struct AppFirst {
        AppFirst() { App(); }
    } app_first;
    QDialog window;
    // The window is the parent of these widgets and deletes them, so the raw pointers own nothing.
    QLineEdit* edit1 = new QLineEdit("1", &window);
    QLineEdit* edit2 = new QLineEdit("2", &window);
    QLineEdit* edit3 = new QLineEdit("3", &window);
    QPushButton* save = new QPushButton("SALVARE", &window);
    QPushButton* cancel = new QPushButton("RENUNTARE", &window);
    common::ui::FieldConventions* fields = nullptr;
    std::map<QWidget*, int> exits;
};

TEST_F(FieldConventionsTest, EnterAndDownGoToTheNextFieldUpToThePreviousFiringEachExitOnce) {
    Key(edit1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit2);
    EXPECT_EQ(exits[edit1], 1);
    Key(edit2, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), edit3);
    Key(edit3, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), edit2);
    // A key both runs the exit and moves the focus, which sends a focus-out as well; a count of 2
    // would mean the two were not told apart.
    EXPECT_EQ(exits, (std::map<QWidget*, int>{{edit1, 1}, {edit2, 1}, {edit3, 1}}));
    // A disabled field is passed over; after the last field Enter goes to the button.
    edit3->setEnabled(false);
    // Key_Enter is the key on the numeric keypad and Key_Return the main one; both must work.
    // edit2 has now been left twice, once by Down and once by this key.
    Key(edit2, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), save);
    EXPECT_EQ(exits[edit2], 2);
}

TEST_F(FieldConventionsTest, F1InALookupFieldTypesAAndGoesOnAsEnter) {
    std::string seen;
    // This replaces the counting handler from SetUp, so the new one has to count for itself.
    fields->SetExitHandler(edit1, [this, &seen] {
        ++exits[edit1];
        seen = edit1->text().toStdString();
    });
    Key(edit2, Qt::Key_F1);  // not a lookup field: nothing
    EXPECT_EQ(edit2->text(), "2");
    fields->SetLookupKey(edit1);
    Key(edit1, Qt::Key_F1);
    // The field held "1" before, so F1 replaces the text rather than adding to it.
    EXPECT_EQ(seen, "A");  // the exit saw it, as it sees a typed "A"
    EXPECT_EQ(exits[edit1], 1);
    EXPECT_EQ(QApplication::focusWidget(), edit2);
}

TEST_F(FieldConventionsTest, ArrowsMoveTheCursorUnlessTheWindowWalksItsFieldsWithThem) {
    Key(edit1, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), edit1);
    fields->SetArrowsMoveBetweenFields(true);
    // By the order alone, Right in edit2 would go on to edit3. Its own target for Down sends it
    // back to edit1 instead.
    fields->SetKeyTarget(edit2, Qt::Key_Down, edit1);  // an own target counts for Right too
    Key(edit1, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), edit2);
    Key(edit2, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), edit1);
    // Back to edit2 first, so that Left is tried from a field that has a previous one.
    Key(edit1, Qt::Key_Right);
    Key(edit2, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), edit1);
}

TEST_F(FieldConventionsTest, EscAndTabJumpToTheSaveButtonAndDoNotCloseTheWindow) {
    // By default Escape makes a QDialog reject and close, so the field has to take the key before
    // the dialog does.
    Key(edit1, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), save);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(exits[edit1], 1);
    edit3->setFocus();
    Key(edit3, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), save);
    EXPECT_EQ(exits[edit3], 1);
}

TEST_F(FieldConventionsTest, EscAndTabCanEachHaveATargetOfTheirOwn) {
    // Only Tab changes here; Escape keeps the save button until it is given a target of its own.
    fields->SetTabTarget(cancel);
    Key(edit1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cancel);
    EXPECT_EQ(exits[edit1], 1);
    edit2->setFocus();
    Key(edit2, Qt::Key_Escape);  // still the save button
    EXPECT_EQ(QApplication::focusWidget(), save);

    fields->SetEscapeTarget(cancel);
    fields->SetTabTarget(save);
    edit3->setFocus();
    Key(edit3, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), cancel);
    EXPECT_TRUE(window.isVisible());
    // Enter after the last field keeps going to the save button.
    edit3->setFocus();
    Key(edit3, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), save);

    // A hidden target is no target: Esc stays in the field and the window stays open.
    cancel->hide();
    // cancel is still the target for Escape but is now hidden. The key must be swallowed all the
    // same, or the dialog would close.
    edit1->setFocus();
    Key(edit1, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), edit1);
    EXPECT_TRUE(window.isVisible());
    // Null gives the save button back.
    fields->SetEscapeTarget(nullptr);
    EXPECT_EQ(fields->EscapeTarget(), save);
    Key(edit1, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), save);
}

TEST_F(FieldConventionsTest, AFieldsOwnKeyTargetComesBeforeTheOrder) {
    // edit1 is the first field, so its order offers nothing for Up; the target supplies a place to
    // go.
    fields->SetKeyTarget(edit1, Qt::Key_Up, edit3);
    fields->SetKeyTarget(edit3, Qt::Key_Down, save);
    // Applies to edit2 alone and goes before the target that the whole window has for Escape.
    fields->SetKeyTarget(edit2, Qt::Key_Escape, edit1);
    Key(edit1, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), edit3);
    EXPECT_EQ(exits[edit1], 1);
    Key(edit3, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), save);
    EXPECT_EQ(exits[edit3], 1);
    edit2->setFocus();
    Key(edit2, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), edit1);
    // The other keys of those fields keep the order.
    Key(edit1, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), edit2);
}

TEST_F(FieldConventionsTest, LeavingTheFieldAnyOtherWayFiresItsExit) {
    // No key is involved, so the exit has to come from the focus-out event itself.
    edit3->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(exits[edit1], 1);
    // Another window taking the focus is not leaving the field.
    QDialog other;
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    // edit3 still has its focus within its own window. The map was cleared in SetUp, so a field
    // that was never left reads as 0.
    EXPECT_EQ(exits[edit3], 0);
}

TEST_F(FieldConventionsTest, AClosedWindowRunsNoExit) {
    // A window destroyed with a field focused loses that focus on the way out.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    // Sent first while the window is visible, to show that this event does fire the exit; the same
    // event after hide() must add nothing.
    QApplication::sendEvent(edit1, &out);
    EXPECT_EQ(exits[edit1], 1);
    window.hide();
    QApplication::sendEvent(edit1, &out);
    EXPECT_EQ(exits[edit1], 1);
}

TEST_F(FieldConventionsTest, AnExitHandlerThatPlacesTheFocusKeepsIt) {
    fields->SetExitHandler(edit1, [this] {
        ++exits[edit1];
        // The usual move to edit2 must not follow, and placing the focus here must not run the
        // exit a second time.
        edit1->setFocus();  // a refused value: the operator stays in the field
    });
    Key(edit1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit1);
    EXPECT_EQ(exits[edit1], 1);
    // By the order Down would lead to edit2, so arriving in edit3 shows that the handler's choice
    // wins.
    fields->SetExitHandler(edit1, [this] { edit3->setFocus(); });
    Key(edit1, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), edit3);
}

TEST_F(FieldConventionsTest, ClickSelectsTheWholeText) {
    edit2->setText("1234,50");
    // Makes sure that the selection checked below comes from the click.
    edit2->deselect();
    Click(edit2);
    EXPECT_EQ(edit2->selectedText(), "1234,50");
}

TEST(FieldText, ConvertsBetweenTheFieldAndStoredBytes) {
    App();
    QLineEdit edit;
    // The stored form has one byte per letter: C3 for Ă and AA for Ş. The E is written as \x45
    // because a plain E after \xAA would be read as another hex digit of the same escape.
    common::ui::SetStoredText(&edit, "STR. M\xC3RA\xAA\x45\xAATI");
    EXPECT_EQ(edit.text(), QString::fromUtf8("STR. MĂRAŞEŞTI"));
    edit.setText(QString::fromUtf8("Ţară ș"));
    // The a is spelled \x61 for the same reason. The last letter, ș with a comma below, is stored
    // as the single byte BA.
    EXPECT_EQ(common::ui::StoredText(&edit), "\xDE\x61r\xE3 \xBA");
}

// Enter, Left and Delete in a grid of 3 rows and 4 columns, from a cell.
TEST(CellWalkTest, EnterGoesAlongTheRowThenAsTheWalkSays) {
    App();
    using After = common::ui::CellWalk::AfterLast;
    // Traced for first 1, last 2 and kNextRow: Enter in (0,2) goes to (1,1), but in (2,2) there is
    // no further row and the cell stays. With last 3 and kSameRow, Enter in (1,3) returns to
    // (1,1). The default walk stops at the grid's last column.
    struct Case {
        common::ui::CellWalk walk;
        int row, column, key;
        int to_row, to_column;  // the current cell after the key
    } cases[] = {
        {{}, 0, 1, Qt::Key_Return, 0, 2},
        {{}, 0, 3, Qt::Key_Enter, 0, 3},  // stays on the last column
        {{.first = 1, .last = 2, .after_last = After::kNextRow}, 0, 2, Qt::Key_Return, 1, 1},
        {{.first = 1, .last = 2, .after_last = After::kNextRow}, 2, 2, Qt::Key_Return, 2, 2},
        {{.first = 1, .last = 3, .after_last = After::kSameRow}, 1, 3, Qt::Key_Return, 1, 1},
        {{.first = 1, .left_stops_at_first = true}, 1, 1, Qt::Key_Left, 1, 1},
        // Otherwise Left is the grid's own.
        {{.first = 1, .left_stops_at_first = true}, 1, 2, Qt::Key_Left, 1, 1},
        {{}, 1, 1, Qt::Key_Left, 1, 0},
    };
    for (const Case& c : cases) {
        QTableWidget grid(3, 4);
        for (int r = 0; r < 3; ++r) {
            // The grid takes ownership of the items it is given.
            for (int col = 0; col < 4; ++col) grid.setItem(r, col, new QTableWidgetItem("x"));
        }
        common::ui::SetCellWalk(&grid, c.walk);
        grid.setCurrentCell(c.row, c.column);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(&grid, &press);
        EXPECT_EQ(grid.currentRow(), c.to_row) << c.row << "," << c.column;
        EXPECT_EQ(grid.currentColumn(), c.to_column) << c.row << "," << c.column;
    }
}

TEST(CellWalkTest, DeleteEmptiesTheCurrentCellFromItsFirstColumnOn) {
    App();
    QTableWidget grid(1, 3);
    for (int col = 0; col < 3; ++col) grid.setItem(0, col, new QTableWidgetItem("x"));
    common::ui::SetCellWalk(&grid, {.delete_from = 1});
    // Column 0 lies before delete_from and keeps its text; column 2 is emptied, but its item stays
    // in the grid.
    for (int col : {0, 2}) {
        grid.setCurrentCell(0, col);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(&grid, &press);
    }
    EXPECT_EQ(grid.item(0, 0)->text(), "x");
    EXPECT_EQ(grid.item(0, 2)->text(), "");
}

TEST(ListKeysTest, EnterOpensTheCurrentRowAndEscapeRunsItsAction) {
    App();
    QTableWidget list(3, 2);
    std::vector<int> opened;
    int escapes = 0;
    common::ui::SetListKeys(
        &list, [&](int row) { opened.push_back(row); }, [&] { ++escapes; });
    auto press = [&](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&list, &event);
    };
    press(Qt::Key_Return);  // no current row: nothing opens
    list.setCurrentCell(2, 0);
    press(Qt::Key_Enter);
    press(Qt::Key_Escape);
    // The handler receives the row counted from 1: the current row has index 2 and arrives as 3.
    EXPECT_EQ(opened, std::vector<int>{3});
    EXPECT_EQ(escapes, 1);

    QTableWidget plain(1, 1);
    common::ui::SetListKeys(&plain, [](int) {});
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // A new event starts out as accepted. Clearing that first means that an accepted event at the
    // end could only come from something that took the key.
    escape.ignore();
    QApplication::sendEvent(&plain, &escape);
    EXPECT_FALSE(escape.isAccepted());  // without an action Esc is the window's
}

}  // namespace
