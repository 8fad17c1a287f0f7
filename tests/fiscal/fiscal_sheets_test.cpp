/*
 * Checks the yearly fiscal file in its four modes: monthly taxes, bordereau, employee sheets and
 * export records. The tests first add staff and run the months, because the expected amounts are
 * read back from what those runs stored. Write then builds a request and a month index and hands
 * both to WriteYearFile, and the returned totals and the text of the written file are compared
 * with the stored entries. The fixture inherits the company, the context and the operator, so
 * changes to an employee or to the settings must come before the step that reads them.
 */
#include "fiscal/fiscal_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "personnel/employee_files.h"
#include "reports/reports_fixture.h"

namespace {

class FiscalSheetsTest : public ReportsTest {
  protected:
    // The same last month goes into the request and into the index of payroll months, so the two
    // agree. No copy folder is set, so tests of the filing copy build their own request.
    fiscal::FiscalSheetOutput Write(fiscal::SheetMode mode, int to_month = kMonths) {
        fiscal::FiscalSheetRequest r;
        r.year = kYear;
        r.to_month = to_month;
        r.mode = mode;
        return fiscal::WriteYearFile(ctx, op, r, fiscal::IndexYearMonths(ctx, to_month));
    }
    // The stored fiscal entry of an employee's month.
    double Stored(int code, int month, std::size_t index) const {
        const auto m =
            payroll::ReadEmployeeMonth(company.folder(), ctx.WorkingDate, ctx.EmployeeList, code);
        return m.employee.monthly_deductions[month - 1].values[index];
    }
    // Fields of an export record: a comma inside a #text# is the text's.
    static std::vector<std::string> Fields(const std::string& line) {
        // Starting with one empty field makes n separating commas yield n + 1 fields, including
        // empty ones at the end. The # marks stay in the field: a,#b,c#, gives a, then #b,c#, then
        // an empty field.
        std::vector<std::string> out(1);
        bool text = false;
        for (char c : line) {
            if (c == '#') text = !text;
            if (c == ',' && !text)
                out.emplace_back();
            else
                out.back() += c;
        }
        return out;
    }
};

TEST_F(FiscalSheetsTest, MonthlyTaxesAndBordereauAreTheSumsOfTheStoredMonths) {
    AddStaff();
    // income(1) is indexed from 0 and belongs to employee code 2. This is why the bordereau below
    // has two sheets in its first group and one, with the tax of employee 2, in its second.
    company.income(1).fiscal_sheet_code = '2';
    RunMonths();
    const fiscal::FiscalSheetOutput taxes = Write(fiscal::SheetMode::kTaxes);
    ASSERT_TRUE(taxes.written);
    EXPECT_EQ(taxes.employees, 3);
    double year_tax = 0;
    for (int m = 1; m <= kMonths; ++m) {
        double stored = 0;
        double lines = 0;
        // Three sources must agree for each month: the employees' stored entries, the payroll
        // lines and the total returned by the writer. Requiring a positive sum keeps the
        // comparison from passing on zeros.
        for (int code : {1, 2, 3}) stored += Stored(code, m, 5);
        for (const auto& l : fixture::ReadLines(payroll::PayrollFile(company.folder(), m))) {
            lines += l.income_tax;
        }
        EXPECT_GT(stored, 0) << m;
        EXPECT_DOUBLE_EQ(taxes.month_tax[m - 1], stored) << m;
        EXPECT_DOUBLE_EQ(stored, lines) << m;
        year_tax += stored;
    }
    EXPECT_EQ(taxes.month_tax[3], 0);
    // The month totals stand under the employees' months.
    const auto listed = Lines(ReadText(taxes.file));
    const auto total = std::find_if(listed.begin(), listed.end(), [](const std::string& l) {
        return l.find("TOTAL LUNI") != std::string::npos;
    });
    ASSERT_NE(total, listed.end());
    const std::string& employee = listed[4];
    // Equal length is what allows the column positions worked out from an employee's line to be
    // used on the total line.
    ASSERT_EQ(total->size(), employee.size());
    for (int m = 0; m < kMonths; ++m) {
        // Month columns are 8 wide and counted from the right end: with three months, the first
        // starts 24 characters before the end and the last 8.
        const std::size_t at = employee.size() - 8 * static_cast<std::size_t>(kMonths - m);
        EXPECT_DOUBLE_EQ(std::stod(total->substr(at, 8)), taxes.month_tax[m]) << m;
    }
    EXPECT_DOUBLE_EQ(std::stod(total->substr(employee.size() - 8 * kMonths - 14, 9)), year_tax);

    const fiscal::FiscalSheetOutput bordereau = Write(fiscal::SheetMode::kBordereau);
    EXPECT_EQ(bordereau.sheets[0], 2);
    EXPECT_EQ(bordereau.sheets[1], 1);
    EXPECT_DOUBLE_EQ(bordereau.tax[0] + bordereau.tax[1], year_tax);
    EXPECT_DOUBLE_EQ(bordereau.tax[1], Stored(2, 1, 5) + Stored(2, 2, 5) + Stored(2, 3, 5));

    const fiscal::FiscalSheetOutput sheets = Write(fiscal::SheetMode::kSheets);
    const std::string text = ReadText(sheets.file);
    int pages = 0;
    // Each employee's sheet contributes one form feed, so three employees give three.
    for (char c : text) pages += c == '\f';
    EXPECT_EQ(pages, 3);
}

TEST_F(FiscalSheetsTest, ExportRecordsHoldTheStoredMonthsFieldByField) {
    AddStaff();
    // These values contain the export's own delimiters: # encloses texts, a comma separates fields
    // and a line break ends a record. Each such character is expected back as one blank, so the
    // comma, CR and LF in the street become three blanks.
    company.employee(0).surname = "POP#A";
    company.employee(0).address_street = "LUNGA,\r\n2";
    company.employee(0).dependants[0].personal_code = "5000101000001";
    company.employee(0).dependants[0].month_units.fill(0.5);
    RunMonths();
    ctx.CompanySettings.fiscal_code = "RO123";
    const fiscal::FiscalSheetOutput out = Write(fiscal::SheetMode::kExport);
    ASSERT_TRUE(out.written);
    EXPECT_EQ(out.file.filename(), "210_2011.TXT");
    const auto lines = Lines(ReadText(out.file));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 6), "0,123,");
    // The groups add up to 184 fields: 15 leading ones, 8 dependants of 13 (a code and 12 months),
    // 12 months of 5 and 5 year totals. The first record must have the same count as the
    // employees' records.
    const std::size_t fields = 6 + 7 + 2 + 8 * 13 + 12 * 5 + 5;
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(Fields(lines[i]).size(), fields) << i;

    // Records in list (name) order.
    const auto record = [&](const std::string& name) {
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const auto f = Fields(lines[i]);
            if (f[2] == name) return f;
        }
        ADD_FAILURE() << name;
        return std::vector<std::string>(fields);
    };
    const auto first = record("#POP A ION#");
    EXPECT_EQ(first[0], "1");
    EXPECT_EQ(first[2], "#POP A ION#");
    // The parts of the address keep their separators; a typed comma or line break goes.
    EXPECT_EQ(first[3], "#, , LUNGA   2, , , , #");
    // A dependant: the code, then the months as texts marked in the employed months.
    const std::size_t dependants = 6 + 7 + 2;
    EXPECT_EQ(first[dependants], "5000101000001");
    EXPECT_EQ(first[dependants + 1], "#X#");
    EXPECT_EQ(first[dependants + 13], "");
    EXPECT_EQ(first[dependants + 14], "##");
    // The month groups start at field 119 and take 5 fields each, so January's tax is field 123,
    // April starts at 134 and the year's tax is the last field, 183.
    const std::size_t months = 6 + 7 + 2 + 8 * 13;
    EXPECT_EQ(first[months], std::to_string(std::llround(Income(1).monthly_history.gross(1))));
    EXPECT_EQ(first[months + 4], std::to_string(std::llround(Stored(1, 1, 5))));
    EXPECT_EQ(first[months + 3 * 5], "");  // April: after the last month
    double tax = 0;
    // The year's tax is summed from unrounded months and rounded once; adding up the rounded
    // months could give a different figure.
    for (int m = 1; m <= kMonths; ++m) tax += Stored(1, m, 5);
    EXPECT_EQ(first[months + 60 + 4], std::to_string(std::llround(tax)));

    // Hired in February: the hire date, January empty.
    const auto third = record("#NUME3 ION#");
    EXPECT_EQ(third[6 + 7], "01/02/2011");
    for (int f = 0; f < 5; ++f) EXPECT_EQ(third[months + f], "") << f;
    EXPECT_NE(third[months + 5], "");
}

TEST_F(FiscalSheetsTest, OnlyTheWorkingYearAndAMonthOfTheYear) {
    AddStaff();
    RunMonths();
    fiscal::FiscalSheetRequest r;
    r.year = kYear - 1;
    EXPECT_FALSE(fiscal::WriteYearFile(ctx, op, r, {}).written);
    EXPECT_FALSE(op.messages.empty());
    r.year = kYear;
    // These are the nearest values outside the accepted range at the upper end and below 0; month
    // 0 itself is accepted and has its own test.
    for (const int month : {-1, 13}) {
        for (const auto mode : {fiscal::SheetMode::kExport, fiscal::SheetMode::kSheets}) {
            op.messages.clear();
            r.to_month = month;
            r.mode = mode;
            EXPECT_FALSE(fiscal::WriteYearFile(ctx, op, r, {}).written) << month;
            ASSERT_FALSE(op.messages.empty());
            EXPECT_EQ(op.messages.back(), "LUNA TREBUIE SA FIE INTRE 1 SI 12");
        }
    }
}

// Month 0: every mode lists the employees whose year's gross is above 1, and
// no month of theirs (the export's month groups and totals empty).
TEST_F(FiscalSheetsTest, MonthZeroListsTheEmployeesWithEmptyMonths) {
    AddStaff();
    RunMonths();
    struct Case {
        fiscal::SheetMode mode;
        // A 0 here means that the line count is not checked for that mode. The export's 4 lines
        // are its first record and one for each of the three employees.
        std::size_t lines;  // of the file, with its head and foot
    };
    const Case cases[] = {
        {fiscal::SheetMode::kExport, 4},
        {fiscal::SheetMode::kTaxes, 10},
        {fiscal::SheetMode::kBordereau, 0},
        {fiscal::SheetMode::kSheets, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const fiscal::FiscalSheetOutput out = Write(c.mode, 0);
        ASSERT_TRUE(out.written);
        EXPECT_EQ(out.employees, 3);
        EXPECT_EQ(out.tax[0] + out.tax[1], 0);
        const auto lines = Lines(ReadText(out.file));
        if (c.lines) {
            EXPECT_EQ(lines.size(), c.lines);
        }
        if (c.mode == fiscal::SheetMode::kExport) {
            const std::size_t months = 6 + 7 + 2 + 8 * 13;
            for (std::size_t i = 1; i < lines.size(); ++i) {
                const auto f = Fields(lines[i]);
                ASSERT_EQ(f.size(), months + 12 * 5 + 5) << i;
                EXPECT_NE(f[2], "##");
                for (std::size_t k = months; k < f.size(); ++k) {
                    EXPECT_EQ(f[k], "") << i << " " << k;
                }
            }
        }
        if (c.mode == fiscal::SheetMode::kTaxes) {
            // No month columns: the total line is as long as an employee's.
            EXPECT_EQ(lines[8].size(), lines[4].size());
            EXPECT_NE(lines[8].find("TOTAL LUNI"), std::string::npos);
        }
        if (c.mode == fiscal::SheetMode::kSheets) {
            // Each month row holds its name alone, and so does the total row.
            int totals = 0;
            for (const std::string& line : lines) {
                // The comparison is with the entire line, so a total row carrying any amount would
                // not be counted and the expected 3 would fail.
                totals += line == "   Total    ";
                for (const auto& name : common::MonthNames) {
                    if (line.rfind(name.str(), 0) == 0) {
                        EXPECT_EQ(line.size(), 12u) << line;
                    }
                }
            }
            EXPECT_EQ(totals, 3);
        }
    }
}

TEST_F(FiscalSheetsTest, ExportCopyForFiling) {
    AddStaff();
    RunMonths();
    ctx.CompanySettings.fiscal_code = "RO123";
    fiscal::FiscalSheetRequest r;
    r.year = kYear;
    r.mode = fiscal::SheetMode::kExport;
    r.copy_folder = temp.path();
    const auto out = fiscal::WriteYearFile(ctx, op, r, fiscal::IndexYearMonths(ctx, 12));
    // The copy's name adds the fiscal code without its RO prefix, so RO123 gives the ending _123.
    EXPECT_EQ(out.copy, temp.path() / "210_2011_123.TXT");
    EXPECT_EQ(ReadText(out.copy), ReadText(out.file));
    // A copy folder that does not exist yields an empty copy path and a message to the operator.
    // Only the first 21 characters are compared, the fixed part of that message.
    r.copy_folder = temp.path() / "missing";
    EXPECT_TRUE(fiscal::WriteYearFile(ctx, op, r, {}).copy.empty());
    EXPECT_EQ(op.messages.back().substr(0, 21), "NU POT CREA FISIERUL ");
}

}  // namespace
