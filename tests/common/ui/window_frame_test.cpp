#include "common/ui/window_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QVBoxLayout>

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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
