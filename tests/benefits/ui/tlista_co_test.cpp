/*
 * Follows vacation leave from the window where it is entered, through the payroll run, and back
 * into the window when it is reopened. The fixture sets up one employee with a percentage bonus,
 * leave carried over and some leave already taken, so that days left, pay and vacation bonus can
 * each be checked by hand. Saving stores hours, pay and bonus separately in the history and their
 * sum on the payroll line. A last test opens both leave windows by keyboard and mouse to check
 * which row stays current.
 */
#include "benefits/ui/tlista_co.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "benefits/medical_certificate.h"
#include "benefits/ui/leave_window_fixture.h"
#include "benefits/ui/tconc_medical.h"
#include "payroll/payroll_run.h"
#include "support/ui/cell_typing.h"

namespace {

using benefits::ui::Tlista_co;

// Employee 1: base 3000 with a '*' bonus of 25 %, 21 yearly days and 3 left
// from last year, 16 hours of leave in February; 128 hours worked in March.
class TlistaCoTest : public LeaveWindowTest {
  protected:
    // The packed values give 3 days left over and 21 for the year. The settings must be filled
    // before OpenContext, which copies them into the context.
    void SetUp() override {
        settings.bonus_count[company::kBonusGroupPercentBase] = 1;
        settings.bonus_names[company::kBonusGroupPercentBase][0] = "SPOR VECHIME";
        settings.bonus_flag[company::kBonusGroupPercentBase][0] = '*';
        const int slot = AddEmployeeWithLine(fixture::NewEmployee{}, 3000);
        company.line(kMonth, 0).bonus_percent_base[0] = 25;
        company.line(kMonth, 0).hours_worked = 128;
        auto& income = company.income(slot);
        income.leave_and_seniority = personnel::PackLeaveAndSeniority({3, 21, 0});
        income.monthly_history.vacation_hours(2) = 16;
        income.monthly_history.vacation_bonus(2) = 200;
        for (int m = 1; m <= 12; ++m) {
            income.monthly_history.gross(m) = 3000;
            income.monthly_history.hours_worked(m) = m == 2 ? 152 : 168;  // + 16 of leave
        }
        OpenContext();
    }
    // Setting the text does not move the focus, so the field's exit handler is called by hand, as
    // if the clerk had left the field.
    static void Leave(QLineEdit* field, const char* text, const std::function<void()>& exit) {
        field->setText(text);
        exit();
    }
    std::string Cell(const Tlista_co& w, int column) const {
        return common::ui::GridText(w.list_p, RowOf(w.list_p, 1), column);
    }
};

// 21 + 3 = 24 days are due, February's 16 hours count as 2 days taken, and 22 remain. With the box
// unchecked, the taken leave is shown in hours.
TEST_F(TlistaCoTest, GridShowsTheYearsLeaveInDaysOrHours) {
    Tlista_co w(ctx, op);
    ASSERT_TRUE(w.HasEmployees());
    EXPECT_EQ(w.windowTitle(), "SALARII - CALCUL CONCEDII ODIHNA");
    EXPECT_EQ(w.LabelNorm->text(), "Nr.ore etalon  in luna 168");
    EXPECT_EQ(Cell(w, 4), "0.0");   // CO
    EXPECT_EQ(Cell(w, 5), "24.0");  // De EF.
    EXPECT_EQ(Cell(w, 6), "2.0");   // EFEC.
    EXPECT_EQ(Cell(w, 7), "22");    // RAMAS
    w.CheckBox1->setChecked(false);
    w.CheckBox1Click();
    EXPECT_EQ(Cell(w, 6), "16");
}

TEST_F(TlistaCoTest, LeaveOfTheMonthEnteredAndSaved) {
    Tlista_co w(ctx, op);
    w.list_pOpen(RowOf(w.list_p, 1));
    ASSERT_TRUE(w.GroupBox1->isVisibleTo(&w));
    EXPECT_FALSE(w.Button4->isVisibleTo(&w));
    EXPECT_EQ(w.Edit3->text().trimmed(), "3000.00");
    EXPECT_EQ(w.LabelBonus->text(), " PRIMA DE VACANTA ACORDATA IN LUNA 2");
    // The bonus counts towards leave pay: 3000 x 1.25 x 40 / 168 = 892.86, shown as 893.
    Leave(w.Edit4, "40", [&] { w.Edit4Exit(); });
    EXPECT_EQ(w.Edit5->text().trimmed(), "893.00");
    Leave(w.Edit6, "500", [&] { w.Edit6Exit(); });
    // A refused entry brings back the last good value, so the save below still stores 40 hours.
    Leave(w.Edit4, "-8", [&] { w.Edit4Exit(); });
    EXPECT_EQ(op.messages.back(), benefits::kNegativeHoursMessage);
    EXPECT_EQ(w.Edit4->text(), "40");
    w.Button6Click();
    EXPECT_FALSE(w.GroupBox1->isVisibleTo(&w));

    const auto m = Records(1);
    EXPECT_EQ(m.income.monthly_history.vacation_hours(kMonth), 40);
    EXPECT_EQ(m.income.monthly_history.vacation_pay(kMonth), 893);
    EXPECT_EQ(m.income.monthly_history.vacation_bonus(kMonth), 500);
    // The payroll line takes pay and bonus together, 893 + 500, while the history keeps them
    // apart.
    EXPECT_EQ(m.line.vacation_pay, 1393);
    // The row shows what was saved: 5 days this month.
    EXPECT_EQ(Cell(w, 4), "5.0");
    // The 5 days just saved come off the 22 that were left.
    EXPECT_EQ(Cell(w, 7), "17");
}

// Each window is closed before the next step by its own block, so the run works on what was saved
// and not on values still held by an open window.
TEST_F(TlistaCoTest, ThePayrollRunTakesVacationAndMedicalLeave) {
    {
        Tlista_co w(ctx, op);
        w.list_pOpen(RowOf(w.list_p, 1));
        Leave(w.Edit4, "40", [&] { w.Edit4Exit(); });
        Leave(w.Edit6, "500", [&] { w.Edit6Exit(); });
        w.Button6Click();
    }
    {
        benefits::ui::Tconc_medical w(ctx, op);
        w.list_pOpen(RowOf(w.list_p, 1));
        w.RadioGroup3Click(0);
        w.list_c->item(0, benefits::kColSickHours)->setText("40");
        w.Button6Click();
    }
    // Read before the run, since the run must arrive at the same gross that saving the leave
    // produced.
    const double gross_with_leave = Records(1).line.gross;
    ASSERT_TRUE(payroll::RunPayroll(ctx, op, date, false, true));
    auto m = Records(1);
    EXPECT_EQ(m.line.vacation_pay, 1393);
    EXPECT_EQ(m.line.sick_pay, 536);
    EXPECT_EQ(m.line.gross, gross_with_leave);
    // 128 hours of 3000 with the bonus, then the leave.
    EXPECT_NEAR(m.line.gross, std::round(3000 * 1.25 * 128 / 168) + 1393 + 536, 1.5);
    EXPECT_EQ(m.income.monthly_history.vacation_pay(kMonth), 1393);  // as the run stores it
    EXPECT_EQ(m.income.monthly_history.sick_pay(kMonth), 536);

    // Reopened after the run, the pay is still the pay: the bonus is not counted twice.
    Tlista_co w(ctx, op);
    w.list_pOpen(RowOf(w.list_p, 1));
    // The history now holds 1393, so the window has to take the 500 bonus off again before showing
    // the pay.
    EXPECT_EQ(w.Edit5->text().trimmed(), "893.00");
    // The base no longer reads exactly 3000 because it agrees with the rounded pay: 893 x 168 / 40
    // / 1.25 = 3000.48.
    EXPECT_EQ(w.Edit3->text().trimmed(), "3000.48");
    w.Button6Click();
    m = Records(1);
    // Saving again turns the history back to pay without bonus, while the line keeps the full
    // 1393.
    EXPECT_EQ(m.line.vacation_pay, 1393);
    EXPECT_EQ(m.income.monthly_history.vacation_pay(kMonth), 893);
}

TEST_F(TlistaCoTest, ListingsOfTheWindow) {
    Tlista_co w(ctx, op);
    w.Button5Click();
    const auto summary = common::ReadLines(company.folder() / "CO.LST");
    ASSERT_FALSE(summary.empty());
    bool found = false;
    for (const auto& l : summary)
        found |= l.find("STAT DE PLATA CONCEDII DE ODIHNA") != std::string::npos;
    EXPECT_TRUE(found);
    // Stands in for the employee choice, so that no dialog waits for an answer. The result holds a
    // set that is empty, which is not the same as returning no set at all.
    w.choose_marked = [] {
        return std::optional<std::set<std::int32_t>>(std::set<std::int32_t>{});
    };
    w.Button2Click();
    // One program start for each of the two listings, even with no employee marked.
    EXPECT_EQ(op.started_programs.size(), 2u);
}

}  // namespace

// Four employees (rows in name order: codes 1 to 4) for the windows that open
// an employee from the list.
class LeaveListTest : public LeaveWindowTest {
  protected:
    // The last letter runs from B to E with the code, so name order equals code order and a grid
    // row number equals the employee's code.
    void SetUp() override {
        for (int code = 1; code <= 4; ++code) {
            fixture::NewEmployee e;
            e.code = code;
            e.surname = std::string("POPA") + static_cast<char>('A' + code);
            AddEmployeeWithLine(e, 3000);
        }
        OpenContext();
    }
};

// Both windows are handled through their common base, so the same steps run on each. A change to
// the list handling of either one has to keep this sequence working.
TEST_F(LeaveListTest, TheEmployeeBeingEditedStaysHighlightedAndCurrent) {
    using Open = std::function<std::unique_ptr<benefits::ui::LeaveWindow>()>;
    const std::pair<const char*, Open> windows[] = {
        {"CONCEDII ODIHNA", [this] { return std::make_unique<Tlista_co>(ctx, op); }},
        {"CONCEDII MEDICALE",
         [this] { return std::make_unique<benefits::ui::Tconc_medical>(ctx, op); }}};
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        const auto w = open();
        ASSERT_TRUE(fixture::ShowActive(*w));
        // The current row and the selected row are separate in Qt, so both are checked. The
        // selection counts from 0, hence the + 1.
        const auto open_row = [&](int row) {
            EXPECT_EQ(common::ui::CurrentGridRow(w->list_p), row);
            const auto selected = w->list_p->selectionModel()->selectedRows();
            ASSERT_EQ(selected.size(), 1);
            EXPECT_EQ(selected.front().row() + 1, row);
            EXPECT_TRUE(w->GroupBox1->isVisible());
        };
        // Enter on the third row.
        common::ui::SetCurrentGridRow(w->list_p, 3);
        w->list_p->setFocus();
        QTest::keyClick(w->list_p, Qt::Key_Return);
        open_row(3);
        // The button is looked up by its caption, so changing the caption makes the test stop at
        // the assertion below.
        QPushButton* cancel = nullptr;
        for (QPushButton* b : w->GroupBox1->findChildren<QPushButton*>()) {
            if (b->text() == "RENUNTARE") cancel = b;
        }
        ASSERT_TRUE(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        // Cancelling must not send the list back to its first row.
        EXPECT_EQ(common::ui::CurrentGridRow(w->list_p), 3);
        // A double click on the second row while the code search holds the
        // focus: leaving the empty search moves nothing.
        w->Edit2->setFocus();
        // The first click takes the focus from the search field, which runs its exit handling
        // before the double click opens the row. Model index 1 is grid row 2.
        fixture::ClickCell(w->list_p, 2, 2);
        QTest::mouseDClick(w->list_p->viewport(), Qt::LeftButton, {},
                           w->list_p->visualRect(w->list_p->model()->index(1, 2)).center());
        open_row(2);
    }
}
