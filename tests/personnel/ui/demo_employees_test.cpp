// Every demo employee opened and saved unchanged in the personnel window and
// in the timesheet: the demo must pass every check the windows make.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>

#include "common/ui/grid_helpers.h"
#include "payroll/personnel_month_lines.h"
#include "payroll/ui/tlista_pontaj.h"
#include "personnel/ui/employee_grid.h"
#include "personnel/ui/tevide_pers.h"
#include "support/ui/demo_company.h"
#include "support/ui/test_application.h"

namespace {

using personnel::ui::Tevide_pers;

// Opens a fixture company in two windows and walks the grid row by row through load, field exits
// and save, expecting no message and a closed editor each time. Both tests clear the recorded
// messages once the window is built, so that only what a row itself causes is counted, and again
// after each row, so one failing employee does not fail the next. First supplies the failure text:
// the first recorded message, or an empty string when there is none.
std::string First(const std::vector<std::string>& messages) {
    return messages.empty() ? std::string() : messages.front();
}

TEST(DemoEmployeesTest, EveryDemoEmployeeIsSavedUnchangedInThePersonnelWindow) {
    fixture::App();
    fixture::DemoCompany demo;
    payroll::PayrollMonthLines lines;
    Tevide_pers w(demo.ctx, lines, demo.op);
    // Stops the test on a short list, since the loop takes its bound from the grid and would pass
    // on no rows.
    ASSERT_EQ(w.list_p->rowCount(), demo.installation().employees);
    demo.op.messages.clear();
    // Every field left as it shows, as a clerk walking it with Enter would.
    void (Tevide_pers::*const exits[])() = {
        &Tevide_pers::Edit1Exit,  &Tevide_pers::Edit2Exit,  &Tevide_pers::Edit3Exit,
        &Tevide_pers::Edit7Exit,  &Tevide_pers::Edit6Exit,  &Tevide_pers::Edit4Exit,
        &Tevide_pers::Edit20Exit, &Tevide_pers::Edit21Exit, &Tevide_pers::Edit9Exit,
        &Tevide_pers::Edit13Exit, &Tevide_pers::Edit14Exit, &Tevide_pers::Edit15Exit,
        &Tevide_pers::Edit16Exit};
    for (int row = 1; row <= w.list_p->rowCount(); ++row) {
        const std::int32_t code = personnel::ui::GridRowCode(w.list_p, row);
        common::ui::SetCurrentGridRow(w.list_p, row, 1);
        w.ListEnter();
        ASSERT_TRUE(w.edit_mode()) << code;
        // A copy taken by value before the exits run, so the checks after the save compare with
        // the record as loaded.
        const personnel::EmployeeCopy before = w.working_copy();
        for (auto exit : exits) (w.*exit)();
        w.Button7Click();
        EXPECT_FALSE(w.edit_mode()) << "marca " << code;
        EXPECT_TRUE(demo.op.messages.empty())
            << "marca " << code << ": " << First(demo.op.messages);
        // The loop does not clear the confirmations, so a question asked for one employee fails
        // the later rows too; the first code printed is the one to look at.
        EXPECT_TRUE(demo.op.confirmations.empty()) << "marca " << code;
        EXPECT_EQ(w.working_copy().line.payment_place, before.line.payment_place) << code;
        EXPECT_EQ(w.working_copy().income.health_house_code, before.income.health_house_code);
        demo.op.messages.clear();
    }
}

TEST(DemoEmployeesTest, EveryDemoEmployeeIsSavedUnchangedInTheTimesheet) {
    fixture::App();
    fixture::DemoCompany demo;
    payroll::ui::Tlista_pontaj w(demo.ctx, demo.op, false);
    ASSERT_EQ(w.list_p->rowCount(), demo.installation().employees);
    demo.op.messages.clear();
    for (int row = 1; row <= w.list_p->rowCount(); ++row) {
        const std::int32_t code = personnel::ui::GridRowCode(w.list_p, row);
        w.LoadRow(row, false);
        // The window is never shown, so isVisible would be false; isVisibleTo asks only whether
        // the group itself is hidden.
        ASSERT_TRUE(w.GroupBox1->isVisibleTo(&w)) << code;
        for (QLineEdit* f : {w.Edit2, w.Edit3, w.Edit4, w.Edit27, w.Edit5, w.Edit6, w.Edit7,
                             w.Edit8, w.Edit9, w.Edit10, w.Edit12, w.Edit13, w.Edit14, w.Edit15,
                             w.Edit17, w.Edit18, w.Edit19, w.Edit23, w.Edit20}) {
            w.FieldExit(f);
        }
        w.Button6Click();
        EXPECT_FALSE(w.GroupBox1->isVisibleTo(&w)) << "marca " << code;
        EXPECT_TRUE(demo.op.messages.empty())
            << "marca " << code << ": " << First(demo.op.messages);
        demo.op.messages.clear();
    }
}

}  // namespace
