/*
 * Works the register and statistics windows through their own fields and buttons, then checks the
 * labels, the stored last output and the operator's messages. The tests set a field's text and
 * call its exit handler directly, as leaving the field would, before clicking a button that
 * depends on it. Modal dialogs are caught by a replaceable callback, so the charts can be examined
 * without anyone closing them. The figures come from months computed by the report fixture.
 */
#include "reports/ui/tcomparatie.h"
#include "reports/ui/tregistru_ang.h"

#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>

#include "common/paths.h"
#include "common/report_file.h"
#include "company/ui/module_registry.h"
#include "payroll/month_totals.h"
#include "reports/reports_fixture.h"
#include "reports/ui/report_windows.h"
#include "reports/ui/year_charts.h"
#include "support/ui/screenshot.h"
#include "support/ui/test_application.h"

namespace {

// Also serves the Tcomparatie tests through an alias, so its setup applies to both windows.
class TregistruAngTest : public ReportsTest {
  protected:
    void SetUp() override {
        // Qt needs its application object before any widget is built, so this comes ahead of the
        // windows in the tests.
        fixture::App();
        common::SetListPrinterProgram("\\NONE\\NOPRINT.EXE");
    }
};

TEST_F(TregistruAngTest, ButtonsWriteTheCardsAndTheTable) {
    AddStaff();
    RunMonths();
    reports::ui::Tregistru_ang w(ctx, op);
    EXPECT_EQ(w.Label1->text(), "31.03.2011");
    // The box asks for a form feed after each card, hence 3 for three employees.
    w.CheckBox1->setChecked(true);
    w.Button1->click();
    ASSERT_EQ(w.LastOutput().files.size(), 1u);
    EXPECT_EQ(w.LastOutput().employees, 3);
    const std::string cards = ReadText(w.LastOutput().files[0]);
    EXPECT_EQ(std::count(cards.begin(), cards.end(), '\f'), 3);
    EXPECT_TRUE(op.messages.empty());  // the cards show themselves
    w.Button2->click();
    ASSERT_EQ(w.LastOutput().files.size(), 2u);
    EXPECT_EQ(w.LastOutput().files[1].filename(), "EVIDE.XLS");
    // The spreadsheet copy is said: which, where, how many.
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_NE(op.messages[0].find("EVIDE.XLS: 3 ANGAJATI"), std::string::npos) << op.messages[0];
}

TEST_F(TregistruAngTest, TheDispatcherOpensIt) {
    // Fills the registry first; the lookups below find a window by its pair of numbers.
    reports::ui::RegisterReportWindows();
    EXPECT_NE(company::ui::FindModuleWindow(4, 1), nullptr);
    EXPECT_NE(company::ui::FindModuleWindow(4, 2), nullptr);
    EXPECT_NE(company::ui::FindModuleWindow(4, 3), nullptr);
}

}  // namespace

namespace {

using TcomparatieTest = TregistruAngTest;

TEST_F(TcomparatieTest, PlaceFieldAndBothListings) {
    AddStaff();
    RunMonths();
    reports::ui::Tcomparatie w(ctx, op);
    w.Edit1->setText("2");
    w.Edit1Exit();
    EXPECT_EQ(w.Label2->text(), "PUNCT LUCRU");
    w.Button1->click();
    // Place 2 has one part-time employee, who counts as one in each of three months.
    EXPECT_EQ(w.LastComparison().current_total, 3);
    // -1 takes the filter off again, so the statistics below cover all 3 employees.
    w.Edit1->setText("-1");
    w.Edit1Exit();
    EXPECT_EQ(w.Label2->text(), "TOATE LOCURILE DE PLATA");
    w.Button3->click();
    ASSERT_EQ(w.LastStatistics().files.size(), 2u);
    EXPECT_EQ(w.LastStatistics().total.employees, 3);
    // The exit handler pads day and month and completes the two-digit year.
    w.Edit3->setText("5.2.11");
    w.Edit3Exit();
    EXPECT_EQ(w.Edit3->text(), "05.02.2011");
}

// GRAFICE: the months of the year as their runs computed them, the company's
// or one place's, drawn as bars with the headcount.
TEST_F(TcomparatieTest, ChartsShowTheYearMonthByMonthAsTheRunsComputedIt) {
    AddStaff();
    RunMonths();
    reports::ui::Tcomparatie w(ctx, op);
    std::vector<double> gross_bars;
    // Set before the click, because the button hands its dialog to this callback. The cast to a
    // reference throws if some other dialog arrives.
    w.run_modal = [&](QDialog& d) {
        auto& charts = dynamic_cast<reports::ui::Tgrafice&>(d);
        // The chart may hold other kinds of series beside the bars; for those the cast gives null
        // and they are passed over.
        for (QAbstractSeries* series : charts.chart()->series()) {
            if (auto* bars = qobject_cast<QBarSeries*>(series)) {
                EXPECT_EQ(bars->count(), 4);
                // Set 0 holds the gross, one value per computed month.
                for (int i = 0; i < bars->barSets().at(0)->count(); ++i) {
                    gross_bars.push_back(bars->barSets().at(0)->at(i));
                }
            }
        }
        // The vector is not cleared between clicks. The second chart, for place 2, brings it to 6
        // values, so the picture is taken of the company's chart alone.
        if (gross_bars.size() == 3) fixture::Screenshot(d, "statistics_charts.png");
        return 0;
    };
    w.Button5->click();
    // A copy, since the later click for place 2 replaces the window's last chart and these figures
    // are still compared with it.
    const std::vector<reports::MonthFigures> all = w.LastChart();
    ASSERT_EQ(all.size(), 3u);
    for (int m = 1; m <= 3; ++m) {
        const auto stored = payroll::StoredMonthTotals(ctx.CompanyFolder, m);
        ASSERT_TRUE(stored) << m;
        const reports::MonthFigures& f = all[static_cast<std::size_t>(m - 1)];
        EXPECT_TRUE(f.computed);
        EXPECT_EQ(f.totals.gross, stored->gross) << m;
        EXPECT_EQ(f.totals.net, stored->net) << m;
        EXPECT_EQ(f.totals.employee_contributions, stored->employee_contributions) << m;
        EXPECT_GT(f.employer_contributions, 0) << m;
        ASSERT_EQ(gross_bars.size(), 3u);
        EXPECT_EQ(gross_bars[static_cast<std::size_t>(m - 1)], f.totals.gross) << m;
    }
    // Employee 3 from February; the part-time one counts as one full employee.
    EXPECT_EQ(all[0].headcount, 2);
    EXPECT_EQ(all[2].headcount, 3);

    w.Edit1->setText("2");
    w.Edit1Exit();
    w.Button5->click();
    ASSERT_EQ(w.LastChart().size(), 3u);
    EXPECT_EQ(w.LastChart()[2].headcount, 1);
    EXPECT_GT(w.LastChart()[2].totals.gross, 0);
    // One place's gross must be a part of the company's, which shows that the place filter reached
    // the amounts and not just the headcount.
    EXPECT_LT(w.LastChart()[2].totals.gross, all[2].totals.gross);
}

TEST_F(TcomparatieTest, PreviousYearFolderTypedAsADosFolderAndTheDeductionCheck) {
    const std::filesystem::path saved_root = common::InstallationRoot();
    // Set before the window is built, because the folder text it shows at the start is relative to
    // this root.
    common::SetInstallationRoot(temp.path());
    AddStaff();
    RunMonths();
    reports::ui::Tcomparatie w(ctx, op);
    EXPECT_EQ(w.Edit2->text(), "\\SAL2010\\ALFA\\");
    w.Edit2->setText(" sal2009 \\ alfa");
    w.Edit2Exit();
    // The blanks are dropped, the letters raised and the outer backslashes added. The request gets
    // the matching path below the root, although no such folder was created.
    EXPECT_EQ(w.Edit2->text(), "\\SAL2009\\ALFA\\");
    EXPECT_EQ(w.Request().previous_year_folder, temp.path() / "SAL2009" / "ALFA");
    // A blank field goes back to the default, the folder of the year before the working year.
    w.Edit2->setText("  ");
    w.Edit2Exit();
    EXPECT_EQ(w.Edit2->text(), "\\SAL2010\\ALFA\\");
    EXPECT_EQ(w.Request().previous_year_folder, temp.path() / "SAL2010" / "ALFA");

    // January to the working month, into the local data folder.
    ASSERT_TRUE(w.Button4->isEnabled());
    w.Edit3->setText("01.01.2011");
    w.Edit3Exit();
    w.Button4->click();
    EXPECT_EQ(w.LastDeductionCheck().file, temp.path() / "DATEN" / "XX.LST");
    EXPECT_EQ(w.LastDeductionCheck().first_month, 1);
    // The field gives just the starting date; the end comes from the working month, March.
    EXPECT_EQ(w.LastDeductionCheck().last_month, 3);
    EXPECT_TRUE(std::filesystem::exists(w.LastDeductionCheck().file));
    common::SetInstallationRoot(saved_root);
}

}  // namespace
