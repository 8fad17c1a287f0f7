/*
 * Takes the window that builds a month's payroll file from the previous month's through its whole
 * course: the norm proposed from the calendar, the fields that recalculate each other, the
 * question, the writing and a second run. The company has a line for March alone and the working
 * date is in April, so April's file is absent until the first confirmed run creates it. The steps
 * build on each other and cannot be reordered freely.
 */
#include "payroll/ui/treformare_stat.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "mocks/scripted_operator.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"
#include "support/ui/test_application.h"

namespace {

namespace fs = std::filesystem;

TEST(TreformareStatTest, NormFromTheCalendarFieldsAndReforming) {
    fixture::App();
    fixture::TempFolder temp;
    fixture::FixtureCompany company(temp.path(), 2011);
    fixture::NewEmployee s;
    company.AddEmployee(s);
    company.AddLine(3, fixture::FixtureCompany::LineFor(s, 1));
    company.Write();
    const fs::path program = temp.path() / "TP55" / "SAL2010";
    fs::create_directories(program);
    // The calendar of free days has to be in the program folder before the window is built,
    // because the norm it shows on opening depends on it.
    fs::copy_file(fs::path(SALARII_SOURCE_DIR) / "data" / "sarb_leg.txt", program / "sarb_leg.txt");

    company::WorkContext ctx;
    ctx.ProgramFolder = program;
    ctx.CompanyFolder = company.folder();
    common::SetDate(ctx.WorkingDate, 30, 4, 2011);
    ctx.WorkingMonth = 4;
    ctx.WorkingYear = 2011;
    ScriptedOperator op;
    personnel::BuildEmployeeIndex(ctx.CompanyFolder, ctx.EmployeeList, nullptr, op);

    payroll::ui::Treformare_stat w(ctx, op);
    EXPECT_EQ(w.windowTitle(), "SALARII - REFORMARE STAT DIN STAT ANTERIOR");
    EXPECT_EQ(w.Label1->text(), "DATA LUCRU 30.04.2011");
    EXPECT_EQ(w.Edit1->text().trimmed(), "4");
    // April 2011 has 21 weekdays; of the free days 24 and 25, the first is a Sunday and the second
    // a Monday, so 20 days of 8 hours remain, or 160.
    EXPECT_EQ(w.Edit2->text().trimmed(), "160");
    EXPECT_EQ(w.Edit3->text().trimmed(), "20");
    EXPECT_EQ(w.Label6->text(), "ZILE LIBERE 24,25,");
    EXPECT_TRUE(w.CheckBox2->isChecked());
    EXPECT_FALSE(w.CheckBox3->isChecked());
    EXPECT_TRUE(op.messages.empty());

    w.Edit3->setText("21");
    w.Edit3Exit();
    // Days drive the hours: 21 * 8 = 168.
    EXPECT_EQ(w.norm_hours(), 168);
    w.Edit2->setText("100");
    w.Edit2Exit();
    // Hours drive the days, rounded down: 100 / 8 = 12.5 gives 12.
    EXPECT_EQ(w.norm_days(), 12);
    w.Edit1->setText("5");
    w.Edit1Exit();
    EXPECT_EQ(common::FormatDate(w.reform_date()), "31.05.2011");
    // A new month takes its norm from the calendar again and drops the 100 typed before: 22 days *
    // 8 = 176.
    EXPECT_EQ(w.norm_hours(), 176);
    w.Edit1->setText("13");
    w.Edit1Exit();
    EXPECT_EQ(op.messages.size(), 1u);
    // 13 is refused with one message and the date stays on the last valid month.
    EXPECT_EQ(w.reform_date().month, 5);
    // Back to April, which also restores the norm of 160 quoted in the question below.
    w.Edit1->setText("4");
    w.Edit1Exit();

    // Asked first: a no changes nothing.
    op.messages.clear();
    op.answers = {false};
    w.Button1Click();
    ASSERT_EQ(op.confirmations.size(), 1u);
    EXPECT_EQ(op.confirmations[0],
              "SE REFORMEAZA STATUL LUNII 04.2011 (STAT04.DAT) DIN STATUL LUNII ANTERIOARE, CU 160 "
              "ORE IN LUNA.\nCONTINUATI?");
    EXPECT_FALSE(fs::exists(company.folder() / "STAT04.DAT"));
    EXPECT_TRUE(op.messages.empty());

    // A second click on the same window: the earlier no left it usable.
    op.answers = {true};
    w.Button1Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_TRUE(w.reform_result());
    const auto lines = fixture::ReadLines(company.folder() / "STAT04.DAT");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].norm_hours, 160);
    EXPECT_EQ(lines[0].hours_worked, 160);
    // Told what was written, where, and how many lines.
    ASSERT_EQ(op.messages.size(), 1u);
    const std::string folder = company.folder().string();
    EXPECT_EQ(op.messages[0], "S-AU SCRIS IN " + folder +
                                  ":\nSTAT04.DAT: 1 LINIE\nVENIT.DAT: 1 INREGISTRARE\nEVIDE.DAT: 1 "
                                  "INREGISTRARE\nLINIILE LUNII: 1 PRELUATA DIN LUNA ANTERIOARA, 0 "
                                  "NOI, 0 EXISTENTE");

    // Again on the month that has its file now: said so in the question.
    payroll::ui::Treformare_stat again(ctx, op);
    // A new window, since STAT04.DAT now exists and the question has to mention it. The one line
    // is then counted as existing, with the words changing between singular and plural by their
    // counts.
    op.answers = {true};
    again.Button1Click();
    EXPECT_NE(op.confirmations.back().find("STAT04.DAT EXISTA: LINIILE LUI RAMAN"),
              std::string::npos);
    EXPECT_NE(op.messages.back().find("0 PRELUATE DIN LUNA ANTERIOARA, 0 NOI, 1 EXISTENTA"),
              std::string::npos);
}

}  // namespace
