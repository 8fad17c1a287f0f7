/*
 * Checks the import of tables into a month's payroll by comparing it with the same work done
 * through the timesheet and the vacation entry. One company gets the text, an identical one gets
 * the values by hand, and their files must then match byte for byte. Other tests pass in rows that
 * must be refused, or a dry run, and require that no byte has changed. An import is therefore all
 * or nothing: one bad row keeps the good rows before it from being written.
 */
#include "shell/import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "benefits/meal_tickets.h"
#include "benefits/other_values_record.h"
#include "benefits/vacation_leave.h"
#include "company/work_context.h"
#include "mocks/scripted_operator.h"
#include "payroll/payroll_file.h"
#include "payroll/timesheet.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"
#include "support/tax_table_2011.h"

namespace {

using fixture::FixtureCompany;

// A company of three employees with lines in March 2011, opened as a window opens it.
struct Company {
    // The temporary folder is declared before the company because members are built in this order
    // and the company takes its path. It is also destroyed last, after everything that lies in it.
    fixture::TempFolder temp;
    FixtureCompany company{temp.path(), 2011};
    company::WorkContext ctx;
    ScriptedOperator op;
    common::CalendarDate date;

    Company() {
        common::SetDate(date, 31, 3, 2011);
        for (int code = 1; code <= 3; ++code) {
            const fixture::NewEmployee person = fixture::Hire(code);
            company.AddEmployee(person);
            payroll::PayrollLine l = FixtureCompany::LineFor(person, 1, 0);
            l.norm_hours = 168;
            // Gives 2100, 2200 and 2300 for codes 1, 2 and 3, so amounts taken as a percentage
            // show whose salary was used.
            l.base_salary = 2000 + 100 * code;
            l.hours_worked = 168;
            l.salary_percent = 1;
            l.part_time_code = '0';
            l.contract_code = '0';
            company.AddLine(3, l);
        }
        // The files must be on disk before the index is built from them at the end of this
        // constructor.
        company.Write();
        std::ofstream(company.folder() / "IMPOZIT.DAT", std::ios::binary) << fixture::kTaxTable2011;
        ctx.CompanyFolder = company.folder();
        ctx.WorkingYear = 2011;
        ctx.AllowSalaryPercent = 1;
        personnel::BuildEmployeeIndex(ctx.CompanyFolder, ctx.EmployeeList, nullptr, op);
    }
    // Parses the text and passes it to the import with the company's context and the date
    // 31.03.2011. With dry_run the changes are listed but not written.
    shell::ImportReport Import(shell::ImportKind kind, const std::string& csv, bool dry_run = false) {
        return shell::ImportTable(ctx, date, kind, shell::ParseCsv(csv), dry_run);
    }
    // Joins the bytes of the two employee files and the March payroll file. Comparing two results
    // shows a change in any of the three, even in a field that no test names.
    std::vector<std::uint8_t> Files() const {
        std::vector<std::uint8_t> bytes;
        for (const auto& f : {company.folder() / "VENIT.DAT", company.folder() / "EVIDE.DAT",
                              payroll::PayrollFile(company.folder(), 3)}) {
            const auto b = fixture::ReadBytes(f);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        return bytes;
    }
    // The lines come in the order they were added, so index 0 is employee 1, index 1 is employee 2
    // and index 2 is employee 3.
    std::vector<payroll::PayrollLine> Lines() const {
        return fixture::ReadLines(payroll::PayrollFile(company.folder(), 3));
    }
};

TEST(Import, TimesheetRowsStoreWhatTheWindowStores) {
    Company imported;
    // The text starts with a UTF-8 byte order mark, which must not become part of the first
    // column's name. Amounts use a decimal comma, and an empty cell leaves its field alone: three
    // changes for employee 2 and one for employee 1 make the 4 below.
    const auto report = imported.Import(shell::ImportKind::kTimesheet,
                                        "\xEF\xBB\xBFMARCA;ORE_LUCRATE;PROCENT;PRIME\r\n"
                                        "2;160;0,5;150,50\r\n"
                                        "1;120;;\r\n");
    ASSERT_TRUE(report.errors.empty()) << shell::FormatImportError(report.errors.front());
    EXPECT_TRUE(report.written);
    ASSERT_EQ(report.changes.size(), 4u);
    // Each change names the file's line that gave it.
    EXPECT_EQ(report.changes[0].line, 2);
    EXPECT_EQ(report.changes[2].line, 2);
    EXPECT_EQ(report.changes[3].line, 3);

    // The same values typed in the timesheet of an identical company.
    Company typed;
    typed.op.answers = {true};
    payroll::Timesheet t(typed.ctx, typed.op, typed.date, false);
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Load(2));
    // The employees are taken in the same order as the rows of the table, 2 and then 1.
    t.SetHoursWorked(160);
    t.SetSalaryPercent(0.5);
    t.month().line.premiums = 150.5;
    // The premiums were written straight into the line's field, which computes nothing by itself,
    // so the line is computed again before it is saved.
    t.Recalculate();
    ASSERT_TRUE(t.Save());
    ASSERT_TRUE(t.Load(1));
    t.SetHoursWorked(120);
    ASSERT_TRUE(t.Save());

    EXPECT_EQ(imported.Files(), typed.Files());
    EXPECT_EQ(imported.Lines().at(1).hours_worked, 160);
    // Two companies whose lines were both left uncomputed would also be equal; a gross above 0
    // rules that out.
    EXPECT_GT(imported.Lines().at(1).gross, 0);
}

TEST(Import, OneBadRowChangesNoByteAndIsNamed) {
    const struct {
        const char* name;
        std::string csv;
        int line;
        std::string column;
    } cases[] = {
        {"unknown code", "MARCA;ORE_LUCRATE\n1;160\n9;100\n", 3, "MARCA"},
        {"hours above the norm", "MARCA;ORE_LUCRATE\n1;160\n2;200\n3;8\n", 3, "ORE_LUCRATE"},
        {"negative amount", "MARCA\tPRIME\n1\t10\n2\t-5\n", 3, "PRIME"},
        {"duplicate row", "MARCA;ORE_LUCRATE\n1;160\n\n1;150\n", 4, "MARCA"},
        {"not a number", "MARCA;ORE_LUCRATE\n1;160\n2;o suta\n", 3, "ORE_LUCRATE"},
        {"unknown column", "MARCA;ORE_LUCRATE;ORE_NOAPTE\n1;160;8\n", 1, "ORE_NOAPTE"},
        {"a row longer than the header", "MARCA;ORE_LUCRATE\n1;160\n2;150;7\n", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new company for each case, so that no case depends on what an earlier one left behind.
        Company co;
        const auto before = co.Files();
        const auto report = co.Import(shell::ImportKind::kTimesheet, c.csv);
        ASSERT_EQ(report.errors.size(), 1u);
        EXPECT_EQ(report.errors[0].line, c.line);
        EXPECT_EQ(report.errors[0].column, c.column);
        EXPECT_FALSE(report.written);
        EXPECT_EQ(co.Files(), before);
    }
}

TEST(Import, DryRunListsAndWritesNothing) {
    Company co;
    const auto before = co.Files();
    // Here the comma separates the cells, so 3,100 is code 3 with 100 hours and not a decimal
    // number. The heading decides this, as it too is split by commas.
    const auto report = co.Import(shell::ImportKind::kTimesheet, "MARCA,ORE_LUCRATE\n3,100\n", true);
    ASSERT_TRUE(report.errors.empty());
    ASSERT_EQ(report.changes.size(), 1u);
    EXPECT_EQ(report.changes[0].code, 3);
    // The old value is the 168 hours given to each line by the constructor.
    EXPECT_EQ(report.changes[0].before, "168");
    EXPECT_EQ(report.changes[0].after, "100");
    EXPECT_EQ(report.changes[0].line, 2);
    EXPECT_FALSE(report.written);
    EXPECT_EQ(co.Files(), before);
}

// What a window offers is every kind the import takes, by the name it takes.
TEST(Import, EveryOfferedKindIsTakenByItsName) {
    const std::vector<std::string> kinds = shell::ImportKinds();
    ASSERT_FALSE(kinds.empty());
    std::set<shell::ImportKind> seen;
    for (const std::string& name : kinds) {
        SCOPED_TRACE(name);
        const auto kind = shell::ImportKindByName(name);
        ASSERT_TRUE(kind.has_value());
        // A second name leading to a kind already seen fails here, so no two offered names mean
        // the same import.
        EXPECT_TRUE(seen.insert(*kind).second);
        EXPECT_EQ(shell::ImportColumns(*kind).front(), "MARCA");
    }
}

TEST(Import, AdvancesByAmountOrPercentAndTheLineComputedAgain) {
    Company co;
    // Each row fills one of the two columns: an amount for employee 1 and a percentage for
    // employee 2. Employee 3 has no row and keeps an advance of 0.
    const auto report =
        co.Import(shell::ImportKind::kAdvances, "MARCA;AVANS;PROCENT\n1;500;\n2;;40\n");
    ASSERT_TRUE(report.errors.empty()) << shell::FormatImportError(report.errors.front());
    const auto lines = co.Lines();
    EXPECT_EQ(lines.at(0).advance, 500);
    EXPECT_EQ(lines.at(1).advance, 880);  // 40 % of 2200
    EXPECT_EQ(lines.at(2).advance, 0);
    // The stored line is the one the timesheet computes from the records.
    payroll::Timesheet t(co.ctx, co.op, co.date, false);
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Load(1));
    // The timesheet loads employee 1 from the files just written. An equal rest to pay shows that
    // the import computed the line again after storing the advance, and did not only set the
    // field.
    EXPECT_EQ(t.month().line.rest_to_pay, lines.at(0).rest_to_pay);

    const auto before = co.Files();
    // An amount and a percentage in the same row contradict each other, so the row is refused and
    // the advance of 500 stays.
    const auto bad = co.Import(shell::ImportKind::kAdvances, "MARCA;AVANS;PROCENT\n1;10;5\n");
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(bad.errors[0].line, 2);
    EXPECT_EQ(co.Files(), before);
}

TEST(Import, DeductionsByTypeNumberOrName) {
    Company co;
    // Two types are in use; the type number in the table counts from 1, while the arrays count
    // from 0.
    co.ctx.CompanySettings.deductionCount = 2;
    co.ctx.CompanySettings.deductionTypes[0].name = "CHIRIE";
    co.ctx.CompanySettings.deductionTypes[1].name = "POPRIRE";
    // The rest the timesheet computes for employee 1 before any deduction.
    payroll::Timesheet t(co.ctx, co.op, co.date, false);
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Load(1));
    const double net_before = t.month().line.rest_to_pay;
    // The loaded month is let go without being saved, so the import starts from files that this
    // reading has not changed.
    t.Drop();
    const auto report = co.Import(shell::ImportKind::kDeductions,
                                  "MARCA;TIP;SUMA\n1;1;100,25\n1;poprire;50\n3;2;10\n");
    ASSERT_TRUE(report.errors.empty()) << shell::FormatImportError(report.errors.front());
    const auto lines = co.Lines();
    // Type 1 given by number lands at index 0, and poprire, typed in lower case, finds POPRIRE at
    // index 1. Two rows for the same employee are allowed as long as their types differ.
    EXPECT_EQ(lines.at(0).deductions[0], 100.25);
    EXPECT_EQ(lines.at(0).deductions[1], 50);
    EXPECT_EQ(lines.at(2).deductions[1], 10);
    // The rest falls by both deductions together: 100.25 + 50 = 150.25.
    EXPECT_NEAR(lines.at(0).rest_to_pay, net_before - 150.25, 0.01);  // computed again

    // A type named with Romanian letters: UTF-8 (comma-below letters, lower case) and CP1250.
    co.ctx.CompanySettings.deductionTypes[1].name = "RAT\xC3 \xAA" "COAL\xC3";
    const auto named = co.Import(shell::ImportKind::kDeductions,
                                 "MARCA\tTIP\tSUMA\n2\trat\xC4\x83 \xC8\x99" "coal\xC4\x83\t7,5\n");
    ASSERT_TRUE(named.errors.empty()) << shell::FormatImportError(named.errors.front());
    const auto cp1250 = co.Import(shell::ImportKind::kDeductions,
                                  "MARCA;TIP;SUMA\n3;RAT\xC3 \xAA" "COAL\xC3;8\n");
    ASSERT_TRUE(cp1250.errors.empty()) << shell::FormatImportError(cp1250.errors.front());
    EXPECT_EQ(co.Lines().at(1).deductions[1], 7.5);
    EXPECT_EQ(co.Lines().at(2).deductions[1], 8);

    const auto before = co.Files();
    // In order: a type number above the two defined, the same type given once by name and once by
    // number, a negative amount, and an amount left empty.
    for (const char* bad : {"MARCA;TIP;SUMA\n1;3;5\n", "MARCA;TIP;SUMA\n1;CHIRIE;5\n1;1;6\n",
                            "MARCA;TIP;SUMA\n2;1;-1\n", "MARCA;TIP;SUMA\n2;1;\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(co.Import(shell::ImportKind::kDeductions, bad).errors.empty());
        EXPECT_EQ(co.Files(), before);
    }
}

TEST(Import, MealTicketsWithTheirValueAndNoFileMadeByACheck) {
    Company co;
    const auto other = co.company.folder() / benefits::OtherValuesFileName(3);
    // Refused because employee 1 appears twice; the dry run on the next line has a good row and
    // lists its change.
    EXPECT_FALSE(co.Import(shell::ImportKind::kTickets, "MARCA;NUMAR\n1;20\n1;21\n").errors.empty());
    EXPECT_FALSE(co.Import(shell::ImportKind::kTickets, "MARCA;NUMAR\n1;20\n", true).changes.empty());
    EXPECT_FALSE(std::filesystem::exists(other));  // neither a refused file nor a dry run makes it

    const auto report =
        co.Import(shell::ImportKind::kTickets, "MARCA;NUMAR;VALOARE\n1;20;9,57\n3;18;\n");
    ASSERT_TRUE(report.errors.empty()) << shell::FormatImportError(report.errors.front());
    std::map<int, benefits::TicketRow> rows;
    // Rows are collected by code, so the checks below do not depend on the order in which they are
    // returned.
    for (auto& r : benefits::LoadTicketRows(co.company.folder(), 3, co.ctx.EmployeeList,
                                            benefits::kAllPaymentPlaces, false)) {
        rows[r.code] = r;
    }
    EXPECT_EQ(rows.at(1).count, 20);
    // The value was typed with a decimal comma, 9,57. The comparison allows a tiny difference, as
    // 9.57 has no exact binary form.
    EXPECT_NEAR(rows.at(1).unit_value, 9.57, 1e-9);
    EXPECT_EQ(rows.at(3).count, 18);
    // Employee 2 was not in the table but still has a row, with a count of 0.
    EXPECT_EQ(rows.at(2).count, 0);
}

TEST(Import, VacationAsTheVacationWindowComputesIt) {
    Company imported;
    Company typed;
    // Both companies get the same shorter timesheet first, so they start equal and employee 2 has
    // 168 - 128 = 40 hours of the norm left for leave.
    for (Company* co : {&imported, &typed}) {
        ASSERT_TRUE(co->Import(shell::ImportKind::kTimesheet, "MARCA;ORE_LUCRATE\n2;128\n").errors.empty());
    }
    const auto before = imported.Files();
    // 128 hours worked and 80 of leave make 208, above the norm of 168. The 40 hours imported next
    // make exactly 168 and are accepted.
    const auto over = imported.Import(shell::ImportKind::kVacation, "MARCA;ORE_CO\n2;80\n");
    ASSERT_EQ(over.errors.size(), 1u);
    EXPECT_EQ(over.errors[0].column, "ORE_CO");
    EXPECT_EQ(imported.Files(), before);

    const auto report =
        imported.Import(shell::ImportKind::kVacation, "MARCA;ORE_CO;PRIMA\n2;40;100,5\n");
    ASSERT_TRUE(report.errors.empty()) << shell::FormatImportError(report.errors.front());

    // Nothing is typed in this timesheet; it is opened before the tax table of the context is used
    // below, which Company does not fill itself.
    payroll::Timesheet t(typed.ctx, typed.op, typed.date, false);
    ASSERT_TRUE(t.Open());
    auto entry = benefits::OpenVacationEntry(
        payroll::ReadEmployeeMonth(typed.ctx.CompanyFolder, typed.date, typed.ctx.EmployeeList, 2),
        3, typed.ctx.CompanySettings, typed.op);
    ASSERT_TRUE(entry);
    // The hours are set before the bonus and both before the save, which receives the tax table,
    // the settings and the cutoff date for computing the line.
    ASSERT_TRUE(benefits::SetLeaveHours(*entry, 40, typed.op));
    benefits::SetVacationBonus(*entry, 100.5);
    const payroll::EngineInputs inputs{typed.ctx.TaxTable, typed.ctx.CompanySettings,
                                       typed.ctx.RuleCutoffDate};
    benefits::SaveVacation(*entry, typed.ctx.CompanyFolder, inputs, typed.date);

    EXPECT_EQ(imported.Files(), typed.Files());
    // The vacation pay is more than the bonus of 100.5 alone, so the 40 hours were paid as well.
    // Equal files by themselves would not show that.
    EXPECT_GT(imported.Lines().at(1).vacation_pay, 100.5);
}

}  // namespace
