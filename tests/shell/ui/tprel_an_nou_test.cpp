/*
 * Opens the new-year window over a small company written to a temporary folder, calls its handlers
 * directly, and reads the outcome from the edits, the scripted operator's messages and the disk.
 */
#include "shell/ui/tprel_an_nou.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "mocks/scripted_operator.h"
#include "support/fixture_company.h"
#include "support/ui/test_application.h"

namespace {

namespace fs = std::filesystem;

TEST(TprelAnNouTest, ShowsTheDefaultsNormalisesTheFolderAndStopsWithoutDecember) {
    fixture::App();
    fixture::TempFolder temp;
    fixture::FixtureCompany company(temp.path(), 2011, "alfa");
    // No month was added, so no payroll file is written and December is missing.
    company.Write();
    company::WorkContext ctx;
    ctx.CompanyFolder = company.folder();
    common::SetDate(ctx.WorkingDate, 31, 12, 2011);
    ScriptedOperator op;
    shell::ui::Tprel_an_nou w(ctx, op);
    EXPECT_EQ(w.windowTitle(), "SALARII - PRELUARE DATE AN NOU");
    EXPECT_EQ(w.Edit1->text(), "ALFA");
    EXPECT_EQ(w.Edit2->text(), "\\SAL2012");
    w.Edit2->setText(" sal 2012\\ ");
    // Blanks, the closing backslash and lower case go; the leading backslash comes back.
    w.Edit2Exit();
    EXPECT_EQ(w.Edit2->text(), "\\SAL2012");

    w.Button1Click();
    EXPECT_EQ(op.messages, std::vector<std::string>{std::string(shell::kNoDecemberMessage)});
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(fs::exists(temp.path() / "SAL2012"));
}

}  // namespace
