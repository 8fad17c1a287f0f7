/*
 * Checks the yearly headcount comparison and the monthly statistics by payment place. Each fixture
 * test computes the three months of the small company, writes a report and compares its returned
 * figures with sums rebuilt from the payroll files or with the printed text. The comparison is
 * tried with and without a previous-year folder, and both reports with a month norm of zero, where
 * no average can be formed. The layout test derives the column positions from a printed row
 * instead of fixing them as numbers.
 */
#include "reports/statistics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/numeric.h"
#include "common/text_fit.h"
#include "reports_fixture.h"

namespace {

class StatisticsTest : public ReportsTest {};

TEST(FullTimeHours, PartTimeCodesScaleToEightHours) {
    struct Case {
        double hours;
        char code;
        double expected;
    };
    // Hours are scaled by 8 over the daily hours of the code and rounded to whole hours. Code '2'
    // is 4 hours a day, so 84 x 8 / 4 = 168; code '6' is 7 hours, so 100 x 8 / 7 = 114.28 gives
    // 114. Code '7' and a blank leave the hours as they are.
    for (const Case& c :
         {Case{84, '2', 168}, Case{42, '1', 168}, Case{100, '3', 133}, Case{50, '4', 133},
          Case{100, '5', 160}, Case{100, '6', 114}, Case{100, '7', 100}, Case{100, ' ', 100}}) {
        EXPECT_EQ(reports::FullTimeHours(c.hours, c.code), c.expected) << c.code;
    }
}

TEST_F(StatisticsTest, ComparisonWithoutThePreviousYearHasNoPercentages) {
    AddStaff();
    RunMonths();
    const reports::ComparisonOutput out = reports::WriteComparison(ctx, {});
    // The part-time employee (84 h at 4 h a day) counts as one.
    EXPECT_EQ(out.current[0], 2);
    // Index 1 is February, when employee 3 joins. April has no payroll, so its 0 adds nothing and
    // the total is 2 + 3 + 3 = 8.
    EXPECT_EQ(out.current[1], 3);
    EXPECT_EQ(out.current[2], 3);
    EXPECT_EQ(out.current[3], 0);
    EXPECT_EQ(out.current_total, 8);
    EXPECT_EQ(out.previous_total, 0);
    // With a previous total of 0 there is nothing to divide by, so the percentage stays 0 and the
    // March row below ends after its two counts.
    EXPECT_EQ(out.total_percent, 0);
    const auto lines = Lines(ReadText(out.file));
    bool march = false;
    for (const std::string& l : lines) {
        if (l.find("Martie") == std::string::npos) continue;
        march = true;
        EXPECT_EQ(l, std::string(10, ' ') + common::Fit("Martie", 21) + "       0       3");
    }
    // Without this flag a listing with no March row would pass, as the comparison in the loop
    // would not run.
    EXPECT_TRUE(march);
}

TEST_F(StatisticsTest, ComparisonAgainstThePreviousYearsFolder) {
    AddStaff();
    fixture::FixtureCompany previous(temp.path(), kYear - 1);
    for (int code : {1, 2, 3, 4}) {
        const fixture::NewEmployee person = fixture::Hire(code);
        previous.AddEmployee(person);
        payroll::PayrollLine line = fixture::FixtureCompany::LineFor(person, 1);
        line.salary_percent = 1;
        line.hours_worked = 168;
        previous.AddLine(1, line);
    }
    // The previous year is written but not run: its headcount comes from these lines as saved.
    previous.Write();
    RunMonths();
    const reports::ComparisonOutput out = reports::WriteComparison(ctx, {});
    EXPECT_EQ(out.previous[0], 4);
    EXPECT_EQ(out.previous_total, 4);
    // 8 against 4 is +100 % for the year, though the previous year has January alone. January
    // itself falls from 4 to 2, the -50 in the printed row.
    EXPECT_EQ(out.total_percent, (8.0 - 4.0) / 4.0 * 100);
    EXPECT_NE(ReadText(out.file).find(common::Fit("Ianuarie", 21) + "       4       2    -50"),
              std::string::npos);

    // Place 2 alone: only the part-time employee.
    const reports::ComparisonOutput place2 = reports::WriteComparison(ctx, {2, {}, ""});
    // One person in each of the three months.
    EXPECT_EQ(place2.current_total, 3);
    EXPECT_NE(ReadText(place2.file).find(" Loc plata: 2 PUNCT LUCRU"), std::string::npos);
}

TEST_F(StatisticsTest, SituationTotalsAreTheSumsOfTheStoredMonth) {
    AddStaff();
    RunMonths();
    const reports::StatisticsOutput out = reports::WriteStatistics(ctx, op, {});
    ASSERT_EQ(out.files.size(), 2u);
    ASSERT_EQ(out.places.size(), 2u);
    EXPECT_EQ(out.places[0].place, 1);
    EXPECT_EQ(out.places[0].employees, 2);
    EXPECT_EQ(out.places[1].employees, 1);
    EXPECT_EQ(out.places[1].average, 1);
    EXPECT_EQ(out.total.average, 3);

    // Rebuilds the company totals from March's payroll file, March being the working month,
    // without using the report's own sums.
    reports::StatisticsRow sums;
    for (const payroll::PayrollLine& l :
         fixture::ReadLines(payroll::PayrollFile(company.folder(), 3))) {
        sums.employees += 1;
        sums.hours_worked += l.hours_worked;
        // Sick pay borne by the fund is taken out of this gross, but stays in the gross from which
        // the net below is formed.
        sums.gross_without_fund += l.gross - l.sick_pay_fund;
        sums.income_tax += l.income_tax;
        sums.net += l.gross - l.unemployment_contribution - l.pension_contribution -
                    l.health_contribution - l.income_tax;
    }
    // Makes sure the comparisons below are not just zeros matching zeros.
    EXPECT_GT(sums.income_tax, 0);
    EXPECT_EQ(out.total.employees, sums.employees);
    EXPECT_EQ(out.total.hours_worked, sums.hours_worked);
    EXPECT_DOUBLE_EQ(out.total.gross_without_fund, sums.gross_without_fund);
    EXPECT_DOUBLE_EQ(out.total.income_tax, sums.income_tax);
    EXPECT_DOUBLE_EQ(out.total.net, sums.net);
    const auto xls = Lines(ReadText(out.files[1]));
    ASSERT_EQ(xls.size(), 3u);
    // The company row has place 0, then its 3 employees and their average of 3.00.
    EXPECT_EQ(xls[2].substr(0, 9), "0\t3\t3.00\t");
    // The average gross earnings: the gross sums over the average number.
    EXPECT_EQ(out.total.average_gross, std::round(sums.gross_without_fund / 3));
    // The average number at place 2 is 1, so dividing by it leaves the gross unchanged.
    EXPECT_EQ(out.places[1].average_gross, out.places[1].gross_without_fund);
    // The row ends with a tab. The search starts one character before it, so it finds the tab in
    // front of the last value.
    EXPECT_EQ(xls[2].substr(xls[2].rfind('\t', xls[2].size() - 2) + 1),
              common::FormatFixed(out.total.average_gross, 0, 0) + "\t");
}

// Every column has a heading that ends where its values end, with a blank
// before it, and the rules are as wide as the rows.
TEST_F(StatisticsTest, SituationHeadingsSitOverTheirColumns) {
    AddStaff();
    RunMonths();
    const reports::StatisticsOutput out = reports::WriteStatistics(ctx, op, {});
    const auto lst = Lines(ReadText(out.files[0]));
    std::size_t at = 0;
    while (at < lst.size() && lst[at].rfind("==", 0) != 0) ++at;
    // If no rule of '=' was found, at equals lst.size() and the test stops here, before the rows
    // after it are read.
    ASSERT_LT(at + 5, lst.size());
    const std::string& first = lst[at + 1];
    const std::string& second = lst[at + 2];
    const std::string& row = lst[at + 5];  // place 1
    EXPECT_EQ(lst[at + 3], "Loc plata");
    EXPECT_EQ(lst[at].size(), row.size());
    EXPECT_EQ(lst[at + 6], std::string(row.size(), '-'));
    // One entry per column, with its first and second heading line. An empty string means that the
    // column has no text on that line, and the check skips it.
    const std::vector<std::vector<std::string>> headings = {
        {"Lp."},
        {"Efectiv", "sal."},
        {"nr.mediu", "sal."},
        {"timp ef."},
        {"timp norm."},
        {"", "8 ore"},
        {"Sume brute"},
        {"fond sal."},
        {"Prime"},
        {"Ajutoare", "banesti"},
        {"Somaj"},
        {"CAS"},
        {"Sanatate"},
        {"Impozit"},
        {"Venit net"},
        {"Castig.sal", "mediu brut"},
    };
    // The values, right-aligned: each column ends after its value's last digit.
    std::vector<std::size_t> ends;
    // A column ends at a non-blank followed by a blank or by the end of the row. This works as
    // long as no printed value contains a blank.
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] != ' ' && (i + 1 == row.size() || row[i + 1] == ' ')) ends.push_back(i + 1);
    }
    // Must hold before the loop, which uses the heading's index to look up the column's end.
    ASSERT_EQ(ends.size(), headings.size()) << row;
    for (std::size_t c = 0; c < headings.size(); ++c) {
        for (std::size_t line = 0; line < headings[c].size(); ++line) {
            const std::string& title = headings[c][line];
            const std::string& text = line == 0 ? first : second;
            if (title.empty()) continue;
            // Leaves room for the title and the blank before it; otherwise the unsigned
            // subtractions below would wrap around. For a value ending at 60, "CAS" must start at
            // 57 and the blank stand at 56.
            ASSERT_GE(ends[c], title.size() + 1) << title;
            EXPECT_EQ(text.substr(ends[c] - title.size(), title.size()), title) << first;
            EXPECT_EQ(text[ends[c] - title.size() - 1], ' ') << title << "\n" << first;
        }
    }
}

TEST_F(StatisticsTest, ANormOfZeroGivesNoAverage) {
    AddStaff();
    RunMonths();
    // Changes March's norm after the months are computed, so the reports meet a zero where they
    // need a divisor. The average must then be 0, with neither nan nor inf reaching the listing.
    payroll::SetMonthNormHours(company.folder(), 3, 0);
    const reports::StatisticsOutput out = reports::WriteStatistics(ctx, op, {});
    EXPECT_EQ(out.total.average, 0);
    const reports::ComparisonOutput comparison = reports::WriteComparison(ctx, {});
    EXPECT_EQ(comparison.current[2], 0);
    EXPECT_FALSE(std::isnan(comparison.total_percent));
    EXPECT_EQ(ReadText(out.files[0]).find("nan"), std::string::npos);
    EXPECT_EQ(ReadText(out.files[0]).find("inf"), std::string::npos);
}

}  // namespace
