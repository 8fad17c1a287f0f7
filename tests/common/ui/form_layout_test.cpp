/*
 * Builds forms and button rows on bare widgets and reads back where each piece landed. In the
 * first test every added item takes the next free place, so an expected cell depends on all the
 * calls before it; Cell turns the layout's answer into a tuple for comparison. The button row is
 * measured in a shown window, because geometry is settled only once the layout has run.
 */
#include "common/ui/form_layout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <tuple>

#include "common/ui/window_frame.h"
#include "support/ui/test_application.h"

namespace {

// Where a widget stands in its grid: row, column and columns spanned.
std::tuple<int, int, int> Cell(QGridLayout* grid, QWidget* w) {
    // A widget that is not in the grid has index -1, for which Qt leaves these values untouched,
    // so it compares as row -1, column -1.
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
    return {row, column, columns};
}

TEST(FormGridTest, PairsFillTheRowsInTheOrderGiven) {
    fixture::App();
    QWidget w;
    // Two pairs a row make four grid columns: a pair's caption goes in column 0 or 2 and its field
    // in 1 or 3, which is why B stands at column 3.
    common::ui::FormGrid form(&w, 2);
    QLabel* caption = nullptr;
    QLineEdit* a = form.AddField("A", {.max_length = 6, .width = 80}, &caption);
    QLineEdit* b = form.AddField("B", {.alignment = Qt::AlignRight, .columns = 1});
    QLineEdit* c = form.AddField("C");
    // After C fills columns 0 and 1 of row 1, this label takes 2 and 3, so the row is full and the
    // next item starts row 2.
    auto* across = new QLabel(&w);
    form.AddAcross(across, 2);  // the rest of the row's second place
    auto* tick = new QLabel(&w);
    form.AddBeside(tick);
    form.NextRow();
    form.NextRow();  // already at a row's start: stays
    auto* wide = new QLabel(&w);
    form.AddAcross(wide);
    QLineEdit* d = form.AddField("D", {.columns = 3});
    QGridLayout* grid = form.grid();
    EXPECT_EQ(caption->text(), "A");
    EXPECT_EQ(Cell(grid, caption), std::make_tuple(0, 0, 1));
    EXPECT_EQ(Cell(grid, a), std::make_tuple(0, 1, 1));
    EXPECT_EQ(a->maxLength(), 6);
    EXPECT_EQ(a->minimumWidth(), 80);
    EXPECT_EQ(a->maximumWidth(), 80);
    EXPECT_EQ(Cell(grid, b), std::make_tuple(0, 3, 1));
    EXPECT_EQ(b->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(Cell(grid, c), std::make_tuple(1, 1, 1));
    EXPECT_EQ(Cell(grid, across), std::make_tuple(1, 2, 2));
    EXPECT_EQ(Cell(grid, tick), std::make_tuple(2, 1, 1));
    EXPECT_EQ(Cell(grid, wide), std::make_tuple(3, 0, 4));
    EXPECT_EQ(Cell(grid, d), std::make_tuple(4, 1, 3));
    // A widget holds one layout at a time, so the first grid has to go before another is set on w.
    // The labels and fields stay, as children of w.
    delete grid;

    // From a row of a grid already laid out.
    auto* own = new QGridLayout(&w);
    // The last argument is the starting row: E's field lands in row 6, column 1.
    common::ui::FormGrid later(&w, own, 3, 6);
    QLineEdit* e = later.AddField("E");
    EXPECT_EQ(Cell(own, e), std::make_tuple(6, 1, 1));
}

TEST(FormGridTest, TheButtonRowPutsTheRightButtonsAgainstTheRightEdge) {
    fixture::App();
    QWidget w;
    auto* left = new QPushButton("MODIFICARE COEFICIENTI", &w);
    auto* save = new QPushButton("SALVARE", &w);
    auto* cancel = new QPushButton("RENUNTARE", &w);
    auto* layout = new QVBoxLayout(&w);
    QHBoxLayout* row = common::ui::DialogButtonRow({left}, {save, cancel});
    layout->addLayout(row);
    ASSERT_EQ(row->count(), 4);
    EXPECT_EQ(row->itemAt(0)->widget(), left);
    EXPECT_NE(row->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(3)->widget(), cancel);
    EXPECT_FALSE(save->autoDefault());  // Enter belongs to the fields
    w.resize(800, 100);
    w.show();
    QApplication::processEvents();
    // The stretch between the two groups takes the spare width of the 800 pixels; 760 leaves 40
    // for the margin and frame.
    EXPECT_LT(left->geometry().right(), save->geometry().left() - 100);
    EXPECT_GT(cancel->geometry().right(), 760);
}

}  // namespace
