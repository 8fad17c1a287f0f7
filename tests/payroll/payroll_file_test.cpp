/*
 * Tests the month's payroll file and the links that tie its lines to the employee list. A test
 * writes the company, indexes its employees and then indexes a month, which stores each active
 * employee's line number in the list entry. Reading an employee's month and copying from the
 * previous month both go through those links, so several tests set a link by hand to see what a
 * missing or wrong one does. Writes are checked against the raw bytes of the file, to show that
 * nothing else in it moved.
 */
#include "payroll/payroll_file.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "mocks/scripted_operator.h"
#include "personnel/employee_files.h"
#include "support/all_or_nothing.h"
#include "support/fixture_company.h"
#include "support/fixture_date.h"

namespace {

using namespace payroll;
using fixture::FixtureCompany;
using fixture::NewEmployee;
using fixture::ReadBytes;
namespace fs = std::filesystem;

using fixture::Date;

using fixture::Hire;

class PayrollFileTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp;
    FixtureCompany company{temp.path(), 2011};
    common::lnom_ob employees;
    common::lnom_ob places;
    ScriptedOperator op;

    // Indexing a month changes the default norm for the whole process, so it is put back for the
    // next test.
    void TearDown() override { SetDefaultNormHours(kInitialNormHours); }

    // Reads the employee files, so company.Write has to come first.
    void Index() { personnel::BuildEmployeeIndex(company.folder(), employees, nullptr, op); }
    // Gives null both for an unknown code and for a known employee without a line in the indexed
    // month. The entry belongs to employees, so indexing another month changes what it says.
    const MonthEntry* Link(int code) {
        const common::NomenEntry* e = employees.FindByCode(code);
        return e && e->payload ? &*e->payload : nullptr;
    }
};

// March 2011: who is linked, what stays in the file unlinked, and what is filled in.
class MarchIndexTest : public PayrollFileTest {
  protected:
    void SetUp() override {
        company.AddEmployee(Hire(1));
        company.AddEmployee(Hire(2, {1, 1, 2010}, {10, 1, 2011}));  // left in January
        NewEmployee three = Hire(3, {15, 1, 2011}, {10, 3, 2011});  // leaves in March
        three.part_time_code = '2';
        three.contract_code = '1';
        company.AddEmployee(three);
        company.AddEmployee(Hire(4, {1, 4, 2011}));  // hired in April
        // Place 5 is known beforehand; place 7 is left out so that the index has to add it.
        places.AddEntry(5, -1, "", "SEDIU", 'C', ' ');

        // norm_code goes into both the part-time and the contract code; a space makes the two
        // blank, which is the case the index fills in.
        auto line = [&](int code, int place, int category, char norm_code) {
            auto l = FixtureCompany::LineFor(Hire(code), place, category);
            l.part_time_code = norm_code;
            l.contract_code = norm_code;
            return l;
        };
        company.AddLine(3, line(1, 5, 0, '0'));   // 0
        company.AddLine(3, line(2, 5, 0, '0'));   // 1: left before March
        company.AddLine(3, line(99, 5, 0, '0'));  // 2: unknown employee
        company.AddLine(3, line(3, 7, 9, ' '));   // 3: new place 7, norm/contract blank
        company.AddLine(3, line(4, 5, 3, '0'));   // 4: hired after March, another group
        auto deleted = line(1, 5, 0, '0');
        // The code -1 marks a deleted line, which the index passes over without reporting it.
        deleted.employee_code = "-1";
        company.AddLine(3, deleted);  // 5
        auto blank = line(1, 7, 1, '0');
        blank.employee_code = "";
        // Differs from the usual norm and stands on the last line, so the test can tell where the
        // default norm was taken from.
        blank.norm_hours = 184;
        company.AddLine(3, blank);  // 6: a blank slot, last line
        company.Write();
        Index();
    }
};

TEST_F(MarchIndexTest, LinksTheEmployeesActiveInTheMonth) {
    const MonthIndexResult r =
        BuildMonthIndex(company.folder(), Date(31, 3, 2011), employees, places);
    EXPECT_EQ(r.lines, 7u);
    EXPECT_EQ(r.linked, 2u);
    EXPECT_EQ(r.unknown_employee, (std::vector<std::size_t>{2, 6}));
    EXPECT_EQ(r.inactive, (std::vector<std::size_t>{1, 4}));

    ASSERT_NE(Link(1), nullptr);
    EXPECT_EQ(Link(1)->line_index, 0);
    EXPECT_EQ(Link(1)->payment_place, 5);
    ASSERT_NE(Link(3), nullptr);  // leaving in March still counts
    EXPECT_EQ(Link(3)->line_index, 3);
    EXPECT_EQ(Link(3)->payment_place, 7);
    // The category number 9 of the line becomes the character '9' in the link.
    EXPECT_EQ(Link(3)->group, '9');
    EXPECT_EQ(Link(2), nullptr);
    EXPECT_EQ(Link(4), nullptr);
    EXPECT_EQ(employees.FindByCode(1)->mark, '*');
    EXPECT_EQ(employees.FindByCode(2)->mark, ' ');

    // The unknown place got an entry; each place carries its first line's group.
    const common::NomenEntry* seven = places.FindByCode(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->name(), "");
    EXPECT_EQ(seven->mark, '9');
    EXPECT_EQ(places.FindByCode(5)->mark, '0');
    EXPECT_EQ(places.FindByCode(5)->payload->group, '0');

    // The last line's norm becomes the default of new lines.
    EXPECT_EQ(DefaultNormHours(), 184);
}

TEST_F(MarchIndexTest, FillsABlankWorkNormFromTheIncomeRecordAndLeavesTheRestAlone) {
    const auto before = fixture::ReadLines(PayrollFile(company.folder(), 3));
    const MonthIndexResult r =
        BuildMonthIndex(company.folder(), Date(31, 3, 2011), employees, places);
    EXPECT_EQ(r.filled, 1u);
    const auto after = fixture::ReadLines(PayrollFile(company.folder(), 3));
    ASSERT_EQ(after.size(), 7u);  // unknown and inactive lines stay in the file
    // Both values come from employee 3's own record, set up with '2' and '1'.
    EXPECT_EQ(after[3].part_time_code, '2');
    EXPECT_EQ(after[3].contract_code, '1');
    for (std::size_t i : {0, 1, 2, 4, 5, 6}) EXPECT_EQ(after[i].raw, before[i].raw) << i;

    // A second index finds nothing left to fill and rewrites nothing.
    const auto bytes = ReadBytes(PayrollFile(company.folder(), 3));
    EXPECT_EQ(BuildMonthIndex(company.folder(), Date(31, 3, 2011), employees, places).filled, 0u);
    EXPECT_EQ(ReadBytes(PayrollFile(company.folder(), 3)), bytes);
}

TEST_F(MarchIndexTest, IndexingAnotherMonthDropsTheOldLinks) {
    BuildMonthIndex(company.folder(), Date(31, 3, 2011), employees, places);
    // Employee 2 left on 10 January, so is active in that month though not in March.
    company.AddLine(1, FixtureCompany::LineFor(Hire(2), 5));
    company.Write();
    BuildMonthIndex(company.folder(), Date(31, 1, 2011), employees, places);
    EXPECT_EQ(Link(1), nullptr);
    EXPECT_EQ(Link(3), nullptr);
    ASSERT_NE(Link(2), nullptr);
    EXPECT_EQ(Link(2)->line_index, 0);
    EXPECT_EQ(employees.FindByCode(1)->mark, ' ');
    // The place added for March stays in the list; just its data for the month is cleared.
    EXPECT_FALSE(places.FindByCode(7)->payload.has_value());
}

TEST_F(PayrollFileTest, AnEmployeeWithTwoLinesIsLinkedOnceToTheLastAndTheOtherReported) {
    company.AddEmployee(Hire(1));
    company.AddEmployee(Hire(2));
    company.AddLine(3, FixtureCompany::LineFor(Hire(1), 5));  // 0
    company.AddLine(3, FixtureCompany::LineFor(Hire(2), 5));  // 1
    company.AddLine(3, FixtureCompany::LineFor(Hire(1), 5));  // 2: 1 again
    company.Write();
    Index();
    const MonthIndexResult r =
        BuildMonthIndex(company.folder(), Date(31, 3, 2011), employees, places);
    EXPECT_EQ(r.linked, 2u);
    EXPECT_EQ(r.repeated, (std::vector<std::size_t>{0}));
    ASSERT_NE(Link(1), nullptr);
    EXPECT_EQ(Link(1)->line_index, 2);
}

TEST_F(PayrollFileTest, MissingMonthFileIsAFileError) {
    company.Write();
    Index();
    EXPECT_THROW(BuildMonthIndex(company.folder(), Date(30, 4, 2011), employees, places),
                 common::FileError);
    // April has no lines and so no file; setting the norm does not create one.
    EXPECT_THROW(SetMonthNormHours(company.folder(), 4, 160), common::FileError);
}

TEST_F(PayrollFileTest, ReadEmployeeMonthGivesTheSlotAndTheLineOrDefaults) {
    company.AddEmployee(Hire(1));
    company.AddEmployee(Hire(2));
    auto line = FixtureCompany::LineFor(Hire(2), 5);
    line.base_salary = 2500;
    company.AddLine(3, FixtureCompany::LineFor(Hire(1), 5));
    company.AddLine(3, line);
    company.Write();
    Index();
    // The month is not indexed in this test: the links are set by hand, so that each case is
    // exactly the one described.
    employees.FindByCode(1)->payload.reset();  // as if 1 had no line this month
    employees.FindByCode(2)->payload = MonthEntry{1, 5, '0'};

    const EmployeeMonth two = ReadEmployeeMonth(company.folder(), Date(31, 3, 2011), employees, 2);
    EXPECT_EQ(two.slot, 1);
    EXPECT_EQ(two.line_index, 1);
    EXPECT_EQ(two.employee.surname, "NUME2");
    EXPECT_EQ(two.line.base_salary, 2500);

    const EmployeeMonth one = ReadEmployeeMonth(company.folder(), Date(31, 3, 2011), employees, 1);
    EXPECT_EQ(one.slot, 0);
    EXPECT_EQ(one.line_index, -1);
    EXPECT_EQ(one.line.employee_code, "");
    EXPECT_EQ(one.line.deduction_type, 15);
    EXPECT_EQ(one.line.norm_hours, DefaultNormHours());

    const EmployeeMonth nobody =
        ReadEmployeeMonth(company.folder(), Date(31, 3, 2011), employees, 12);
    // An unknown code gives a new employee's records: slot -1, the code as asked for, and the
    // month's date as both contract and hire date.
    EXPECT_EQ(nobody.slot, -1);
    EXPECT_EQ(nobody.employee.employee_code, "12");
    EXPECT_EQ(nobody.income.contract_date, "31.03.2011");
    EXPECT_EQ(nobody.employee.hire_date, (personnel::EmployeeDate{31, 3, 2011}));

    // A link to somebody else's line is refused, not shown as this employee's.
    employees.FindByCode(1)->payload = MonthEntry{1, 5, '0'};
    EXPECT_THROW(ReadEmployeeMonth(company.folder(), Date(31, 3, 2011), employees, 1),
                 common::FileError);
}

TEST_F(PayrollFileTest, SetMonthNormHoursRewritesOnlyTheNorm) {
    for (int code = 1; code <= 3; ++code) {
        auto l = FixtureCompany::LineFor(Hire(code));
        l.base_salary = 1000.0 * code;
        // The norms are 168, 160 and 168, so one line already has the value that is about to be
        // set.
        l.norm_hours = code == 2 ? 160 : 168;
        company.AddLine(5, l);
    }
    company.Write();
    auto before = ReadBytes(PayrollFile(company.folder(), 5));
    // Counts all the lines, including the one that already had 160.
    EXPECT_EQ(SetMonthNormHours(company.folder(), 5, 160), 3u);
    const auto after = ReadBytes(PayrollFile(company.folder(), 5));
    for (std::size_t n = 0; n < 3; ++n)
        common::PutI32(common::Bytes(before).subspan(n * 668, 668), 72, 160);
    EXPECT_EQ(after, before);

    // A kill halfway leaves every line with the old norm or every line with the new.
    fixture::ExpectAllOrNothing(company.folder(),
                                [&] { SetMonthNormHours(company.folder(), 5, 150); });
}

// Previous month of March 2011 in the same folder, of January 2011 in
// SAL2010/ALFA beside it.
class CopyFromPreviousMonthTest : public PayrollFileTest {
  protected:
    void SetUp() override {
        for (int code = 1; code <= 3; ++code) company.AddEmployee(Hire(code));
        for (int month : {1, 3}) {
            // Employee 2 comes before 1 here, the reverse of February, so a copy made by line
            // position instead of by employee would swap the amounts.
            company.AddLine(month, FixtureCompany::LineFor(Hire(2)));
            company.AddLine(month, FixtureCompany::LineFor(Hire(1)));
        }
        auto feb = [&](int code, double advance, double deduction) {
            auto l = FixtureCompany::LineFor(Hire(code));
            l.advance = advance;
            l.deductions[0] = deduction;
            // The first and the last of the deductions, with different values, show that the whole
            // list is copied and not just its start.
            l.deductions[29] = deduction + 1;
            return l;
        };
        company.AddLine(2, feb(1, 300, 50));
        company.AddLine(2, feb(2, 400, 60));
        company.AddLine(2, feb(3, 500, 70));  // 3 has no line in March
        company.Write();
        Index();
    }
    void IndexMonth(int month) {
        // Day 28 exists in every month, so one helper serves them all.
        BuildMonthIndex(company.folder(), Date(28, month, 2011), employees, places);
    }
};

TEST_F(CopyFromPreviousMonthTest, CopiesAdvancesOrDeductionsIntoTheLinkedLines) {
    IndexMonth(3);
    ASSERT_TRUE(CopyFromPreviousMonth(company.folder(), Date(31, 3, 2011), 'A', employees, op));
    auto march = fixture::ReadLines(PayrollFile(company.folder(), 3));
    ASSERT_EQ(march.size(), 2u);
    EXPECT_EQ(march[0].advance, 400);  // employee 2
    EXPECT_EQ(march[1].advance, 300);  // employee 1
    // 'A' copies advances alone; deductions wait for 'R'.
    EXPECT_EQ(march[0].deductions[0], 0);

    ASSERT_TRUE(CopyFromPreviousMonth(company.folder(), Date(31, 3, 2011), 'R', employees, op));
    march = fixture::ReadLines(PayrollFile(company.folder(), 3));
    EXPECT_EQ(march[0].deductions[0], 60);
    EXPECT_EQ(march[0].deductions[29], 61);
    EXPECT_EQ(march[1].deductions[0], 50);
    EXPECT_TRUE(op.messages.empty());
    // An unknown kind is a caller's error and throws, whereas a missing month is told to the
    // operator.
    EXPECT_THROW(CopyFromPreviousMonth(company.folder(), Date(31, 3, 2011), 'X', employees, op),
                 std::invalid_argument);
}

TEST_F(CopyFromPreviousMonthTest, AMissingPreviousMonthChangesNothing) {
    fs::remove(PayrollFile(company.folder(), 2));
    IndexMonth(3);
    // Read after indexing, which may itself fill blank codes in the file.
    const auto march = ReadBytes(PayrollFile(company.folder(), 3));
    EXPECT_FALSE(CopyFromPreviousMonth(company.folder(), Date(31, 3, 2011), 'A', employees, op));
    EXPECT_EQ(op.messages, (std::vector<std::string>{"NU EXISTA STAT IN LUNA 02"}));
    EXPECT_EQ(ReadBytes(PayrollFile(company.folder(), 3)), march);
}

TEST_F(CopyFromPreviousMonthTest, JanuaryReadsDecemberOfThePreviousYearsFolder) {
    IndexMonth(1);
    // There is no folder for 2010 yet, so the message names month 12.
    EXPECT_FALSE(CopyFromPreviousMonth(company.folder(), Date(31, 1, 2011), 'A', employees, op));
    EXPECT_EQ(op.messages, (std::vector<std::string>{"NU EXISTA STAT IN LUNA 12"}));

    // The previous year's copy of the company, its folder names in lower case.
    FixtureCompany last_year(temp.path(), 2010);
    auto dec = FixtureCompany::LineFor(Hire(1));
    dec.advance = 700;
    last_year.AddLine(12, dec);
    last_year.Write();
    fs::rename(temp.path() / "SAL2010", temp.path() / "sal2010");
    // The folder is found whatever the case of its name, and the path returned has the name as it
    // is on disk.
    EXPECT_EQ(PreviousYearCompanyFolder(company.folder(), 2011), temp.path() / "sal2010" / "ALFA");

    ASSERT_TRUE(CopyFromPreviousMonth(company.folder(), Date(31, 1, 2011), 'A', employees, op));
    const auto jan = fixture::ReadLines(PayrollFile(company.folder(), 1));
    EXPECT_EQ(jan[1].advance, 700);  // employee 1
    // Employee 2 has no line in December and keeps an advance of 0.
    EXPECT_EQ(jan[0].advance, 0);
}

TEST_F(CopyFromPreviousMonthTest, ALinkToAnotherEmployeesLineIsLeftAlone) {
    IndexMonth(3);
    employees.FindByCode(3)->payload = MonthEntry{0, 0, '0'};  // line 0 is employee 2's
    ASSERT_TRUE(CopyFromPreviousMonth(company.folder(), Date(31, 3, 2011), 'A', employees, op));
    // Employee 3's advance in February was 500; had the link been followed blindly, it could have
    // replaced the 400 of employee 2.
    EXPECT_EQ(fixture::ReadLines(PayrollFile(company.folder(), 3))[0].advance, 400);
}

}  // namespace
