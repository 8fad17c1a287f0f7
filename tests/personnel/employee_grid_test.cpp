#include "personnel/employee_grid.h"

#include <gtest/gtest.h>

#include "mocks/scripted_operator.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"
#include "support/fixture_date.h"

namespace {

using fixture::Date;
using personnel::EmployeeGridQuery;
using personnel::EmployeeGridRows;

// February 2011: 1 at place 1 with leave pay, 2 at place 2, 3 hired in March
// (a line, marked X), 4 left in January (no line: unlinked), 5 left in 2010.
class EmployeeGridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture::FixtureCompany c(temp_.path(), 2011);
        auto person = [](int code, const char* surname, const char* first) {
            fixture::NewEmployee s;
            s.code = code;
            s.surname = surname;
            s.first_name = first;
            return s;
        };
        fixture::NewEmployee a = person(1, "POP", "ANA");
        fixture::NewEmployee b = person(2, "ZAHARIA", "ION");
        fixture::NewEmployee hired = person(3, "MARIN", "DAN");
        hired.hire = {1, 3, 2011};
        fixture::NewEmployee left = person(4, "LUCA", "IOANA");
        left.leave = {15, 1, 2011};
        fixture::NewEmployee old = person(5, "VLAD", "RADU");
        old.leave = {15, 6, 2010};
        int slot = c.AddEmployee(a);
        c.income(slot).monthly_history.vacation_pay(2) = 300;
        c.AddEmployee(b);
        c.AddEmployee(hired);
        c.AddEmployee(left);
        c.AddEmployee(old);
        c.AddLine(2, fixture::FixtureCompany::LineFor(a, 1));
        c.AddLine(2, fixture::FixtureCompany::LineFor(b, 2));
        c.AddLine(2, fixture::FixtureCompany::LineFor(hired, 1));
        c.Write();
        folder_ = c.folder();
        personnel::BuildEmployeeIndex(folder_, employees_, nullptr, op_);
        places_.AddEntry(2, -1, "", "DEPOZIT", 'C', ' ');
        places_.AddEntry(1, -1, "", "SEDIU", 'C', ' ');
        payroll::BuildMonthIndex(folder_, Date(28, 2, 2011), employees_, places_);
    }

    std::vector<personnel::EmployeeGridRow> Rows(EmployeeGridQuery q) {
        q.year = 2011;
        q.month = 2;
        return EmployeeGridRows(folder_, employees_, places_, q);
    }

    fixture::TempFolder temp_;
    std::filesystem::path folder_;
    common::lnom_ob employees_;
    common::lnom_ob places_;
    ScriptedOperator op_;
};

TEST_F(EmployeeGridTest, RowsOfTheMonthWithTheirMarks) {
    // The hired-in-March employee has no link (not active), so only 1 and 2
    // are linked; with the unlinked ones everyone shows, in name order.
    auto linked = Rows({});
    ASSERT_EQ(linked.size(), 2u);
    EXPECT_EQ(linked[0].name, "POP ANA");
    EXPECT_EQ(linked[0].number, "    1");
    EXPECT_EQ(linked[0].code_cell, "     1");
    EXPECT_EQ(linked[0].place_cell, "    1");
    EXPECT_EQ(linked[0].leave_cell, "DA");
    EXPECT_EQ(linked[1].place_cell, "    2");
    EXPECT_EQ(linked[1].leave_cell, " ");

    auto all = Rows({.include_unlinked = true});
    ASSERT_EQ(all.size(), 5u);
    std::map<std::int32_t, std::string> marks;
    for (const auto& r : all) marks[r.code] = r.place_cell;
    EXPECT_EQ(marks[3], " X");  // hired after February
    EXPECT_EQ(marks[4], " P");  // left in January
    EXPECT_EQ(marks[5], " P");  // left the year before
    EXPECT_EQ(all.back().number, "    5");
}

TEST_F(EmployeeGridTest, ByPlaceAndPlaceFilter) {
    // By place: blocks in payment-place list order (1 SEDIU first in code order).
    auto by_place = Rows({.by_place = true, .include_unlinked = true});
    ASSERT_EQ(by_place.size(), 2u);
    EXPECT_EQ(by_place[0].code, 1);
    EXPECT_EQ(by_place[1].code, 2);
    auto only_two = Rows({.place_filter = 2});
    ASSERT_EQ(only_two.size(), 1u);
    EXPECT_EQ(only_two[0].code, 2);
}

TEST_F(EmployeeGridTest, AnEntryNotYetWrittenIsNotRead) {
    // A new employee's entry (slot -1) linked to a line: shown from its link.
    common::NomenEntry& e = employees_.AddEntry(9, -1, "C", "NOU NOU", ' ', ' ');
    e.payload = common::MonthLink{3, 1, '0'};
    auto rows = Rows({});
    auto it = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.code == 9; });
    ASSERT_NE(it, rows.end());
    EXPECT_EQ(it->slot, -1);
    EXPECT_EQ(it->place_cell, "    1");
    EXPECT_EQ(it->leave_cell, " ");
}

}  // namespace
