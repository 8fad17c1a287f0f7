/*
 * Checks the employee register in its two shapes, text cards and a table with a tab-separated
 * copy, and the helpers that turn codes into texts. The fixture tests add the staff, change single
 * fields, run the months and then read the written report back as text. Changes to the staff must
 * come before RunMonths, since that call writes the company's files and the register works from
 * them.
 */
#include "reports/employee_register.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "reports_fixture.h"

namespace {

class RegisterTest : public ReportsTest {};

// Counts by searching again one character after each hit, so overlapping matches would count
// separately.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

TEST_F(RegisterTest, CardsOfTheMonthsEmployeesWithTheStoredBaseSalary) {
    AddStaff();
    company.income(0).work_book_series = "AB";
    RunMonths();
    const reports::RegisterOutput cards = reports::WriteEmployeeRegister(ctx, op, {});
    ASSERT_EQ(cards.files.size(), 1u);
    EXPECT_EQ(cards.employees, 3);
    const std::string text = ReadText(cards.files[0]);
    EXPECT_EQ(Count(text, "Nume si prenume salariat:"), 3);
    // Form feed after the third card only.
    EXPECT_EQ(Count(text, "\f"), 1);
    // Hired before the year: January's stored base; hired in February: March's.
    EXPECT_EQ(cards.base_salary_total, Income(1).monthly_history.base_salary(1) +
                                           Income(2).monthly_history.base_salary(1) +
                                           Income(3).monthly_history.base_salary(3));
    // Repeats the sum with literal amounts, 6700 in total, so a wrong base in the stored records
    // cannot agree with an equally wrong report.
    EXPECT_EQ(cards.base_salary_total, 3000 + 1500 + 2200);
    const auto rows = Lines(text);
    const auto at = std::find_if(rows.begin(), rows.end(), [](const std::string& l) {
        return l.find("Durata muncii (ore/zi): ") != std::string::npos;
    });
    ASSERT_NE(at, rows.end());
    EXPECT_EQ(*at, std::string(10, ' ') + "Durata muncii (ore/zi): 8 (opt)");
    EXPECT_NE(text.find("Data incetarii contractului individual de munca:  \r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Seria si numarul cartii de munca: AB "), std::string::npos);

    // The second option asks for a form feed after each card: 3 for three employees, against 1 in
    // the default layout above.
    const reports::RegisterOutput paged =
        reports::WriteEmployeeRegister(ctx, op, {false, true, ""});
    EXPECT_EQ(Count(ReadText(paged.files[0]), "\f"), 3);
}

// No card line runs past the card's rule: a long name is right-aligned to it,
// or, when it does not fit beside its label, goes whole to the next line.
TEST_F(RegisterTest, NamesStayWithinTheCardsWidth) {
    AddStaff();
    company.employee(0).surname = "CONSTANTINESCU-POPOV";  // 20 + 1 + 20 characters
    company.employee(0).first_name = "ALEXANDRA-GEORGIANA-";
    company.employee(1).surname = "IONESCU";
    company.employee(1).first_name = "MARIA";
    RunMonths();
    const std::string text = ReadText(reports::WriteEmployeeRegister(ctx, op, {}).files[0]);
    const auto rows = Lines(text);
    // Ten blanks of left margin plus the card's 78 characters.
    const std::size_t width = 10 + 78;
    for (const std::string& row : rows) EXPECT_LE(row.size(), width) << row;
    const std::string label = std::string(10, ' ') + "Nume si prenume salariat:";
    // Finds a row that ends with the name and is exactly as wide as the card, which is what
    // right-aligned to the rule means. It returns rows.size() when there is none, and the
    // ASSERT_LT checks stop on that before the index is used.
    const auto at = [&](const std::string& name) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].size() == width && rows[i].ends_with(name)) return i;
        }
        return rows.size();
    };
    const std::size_t long_name = at("CONSTANTINESCU-POPOV ALEXANDRA-GEORGIANA-");
    ASSERT_LT(long_name, rows.size()) << text;
    // The long name stands alone on its row with the label on the row before; the short one below
    // shares a row with its label.
    EXPECT_EQ(rows[long_name - 1].rfind(label, 0), 0u);
    const std::size_t short_name = at("IONESCU MARIA");
    ASSERT_LT(short_name, rows.size()) << text;
    EXPECT_EQ(rows[short_name].rfind(label, 0), 0u);
}

TEST_F(RegisterTest, TableRowsAndTheirTabSeparatedTwin) {
    AddStaff();
    // He leaves on the last day of January, so he still belongs to that month's table and his
    // leave date appears in the row.
    company.employee(1).leave_date = {31, 1, 2011};
    // Still computes January to March, but leaves January as the working month, and the table
    // follows that.
    RunMonths(1);
    const reports::RegisterOutput table =
        reports::WriteEmployeeRegister(ctx, op, {true, false, "01.02.2011"});
    ASSERT_EQ(table.files.size(), 2u);
    // January: employee 3 is hired in February and has no line.
    EXPECT_EQ(table.employees, 2);
    // 3000 + 1500, without the 2200 of employee 3.
    EXPECT_EQ(table.base_salary_total, 4500);
    const auto xls = Lines(ReadText(table.files[1]));
    // Four heading rows, then one row per employee, which is why the employees start at index 4.
    ASSERT_EQ(xls.size(), 4u + 2u);
    EXPECT_EQ(xls[0].substr(0, 8), "NR.\tNR.\t");
    EXPECT_EQ(xls[4],
              "1\tC1\tNUME1 ION\t01.01.2010\t01.01.2010\tnedeterm.\t8 "
              "(opt)\t\t241101\tSEDIU\t3000\t\t\t\t");
    EXPECT_EQ(xls[5],
              "2\tC2\tNUME2 ION\t01.01.2010\t01.01.2010\tnedeterm.\t4 (patru)\t\t241101\tPUNCT "
              "LUCRU\t1500\t\t31.01.2011\t\t");
}

TEST(RegisterTexts, CodesToTexts) {
    // The code is not the number of hours: '6' stands for 7 hours and '7' for 8, and a blank
    // counts as full time. In the table above, '2' gives 4 hours.
    EXPECT_EQ(reports::DailyHoursText('7'), "8 (opt)");
    EXPECT_EQ(reports::DailyHoursText(' '), "8 (opt)");
    EXPECT_EQ(reports::DailyHoursText('6'), "7 (sapte)");
    EXPECT_EQ(reports::ContractDurationText('1', false), "determinata");
    EXPECT_EQ(reports::ContractDurationText('3', true), "alt tip");
}

}  // namespace
