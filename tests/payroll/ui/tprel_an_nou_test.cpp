/*
 * Drives the window that starts the carry-over to a new year, once without December data and once
 * with it. The working date, 31.12.2011, supplies the proposed folder \SAL2012, and Button1Click
 * starts the work. Its outcome is read from the operator's messages, the dialog's result and the
 * folders on disk.
 */
#include "payroll/ui/tprel_an_nou.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "common/paths.h"
#include "mocks/scripted_operator.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"
#include "support/ui/test_application.h"

namespace {

namespace fs = std::filesystem;

TEST(TprelAnNouTest, ShowsTheDefaultsNormalisesTheFolderAndStopsWithoutDecember) {
    fixture::App();
    fixture::TempFolder temp;
    fixture::FixtureCompany company(temp.path(), 2011, "alfa");
    company.Write();
    company::WorkContext ctx;
    ctx.CompanyFolder = company.folder();
    // The year after this date gives the default folder, so 2011 here becomes \SAL2012 in Edit2.
    common::SetDate(ctx.WorkingDate, 31, 12, 2011);
    ScriptedOperator op;
    payroll::ui::Tprel_an_nou w(ctx, op);
    EXPECT_EQ(w.windowTitle(), "SALARII - PRELUARE DATE AN NOU");
    EXPECT_EQ(w.Edit1->text(), "ALFA");
    EXPECT_EQ(w.Edit2->text(), "\\SAL2012");
    // Blanks outside and inside are dropped, letters raised, the closing backslash removed and a
    // leading one added, which gives \SAL2012 again.
    w.Edit2->setText(" sal 2012\\ ");
    w.Edit2Exit();
    EXPECT_EQ(w.Edit2->text(), "\\SAL2012");

    w.Button1Click();
    // Comparing the whole list also proves that nothing else was said.
    EXPECT_EQ(op.messages, std::vector<std::string>{std::string(payroll::kNoDecemberMessage)});
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(fs::exists(temp.path() / "SAL2012"));
}

// Carried over: told how many employees, where, and which files.
TEST(TprelAnNouTest, SaysWhatItCarriedAndWhere) {
    fixture::App();
    fixture::TempFolder temp;
    fixture::FixtureCompany company(temp.path(), 2011, "alfa");
    fixture::NewEmployee s;
    company.AddEmployee(s);
    company.AddLine(12, fixture::FixtureCompany::LineFor(s, 1));
    company.Write();
    const std::filesystem::path saved_root = common::InstallationRoot();
    common::SetInstallationRoot(temp.path());
    company::WorkContext ctx;
    ctx.CompanyFolder = company.folder();
    common::SetDate(ctx.WorkingDate, 31, 12, 2011);
    ScriptedOperator op;
    personnel::BuildEmployeeIndex(ctx.CompanyFolder, ctx.EmployeeList, nullptr, op);
    // Enough yes answers for the questions on the way; how many are asked is not checked here.
    op.answers = {true, true, true, true};
    payroll::ui::Tprel_an_nou w(ctx, op);
    w.Button1Click();
    // Put back ahead of the ASSERT, which would otherwise leave the changed root behind on
    // failure.
    common::SetInstallationRoot(saved_root);
    ASSERT_FALSE(op.messages.empty());
    const std::string& said = op.messages.back();
    EXPECT_EQ(
        said.rfind("S-AU PRELUAT 1 ANGAJAT IN " + (temp.path() / "SAL2012" / "ALFA").string(), 0),
        0u)
        << said;
    EXPECT_NE(said.find("VENIT.DAT"), std::string::npos) << said;
    EXPECT_NE(said.find("STAT01.DAT"), std::string::npos) << said;
    // The old year's December is closed with it.
    EXPECT_NE(said.find("\nLUNA 12/2011 A FOST INCHISA"), std::string::npos) << said;
}

}  // namespace
