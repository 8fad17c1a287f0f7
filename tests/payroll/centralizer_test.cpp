/*
 * Checks the employer's pension totals at two depths, and the bytes of an accounting note. The
 * first test writes a small company to disk and takes it through the employee index, the opening
 * of the month and the payroll run before centralizing, each step needing the one before. The
 * second skips all that and hands ready results to ComputeEmployerTotals, so that the cap of a
 * group can be tried by year, category and hours. The last compares an encoded note record with an
 * image built by hand.
 */
#include "payroll/centralizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "common/real6.h"
#include "company/work_context.h"
#include "mocks/scripted_operator.h"
#include "payroll/month_context.h"
#include "payroll/payroll_run.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"

namespace {

using fixture::FixtureCompany;

// 2007 coefficients (amounts in the old unit, as the file keeps them): tax 16 %,
// minimum wage 390, average wage 1550, pension 29.5 % in all of which the
// employee's 9.5 %.
constexpr std::string_view kTaxTable2007 =
    "0.16                                    IMPOZIT PE SALARIU\r\n"
    "2500000  1000000                        DEDUCERE DE BAZA, SUPLIMENTARA\r\n"
    "3900000.0  15500000.0                   SALARIU MINIM, MEDIU\r\n"
    "0.2950  0.345  0.395  0.0950  0.00500   CAS\r\n"
    "0.020  0.010                            SOMAJ\r\n"
    "0.070  0.065                            SANATATE\r\n"
    "0.0075                                  ITM\r\n"
    "0.0075                                  FNUASS\r\n"
    "0.0025                                  FOND GARANTARE\r\n"
    "1                                       CHELTUIELI PROFESIONALE\r\n"
    "1                                       DATOREAZA FOND RISC\r\n";

// March 2007, norm 168: employee 1 full time at 9000 (the engine caps the
// person's base at 5 x 1550 = 7750), employee 2 half the norm at 10000 (paid
// 5000, under the person's cap). The group was paid 252 hours, one and a half
// norms: its base is at most 7750 x 1.5 = 11625 instead of 7750 + 5000 = 12750,
// and the employer's 20 % of it is 2325.
TEST(EmployerTotals2007, TheGroupsPensionBaseIsCappedByItsHours) {
    fixture::TempFolder temp;
    FixtureCompany company{temp.path(), 2007};
    for (int code : {1, 2}) {
        const fixture::NewEmployee person = fixture::Hire(code, {1, 1, 2005});
        company.AddEmployee(person);
        payroll::PayrollLine l = FixtureCompany::LineFor(person, 1, payroll::kCategoryNormal);
        l.norm_hours = 168;
        // The base salary is for a full norm, so employee 2 earns 10000 x 84 / 168 = 5000.
        l.base_salary = code == 1 ? 9000 : 10000;
        l.hours_worked = code == 1 ? 168 : 84;
        l.salary_percent = 1;
        l.part_time_code = '0';
        l.contract_code = '0';
        company.AddLine(3, l);
    }
    company.Write();
    // Opening the stream truncates, so these coefficients replace any tax table that Write has
    // left. The temporary stream closes at the end of the statement, before the run begins.
    std::ofstream(company.folder() / "IMPOZIT.DAT", std::ios::binary) << kTaxTable2007;

    // No answers are queued, so any confirmation asked during the steps below fails the test.
    ScriptedOperator op;
    company::WorkContext ctx;
    common::CalendarDate date;
    common::SetDate(date, 31, 3, 2007);
    ctx.CompanyFolder = company.folder();
    ctx.WorkingYear = 2007;
    ctx.WorkingDate = date;
    ctx.PaymentPlaceList.AddEntry(1, 0, "", "SEDIU", 'C', ' ');
    // The index is built from the company folder, so the employees must have been written there
    // first.
    personnel::BuildEmployeeIndex(ctx.CompanyFolder, ctx.EmployeeList, nullptr, op);
    // These steps use ASSERT because the totals mean nothing once one of them has failed.
    ASSERT_TRUE(payroll::OpenMonth(ctx, op, 'S', date));
    ASSERT_TRUE(payroll::RunPayroll(ctx, op, date, false, true));

    const auto totals = payroll::CentralizeSilently(ctx, op, date, temp.path());
    ASSERT_TRUE(totals) << (op.messages.empty() ? "" : op.messages.back());
    // Each person's contribution is rounded before the sum: 7750 x 0.095 = 736.25 becomes 736.
    EXPECT_EQ(totals->individual_pension, 736 + 475);  // 9.5 % of 7750 and of 5000
    EXPECT_EQ(totals->pension_base[0], 11625);
    EXPECT_EQ(totals->pension_employer[0], 2325);
    // Both employees are in the normal category, so the total equals that one group's share.
    EXPECT_EQ(totals->employer_pension, 2325);
}

// The pension bases of the groups as the totals block prints them, from
// results put together by hand: average wage 1000 (a cap of 5000 a norm),
// norm 160.
TEST(EmployerTotals, GroupCapByMonthGroupAndHours) {
    struct Person {
        std::int32_t category;
        // The three kinds of hours are added up to find how many norms a group was paid.
        double worked, vacation, sick;
        double pension_base;
    };
    // A capped group's base is the smaller of its people's summed bases and 5000 x hours / 160. In
    // the case of the group's sum, 240 hours allow 7500 and the 7400 stands; capping each person
    // would cut the 2600 to 2500 and give 7300.
    struct Case {
        const char* what;
        int year, month;
        std::vector<Person> people;
        // Expected bases after the cap. In the case with all three other groups, the conventions
        // add up 2000 + 2000 over 80 hours and are cut to 2500, while special conditions have only
        // 40 hours and get 1250.
        double normal, owner, special, conventions;
    } cases[] = {
        {"half a norm: half the cap", 2007, 12, {{0, 80, 0, 0, 4000}}, 2500, 0, 0, 0},
        {"no group cap from 2008", 2008, 1, {{0, 80, 0, 0, 4000}}, 4000, 0, 0, 0},
        {"vacation and medical-leave hours count",
         2007,
         12,
         {{0, 80, 40, 40, 6000}},
         5000,
         0,
         0,
         0},
        {"the cap is on the group's sum, not on each person",
         2007,
         12,
         {{0, 160, 0, 0, 4800}, {0, 80, 0, 0, 2600}},
         7400,
         0,
         0,
         0},
        {"from August 2007 the auditors' hours count with the normal group",
         2007,
         10,
         {{0, 80, 0, 0, 4000}, {4, 80, 0, 0, 1000}},
         5000,
         0,
         0,
         0},
        {"before August 2007 the auditors are not in the normal group",
         2007,
         3,
         {{0, 80, 0, 0, 4000}, {4, 80, 0, 0, 1000}},
         2500,
         0,
         0,
         0},
        {"owner, special conditions and conventions (9 with 19) on their own hours",
         2007,
         12,
         {{1, 80, 0, 0, 4000}, {7, 40, 0, 0, 4000}, {9, 40, 0, 0, 2000}, {19, 40, 0, 0, 2000}},
         0,
         2500,
         1250,
         2500},
        {"a group paid without hours is not capped", 2007, 12, {{9, 0, 0, 0, 3000}}, 0, 0, 0, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        company::WorkContext ctx;
        ctx.TaxTable.average_wage = 1000;
        // The employer pays the difference of the two rates, 0.3 - 0.1 = 0.2, which the last check
        // of the loop uses.
        ctx.TaxTable.cas_normal = 0.3;
        ctx.TaxTable.cas_employee = 0.1;
        payroll::PayrollMonth month;
        common::SetDate(month.date, 1, c.month, c.year);
        month.norm_hours = 160;
        std::vector<std::size_t> indexes;
        // The results are filled in directly and no payroll run takes place, so a base reaches the
        // totals exactly as the case states it.
        for (const Person& p : c.people) {
            payroll::RunEmployee e;
            e.line.category = p.category;
            e.kept = true;
            e.result.person_count = 1;
            e.result.hours_worked = p.worked;
            e.result.vacation_hours = p.vacation;
            e.result.sick_hours = p.sick;
            e.result.pension_base = p.pension_base;
            // The size before the push is the position that the new employee is about to take.
            indexes.push_back(month.employees.size());
            month.employees.push_back(e);
        }
        const payroll::EmployerTotals t = payroll::ComputeEmployerTotals(ctx, month, indexes);
        EXPECT_EQ(t.normal_base, c.normal);
        EXPECT_EQ(t.owner_base, c.owner);
        EXPECT_EQ(t.special_base, c.special);
        EXPECT_EQ(t.conventions_base, c.conventions);
        // The contribution is worked out on the capped base and rounded to a whole amount: 2500 x
        // 0.2 = 500.
        EXPECT_EQ(t.normal_cas, std::round(c.normal * 0.2));
    }
}

TEST(NoteRecord, EveryFieldAtItsOffsetTheRestZero) {
    const common::CalendarDate date{31, 3, 2011};
    const auto image = payroll::EncodeNoteRecord({421, 5311, -1.5, "Plata salarii"}, date);
    // The braces zero the whole image. Since all of it is compared at the end, a stray byte in a
    // gap between fields fails the test as well.
    std::array<std::uint8_t, payroll::kNoteRecordSize> expected{};
    expected[0] = 50;  // note number
    expected[20] = ' ';
    const std::string day = "31.03.2011";
    // Texts are stored as a length byte followed by their characters; the date fills bytes 22 to
    // 31 and the two after it stay zero.
    expected[21] = static_cast<std::uint8_t>(day.size());
    std::copy(day.begin(), day.end(), expected.begin() + 22);
    const auto debit = common::EncodeReal6RoundHalfUp(421);
    const auto credit = common::EncodeReal6RoundHalfUp(5311);
    // Each account takes six bytes, so the debit ends at 39 and the credit follows at once.
    std::copy(debit.begin(), debit.end(), expected.begin() + 34);
    std::copy(credit.begin(), credit.end(), expected.begin() + 40);
    // The amount is a ten-byte extended real, lowest byte first, in bytes 58 to 67; the low seven
    // bytes of its mantissa are zero.
    expected[65] = 0xC0;  // -1.5: mantissa 0xC000000000000000, exponent 0x3FFF and the sign
    expected[66] = 0xFF;
    expected[67] = 0xBF;
    const std::string text = "Plata salarii";
    // The length is 13, so the text ends at byte 101 and the rest of the record is zero.
    expected[88] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), expected.begin() + 89);
    EXPECT_EQ(image, expected);
}

}  // namespace
