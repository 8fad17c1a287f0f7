/*
 * Checks table imports against the program's own way of saving. A test builds a Company, a
 * temporary folder with three employees and March 2011 lines, and runs CSV text through ParseCsv
 * and ImportTable; several tests enter the same values in a second, identical Company through the
 * timesheet, leave or personnel code and then compare the two folders byte for byte. Refused and
 * dry-run imports are compared with a snapshot taken before them. The ImportAllOrNothing tests cut
 * or fail the writing part way, let CompleteInterruptedWrites finish, and look for a folder wholly
 * old or wholly new.
 */
#include "transfer/import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "benefits/meal_tickets.h"
#include "benefits/medical_leave.h"
#include "benefits/other_values_record.h"
#include "benefits/vacation_leave.h"
#include "common/company_lock.h"
#include "common/errors.h"
#include "common/journal.h"
#include "common/safe_write.h"
#include "company/work_context.h"
#include "mocks/scripted_operator.h"
#include "payroll/payroll_file.h"
#include "payroll/personnel_month_lines.h"
#include "payroll/timesheet.h"
#include "personnel/employee_files.h"
#include "personnel/personnel_register.h"
#include "support/fixture_company.h"
#include "support/kill_points.h"
#include "support/tax_table_2011.h"

namespace {

using fixture::FixtureCompany;

namespace fs = std::filesystem;

// Valid personal codes of people not in the company.
constexpr const char* kNewPersonCode = "2900512401238";
constexpr const char* kOtherNewPersonCode = "1881103404568";

// A company of three employees with lines in March 2011 (each paid its base
// salary in every month before, at places 1 and 2), opened as a window opens it.
struct Company {
    // Declared before company, which is built from its path, and so destroyed after it.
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
            // The hours worked equal the norm of 168, so this month has no free hours; vacation
            // and certificates need a timesheet import that lowers them first, to 128 for example,
            // which leaves 40.
            l.norm_hours = 168;
            // 2100, 2200 and 2300 for employees 1, 2 and 3; the advance and sick pay amounts
            // expected further down are worked out from the 2200 of employee 2.
            l.base_salary = 2000 + 100 * code;
            l.hours_worked = 168;
            l.salary_percent = 1;
            l.part_time_code = '0';
            l.contract_code = '0';
            company.AddLine(3, l);
            // Slots count from 0, hence code - 1. March stays at zero in the history, as the month
            // being worked on, and the other eleven months hold full hours with the base salary as
            // gross.
            auto& history = company.income(code - 1).monthly_history;
            for (int m = 1; m <= 12; ++m) {
                history.hours_worked(m) = m == 3 ? 0 : 168;
                history.gross(m) = m == 3 ? 0 : l.base_salary;
            }
        }
        company.Write();
        // Binary mode keeps the table's CR LF as given, and the unnamed stream closes the file at
        // the end of the statement.
        std::ofstream(company.folder() / "IMPOZIT.DAT", std::ios::binary) << fixture::kTaxTable2011;
        ctx.CompanyFolder = company.folder();
        ctx.WorkingYear = 2011;
        ctx.AllowSalaryPercent = 1;
        // The index is built from the company folder, so the files have to be written first.
        personnel::BuildEmployeeIndex(ctx.CompanyFolder, ctx.EmployeeList, nullptr, op);
        ctx.PaymentPlaceList.AddEntry(1, 0, "", "SEDIU", ' ', ' ');
        // The employee import below finds this place by its name in lower case, punct de lucru,
        // and place 1 by its number.
        ctx.PaymentPlaceList.AddEntry(2, 0, "", "PUNCT DE LUCRU", ' ', ' ');
    }
    transfer::ImportReport Import(transfer::ImportKind kind, const std::string& csv,
                                  bool dry_run = false) {
        // Uses the company's own ctx, so a second import sees the employee list and settings the
        // first one left. Rows that are refused come back in the report's errors; a failed write
        // leaves as a common::FileError.
        return transfer::ImportTable(ctx, date, kind, transfer::ParseCsv(csv), dry_run);
    }
    // Every file of the company folder by name (but the lock file, which
    // holds who has the company, not its data).
    std::map<std::string, std::vector<std::uint8_t>> Files() const {
        // Keyed by name, so comparing two of these maps also catches a file that only one folder
        // has.
        std::map<std::string, std::vector<std::uint8_t>> files;
        for (const auto& f : fs::directory_iterator(company.folder())) {
            if (f.path().filename() == common::kCompanyLockFile) continue;
            // The journal says when: the same changes at another time.
            if (f.path().filename() == common::kJournalFile) continue;
            files[f.path().filename().string()] = fixture::ReadBytes(f.path());
        }
        return files;
    }
    std::vector<payroll::PayrollLine> Lines() const {
        return fixture::ReadLines(payroll::PayrollFile(company.folder(), 3));
    }
    // The folder made to hold exactly `files` again (the lock file aside).
    void Restore(const std::map<std::string, std::vector<std::uint8_t>>& files) const {
        // Files() leaves the journal out, so a journal is removed here and not put back.
        for (const auto& f : fs::directory_iterator(company.folder())) {
            if (f.path().filename() != common::kCompanyLockFile) fs::remove(f.path());
        }
        for (const auto& [name, bytes] : files) fixture::WriteBytes(company.folder() / name, bytes);
    }
};

using FolderFiles = std::map<std::string, std::vector<std::uint8_t>>;

TEST(Import, TimesheetRowsStoreWhatTheWindowStores) {
    Company imported;
    // An empty cell leaves the stored value alone: employee 2 gets new hours, percent and premium,
    // employee 1 only new hours, which makes the four changes counted below.
    const auto report = imported.Import(transfer::ImportKind::kTimesheet,
                                        "\xEF\xBB\xBFMARCA;ORE_LUCRATE;PROCENT;PRIME\r\n"
                                        "2;160;0,5;150,50\r\n"
                                        "1;120;;\r\n");
    ASSERT_TRUE(report.errors.empty()) << transfer::FormatImportError(report.errors.front());
    EXPECT_TRUE(report.written);
    ASSERT_EQ(report.changes.size(), 4u);
    // Each change names the file's line that gave it.
    EXPECT_EQ(report.changes[0].line, 2);
    EXPECT_EQ(report.changes[2].line, 2);
    EXPECT_EQ(report.changes[3].line, 3);

    // The same values typed in the timesheet of an identical company.
    Company typed;
    // A yes is scripted for the operator of the typed session; ImportTable is handed no operator
    // to ask.
    typed.op.answers = {true};
    payroll::Timesheet t(typed.ctx, typed.op, typed.date, false);
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Load(2));
    t.SetHoursWorked(160);
    t.SetSalaryPercent(0.5);
    t.month().line.premiums = 150.5;
    // Needed after writing a field of the line directly: a plain assignment computes nothing,
    // while employee 1 below is saved straight after SetHoursWorked.
    t.Recalculate();
    ASSERT_TRUE(t.Save());
    ASSERT_TRUE(t.Load(1));
    t.SetHoursWorked(120);
    ASSERT_TRUE(t.Save());

    EXPECT_EQ(imported.Files(), typed.Files());
    EXPECT_EQ(imported.Lines().at(1).hours_worked, 160);
    // Without this the two folders could agree on a line that was never computed.
    EXPECT_GT(imported.Lines().at(1).gross, 0);
}

TEST(Import, ASpreadsheetExportIsTakenAsWritten) {
    // As office programs export a sheet: lower-case names with blanks, another
    // column order, trailing separators, an empty row, quoted and grouped sums.
    Company imported;
    // The separator that ends the header makes a nameless fifth column, accepted as long as it
    // stays empty. Sums may be grouped: 1.234,50 is 1234.5 and 3.500 is 3500, while the empty
    // regularizari of employee 1 changes nothing.
    const auto report = imported.Import(transfer::ImportKind::kTimesheet,
                                        " ore_lucrate ; Marca ;prime;regularizari;\r\n"
                                        "160;2;\"1.234,50\";-10,5;\r\n"
                                        ";;;;\r\n"
                                        "120;1;3.500;;\r\n"
                                        "\r\n");
    ASSERT_TRUE(report.errors.empty()) << transfer::FormatImportError(report.errors.front());

    Company typed;
    payroll::Timesheet t(typed.ctx, typed.op, typed.date, false);
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Load(2));
    t.SetHoursWorked(160);
    t.month().line.premiums = 1234.5;
    t.month().line.adjustments = -10.5;
    t.Recalculate();
    ASSERT_TRUE(t.Save());
    ASSERT_TRUE(t.Load(1));
    t.SetHoursWorked(120);
    t.month().line.premiums = 3500;
    t.Recalculate();
    ASSERT_TRUE(t.Save());
    EXPECT_EQ(imported.Files(), typed.Files());
}

TEST(Import, OneBadRowChangesNoByteAndIsNamed) {
    using transfer::ImportKind;
    const std::string cm =
        "MARCA;SERIE;NUMAR;DATA_INCEPUT;DATA_SFARSIT;TIP;ORE;ORE_FOND\n"
        "1;CCMAM;100;01.03.2011;05.03.2011;0;16;\n";
    const std::string hires = "NUME;PRENUME;CNP;DATA_ANGAJARE\nPOP;ANA;2900512401238;01.03.2011\n";
    // Figures behind the medical cases: 128 of 168 hours are worked, so 40 are free and 48 sick
    // hours are too many; 7 to 8 March is two working days, 16 hours, so 24 do not fit. Series
    // compare without regard to case, ccmam against CCMAM.
    const struct {
        const char* name;
        ImportKind kind;
        std::string csv;
        int line;
        // Empty when the fault lies in no named column, as with a row of too many cells or a value
        // under a nameless column.
        std::string column;
    } cases[] = {
        {"unknown code", ImportKind::kTimesheet, "MARCA;ORE_LUCRATE\n1;160\n9;100\n", 3, "MARCA"},
        {"hours above the norm", ImportKind::kTimesheet, "MARCA;ORE_LUCRATE\n1;160\n2;200\n3;8\n",
         3, "ORE_LUCRATE"},
        {"negative amount", ImportKind::kTimesheet, "MARCA\tPRIME\n1\t10\n2\t-5\n", 3, "PRIME"},
        {"duplicate row", ImportKind::kTimesheet, "MARCA;ORE_LUCRATE\n1;160\n\n1;150\n", 4,
         "MARCA"},
        {"not a number", ImportKind::kTimesheet, "MARCA;ORE_LUCRATE\n1;160\n2;o suta\n", 3,
         "ORE_LUCRATE"},
        {"unknown column", ImportKind::kTimesheet, "MARCA;ORE_LUCRATE;ORE_NOAPTE\n1;160;8\n", 1,
         "ORE_NOAPTE"},
        {"a row longer than the header", ImportKind::kTimesheet,
         "MARCA;ORE_LUCRATE\n1;160\n2;150;7\n", 3, ""},
        {"a value under a column without a name", ImportKind::kTimesheet,
         "MARCA;;ORE_LUCRATE;\n1;;160;\n2;7;150;\n", 3, ""},
        {"technical unemployment hours not whole", ImportKind::kTimesheet,
         "MARCA;ORE_SOMAJ_TEHNIC\n1;8\n2;8,5\n", 3, "ORE_SOMAJ_TEHNIC"},
        {"a second ticket value in the month", ImportKind::kTickets,
         "MARCA;NUMAR;VALOARE\n1;20;9,57\n2;20;\n3;20;9,50\n", 4, "VALOARE"},
        {"personal code check digit", ImportKind::kEmployees, hires + "DAN;ION;1881103404569;\n", 3,
         "CNP"},
        {"a letter the stored code page lacks", ImportKind::kEmployees,
         hires + "A\xC4\x9F"
                 "CA;ION;1881103404568;\n",
         3, "NUME"},
        {"a new employee without a name", ImportKind::kEmployees, hires + ";ION;1881103404568;\n",
         3, "NUME"},
        {"hire date after the month", ImportKind::kEmployees,
         hires + "DAN;ION;1881103404568;01.04.2011\n", 3, "DATA_ANGAJARE"},
        {"hired before the age of work", ImportKind::kEmployees,
         hires + "DAN;ION;1881103404568;01.09.1999\n", 3, "DATA_ANGAJARE"},
        {"payment place that does not exist", ImportKind::kEmployees, "MARCA;LOC_PLATA\n1;2\n2;7\n",
         3, "LOC_PLATA"},
        {"category that does not exist", ImportKind::kEmployees, "MARCA;CATEGORIE\n1;0\n2;7\n", 3,
         "CATEGORIE"},
        {"category of another group than the place's", ImportKind::kEmployees,
         "MARCA;CATEGORIE\n2;0\n1;1\n", 3, "CATEGORIE"},
        {"duplicate code", ImportKind::kEmployees, "MARCA;SALARIU_BAZA\n2;2500\n2;2600\n", 3,
         "MARCA"},
        {"negative base salary", ImportKind::kEmployees, "MARCA;SALARIU_BAZA\n1;2500\n3;-1\n", 3,
         "SALARIU_BAZA"},
        {"certificate date outside the month", ImportKind::kMedical,
         cm + "2;CCMAM;101;28.02.2011;02.03.2011;0;16;\n", 3, "DATA_INCEPUT"},
        {"duplicate certificate", ImportKind::kMedical,
         cm + "2;ccmam;100;07.03.2011;08.03.2011;0;16;\n", 3, "NUMAR"},
        {"unknown leave type", ImportKind::kMedical,
         cm + "2;CCMAM;101;07.03.2011;08.03.2011;3;16;\n", 3, "TIP"},
        {"sick hours above the norm", ImportKind::kMedical,
         cm + "2;CCMAM;101;01.03.2011;31.03.2011;0;48;\n", 3, "ORE"},
        {"more hours than the certificate's days", ImportKind::kMedical,
         cm + "2;CCMAM;101;07.03.2011;08.03.2011;0;24;\n", 3, "ORE"},
        {"fund hours above the sick hours", ImportKind::kMedical,
         cm + "2;CCMAM;101;07.03.2011;08.03.2011;0;16;24\n", 3, "ORE_FOND"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Company co;
        // Certificates need hours the timesheet leaves free.
        if (c.kind == ImportKind::kMedical) {
            ASSERT_TRUE(
                co.Import(ImportKind::kTimesheet, "MARCA;ORE_LUCRATE\n1;128\n2;128\n3;128\n")
                    .errors.empty());
        }
        // Taken after the timesheet import, whose changes are wanted; from here on no byte may
        // differ.
        const auto before = co.Files();
        const auto report = co.Import(c.kind, c.csv);
        // Exactly one error, so the good rows around the bad one must not be reported too.
        ASSERT_EQ(report.errors.size(), 1u) << transfer::FormatImportError(report.errors.front());
        EXPECT_EQ(report.errors[0].line, c.line);
        EXPECT_EQ(report.errors[0].column, c.column);
        EXPECT_FALSE(report.written);
        EXPECT_EQ(co.Files(), before);
    }
}

TEST(Import, DryRunListsAndWritesNothing) {
    Company co;
    const auto before = co.Files();
    const auto report =
        co.Import(transfer::ImportKind::kTimesheet, "MARCA,ORE_LUCRATE\n3,100\n", true);
    ASSERT_TRUE(report.errors.empty());
    ASSERT_EQ(report.changes.size(), 1u);
    EXPECT_EQ(report.changes[0].code, 3);
    // Changes carry the values as text; 168 is what the fixture stored and 100 what the file asks
    // for.
    EXPECT_EQ(report.changes[0].before, "168");
    EXPECT_EQ(report.changes[0].after, "100");
    EXPECT_EQ(report.changes[0].line, 2);
    EXPECT_FALSE(report.written);
    EXPECT_EQ(co.Files(), before);
}

// What a window offers is every kind the import takes, by the name it takes.
TEST(Import, EveryOfferedKindIsTakenByItsName) {
    const std::vector<std::string> kinds = transfer::ImportKinds();
    ASSERT_FALSE(kinds.empty());
    std::set<transfer::ImportKind> seen;
    for (const std::string& name : kinds) {
        SCOPED_TRACE(name);
        const auto kind = transfer::ImportKindByName(name);
        ASSERT_TRUE(kind.has_value());
        // insert reports false for a kind already seen, so two names that lead to the same kind
        // fail here.
        EXPECT_TRUE(seen.insert(*kind).second);
        EXPECT_EQ(transfer::ImportColumns(*kind).front(), "MARCA");
    }
}

TEST(Import, HoursForALineWithoutTimesheetPutItInThePayroll) {
    Company co;
    // Employee 3 as a new hire's line is: no timesheet yet (PROCENT 0).
    payroll::Timesheet t(co.ctx, co.op, co.date, false);
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Load(3));
    t.SetSalaryPercent(0);
    ASSERT_TRUE(t.Save());
    t.Drop();
    const auto report = co.Import(transfer::ImportKind::kTimesheet, "MARCA;ORE_LUCRATE\n3;100\n");
    ASSERT_TRUE(report.errors.empty()) << transfer::FormatImportError(report.errors.front());
    // Hours given to a line at percent 0 bring a second change: the import sets PROCENT to 1
    // itself, and the line then has a gross.
    ASSERT_EQ(report.changes.size(), 2u);
    EXPECT_EQ(report.changes[1].column, "PROCENT");
    EXPECT_EQ(co.Lines().at(2).salary_percent, 1);
    EXPECT_GT(co.Lines().at(2).gross, 0);
    // A PROCENT the file gives is kept, 0 too.
    ASSERT_TRUE(
        co.Import(transfer::ImportKind::kTimesheet, "MARCA;ORE_LUCRATE;PROCENT\n3;90;0\n").written);
    // An explicit 0 wins over that rule, although this row carries hours too.
    EXPECT_EQ(co.Lines().at(2).salary_percent, 0);
}

TEST(Import, AdvancesByAmountOrPercentAndTheLineComputedAgain) {
    Company co;
    const auto report =
        co.Import(transfer::ImportKind::kAdvances, "MARCA;AVANS;PROCENT\n1;500;\n2;;40\n");
    ASSERT_TRUE(report.errors.empty()) << transfer::FormatImportError(report.errors.front());
    const auto lines = co.Lines();
    EXPECT_EQ(lines.at(0).advance, 500);
    EXPECT_EQ(lines.at(1).advance, 880);  // 40 % of 2200
    EXPECT_EQ(lines.at(2).advance, 0);
    // The stored line is the one the timesheet computes from the records.
    payroll::Timesheet t(co.ctx, co.op, co.date, false);
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Load(1));
    EXPECT_EQ(t.month().line.rest_to_pay, lines.at(0).rest_to_pay);

    const auto before = co.Files();
    // An amount and a percent in one row contradict each other, even where both are valid alone,
    // so the row is refused.
    const auto bad = co.Import(transfer::ImportKind::kAdvances, "MARCA;AVANS;PROCENT\n1;10;5\n");
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(bad.errors[0].line, 2);
    EXPECT_EQ(co.Files(), before);
}

TEST(Import, DeductionsByTypeNumberOrName) {
    Company co;
    // The count limits the numbers TIP may take: 1 and 2 are known, and the 3 tried at the end of
    // the test is refused.
    co.ctx.CompanySettings.deduction_count = 2;
    co.ctx.CompanySettings.deduction_types[0].name = "CHIRIE";
    co.ctx.CompanySettings.deduction_types[1].name = "POPRIRE";
    // The rest the timesheet computes for employee 1 before any deduction.
    payroll::Timesheet t(co.ctx, co.op, co.date, false);
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Load(1));
    // Taken from the timesheet's own computation and kept before the import, since the deductions
    // of 100.25 and 50 are then expected to lower it by 150.25.
    const double net_before = t.month().line.rest_to_pay;
    t.Drop();
    const auto report = co.Import(transfer::ImportKind::kDeductions,
                                  "MARCA;TIP;SUMA\n1;1;100,25\n1;poprire;50\n3;2;10\n");
    ASSERT_TRUE(report.errors.empty()) << transfer::FormatImportError(report.errors.front());
    const auto lines = co.Lines();
    EXPECT_EQ(lines.at(0).deductions[0], 100.25);
    // TIP counts from 1 and the array from 0: poprire, found by name without regard to case, is
    // type 2 and lands at index 1.
    EXPECT_EQ(lines.at(0).deductions[1], 50);
    EXPECT_EQ(lines.at(2).deductions[1], 10);
    EXPECT_NEAR(lines.at(0).rest_to_pay, net_before - 150.25, 0.01);  // computed again

    // A type named with Romanian letters: UTF-8 (comma-below letters, lower case) and CP1250.
    co.ctx.CompanySettings.deduction_types[1].name =
        "RAT\xC3 \xAA"
        "COAL\xC3";
    // The stored name is in CP1250 and in capitals; the file's name is UTF-8 in small letters, so
    // a match needs both the encoding and the case brought together.
    const auto named = co.Import(transfer::ImportKind::kDeductions,
                                 "MARCA\tTIP\tSUMA\n2\trat\xC4\x83 \xC8\x99"
                                 "coal\xC4\x83\t7,5\n");
    ASSERT_TRUE(named.errors.empty()) << transfer::FormatImportError(named.errors.front());
    const auto cp1250 = co.Import(transfer::ImportKind::kDeductions,
                                  "MARCA;TIP;SUMA\n3;RAT\xC3 \xAA"
                                  "COAL\xC3;8\n");
    ASSERT_TRUE(cp1250.errors.empty()) << transfer::FormatImportError(cp1250.errors.front());
    EXPECT_EQ(co.Lines().at(1).deductions[1], 7.5);
    EXPECT_EQ(co.Lines().at(2).deductions[1], 8);

    const auto before = co.Files();
    // In order: a type beyond the two known, one type given twice for an employee by name and by
    // number, a negative sum, and an empty sum.
    for (const char* bad : {"MARCA;TIP;SUMA\n1;3;5\n", "MARCA;TIP;SUMA\n1;CHIRIE;5\n1;1;6\n",
                            "MARCA;TIP;SUMA\n2;1;-1\n", "MARCA;TIP;SUMA\n2;1;\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(co.Import(transfer::ImportKind::kDeductions, bad).errors.empty());
        EXPECT_EQ(co.Files(), before);
    }
}

TEST(Import, MealTicketsWithTheirValueAndNoFileMadeByACheck) {
    Company co;
    // The month's file for tickets does not exist in a new Company, which lets the three imports
    // below show that they create nothing.
    const auto other = co.company.folder() / benefits::OtherValuesFileName(3);
    EXPECT_FALSE(
        co.Import(transfer::ImportKind::kTickets, "MARCA;NUMAR\n1;20\n1;21\n").errors.empty());
    EXPECT_FALSE(
        co.Import(transfer::ImportKind::kTickets, "MARCA;NUMAR\n1;20\n", true).changes.empty());
    EXPECT_FALSE(co.Import(transfer::ImportKind::kTickets, "MARCA;NUMAR\r\n").written);
    // Neither a refused file, a dry run nor a file of its header alone makes it.
    EXPECT_FALSE(std::filesystem::exists(other));

    const auto report =
        co.Import(transfer::ImportKind::kTickets, "MARCA;NUMAR;VALOARE\n1;20;9,57\n3;18;\n");
    ASSERT_TRUE(report.errors.empty()) << transfer::FormatImportError(report.errors.front());
    std::map<int, benefits::TicketRow> rows;
    for (auto& r : benefits::LoadTicketRows(co.company.folder(), 3, co.ctx.EmployeeList,
                                            benefits::kAllPaymentPlaces, false)) {
        rows[r.code] = r;
    }
    EXPECT_EQ(rows.at(1).count, 20);
    EXPECT_NEAR(rows.at(1).unit_value, 9.57, 1e-9);
    EXPECT_EQ(rows.at(3).count, 18);
    EXPECT_EQ(rows.at(2).count, 0);
    // One unit value for the month, whoever the window lists last: the one the
    // tickets enter the payroll with.
    EXPECT_NEAR(rows.at(3).unit_value, 9.57, 1e-9);
    ASSERT_TRUE(
        co.Import(transfer::ImportKind::kTickets, "MARCA;NUMAR;VALOARE\n3;19;10\n").written);
    // The last file named only employee 3, yet the value 10 must replace 9.57 on the stored record
    // of employee 1 too.
    const auto again = benefits::LoadTicketRows(co.company.folder(), 3, co.ctx.EmployeeList,
                                                benefits::kAllPaymentPlaces, false);
    EXPECT_EQ(benefits::CurrentUnitValue(again), 10);
    for (const auto& r : again) {
        if (r.record >= 0) {
            EXPECT_EQ(r.unit_value, 10) << r.code;
        }
    }
}

TEST(Import, VacationAsTheVacationWindowComputesIt) {
    Company imported;
    Company typed;
    // Both companies get the same timesheet, so the vacation is the only thing that can make their
    // files differ. It leaves 168 - 128 = 40 hours free.
    for (Company* co : {&imported, &typed}) {
        ASSERT_TRUE(co->Import(transfer::ImportKind::kTimesheet, "MARCA;ORE_LUCRATE\n2;128\n")
                        .errors.empty());
    }
    const auto before = imported.Files();
    // 80 hours are twice what is free, so the row is refused; the 40 asked for below fill the gap
    // exactly.
    const auto over = imported.Import(transfer::ImportKind::kVacation, "MARCA;ORE_CO\n2;80\n");
    ASSERT_EQ(over.errors.size(), 1u);
    EXPECT_EQ(over.errors[0].column, "ORE_CO");
    EXPECT_EQ(imported.Files(), before);

    const auto report =
        imported.Import(transfer::ImportKind::kVacation, "MARCA;ORE_CO;PRIMA\n2;40;100,5\n");
    ASSERT_TRUE(report.errors.empty()) << transfer::FormatImportError(report.errors.front());

    payroll::Timesheet t(typed.ctx, typed.op, typed.date, false);
    ASSERT_TRUE(t.Open());
    auto entry = benefits::OpenVacationEntry(
        payroll::ReadEmployeeMonth(typed.ctx.CompanyFolder, typed.date, typed.ctx.EmployeeList, 2),
        3, typed.ctx.CompanySettings, typed.op);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(benefits::SetLeaveHours(*entry, 40, typed.op));
    benefits::SetVacationBonus(*entry, 100.5);
    const payroll::EngineInputs inputs{typed.ctx.TaxTable, typed.ctx.CompanySettings,
                                       typed.ctx.RuleCutoffDate};
    benefits::SaveVacation(*entry, typed.ctx.CompanyFolder, inputs, typed.date);

    EXPECT_EQ(imported.Files(), typed.Files());
    // More than the bonus alone, so the 40 hours were paid as well.
    EXPECT_GT(imported.Lines().at(1).vacation_pay, 100.5);
}

// The personnel window's save of an employee (new or not) with the line then
// computed by the timesheet, as a clerk would type it.
void TypeEmployee(Company& co, payroll::Timesheet& sheet, personnel::EmployeeCopy copy,
                  bool fresh) {
    payroll::PayrollMonthLines lines;
    personnel::SaveOptions options;
    options.new_employee = fresh;
    // A failed ASSERT returns from this helper only, and the calling test goes on with its next
    // step.
    ASSERT_TRUE(personnel::SaveEmployee(co.ctx.CompanyFolder, co.date, co.ctx.EmployeeList,
                                        co.ctx.PaymentPlaceList, copy, options, lines, co.op));
    const auto code = personnel::ParseEmployeeCode(copy.employee.employee_code.str());
    ASSERT_TRUE(sheet.Load(*code));
    ASSERT_TRUE(sheet.Save());
}

TEST(Import, EmployeesAsThePersonnelWindowSavesThem) {
    Company imported;
    // The two rows without MARCA are new people and take codes 4 and 5; the last row changes the
    // salary of employee 2, its empty cells leaving the rest alone.
    const auto report = imported.Import(
        transfer::ImportKind::kEmployees,
        "MARCA;NUME;PRENUME;CNP;DATA_ANGAJARE;LOC_PLATA;CATEGORIE;NORMA;SALARIU_BAZA;CARD\n"
        ";\xC8\x98tef\xC4\x83nescu;Ioana;2900512401238;01.03.2011;punct de lucru;0;4;1.250,50;"
        "RO49 AAAA 1B31 0075 9384 0000\n"
        ";Dan;Ion;1881103404568;15.03.2011;1;18;;900;\n"
        "2;;;;;;;;2500;\n");
    ASSERT_TRUE(report.errors.empty()) << transfer::FormatImportError(report.errors.front());
    EXPECT_TRUE(report.written);

    Company typed;
    payroll::PayrollMonthLines lines;
    payroll::Timesheet sheet(typed.ctx, typed.op, typed.date, false);
    ASSERT_TRUE(sheet.Open());
    const fs::path& folder = typed.ctx.CompanyFolder;
    auto first = lines.Read(folder, typed.date, typed.ctx.EmployeeList, 4);
    first.employee.surname =
        "\xAA"
        "TEF\xC3NESCU";
    first.employee.first_name = "IOANA";
    first.employee.personal_code = kNewPersonCode;
    first.employee.hire_date = {1, 3, 2011};
    first.employee.has_other_income = '1';  // the window's box, ticked for a new slot
    // The file writes the number with blanks and the typed one has none; both must end up in the
    // same two stored fields.
    personnel::SplitCardNumber(
        "RO49AAAA1B3100759384"
        "0000",
        first.employee.salary_card, first.employee.salary_card_tail);
    first.line.payment_place = 2;
    first.line.category = 0;
    // NORMA 4 is stored as the code '2', and the empty NORMA of the second person as '0'.
    first.line.part_time_code = '2';
    first.line.contract_code = '0';
    first.line.base_salary = 1250.5;
    TypeEmployee(typed, sheet, first, true);
    auto second = lines.Read(folder, typed.date, typed.ctx.EmployeeList, 5);
    second.employee.surname = "DAN";
    second.employee.first_name = "ION";
    second.employee.personal_code = kOtherNewPersonCode;
    second.employee.hire_date = {15, 3, 2011};
    second.employee.has_other_income = '1';
    second.line.payment_place = 1;
    second.line.category = 18;
    second.line.part_time_code = '0';
    second.line.contract_code = '2';  // what the category sets
    second.line.base_salary = 900;
    TypeEmployee(typed, sheet, second, true);
    auto existing = lines.Read(folder, typed.date, typed.ctx.EmployeeList, 2);
    existing.employee.has_other_income = '1';
    existing.line.base_salary = 2500;
    TypeEmployee(typed, sheet, existing, false);

    EXPECT_EQ(imported.Files(), typed.Files());
    const auto stored = imported.Lines();
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored.at(3).employee_code.str(), "4");
    EXPECT_EQ(stored.at(3).part_time_code, '2');
    EXPECT_EQ(stored.at(4).contract_code, '2');
    EXPECT_EQ(stored.at(1).base_salary, 2500);
    EXPECT_GT(stored.at(1).gross, 2200);  // computed again with the new salary
    // The list in ctx has to know the new person without being built again. Codes here count from
    // 1 and slots from 0, so code 5 sits at slot 4.
    ASSERT_TRUE(imported.ctx.EmployeeList.FindByCode(5));
    EXPECT_EQ(imported.ctx.EmployeeList.FindByCode(5)->value, 4);  // its slot
}

TEST(Import, NewEmployeesTakeTheFreeCodesAndAPersonComesOnlyOnce) {
    Company co;
    // The middle row claims code 5 for itself, so the free codes go around it: 4 to the first row
    // and 6 to the last.
    const std::string csv =
        "MARCA;NUME;PRENUME;CNP\n"
        ";POP;ANA;2900512401238\n"
        "5;DAN;ION;1881103404568\n"
        ";RUS;EVA;1960203400774\n";
    const auto before = co.Files();
    const auto dry = co.Import(transfer::ImportKind::kEmployees, csv, true);
    ASSERT_TRUE(dry.errors.empty()) << transfer::FormatImportError(dry.errors.front());
    // A change in column MARCA announces a new employee, so the codes can be read off the dry run
    // without a write.
    std::vector<std::int32_t> fresh;
    for (const auto& change : dry.changes) {
        if (change.column == "MARCA") fresh.push_back(change.code);
    }
    EXPECT_EQ(fresh, (std::vector<std::int32_t>{4, 5, 6}));  // 5 is the file's own
    EXPECT_EQ(co.Files(), before);

    ASSERT_TRUE(co.Import(transfer::ImportKind::kEmployees, csv).written);
    EXPECT_EQ(co.Lines().size(), 6u);
    // The same file again: the people without codes are already employed,
    // their rows are left out and said so, and nothing changes.
    const auto again = co.Files();
    const auto twice = co.Import(transfer::ImportKind::kEmployees, csv);
    ASSERT_TRUE(twice.errors.empty()) << transfer::FormatImportError(twice.errors.front());
    // Two rows and not three: the row with code 5 names an employee who now exists, and as its
    // cells hold what is stored it gives no change and no skip.
    ASSERT_EQ(twice.skipped.size(), 2u);
    EXPECT_EQ(twice.skipped[0].line, 2);
    EXPECT_EQ(twice.skipped[0].code, 4);
    EXPECT_EQ(twice.skipped[0].column, "CNP");
    EXPECT_EQ(twice.skipped[0].before, "2900512401238");
    EXPECT_EQ(twice.skipped[1].line, 4);
    EXPECT_EQ(twice.skipped[1].code, 6);
    EXPECT_TRUE(twice.changes.empty());
    EXPECT_EQ(co.Files(), again);
    EXPECT_EQ(co.Lines().size(), 6u);
}

TEST(Import, MedicalCertificatesAsTheMedicalLeaveWindowComputesThem) {
    Company imported;
    Company typed;
    for (Company* co : {&imported, &typed}) {
        ASSERT_TRUE(co->Import(transfer::ImportKind::kTimesheet, "MARCA;ORE_LUCRATE\n2;128\n")
                        .errors.empty());
    }
    // 24 and 16 sick hours use up the 40 that 128 worked hours leave free. Dates are written
    // without leading zeros in the first row and must be stored as the padded ones typed below.
    const std::string csv =
        "MARCA;SERIE;NUMAR;DATA_INCEPUT;DATA_SFARSIT;TIP;ORE;ORE_FOND\n"
        "2;CCMAM;100;1.3.2011;5.3.2011;0;24;8\n"
        "2;CCMAM;101;14.03.2011;15.03.2011;1;16;\n";
    const auto report = imported.Import(transfer::ImportKind::kMedical, csv);
    ASSERT_TRUE(report.errors.empty()) << transfer::FormatImportError(report.errors.front());

    payroll::Timesheet sheet(typed.ctx, typed.op, typed.date, false);
    ASSERT_TRUE(sheet.Open());
    const payroll::EngineInputs inputs{typed.ctx.TaxTable, typed.ctx.CompanySettings,
                                       typed.ctx.RuleCutoffDate};
    const std::vector<std::vector<std::pair<int, std::string>>> certificates = {
        {{benefits::kColLeaveType, "0"},
         {benefits::kColSickHours, "24"},
         {benefits::kColFundHours, "8"},
         {benefits::kColSeries, "CCMAM"},
         {benefits::kColNumber, "100"},
         {benefits::kColStartDate, "01.03.2011"},
         {benefits::kColEndDate, "05.03.2011"}},
        {{benefits::kColLeaveType, "1"},
         {benefits::kColSickHours, "16"},
         {benefits::kColSeries, "CCMAM"},
         {benefits::kColNumber, "101"},
         {benefits::kColStartDate, "14.03.2011"},
         {benefits::kColEndDate, "15.03.2011"}},
    };
    for (const auto& cells : certificates) {
        // Opened again for each certificate, so the second pass starts from what the first one
        // saved.
        auto entry = benefits::OpenMedicalEntry(
            payroll::ReadEmployeeMonth(typed.ctx.CompanyFolder, typed.date, typed.ctx.EmployeeList,
                                       2),
            3, 2011, benefits::ReadMedicalCertificates(typed.ctx.CompanyFolder, 3), typed.op);
        ASSERT_TRUE(entry);
        // A row with a file position is already stored, so a new one is added for this
        // certificate; otherwise the row the entry opened with is used. Either way rows.back() is
        // the one to fill.
        if (entry->rows.front().file_position >= 0) {
            ASSERT_TRUE(benefits::AddCertificate(entry->rows, "2", entry->base, typed.op));
        }
        for (const auto& [column, text] : cells) {
            ASSERT_TRUE(benefits::SetCertificateCell(entry->rows.back(), column, text,
                                                     benefits::ContextOf(*entry), typed.op));
        }
        benefits::SaveMedicalLeave(*entry, typed.ctx.CompanyFolder, inputs, typed.date);
    }
    EXPECT_EQ(imported.Files(), typed.Files());

    // A base of 2200 in each month before: 0.75 x 2200 x 24 / 168 and its fund part for 8 hours.
    const auto stored = benefits::ReadMedicalCertificates(imported.ctx.CompanyFolder, 3);
    ASSERT_EQ(stored.size(), 2u);
    // 1650 x 24 / 168 is 235.71, stored as 236; the fund's 8 of the 24 hours come to 78.57, stored
    // as 79.
    EXPECT_EQ(stored[0].pay, 236);
    EXPECT_EQ(stored[0].fund_pay, 79);
    EXPECT_EQ(stored[1].fund_pay, stored[1].pay);  // pregnancy: the fund bears it all
    EXPECT_EQ(imported.Lines().at(1).sick_pay, stored[0].pay + stored[1].pay);

    const auto before = imported.Files();
    // Each row is an error this time, because its certificate is already stored for the month.
    EXPECT_EQ(imported.Import(transfer::ImportKind::kMedical, csv).errors.size(),
              2u);  // already there
    EXPECT_EQ(imported.Files(), before);
}

// A small import of every kind that writes, on a company where it is clean
// (certificates and vacation need hours the timesheet leaves free).
struct WritingImport {
    transfer::ImportKind kind;
    std::string csv;
    std::string timesheet_first;  // imported before, "" for none

    // The company made ready for the import: two deduction types, the hours.
    void Prepare(Company& co) const {
        // Set in ctx alone, not in a file, so it does not show in the snapshots of the folder.
        co.ctx.CompanySettings.deduction_count = 2;
        if (!timesheet_first.empty()) {
            ASSERT_TRUE(co.Import(transfer::ImportKind::kTimesheet, timesheet_first).written);
        }
    }
};

std::vector<WritingImport> WritingImports() {
    using transfer::ImportKind;
    // 40 hours stay free for each employee, enough for the 16 and 8 hours of vacation and of sick
    // leave below.
    const std::string free_hours = "MARCA;ORE_LUCRATE\n1;128\n2;128\n3;128\n";
    return {
        {ImportKind::kTimesheet, "MARCA;ORE_LUCRATE;PRIME;AJUTOR_DECES\n1;120;100;\n2;160;;500\n",
         ""},
        {ImportKind::kAdvances, "MARCA;AVANS;PROCENT\n1;300;\n3;;40\n", ""},
        {ImportKind::kDeductions, "MARCA;TIP;SUMA\n1;1;25,75\n2;1;50\n1;2;10\n", ""},
        {ImportKind::kTickets, "MARCA;NUMAR;VALOARE\n1;20;9,57\n3;18;\n", ""},
        {ImportKind::kVacation, "MARCA;ORE_CO;PRIMA\n2;16;100\n3;8;\n", free_hours},
        {ImportKind::kEmployees,
         "MARCA;NUME;PRENUME;CNP;DATA_ANGAJARE;SALARIU_BAZA\n"
         ";POP;ANA;2900512401238;01.03.2011;1500\n"
         "2;;;;;2500\n"
         ";RUS;EVA;1960203400774;15.03.2011;1800\n",
         ""},
        {ImportKind::kMedical,
         "MARCA;SERIE;NUMAR;DATA_INCEPUT;DATA_SFARSIT;TIP;ORE;ORE_FOND\n"
         "2;CCMAM;100;01.03.2011;02.03.2011;0;16;\n"
         "3;CCMAM;101;07.03.2011;07.03.2011;1;8;\n",
         free_hours},
    };
}

// The names of the files that differ between two folders ("" when none).
std::string Changed(const FolderFiles& a, const FolderFiles& b) {
    std::set<std::string> names;
    for (const auto* files : {&a, &b}) {
        for (const auto& [name, bytes] : *files) names.insert(name);
    }
    std::string changed;
    for (const std::string& name : names) {
        const auto x = a.find(name);
        const auto y = b.find(name);
        // The two end() tests come first, since a file missing on one side has no contents to
        // compare.
        if (x == a.end() || y == b.end() || x->second != y->second) changed += name + " ";
    }
    return changed;
}

// Each file of the folder now is its old or its new content (absent counts
// as a content); the copies and the marker of an operation cut short are not
// company files.
void ExpectEveryFileOldOrNew(const FolderFiles& now, const FolderFiles& before,
                             const FolderFiles& after, const std::string& when) {
    std::set<std::string> names;
    for (const auto* files : {&now, &before, &after}) {
        for (const auto& [name, bytes] : *files) names.insert(name);
    }
    for (const std::string& name : names) {
        if (common::IsTemporaryName(name) || name.starts_with("INTRERUPT.")) continue;
        const auto is = [&](const FolderFiles& files) {
            const auto it = files.find(name);
            const auto there = now.find(name);
            const bool absent = it == files.end();
            const bool gone = there == now.end();
            // Missing on both sides counts as equal and missing on one side as different; contents
            // are compared only when the file is in both. A file the import creates may thus be
            // absent, as before, or complete, as after.
            return absent || gone ? absent == gone : it->second == there->second;
        };
        EXPECT_TRUE(is(before) || is(after)) << when << ": " << name << " is neither old nor new";
    }
}

// Killed at every step of its writing, an import leaves each file old or new;
// the next operation on the company makes them all old or all new. A file of
// new employees imported again after the kill adds those that are missing and
// no one twice.
TEST(ImportAllOrNothing, KilledAtEveryStep) {
    for (const WritingImport& c : WritingImports()) {
        // The kind's numeric value is the index of its name, so ImportKinds() must list the names
        // in the order of the enum.
        SCOPED_TRACE(transfer::ImportKinds()[static_cast<std::size_t>(c.kind)]);
        Company co;
        // co is the one that is killed; reference runs the import undisturbed and supplies the
        // contents expected afterwards.
        Company reference;
        for (Company* each : {&co, &reference}) c.Prepare(*each);
        const FolderFiles before = co.Files();
        // The outcome of reference is used to judge co, which holds only if both start from the
        // same bytes.
        ASSERT_EQ(Changed(reference.Files(), before), "");
        const auto done = reference.Import(c.kind, c.csv);
        ASSERT_TRUE(done.written) << transfer::FormatImportError(done.errors.front());
        const FolderFiles after = reference.Files();
        // An import that changed nothing would make old and new the same, and the checks below
        // would prove nothing.
        ASSERT_NE(after, before);
        // An employee import also changes the list in memory. Restore touches files only, so
        // copies of both lists are kept and put back after each step.
        const common::lnom_ob employees = co.ctx.EmployeeList;
        const common::lnom_ob places = co.ctx.PaymentPlaceList;

        fixture::ForEachKillPoint(
            [&] {
                // A refused import returns normally with written false; the throw keeps it from
                // passing as a run that finished.
                if (!co.Import(c.kind, c.csv).written) throw std::runtime_error("not written");
            },
            [&](int step, bool finished) {
                const std::string when = "killed at step " + std::to_string(step);
                // Checked before the recovery, when some files may be new and others still old;
                // only a file that is neither is wrong.
                ExpectEveryFileOldOrNew(co.Files(), before, after, when);
                common::CompleteInterruptedWrites(co.company.folder());
                const FolderFiles now = co.Files();
                // After the recovery a mixture is no longer allowed: the folder must equal one of
                // the two snapshots as a whole.
                EXPECT_TRUE(now == before || now == after)
                    << when << ": not old " << Changed(now, before) << ", not new "
                    << Changed(now, after);
                if (finished) {
                    EXPECT_EQ(Changed(now, after), "") << when;
                }
                if (c.kind == transfer::ImportKind::kEmployees) {
                    const auto again = co.Import(c.kind, c.csv);
                    EXPECT_TRUE(again.written) << when;
                    // With the folder new, the two people without codes are already there and both
                    // rows are skipped; with it old, both are added.
                    EXPECT_EQ(again.skipped.size(), now == after ? 2u : 0u) << when;
                    EXPECT_EQ(Changed(co.Files(), after), "")
                        << when << ": the rerun adds the rest, once";
                }
                // The next step has to begin from the same files and lists as this one did.
                co.Restore(before);
                co.ctx.EmployeeList = employees;
                co.ctx.PaymentPlaceList = places;
            });
    }
}

// A write that fails at any point before the files are put in place leaves
// every byte as it was and says so, naming the file; one that fails while they
// are put in place is finished by the next operation on the company.
TEST(ImportAllOrNothing, AFailedWriteChangesNoByte) {
    struct Failure {
        const char* at;  // the step of the file layer that fails
        // Picks the half of the writing in which the step has to fail: false before the point of
        // no return, true after it.
        bool renaming;   // once the files are being put in place
    };
    const Failure failures[] = {
        {"append", false}, {"sync", false}, {"commit", false}, {"renamed", true}};
    for (const WritingImport& c : WritingImports()) {
        for (const Failure& f : failures) {
            SCOPED_TRACE(transfer::ImportKinds()[static_cast<std::size_t>(c.kind)] + " at " + f.at);
            Company co;
            c.Prepare(co);
            const FolderFiles before = co.Files();
            const common::lnom_ob employees = co.ctx.EmployeeList;
            bool placing = false;
            // Called with the name of a point the file layer has reached. It throws only in the
            // wanted phase, so a step of the same name in the other phase is let through.
            common::SetWriteFaultHook([&](std::string_view point) {
                if (point == "point of no return") placing = true;
                if (point == f.at && placing == f.renaming) {
                    throw common::FileError("EROARE LA SCRIEREA FISIERULUI: disc plin", {});
                }
            });
            std::string message;
            try {
                // Should nothing be thrown, message stays empty and the checks of its text below
                // fail.
                co.Import(c.kind, c.csv);
            } catch (const common::FileError& e) {
                message = e.what();
            }
            // The hook holds references to f and placing, so it is taken out before they go, and
            // before the recovery below writes.
            common::SetWriteFaultHook({});
            if (!f.renaming) {
                EXPECT_TRUE(message.ends_with("NU S-A MODIFICAT NIMIC")) << message;
                EXPECT_EQ(Changed(co.Files(), before), "");
                // The list in memory must not keep people whose files were never put in place.
                EXPECT_EQ(co.ctx.EmployeeList.size(), employees.size());
                continue;
            }
            EXPECT_NE(message.find("IMPORTUL A FOST INTRERUPT"), std::string::npos) << message;
            // The interruption stays on record until the recovery has run, and the recovery
            // carries the import forward, so the files then differ from before.
            EXPECT_TRUE(transfer::ImportInterrupted(co.company.folder(), 3));
            common::CompleteInterruptedWrites(co.company.folder());
            EXPECT_FALSE(transfer::ImportInterrupted(co.company.folder(), 3));
            EXPECT_NE(Changed(co.Files(), before), "");
        }
    }
}

}  // namespace

namespace {

TEST(ImportCount, RomanianPutsDeAfterTwentyAndMore) {
    // The wording depends on the last two digits: 1 to 19 take no de, while 20 to 99 and 00 do, as
    // in 120 and 200; 0 itself takes none.
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "0 erori"},     {1, "1 eroare"},       {2, "2 erori"},
        {19, "19 erori"},   {20, "20 de erori"},   {101, "101 erori"},
        {119, "119 erori"}, {120, "120 de erori"}, {200, "200 de erori"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(transfer::CountOf(n, "eroare", "erori"), text);
}

}  // namespace
