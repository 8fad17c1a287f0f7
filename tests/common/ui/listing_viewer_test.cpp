/*
 * Turns the pages of a three-page listing by button handlers, shortcuts and the page box, and
 * checks that all of them move the same current page. The steps build on one another, so each
 * expected page depends on those before it.
 */
#include "common/ui/listing_viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSpinBox>
#include <string>

#include "common/report_file.h"
#include "support/ui/test_application.h"

namespace {

using common::ui::ListingViewer;

// Triggers the action that owns the shortcut instead of sending a key, so no window has to be
// active. A shortcut without an action fails the test.
void PressShortcut(QWidget& window, QKeySequence key) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->shortcuts().contains(key)) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no action for " << key.toString().toStdString();
}

common::Listing ThreePages() {
    std::string text = common::ListingDirectiveLine("10", "P", 60) + "\r\n";
    // 130 lines at 60 to a page give 60, 60 and 10: three pages.
    for (int i = 1; i <= 130; ++i) text += "linia " + std::to_string(i) + "\r\n";
    return common::ParseListing(text);
}

TEST(ListingViewerTest, PagesTurnWithinTheListing) {
    fixture::App();
    ListingViewer viewer(ThreePages(), "/tmp/STAT.LST");
    viewer.show();
    ASSERT_EQ(viewer.PageCount(), 3);
    EXPECT_EQ(viewer.CurrentPage(), 0);

    viewer.PreviousPageClick();
    EXPECT_EQ(viewer.CurrentPage(), 0);
    PressShortcut(viewer, QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(viewer.CurrentPage(), 1);
    viewer.NextPageClick();
    viewer.NextPageClick();
    EXPECT_EQ(viewer.CurrentPage(), 2) << "stops at the last page";

    auto* box = viewer.findChild<QSpinBox*>();
    ASSERT_NE(box, nullptr);
    // The box counts from 1 and CurrentPage from 0, so page 2 shows as 3.
    EXPECT_EQ(box->value(), 3);
    EXPECT_EQ(box->maximum(), 3);
    box->setValue(2);
    EXPECT_EQ(viewer.CurrentPage(), 1);
    PressShortcut(viewer, QKeySequence(Qt::CTRL | Qt::Key_End));
    EXPECT_EQ(viewer.CurrentPage(), 2);
    PressShortcut(viewer, QKeySequence(Qt::Key_PageUp));
    EXPECT_EQ(viewer.CurrentPage(), 1);
}

}  // namespace
