/*
 * Checks the progress window: ShowWait puts it up without blocking, and the caller closes it,
 * which deletes it. SetTotal sets the range of the bar and SetPosition scales item counts into
 * that range.
 */
#include "common/ui/twait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include "support/ui/test_application.h"

namespace {

using common::ui::Twait;

TEST(TwaitTest, ShowsWithoutBlockingAndTheCallerClosesIt) {
    fixture::App();
    // QPointer turns null when the window is deleted, which is how the last check sees it.
    QPointer<Twait> wait = common::ui::ShowWait("Asteptati generare stat", "POPESCU ION", 120);
    ASSERT_TRUE(wait);
    EXPECT_TRUE(wait->isVisible());
    EXPECT_FALSE(wait->isModal());
    EXPECT_EQ(wait->Label1->text(), "Asteptati generare stat");
    EXPECT_EQ(wait->Label2->text(), "POPESCU ION");
    EXPECT_TRUE(wait->ProgressBar1->isVisibleTo(wait));
    EXPECT_EQ(wait->ProgressBar1->minimum(), 1);
    EXPECT_EQ(wait->ProgressBar1->maximum(), 120);
    wait->SetPosition(60);
    EXPECT_EQ(wait->ProgressBar1->value(), 60);

    wait->close();
    // Closing only posts the deletion; no event loop runs here, so the posted event is delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(wait) << "closing deletes it";
}

TEST(TwaitTest, TotalsAreBroughtIntoTheBar) {
    fixture::App();
    // Totals below 1 become 1 and those above 32000 become 32000; the bar appears from 2 on.
    struct Case {
        int total;
        int shown;
        bool bar;
    } cases[] = {{-5, 1, false}, {0, 1, false},        {1, 1, false},
                 {2, 2, true},   {32000, 32000, true}, {64000, 32000, true}};
    for (const Case& c : cases) {
        Twait wait;
        wait.SetTotal(c.total);
        EXPECT_EQ(wait.ProgressBar1->maximum(), c.shown) << c.total;
        // The window is never shown, so isVisible() would be false throughout; isVisibleTo gives
        // the bar's own state.
        EXPECT_EQ(wait.ProgressBar1->isVisibleTo(&wait), c.bar) << c.total;
    }

    Twait wait;
    EXPECT_EQ(wait.Label1->text(), "Ai rabdare si tutun nenisorule ");
    EXPECT_EQ(wait.Label2->text(), "ce fac acum");
    wait.SetTotal(64000);
    // 48000 of 64000 is three quarters, and three quarters of the bar's 32000 is 24000.
    wait.SetPosition(48000);  // items of the real total
    EXPECT_EQ(wait.ProgressBar1->value(), 24000);
    wait.SetPosition(99999);
    EXPECT_EQ(wait.ProgressBar1->value(), 32000);
}

}  // namespace
