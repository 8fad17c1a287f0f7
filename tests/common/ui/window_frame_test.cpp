#include "common/ui/window_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <tuple>

#include "common/ui/form_layout.h"

namespace {

// A dialog with a little content, as a window of the application would be.
struct Dialog : QDialog {
    explicit Dialog(QWidget* owner) : QDialog(owner) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel("NOMENCLATOR  OPERATORI", this));
    }
};

TEST(WindowFrameTest, AWindowWhoseOwnerIsNotShownOpensInTheMiddleOfTheScreen) {
    QMainWindow board;  // before it is first shown, as at the start
    board.resize(900, 600);
    for (bool sized : {false, true}) {
        Dialog dialog(&board);
        if (sized) dialog.resize(470, 260);
        common::ui::CenterWhenOwnerHidden(&dialog);
        const QRect area = dialog.screen()->availableGeometry();
        EXPECT_GT(dialog.width(), 0);
        EXPECT_NEAR(dialog.x() + dialog.width() / 2, area.center().x(), 1) << sized;
        EXPECT_NEAR(dialog.y() + dialog.height() / 2, area.center().y(), 1) << sized;
        if (sized) {
            EXPECT_EQ(dialog.size(), QSize(470, 260));
        }
    }
    // No owner at all: the same.
    Dialog lone(nullptr);
    common::ui::CenterWhenOwnerHidden(&lone);
    EXPECT_TRUE(lone.testAttribute(Qt::WA_Moved));
}

TEST(WindowFrameTest, AWindowOverAShownOwnerIsLeftToOpenOverIt) {
    QMainWindow board;
    board.resize(900, 600);
    board.move(0, 0);
    board.show();
    Dialog dialog(&board);
    common::ui::CenterWhenOwnerHidden(&dialog);
    EXPECT_FALSE(dialog.testAttribute(Qt::WA_Moved));
    // Hidden under a function window, the owner no longer decides.
    board.hide();
    common::ui::CenterWhenOwnerHidden(&dialog);
    EXPECT_TRUE(dialog.testAttribute(Qt::WA_Moved));
}

// A dialog of `rows` fields that cannot shrink, as the longest windows are.
struct TallDialog : QDialog {
    TallDialog(QWidget* owner, int rows) : QDialog(owner) {
        layout = new QVBoxLayout(this);
        for (int i = 0; i < rows; ++i) Add();
    }
    QLineEdit* Add() {
        auto* e = new QLineEdit(this);
        e->setFixedHeight(30);
        layout->addWidget(e);
        last = e;
        return e;
    }
    QVBoxLayout* layout;
    QLineEdit* last = nullptr;
};

TEST(WindowFrameTest, AWindowTallerThanTheScreenFitsAndScrollsToTheFocusedField) {
    common::ui::InstallWindowFrame(*qApp);
    QMainWindow board;
    board.resize(600, 400);
    board.show();
    const QRect area = board.screen()->availableGeometry();
    TallDialog dialog(&board, 2 * area.height() / 34);
    ASSERT_GT(dialog.sizeHint().height(), area.height());
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(dialog.frameGeometry())) << dialog.height();
    auto* scroll = dialog.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->widget()->isAncestorOf(dialog.last));
    // The last field, focused, is scrolled into sight (its cursor at least).
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    dialog.last->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    const QPoint at = dialog.last->mapTo(scroll->viewport(), QPoint(0, 0));
    EXPECT_GE(at.y(), 0);
    EXPECT_LE(at.y() + dialog.last->height() / 2, scroll->viewport()->height());
}

TEST(WindowFrameTest, AWindowThatGrowsWhileShownStaysOnTheScreen) {
    common::ui::InstallWindowFrame(*qApp);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TallDialog dialog(nullptr, 3);
    dialog.show();
    QApplication::processEvents();
    // Centred on the screen without an owner.
    EXPECT_NEAR(dialog.frameGeometry().center().x(), area.center().x(), 1);
    for (int i = 0; i < 2 * area.height() / 34; ++i) dialog.Add();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(dialog.frameGeometry())) << dialog.y() << " " << dialog.height();
}


// Where a widget stands in its grid: row, column and columns spanned.
std::tuple<int, int, int> Cell(QGridLayout* grid, QWidget* w) {
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
    return {row, column, columns};
}

TEST(FormGridTest, PairsFillTheRowsInTheOrderGiven) {
    QWidget w;
    common::ui::FormGrid form(&w, 2);
    QLabel* caption = nullptr;
    QLineEdit* a = form.AddField("A", {.max_length = 6, .width = 80}, &caption);
    QLineEdit* b = form.AddField("B", {.alignment = Qt::AlignRight, .columns = 1});
    QLineEdit* c = form.AddField("C");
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
    delete grid;

    // From a row of a grid already laid out.
    auto* own = new QGridLayout(&w);
    common::ui::FormGrid later(&w, own, 3, 6);
    QLineEdit* e = later.AddField("E");
    EXPECT_EQ(Cell(own, e), std::make_tuple(6, 1, 1));
}

TEST(FormGridTest, TheButtonRowPutsTheRightButtonsAgainstTheRightEdge) {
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
    EXPECT_LT(left->geometry().right(), save->geometry().left() - 100);
    EXPECT_GT(cancel->geometry().right(), 760);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

