// The four windows over a small March 2011 company.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "benefits/meal_tickets.h"
#include "benefits/ui/advance_windows.h"
#include "benefits/ui/benefit_windows_fixture.h"
#include "benefits/ui/tfoaie_pontaj.h"
#include "benefits/ui/tint_tich.h"
#include "benefits/ui/tlista_avans.h"
#include "benefits/ui/tretineri.h"
#include "common/file_helpers.h"
#include "common/paths.h"
#include "common/ui/grid_helpers.h"
#include "company/ui/module_registry.h"
#include "support/ui/keys.h"
#include "support/ui/test_application.h"

namespace {

using namespace benefits;
using namespace benefit_test;
using common::ui::GridText;
using common::ui::SetGridText;

using fixture::Key;

using WindowsTest = BenefitWindowsTest;

// Registration must come first, since the lookup has nothing to find for these pairs until the
// windows are registered.
TEST_F(WindowsTest, TheDispatcherPairsOpenTheWindows) {
    benefits::ui::RegisterAdvanceWindows();
    for (int kind : {5, 10, 11, 12}) EXPECT_NE(company::ui::FindModuleWindow(1, kind), nullptr);
}

// Grid rows count from 1 and stored lines from 0, so row 2 is Line(1). An advance typed in a cell
// reaches the file at once, while those computed by the button stay in the grid until the save is
// confirmed.
TEST_F(WindowsTest, AdvancesTypedInTheGridAndComputedOnlyWhenSaved) {
    const auto before = March();
    benefits::ui::Tlista_avans w(ctx, op);
    ASSERT_EQ(w.Rows().size(), 2u);
    EXPECT_EQ(March(), before);  // opening and filling the grid store nothing
    using W = benefits::ui::Tlista_avans;
    EXPECT_EQ(GridText(w.list_p, 1, W::kSalaryColumn), "2555.00");

    // Employee 2 (row 2), salary percent 0: the advance lifts it to 1.
    SetGridText(w.list_p, 2, W::kAdvanceColumn, "1000");
    // The stored line holds the advance at offset 96 and the salary percent at 402. 1000 out of
    // 3000 gives the 33.33 shown.
    EXPECT_EQ(RealAt(Line(1), 96), 1000);
    EXPECT_EQ(RealAt(Line(1), 402), 1);
    EXPECT_EQ(GridText(w.list_p, 2, W::kPercentColumn), "33.33");

    // 30 % of 2555 is 766.5, stored as 767. The percentage is then worked back from the rounded
    // sum, 767 / 2555, and so reads 30.02 instead of the typed 30.
    SetGridText(w.list_p, 1, W::kPercentColumn, "30");
    EXPECT_EQ(RealAt(Line(0), 96), 767);
    EXPECT_EQ(GridText(w.list_p, 1, W::kPercentColumn), "30.02");

    // Taken after the two typed advances, so that the comparisons below isolate the button. 50 %
    // of 2555 is 1277.5, shown as 1278.00.
    const auto stored = March();
    w.Edit2->setText("50");
    w.Button3Click();
    EXPECT_TRUE(w.Unsaved());
    EXPECT_EQ(GridText(w.list_p, 1, W::kAdvanceColumn), "1278.00");
    EXPECT_EQ(March(), stored);
    // A refused question must leave the file as it was.
    op.answers = {false};
    w.Button1Click();
    EXPECT_EQ(op.confirmations.back(), kSaveAdvancesQuestion);
    EXPECT_EQ(March(), stored);
}

TEST_F(WindowsTest, GridKeysMoveThroughTheEditableColumnsAndChangeNothing) {
    using W = benefits::ui::Tlista_avans;
    W w(ctx, op);
    const auto before = March();
    // Qt counts this row from 0 while GridText counts from 1, so row 0 here is the row read as 1
    // after the Delete key.
    w.list_p->setCurrentCell(0, W::kAdvanceColumn);
    Key(w.list_p, Qt::Key_Right);  // the card column is hidden: the next row
    EXPECT_EQ(w.list_p->currentRow(), 1);
    EXPECT_EQ(w.list_p->currentColumn(), W::kSalaryColumn);
    Key(w.list_p, Qt::Key_Left);  // not before SAL.BRUT
    EXPECT_EQ(w.list_p->currentColumn(), W::kSalaryColumn);
    Key(w.list_p, Qt::Key_Return);
    EXPECT_EQ(w.list_p->currentColumn(), W::kPercentColumn);
    Key(w.list_p, Qt::Key_Up);
    EXPECT_EQ(w.list_p->currentRow(), 0);
    // Delete empties the cell on screen only; the stored month must stay the same byte for byte.
    Key(w.list_p, Qt::Key_Delete);
    EXPECT_EQ(GridText(w.list_p, 1, W::kPercentColumn), "");
    EXPECT_EQ(March(), before);

    benefits::ui::Tint_tich t(ctx, op);
    using T = benefits::ui::Tint_tich;
    t.StringGrid2->setCurrentCell(0, T::kCountColumn);
    Key(t.StringGrid2, Qt::Key_Right);  // VALOARE is skipped
    EXPECT_EQ(t.StringGrid2->currentColumn(), T::kSeriesFirstColumn);
}

// The grid shows one deduction type at a time, and a typed value must go to the field of the type
// selected at that moment. The fixture gives employee 1 a first deduction of 10.
TEST_F(WindowsTest, DeductionsTypedStayWithTheirType) {
    benefits::ui::Tretineri w(ctx, op);
    ASSERT_EQ(w.SelectedType(), 1);
    constexpr int kValue = benefits::ui::Tretineri::kValueColumn;
    EXPECT_EQ(GridText(w.StringGrid2, 1, kValue), "10.00");
    SetGridText(w.StringGrid2, 1, kValue, "150,5");
    // The fraction of 150,5 is not kept.
    EXPECT_EQ(GridText(w.StringGrid2, 1, kValue), "150.00");
    w.StringGrid1Click(2);
    EXPECT_EQ(GridText(w.StringGrid2, 1, kValue), "0.00");
    SetGridText(w.StringGrid2, 1, kValue, "7");
    // The fields of neighbouring types lie six bytes apart, 456 and 462. Checking both shows that
    // the 7 typed for type 2 did not overwrite the 150 of type 1.
    EXPECT_EQ(RealAt(Line(0), 456), 150);
    EXPECT_EQ(RealAt(Line(0), 462), 7);
    EXPECT_EQ(w.Label1->text(), "TIP2");
}

TEST_F(WindowsTest, ACompanyWithoutDeductionTypesStoresNothing) {
    // The count must be cleared before the window is built, as the window picks its selected type
    // on opening. Type 0 stands for none, and neither typing, storing nor clicking may then write
    // to the file.
    ctx.CompanySettings.deduction_count = 0;
    const auto before = March();
    benefits::ui::Tretineri w(ctx, op);
    EXPECT_EQ(w.SelectedType(), 0);
    SetGridText(w.StringGrid2, 1, benefits::ui::Tretineri::kValueColumn, "99");
    w.StoreValue(1);
    w.StringGrid1Click(1);
    EXPECT_EQ(March(), before);
}

TEST_F(WindowsTest, TicketsComputedAndTypedShowOneTotal) {
    benefits::ui::Tint_tich w(ctx, op);
    EXPECT_EQ(w.windowTitle(), "SALARII - EVIDENTA RETINERI");
    ASSERT_EQ(w.Rows().size(), 1u);  // employee 2 has no timesheet
    op.answers = {true};
    w.Button4Click();
    // 21 tickets are worth 177.66, or 8.46 each, and the label rounds the total to 178. Twenty
    // tickets give 169.20, shown as 169. The label's wording differs between the computed and the
    // typed total.
    EXPECT_EQ(w.Label4->text(), "VALOARE TICHETE 178");
    constexpr int kCount = benefits::ui::Tint_tich::kCountColumn;
    EXPECT_EQ(GridText(w.StringGrid2, 1, kCount), "21");
    EXPECT_EQ(GridText(w.StringGrid2, 1, benefits::ui::Tint_tich::kValueColumn), "177.66");
    SetGridText(w.StringGrid2, 1, kCount, "20");
    EXPECT_EQ(w.Label4->text(), "VALOAREA TICHETE 169");  // 169.2
    // Setting the box does not run the handler here, so the test calls it. Unchecked, the list
    // also takes in the employee without a timesheet.
    w.CheckBox1->setChecked(false);
    w.CheckBox1Click();
    EXPECT_EQ(w.Rows().size(), 2u);
}

TEST_F(WindowsTest, TheSheetKeepsItsDateOnAMonthWithoutPayrollAndRelinksTheWorkingMonth) {
    {
        benefits::ui::Tfoaie_pontaj w(ctx, op);
        ASSERT_EQ(w.Rows().size(), 1u);
        // May has no payroll, so the window reports it and puts the former date back instead of
        // showing an empty month.
        w.Edit4->setText("15.05.2011");
        w.Edit4Exit();
        EXPECT_EQ(op.messages.back(), "Reformati statul din contextul anterior");
        EXPECT_EQ(w.Edit4->text(), "31.03.2011");

        // April has a line for employee 1, so the date is accepted and the grid is rebuilt with
        // one column for each of the 30 days.
        w.Edit4->setText("30.04.2011");
        w.Edit4Exit();
        EXPECT_EQ(w.Calendar().days, 30);
        EXPECT_EQ(w.list_p->columnCount(), benefits::ui::Tfoaie_pontaj::kFirstDayColumn + 30);
        // 25.04.2011, Easter Monday: typing keeps the 'L'.
        const int day25 = benefits::ui::Tfoaie_pontaj::kFirstDayColumn + 24;
        SetGridText(w.list_p, 1, day25, "8");
        EXPECT_EQ(GridText(w.list_p, 1, day25), "L");
        SetGridText(w.list_p, 1, day25 + 1, "c");
        // The array counts from 0: index 25 is the 26th, the column just typed in.
        EXPECT_EQ(w.Rows()[0].edited[25], 'C');
        w.Button1Click();
    }
    // Employee 2 has a line in March only: linked again after the close.
    const common::NomenEntry* two = ctx.EmployeeList.FindByCode(2);
    // The block above has destroyed the window by now. April has no line for employee 2, so a link
    // left on April would break later work on March; index 1 is the second March line.
    ASSERT_TRUE(two && two->payload);
    EXPECT_EQ(two->payload->line_index, 1);
}

// Both refusals return 0, but an empty employee list is silent while a month without payroll gives
// the message. The changes are made on copies of the context.
TEST_F(WindowsTest, TheSheetAloneShowsNothingWithoutEmployeesOrPayroll) {
    company::WorkContext empty = ctx;
    empty.EmployeeList.ClearList();
    EXPECT_EQ(benefits::ui::RunAttendanceSheetAlone(empty, op), 0);
    EXPECT_TRUE(op.messages.empty());
    company::WorkContext may = ctx;
    may.WorkingMonth = 5;
    may.WorkingDate = Date(31, 5, 2011);
    EXPECT_EQ(benefits::ui::RunAttendanceSheetAlone(may, op), 0);
    EXPECT_EQ(op.messages.back(), "Reformati statul din contextul anterior");
}

}  // namespace
