// salarii-cli on months of 2018 to 2026: a demo of the month with the values in
// force, computed and listed under the month's rules; `rules` prints them; the
// declaration of the 2011 form is refused and nothing written; the roll-over
// into a year with other values in force offers them.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/numeric.h"
#include "common/record_codec.h"
#include "common/record_file.h"
#include "company/tax_table.h"
#include "payroll/payroll_line.h"
#include "payroll/payroll_result.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

namespace fs = std::filesystem;

class RulesCliTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp;
    fs::path root = temp.path() / "inst";

    int Start(const std::vector<std::string>& args, std::string& output) const {
        const fixture::ProgramRun run = fixture::RunProgram(
            args, temp.path(), {"SALARII_DATA_DIR=" SALARII_SOURCE_DIR "/data"}, true);
        output = run.out;
        return run.exit_code;
    }
    // A demo of the month; returns its company folder.
    fs::path Demo(const std::string& date, int employees = 25) {
        std::string out;
        EXPECT_EQ(Start({SALARII_CLI_PROGRAM, "demo", root.string(), "--date", date, "--employees",
                         std::to_string(employees)},
                        out),
                  0)
            << out;
        return fixture::ReportValue(out, "director:");
    }
    int Run(const std::string& command, const fs::path& company, std::vector<std::string> options,
            std::string& output) {
        std::vector<std::string> args = {SALARII_CLI_PROGRAM, command, "--company",
                                         company.string()};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("--root");
        args.push_back(root.string());
        return Start(args, output);
    }
};

double Round(double x) {
    return common::RoundDecimals(0, x);
}

TEST_F(RulesCliTest, AMonthOfEachPeriodComputesUnderItsRules) {
    struct Period {
        const char* date;
        double minimum_wage;
        double non_taxable;  // for a base salary of the minimum wage
        double threshold;
    };
    for (const Period& p : std::vector<Period>{{"31.05.2018", 1900, 0, 0},
                                               {"31.03.2023", 3000, 200, 4000},
                                               {"31.10.2025", 4050, 300, 4300},
                                               {"31.07.2026", 4325, 200, 4600}}) {
        SCOPED_TRACE(p.date);
        fs::remove_all(root);
        const fs::path company = Demo(p.date);
        const std::string month = std::string(p.date).substr(3, 2);
        const company::TaxTableFile tax =
            company::ReadTaxTableFile(company / ("IMP" + month + ".DAT"));
        EXPECT_EQ(Round(tax.values.minimum_wage * 0.0001), p.minimum_wage);
        EXPECT_EQ(tax.values.work_insurance_rate, 0.0225);

        const fs::path results = temp.path() / "results.dat";
        std::string out;
        ASSERT_EQ(Run("compute", company, {"--date", p.date, "--results", results.string()}, out),
                  0)
            << out;
        {
            // Read and let go before the payroll run writes the month.
            const common::MappedRecords lines(company / ("STAT" + month + ".DAT"),
                                              payroll::kPayrollLineSize);
            const common::MappedRecords computed(results, payroll::kPayrollResultSize);
            ASSERT_EQ(lines.Count(), computed.Count());
            int minimum_wage_earners = 0;
            for (std::size_t i = 0; i < lines.Count(); ++i) {
                const payroll::PayrollLine l = payroll::DecodePayrollLine(lines.Record(i));
                const payroll::PayrollResult r = payroll::DecodePayrollResult(computed.Record(i));
                SCOPED_TRACE("line " + std::to_string(i + 1));
                EXPECT_EQ(l.unemployment_contribution, 0);
                if (l.category != payroll::kCategoryNormal) continue;
                const bool minimum = l.base_salary == p.minimum_wage && l.part_time_code == '0' &&
                                     l.deduction_type != 0;
                const double a = minimum && l.gross <= p.threshold ? p.non_taxable : 0;
                minimum_wage_earners += minimum;
                EXPECT_EQ(r.non_taxable_amount(), a);
                EXPECT_EQ(l.pension_contribution, Round(0.25 * (l.gross - a)));
                EXPECT_EQ(r.work_insurance(), Round(0.0225 * (l.gross - l.sick_pay_fund - a)));
                EXPECT_EQ(l.income_tax, Round(0.10 * r.taxable_income));
                EXPECT_EQ(r.taxable_income,
                          std::max(0.0, l.gross + r.non_gross_bonuses - a - l.pension_contribution -
                                            l.health_contribution - r.deducted_flagged -
                                            r.personal_deduction - r.extra_deduction));
            }
            if (std::string(p.date) != "31.05.2018") {
                EXPECT_GT(minimum_wage_earners, 0);
            }
        }

        const fs::path listings = temp.path() / "listari";
        fs::create_directories(listings);
        ASSERT_EQ(Run("payroll", company, {"--date", p.date, "--listings", listings.string()}, out),
                  0)
            << out;
        const std::string recap = fixture::ReadText(listings / "RECAP.LST");
        EXPECT_NE(recap.find("CAM angajator (asiguratorie pentru munca) 2.25%:"),
                  std::string::npos);
        EXPECT_NE(recap.find("CASS asigurati (sanatate) 10.00%:"), std::string::npos);
        EXPECT_EQ(recap.find("somaj angajati"), std::string::npos);
        EXPECT_NE(fixture::ReadText(listings / "NOTA.LST").find("Contributie asiguratorie"),
                  std::string::npos);
    }
}

TEST_F(RulesCliTest, RulesPrintsTheMonthsValuesAndTheDeclarationIsRefused) {
    const fs::path company = Demo("28.02.2026", 5);
    std::string out;
    ASSERT_EQ(Run("rules", company, {"--date", "28.02.2026"}, out), 0) << out;
    for (const char* text :
         {"REGULILE LUNII 02.2026", "IMP02.DAT", "SALARIU MINIM BRUT: 4050 LEI",
          "CAS ASIGURAT: 25.00 %", "CAM ANGAJATOR: 2.25 %",
          "LA SALARIUL MINIM: 810 1012 1215 1417 1822 LEI", "SUMA NETAXABILA: 300 LEI",
          "PRIMA ZI NEPLATITA", "FORMULARUL DECLARATIEI 112"}) {
        EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
    }
    // Without a company: the values in force of the installation.
    ASSERT_EQ(
        Start({SALARII_CLI_PROGRAM, "rules", "--date", "15.06.2019", "--root", root.string()}, out),
        0)
        << out;
    EXPECT_NE(
        out.find("DEDUCERE PERSONALA (LEI, 0/1/2/3/4+ PERSOANE): 510 / 670 / 830 / 990 / 1310"),
        std::string::npos)
        << out;

    ASSERT_EQ(Run("compute", company, {"--date", "28.02.2026"}, out), 0) << out;
    const fs::path declarations = temp.path() / "d112";
    fs::create_directories(declarations);
    EXPECT_EQ(Run("d112", company, {"--date", "28.02.2026", "--out", declarations.string()}, out),
              1);
    EXPECT_NE(out.find("NU ESTE INCA DISPONIBIL"), std::string::npos) << out;
    EXPECT_TRUE(fs::is_empty(declarations));
    for (const auto& entry : fs::directory_iterator(company)) {
        EXPECT_EQ(entry.path().filename().string().rfind("D112_", 0), std::string::npos);
    }
}

TEST_F(RulesCliTest, MealTicketsHoldToTheMonthsCeilingAndPayCass) {
    const fs::path company = Demo("31.10.2025", 8);
    std::string out;
    EXPECT_EQ(Run("tickets", company, {"--date", "31.10.2025", "--value", "40.19"}, out), 1);
    EXPECT_NE(out.find("VALOAREA MAXIMA A LUNII (40.18 LEI)"), std::string::npos) << out;
    ASSERT_EQ(
        Run("tickets", company, {"--date", "31.10.2025", "--compute", "--enter", "--yes"}, out), 0)
        << out;
    ASSERT_EQ(Run("compute", company, {"--date", "31.10.2025"}, out), 0) << out;
    const common::MappedRecords lines(company / "STAT10.DAT", payroll::kPayrollLineSize);
    const common::MappedRecords incomes(company / "EVIDE.DAT", 1832);
    int with_tickets = 0;
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        const payroll::PayrollLine l = payroll::DecodePayrollLine(lines.Record(i));
        if (l.category != payroll::kCategoryNormal || l.gross <= 0) continue;
        // Other income of October: row 10 of the history, at 128 + 84 x 10 + 6 x 9.
        const double tickets = common::GetReal6(incomes.Record(i), 128 + 84 * 10 + 6 * 9);
        if (tickets <= 0) continue;
        ++with_tickets;
        EXPECT_EQ(Round(Round(tickets / 40.18) * 40.18), tickets);  // whole tickets of 40.18
        // No CAS on the tickets, CASS on them; the demo's second fixed bonus is
        // vouchers outside the gross (in CASS, not in CAS). No sick pay here.
        ASSERT_EQ(l.sick_pay, 0);
        EXPECT_EQ(l.pension_contribution, Round(0.25 * l.pension_base));
        EXPECT_LE(l.pension_base, l.gross);
        EXPECT_EQ(l.health_contribution,
                  Round(0.10 * (l.pension_base + l.bonus_fixed[1] + tickets)));
    }
    EXPECT_GT(with_tickets, 0);
}

TEST_F(RulesCliTest, TheRolloverIntoANewPeriodOffersItsValues) {
    const fs::path company = Demo("31.12.2022", 5);
    std::string out;
    ASSERT_EQ(Run("rollover", company, {"--year", "2023", "--yes"}, out), 0) << out;
    EXPECT_NE(out.find("VALORILE IN VIGOARE IN LUNA 01.2023"), std::string::npos) << out;
    const company::TaxTableFile next =
        company::ReadTaxTableFile(root / "SAL2023" / "DEMO" / "IMPOZIT.DAT");
    EXPECT_EQ(next.values.minimum_wage, 30000000);
    EXPECT_EQ(next.values.non_taxable_amount, 200);
    EXPECT_EQ(next.values.deduction_by_dependants[0], 20);
}

}  // namespace
