/*
 * Runs the table helpers and the date dialog on real Qt widgets. The helpers count the heading as
 * row 0, so data row 1 is Qt's row 0, and a grid set up from a description keeps column 0 in front
 * of the described ones. The editing test types through a shown window, since the order of
 * storing, key handling and change reports exists only with live events. AskDates blocks in a
 * modal dialog, so its answers come from timers that fire inside the dialog's own loop.
 */
#include "common/ui/grid_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "common/ui/tfdata.h"
#include "mocks/scripted_operator.h"
#include "support/fixture_date.h"
#include "support/ui/cell_typing.h"
#include "support/ui/test_application.h"

namespace {

using common::ui::GridText;
using common::ui::SetGridText;

TEST(GridHelpersTest, SetupGridFromTheDescription) {
    fixture::App();
    QTableWidget grid;
    common::GridDescription d;
    // A column whose first value is 0 gets no place in the grid: its grid_column becomes -1 and
    // the next one closes the gap. Here NUME goes to 2, and the count is 3 with the leading
    // column.
    d.columns = {{1, 6, "MARCA ", -1}, {0, 9, "ASCUNS", -1}, {1, 30, "NUME", -1}};
    common::ui::SetupGrid(&grid, 5, d);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(d.columns[0].grid_column, 1);
    EXPECT_EQ(d.columns[1].grid_column, -1);
    EXPECT_EQ(d.columns[2].grid_column, 2);
    EXPECT_EQ(grid.columnWidth(0), 35);
    // Width is 6 pixels a character plus 6: 6 * 6 + 6 = 42, and for the 30 of NUME 30 * 6 + 6 =
    // 186.
    EXPECT_EQ(grid.columnWidth(1), 42);
    EXPECT_EQ(grid.columnWidth(2), 186);
    EXPECT_EQ(GridText(&grid, 0, 2), "NUME");
    EXPECT_EQ(grid.property("fixedColumns").toInt(), 1);  // 5 is not below 3
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid.rowCount(), 1);

    QTableWidget titled;
    common::ui::SetupTitledGrid(&titled, {"SP.1", "SP.2"}, 2);
    EXPECT_EQ(GridText(&titled, 0, 1), "SP.2");
    EXPECT_EQ(titled.columnWidth(0), 66);
    // With no titles there is nothing to show, and the grid hides itself.
    common::ui::SetupTitledGrid(&titled, {}, 0);
    EXPECT_TRUE(titled.isHidden());
}

TEST(GridHelpersTest, ColumnsAsWideAsTheirTitlesAndNumbersRightAligned) {
    fixture::App();
    QTableWidget grid;
    common::GridDescription d;
    // Four characters would give 4 * 6 + 6 = 30 pixels, too few for this title, so the title
    // decides the width. AVANS fits in 14 * 6 + 6 = 90 and keeps it.
    d.columns = {{common::kGridText, 4, "NUME SI PRENUME", -1},
                 {common::kGridNumber, 14, "AVANS", -1}};
    common::ui::SetupGrid(&grid, 1, d);
    // Titles are drawn in the header's font, so they must be measured with it and not with the
    // font of the cells.
    const QFontMetrics metrics(grid.horizontalHeader()->font());
    EXPECT_GT(grid.columnWidth(1), metrics.horizontalAdvance("NUME SI PRENUME"));
    EXPECT_EQ(grid.columnWidth(2), 90);  // the title fits in the width given
    EXPECT_EQ(grid.horizontalHeaderItem(2)->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_NE(grid.horizontalHeaderItem(1)->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);

    QTableWidget titled;
    common::ui::SetupTitledGrid(&titled, {"*SPOR VECHIME", "xTICHETE CADOU", "SP.2"}, 3);
    EXPECT_GT(titled.columnWidth(0), metrics.horizontalAdvance("*SPOR VECHIME"));
    EXPECT_GT(titled.columnWidth(1), metrics.horizontalAdvance("xTICHETE CADOU"));
    EXPECT_EQ(titled.columnWidth(2), 66);
}

// What a window does with its grid: on Enter it reads the current cell.
class ReadOnEnter : public QObject {
  public:
    QTableWidget* grid = nullptr;
    std::vector<std::string> read;
    // An event filter runs before the grid handles the key, so what is read here is what a
    // window's own Enter handler would find. Returning false lets the key go on to the grid. The +
    // 1 turns Qt's row into the helpers' numbering.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
            read.push_back(GridText(grid, grid->currentRow() + 1, grid->currentColumn()));
        }
        return false;
    }
};

TEST(GridHelpersTest, ATypedCellIsInTheGridBeforeItsKeysAndReportedEvenUnchanged) {
    fixture::App();
    QDialog window;
    auto* grid = new QTableWidget(&window);
    common::ui::SetupTitledGrid(grid, {"SP.1", "SP.2"}, 2);
    SetGridText(grid, 1, 0, "5");
    ReadOnEnter keys;
    keys.grid = grid;
    grid->installEventFilter(&keys);
    int reported = 0;
    // Connected after the cell got its first text, so that only changes made by typing are
    // counted.
    QObject::connect(grid, &QTableWidget::itemChanged, [&] { ++reported; });
    ASSERT_TRUE(fixture::ShowActive(window));
    const fixture::QtWarnings warnings;

    fixture::TypeIntoCell(grid, 1, 0, "12", fixture::LeaveCell::kEnter);
    EXPECT_EQ(keys.read, std::vector<std::string>{"12"});
    EXPECT_EQ(reported, 1);
    // QTableWidget's own editing would store an equal text as well, but the rule kept here is that
    // leaving a cell always counts as an entry: the report comes even when 12 replaces 12.
    fixture::TypeIntoCell(grid, 1, 0, "12", fixture::LeaveCell::kEnter);  // the same text
    EXPECT_EQ(reported, 2);

    // Typed, not left: stored when the window asks for it.
    fixture::ClickCell(grid, 1, 1);
    // The key goes to whichever widget has the focus after the click. The 7 then sits in the open
    // editor, and the cell still reads as empty until CommitCellEditor stores it, closes the
    // editor and gives the focus back to the grid.
    QTest::keyClick(QApplication::focusWidget(), '7');
    EXPECT_EQ(GridText(grid, 1, 1), "");
    common::ui::CommitCellEditor(grid);
    EXPECT_EQ(GridText(grid, 1, 1), "7");
    EXPECT_EQ(QApplication::focusWidget(), grid);
    common::ui::CommitCellEditor(grid);  // nothing open: nothing happens
    EXPECT_EQ(reported, 3);
    EXPECT_TRUE(warnings.EditorWarnings().empty());
}

TEST(GridHelpersTest, FindByCodeAndByName) {
    fixture::App();
    QTableWidget grid;
    common::GridDescription d;
    d.columns = {{1, 6, "MARCA ", -1}, {1, 30, "NUME", -1}};
    common::ui::SetupGrid(&grid, 1, d);
    // Codes are padded on the left to the six characters of their column, while the operator types
    // them bare, so the search has to match "12" with "    12".
    const char* rows[][2] = {
        {"     3", "ANTON ION"}, {"    12", "POPA ANA"}, {"   120", "POPESCU"}, {"    12", "ZETA"}};
    common::ui::SetGridDataRows(&grid, 4);
    for (int r = 0; r < 4; ++r) {
        SetGridText(&grid, r + 1, 1, rows[r][0]);
        SetGridText(&grid, r + 1, 2, rows[r][1]);
    }
    QLineEdit field;
    field.setText("12");
    // Rows 2 and 4 both hold code 12. The first one wins even with 3 as the last argument, so the
    // search does not begin at that row. Qt's currentRow is then 1, and the field is emptied for
    // the next search.
    EXPECT_EQ(common::ui::FindInGrid(&grid, &field, 1, 'C', 3), 2);
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_EQ(grid.currentRow(), 1);
    // Names match whatever the case of the letters: "pop" stops at POPA ANA in row 2, while "popE"
    // passes it and reaches POPESCU in row 3.
    field.setText("pop");
    EXPECT_EQ(common::ui::FindInGrid(&grid, &field, 2, 'S', 2), 2);
    field.setText("popE");
    EXPECT_EQ(common::ui::FindInGrid(&grid, &field, 2, 'S', 2), 3);
    field.setText("77");
    // No row holds 77, so the result is the row given as the last argument, which is also the
    // current one afterwards.
    EXPECT_EQ(common::ui::FindInGrid(&grid, &field, 1, 'C', 1), 1);
    EXPECT_EQ(common::ui::CurrentGridRow(&grid), 1);
}

TEST(TfdataTest, IntervalProposalAndWrongDates) {
    fixture::App();
    ScriptedOperator op;
    // The fields an interval dialog opens with, for February 2012.
    common::ui::Tfdata w('I', 20120201, 20120229, op);
    EXPECT_EQ(w.MaskEdit1->text(), "01.02.2012");
    EXPECT_EQ(w.MaskEdit2->text(), "29.02.2012");
    EXPECT_FALSE(w.MaskEdit2->isHidden());
    EXPECT_EQ(w.Label1->text(), "Data de inceput (zz.ll.aaa)");
    // 2011 is not a leap year, so the 29th of February does not exist. A refused date leaves the
    // dialog open, with result 0 and the text as typed, for the operator to correct.
    w.MaskEdit2->setText("29.02.2011");
    w.Button1Click();
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0], "Data eronata");
    EXPECT_EQ(w.result(), 0);  // still open, the dates as typed
    EXPECT_EQ(w.MaskEdit2->text(), "29.02.2011");
    w.MaskEdit2->setText("28.02.2011");
    w.Button1Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.first(), 20120201);
    // Dates are packed as year * 10000 + month * 100 + day: 28.02.2011 gives 20110000 + 200 + 28 =
    // 20110228.
    EXPECT_EQ(w.second(), 20110228);

    // Kind 'S' asks for one date and hides the second field. Zero stands for no date in both
    // directions.
    common::ui::Tfdata single('S', 0, 0, op);
    EXPECT_TRUE(single.MaskEdit2->isHidden());
    EXPECT_EQ(single.Label1->text(), "Data (zz.ll.aaaa)");
    single.Button1Click();  // no date is accepted
    EXPECT_EQ(single.first(), 0);
    EXPECT_EQ(single.result(), QDialog::Accepted);
}

TEST(TfdataTest, AskDatesRunsUntilTheDatesAreRight) {
    fixture::App();
    ScriptedOperator op;
    std::vector<QString> shown;
    int round = 0;
    // Answers the dialog each time it is shown: first a wrong end, then a right one.
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<common::ui::Tfdata*>(QApplication::activeModalWidget());
        // The timer may fire before the dialog is up; it then tries again 5 ms later instead of
        // giving up.
        if (!dialog) {
            QTimer::singleShot(5, answer);
            return;
        }
        shown.push_back(dialog->MaskEdit1->text() + " " + dialog->MaskEdit2->text());
        // The first call types the wrong end and leaves round at 1, so a second call is scheduled
        // before the button is pressed. The second call leaves round at 2 and schedules nothing,
        // which ends the chain.
        dialog->MaskEdit2->setText(round++ == 0 ? "30.02.2011" : "15.03.2011");
        if (round == 1) QTimer::singleShot(5, answer);
        dialog->Button1Click();
    };
    QTimer::singleShot(0, answer);
    // With both dates 0 the proposal is the whole month of the working date: 31.03.2011 gives
    // 01.03.2011 to 31.03.2011.
    std::int32_t first = 0;  // no month: the working date's
    std::int32_t second = 0;
    common::ui::AskDates('I', first, second, fixture::Date(31, 3, 2011), op);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "01.03.2011 31.03.2011");
    EXPECT_EQ(shown[1], "01.03.2011 30.02.2011");  // shown again as typed
    EXPECT_EQ(op.messages, std::vector<std::string>{"Data eronata"});
    EXPECT_EQ(first, 20110301);
    EXPECT_EQ(second, 20110315);
}

}  // namespace
