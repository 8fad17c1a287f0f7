/*
 * Exercises the operator's wait window and its starting of programs. ShowWait returns at once, and
 * one operator serves all the cases, so each call must also reset the window left by the one
 * before.
 */
#include "common/ui/qt_operator.h"

#include "common/ui/twait.h"
#include "support/ui/test_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>

namespace {

using fixture::App;

TEST(QtOperator, WaitWindowShowsWithoutBlockingAndBoundsItsBar) {
    App();
    common::ui::QtOperator op;
    struct Case {
        int total;
        int maximum;
        bool bar_shown;
    } cases[] = {{0, 1, false}, {1, 1, false}, {250, 250, true}, {50000, 32000, true}};
    for (const Case& c : cases) {
        op.ShowWait("STAT DE PLATA", c.total);
        ASSERT_NE(op.WaitWindow(), nullptr);
        EXPECT_TRUE(op.WaitWindow()->isVisible());
        EXPECT_EQ(op.WaitWindow()->Label1->text(), "STAT DE PLATA");
        EXPECT_EQ(op.WaitWindow()->ProgressBar1->maximum(), c.maximum) << c.total;
        EXPECT_EQ(op.WaitWindow()->ProgressBar1->isVisible(), c.bar_shown) << c.total;
        // Advancing beyond the total stops at the maximum.
        op.AdvanceWait(c.total + 10);
        EXPECT_EQ(op.WaitWindow()->ProgressBar1->value(), c.maximum);
    }
    op.CloseWait();
    EXPECT_EQ(op.WaitWindow(), nullptr);
    op.AdvanceWait(3);  // after closing: nothing to advance, no crash
}

TEST(QtOperator, StartProgramReportsWhetherItStarted) {
    App();
    common::ui::QtOperator op;
    // Arguments travel as separate strings, blanks and semicolons included.
    EXPECT_TRUE(op.StartProgram("true", {"a b", "; rm -rf x"}));
    EXPECT_FALSE(op.StartProgram("/nonexistent/tipar", {}));
}

}  // namespace
