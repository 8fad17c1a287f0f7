// The values in force by month and the coefficient file's lines after the
// eleven: the shipped table read for a month, a month's file made from the
// template in 2018 on, the extra lines filled, asked for or left out.

#include "company/values_in_force.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "company/tax_table.h"
#include "mocks/scripted_operator.h"
#include "payroll/input_checks.h"
#include "support/tax_table_2011.h"
#include "support/text_file.h"
#include "support/values_in_force.h"

namespace fs = std::filesystem;

namespace {

const fs::path kShipped = fixture::kShippedValuesInForce;

// Goes through 120 months, ten years of twelve, so a gap or a wrong entry anywhere in the range
// fails with its month named by the trace.
TEST(ValuesInForce, TheShippedTableGivesEveryLineOfEveryMonthFrom2018) {
    for (int year = 2018; year <= 2027; ++year) {
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(std::to_string(month) + "." + std::to_string(year));
            // The result is optional and is empty for a month before the table starts, as the
            // check on 12.2017 below shows; hence the ASSERT before it is used.
            const auto file = company::ValuesInForceFor(kShipped, month, year);
            ASSERT_TRUE(file.has_value());
            const company::TaxTable t = company::ApplyPeriodRules(file->values, month, year);
            EXPECT_EQ(t.income_tax_rate, 0.10);
            EXPECT_EQ(t.cas_employee, 0.25);
            EXPECT_EQ(t.health_employee, 0.10);
            EXPECT_EQ(t.unemployment_employee, 0);
            EXPECT_EQ(t.sick_leave_fund, 0);  // in the CAM: 0 stays 0
            EXPECT_EQ(t.work_insurance_rate, 0.0225);
            // These two rates include the employee's 0.25, so they are about 0.29 and 0.33. The
            // differences are compared with a tolerance because such decimals have no exact binary
            // form.
            EXPECT_NEAR(t.cas_difficult - t.cas_employee, 0.04, 1e-12);
            EXPECT_NEAR(t.cas_special - t.cas_employee, 0.08, 1e-12);
        }
    }
    EXPECT_FALSE(company::ValuesInForceFor(kShipped, 12, 2017).has_value());
}

TEST(ValuesInForce, TheMonthsValuesChangeOnTheirDates) {
    // Many rows come in pairs, the last month of an old value and the first of the new one: 6.2022
    // has the ticket at 20.17 and 7.2022 at 30.00. An entry dated one month off fails on one of
    // the two.
    struct Change {
        int month, year;
        double minimum, average, non_taxable, threshold, ticket;
    };
    for (const Change& c : std::vector<Change>{{1, 2018, 1900, 4162, 0, 0, 15.18},
                                               {2, 2019, 2080, 4162, 0, 0, 15.18},
                                               {3, 2019, 2080, 5163, 0, 0, 15.18},
                                               {3, 2020, 2230, 5429, 0, 0, 15.18},
                                               {4, 2020, 2230, 5429, 0, 0, 20.00},
                                               {1, 2021, 2300, 5380, 0, 0, 20.01},
                                               {6, 2022, 2550, 6095, 0, 0, 20.17},
                                               {7, 2022, 2550, 6095, 0, 0, 30.00},
                                               {9, 2023, 3000, 6789, 200, 4000, 35.00},
                                               {10, 2023, 3300, 6789, 200, 4000, 35.00},
                                               {6, 2024, 3300, 7567, 200, 4000, 40.00},
                                               {7, 2024, 3700, 7567, 300, 4000, 40.00},
                                               {1, 2025, 4050, 7567, 300, 4300, 40.04},
                                               {2, 2025, 4050, 8620, 300, 4300, 40.04},
                                               {11, 2025, 4050, 8620, 300, 4300, 45.00},
                                               {6, 2026, 4050, 8620, 300, 4300, 45.00},
                                               {7, 2026, 4325, 8620, 200, 4600, 45.00},
                                               {1, 2027, 4325, 8620, 0, 0, 45.00}}) {
        SCOPED_TRACE(std::to_string(c.month) + "." + std::to_string(c.year));
        // Used without checking for an empty result, so each row above has to be a month the table
        // covers, from 2018 on.
        const company::TaxTable t = company::ApplyPeriodRules(
            company::ValuesInForceFor(kShipped, c.month, c.year)->values, c.month, c.year);
        EXPECT_EQ(t.minimum_wage, c.minimum);
        EXPECT_EQ(t.average_wage, c.average);
        EXPECT_EQ(t.non_taxable_amount, c.non_taxable);
        EXPECT_EQ(t.non_taxable_threshold, c.threshold);
        EXPECT_EQ(t.meal_ticket_ceiling, c.ticket);
    }
}

TEST(ValuesInForce, ALineThatIsNotAnEntryIsNamed) {
    const fs::path file = "VIGOARE.TXT";
    // One fault each: a date without its month, line number 19 where the table has 18 lines, and a
    // word in place of the value.
    for (const char* bad : {"2018  1  0.10", "01.2018  19  0.10", "01.2018  1  ZECE"}) {
        try {
            // The note and the blank line yield no entry but still count as lines, so the bad one
            // is the fourth, as an editor would show it.
            company::ParseValuesInForce({"; nota", "", "01.2018  1  0.10", bad}, file);
            // Reached only if the bad line was accepted. The exception is caught by hand because
            // its text is checked too.
            ADD_FAILURE() << bad;
        } catch (const common::FileError& e) {
            EXPECT_NE(std::string(e.what()).find("LINIA 4"), std::string::npos) << e.what();
        }
    }
    // Of two entries for one month the later in the file holds; an earlier month's
    // entry given after a later one does not override it.
    const auto table = company::ParseValuesInForce(
        {"03.2020  1  0.10", "01.2020  1  0.12", "03.2020  1  0.11"}, file);
    // April has no entry of its own and takes the latest month before it, March, where the later
    // 0.11 beats 0.10. February gets January's 0.12, although that entry stands after a March one.
    EXPECT_EQ(company::ValuesOfMonth(table, 4, 2020).file.values.income_tax_rate, 0.11);
    EXPECT_EQ(company::ValuesOfMonth(table, 2, 2020).file.values.income_tax_rate, 0.12);
    // The starting month is kept as year * 100 + month: 2020 * 100 + 3 = 202003. A line without an
    // entry has 0.
    EXPECT_EQ(company::ValuesOfMonth(table, 4, 2020).from[0], 202003);
    EXPECT_EQ(company::ValuesOfMonth(table, 4, 2020).from[1], 0);
}

TEST(TaxTableExtraLines, ReadWrittenAndLeftOutTogether) {
    // Eleven ordinary lines and then two of the seven extra ones, so extra_present[0] stands for
    // the twelfth line of the file.
    auto file = company::ParseTaxTableLines({"0.16", "", "", "", "", "", "", "", "", "1", "1",
                                             "0.0225   CAM", "300  4300   NETAXABIL"});
    EXPECT_TRUE(file.HasExtraLines());
    EXPECT_TRUE(file.extra_present[0]);
    EXPECT_TRUE(file.extra_present[1]);
    EXPECT_FALSE(file.extra_present[2]);
    // One line can hold several values: 300 and 4300 are both read, and the text after them is the
    // comment.
    EXPECT_EQ(file.values.non_taxable_threshold, 4300);
    EXPECT_EQ(file.comments[company::kTaxLineNonTaxable], "NETAXABIL");
    const auto lines = company::FormatTaxTableLines(file);
    // As soon as one extra line is present all seven are written, 11 + 7 = 18, and those without a
    // value are filled with 0. This way each line keeps its position.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[12].substr(0, 11), "300  4300  ");
    EXPECT_EQ(lines[17].substr(0, 1), "0");
    // Reading back what was written must give the same values, zeros included.
    EXPECT_EQ(company::ParseTaxTableLines(lines).values, file.values);
    // With no extra line marked, the file goes back to the eleven lines of the older form.
    file.extra_present.fill(false);
    EXPECT_EQ(company::FormatTaxTableLines(file).size(), 11u);
}

class MonthFileTest : public ::testing::Test {
  protected:
    fixture::ValuesInForceInstallation installation_;
    // Made from installation_, which has to be declared first: members are initialised in the
    // order of their declaration.
    fs::path folder_ = installation_.Company(2025);
    ScriptedOperator op_;
};

TEST_F(MonthFileTest, ANewMonthFrom2018OffersTheValuesInForce) {
    // Declined: the template's eleven lines as they are, the extra ones in force.
    op_.answers = {false};
    const company::TaxTable kept = company::LoadTaxTable(folder_, 5, 2025, op_);
    ASSERT_EQ(op_.confirmations.size(), 1u);
    EXPECT_EQ(op_.confirmations[0], company::ValuesInForceQuestion(5, 2025));
    // The two values show where each part comes from: 0.16 is the template's, while 0.0225 is an
    // extra line that the template does not have and the table supplies even after a refusal.
    EXPECT_EQ(kept.income_tax_rate, 0.16);
    EXPECT_EQ(kept.work_insurance_rate, 0.0225);
    const std::vector<std::string> lines = common::ReadLines(folder_ / "IMP05.DAT");
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], "0.16                                    IMPOZIT PE SALARIU");
    // Taken: the whole month in force; asked only when the month's file is made.
    op_.answers = {true};
    const company::TaxTable in_force = company::LoadTaxTable(folder_, 6, 2025, op_);
    EXPECT_EQ(in_force.income_tax_rate, 0.10);
    EXPECT_EQ(in_force.minimum_wage, 4050);
    // June's file exists by now, so the second call reads it and must give the same values without
    // asking again.
    EXPECT_EQ(company::LoadTaxTable(folder_, 6, 2025, op_), in_force);
    EXPECT_EQ(op_.confirmations.size(), 2u);
    // Before 2018 neither asked nor filled.
    EXPECT_EQ(company::LoadTaxTable(folder_, 3, 2011, op_).work_insurance_rate, 0);
    // For 2011 the new month's file has only the eleven lines, and the count of questions stays at
    // two.
    EXPECT_EQ(common::ReadLines(folder_ / "IMP03.DAT").size(), 11u);
    EXPECT_EQ(op_.confirmations.size(), 2u);
}

TEST_F(MonthFileTest, AMonthFileWithoutTheExtraLinesTakesThemFromTheTable) {
    // The month's file is already there, with eleven lines only, as an older program would leave
    // it.
    fixture::WriteText(folder_ / "IMP04.DAT", std::string(fixture::kTaxTable2011));
    const company::TaxTable t = company::LoadTaxTable(folder_, 4, 2025, op_);
    // Not in the file: both values come from the table's entries for April 2025, without a
    // question to the operator.
    EXPECT_EQ(t.non_taxable_amount, 300);
    EXPECT_EQ(t.meal_ticket_ceiling, 40.18);
    EXPECT_EQ(common::ReadLines(folder_ / "IMP04.DAT").size(), 11u);  // read, not rewritten
    // Without the installation's table the month is refused, not computed without CAM.
    fs::remove(installation_.root() / "TP55" / "SAL2010" / "VIGOARE.TXT");
    // IMP04.DAT itself is unchanged and readable; the error comes from the extra lines that can no
    // longer be found.
    EXPECT_THROW(company::LoadTaxTable(folder_, 4, 2025, op_), common::FileError);
}

TEST_F(MonthFileTest, ADamagedExtraLineStopsTheMonthBeforeItComputes) {
    std::string text(fixture::kTaxTable2011);
    // The text has eleven lines, so the added one is the twelfth. It gives a percentage where a
    // fraction is expected: 2.25 would mean 225 %.
    fixture::WriteText(folder_ / "IMP05.DAT", text + "2.25     CAM IN LOC DE 0.0225\r\n");
    try {
        payroll::CheckTaxTableInputs(folder_ / "IMP05.DAT");
        ADD_FAILURE() << "a CAM of 225 % taken";
    } catch (const common::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("LINIA 12"), std::string::npos) << e.what();
    }
    // Here all seven extra lines are given, eighteen in total, and the file is refused too: having
    // every line is not enough, the values are checked as well.
    fixture::WriteText(folder_ / "IMP06.DAT", text +
                                                  "0.0225\r\n300 4300\r\n45\r\n20 25 30 35 "
                                                  "45\r\n0 2000 50 0.5\r\n15 100\r\n2\r\n");
    EXPECT_THROW(payroll::CheckTaxTableInputs(folder_ / "IMP06.DAT"), common::FileError);
    // Eleven lines alone pass: extra lines that are absent are not damage, since loading the month
    // takes them from the table.
    fixture::WriteText(folder_ / "IMP07.DAT", text);
    EXPECT_NO_THROW(payroll::CheckTaxTableInputs(folder_ / "IMP07.DAT"));
}

}  // namespace
