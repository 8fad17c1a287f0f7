/*
 * Checks where windows open and that they stay on the screen. CenterWhenOwnerHidden is called on
 * dialogs not yet shown and judged by their position and Qt's WA_Moved flag. InstallWindowFrame
 * works on the whole application, so its tests install it first, then just show a dialog and let
 * events run before measuring.
 */
#include "common/ui/window_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include <QMainWindow>
#include <QScreen>
#include <QVBoxLayout>

#include "support/ui/test_application.h"

namespace {

// A dialog with a little content, as a window of the application would be.
struct Dialog : QDialog {
    explicit Dialog(QWidget* owner) : QDialog(owner) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel("NOMENCLATOR  OPERATORI", this));
    }
};

TEST(WindowFrameTest, AWindowWhoseOwnerIsNotShownOpensInTheMiddleOfTheScreen) {
    fixture::App();
    QMainWindow board;  // before it is first shown, as at the start
    board.resize(900, 600);
    // Once with the size left open and once with a size set beforehand, which must be kept.
    for (bool sized : {false, true}) {
        Dialog dialog(&board);
        if (sized) dialog.resize(470, 260);
        common::ui::CenterWhenOwnerHidden(&dialog);
        const QRect area = dialog.screen()->availableGeometry();
        EXPECT_GT(dialog.width(), 0);
        // One pixel of tolerance takes up the rounding when sizes are halved.
        EXPECT_NEAR(dialog.x() + dialog.width() / 2, area.center().x(), 1) << sized;
        EXPECT_NEAR(dialog.y() + dialog.height() / 2, area.center().y(), 1) << sized;
        if (sized) {
            EXPECT_EQ(dialog.size(), QSize(470, 260));
        }
    }
    // No owner at all: the same.
    Dialog lone(nullptr);
    common::ui::CenterWhenOwnerHidden(&lone);
    // Qt sets WA_Moved when a window is moved explicitly; a dialog without it is placed over its
    // parent by Qt when shown.
    EXPECT_TRUE(lone.testAttribute(Qt::WA_Moved));
}

TEST(WindowFrameTest, AWindowOverAShownOwnerIsLeftToOpenOverIt) {
    fixture::App();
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
        // The fixed height keeps the layout from squeezing the rows, so enough of them must exceed
        // the screen.
        e->setFixedHeight(30);
        layout->addWidget(e);
        last = e;
        return e;
    }
    QVBoxLayout* layout;
    QLineEdit* last = nullptr;
};

TEST(WindowFrameTest, AWindowTallerThanTheScreenFitsAndScrollsToTheFocusedField) {
    fixture::App();
    common::ui::InstallWindowFrame(*qApp);
    QMainWindow board;
    board.resize(600, 400);
    board.show();
    const QRect area = board.screen()->availableGeometry();
    // Each row takes 30 pixels before spacing: on a height of 1000, 2 * 1000 / 34 gives 58 rows,
    // at least 1740 pixels.
    TallDialog dialog(&board, 2 * area.height() / 34);
    ASSERT_GT(dialog.sizeHint().height(), area.height());
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(dialog.frameGeometry())) << dialog.height();
    auto* scroll = dialog.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The dialog's fields must have moved into the scroll area, not merely have one beside them.
    EXPECT_TRUE(scroll->widget()->isAncestorOf(dialog.last));
    // The last field, focused, is scrolled into sight (its cursor at least).
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    dialog.last->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    // Position within the visible part of the scroll area: 0 is its top edge, and a negative y
    // would mean scrolled off above.
    const QPoint at = dialog.last->mapTo(scroll->viewport(), QPoint(0, 0));
    EXPECT_GE(at.y(), 0);
    EXPECT_LE(at.y() + dialog.last->height() / 2, scroll->viewport()->height());
}

TEST(WindowFrameTest, AWindowThatGrowsWhileShownStaysOnTheScreen) {
    fixture::App();
    common::ui::InstallWindowFrame(*qApp);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TallDialog dialog(nullptr, 3);
    dialog.show();
    QApplication::processEvents();
    // Centred on the screen without an owner.
    EXPECT_NEAR(dialog.frameGeometry().center().x(), area.center().x(), 1);
    // The three rows fitted when the dialog opened; the growth comes afterwards, so fitting it
    // once on showing would not be enough.
    for (int i = 0; i < 2 * area.height() / 34; ++i) dialog.Add();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(dialog.frameGeometry())) << dialog.y() << " " << dialog.height();
}

}  // namespace
