/*
 * Builds small staff lists in memory, has personnel listings for March 2011 written to a file and
 * searches the text that comes back. Employee makes one staff entry, with or without a payroll
 * line, and Write turns a listing id and such entries into the text of the file. The tests then
 * look for names, dates, labels and totals that must or must not appear.
 */
#include "personnel/personnel_listings.h"

#include <gtest/gtest.h>

#include <set>

#include "common/record_file.h"
#include "support/fixture_company.h"
#include "support/fixture_date.h"

namespace {

using personnel::ListingEmployee;
using personnel::PersonnelListing;

// A leaving date of {0, 1, 1900} stands for someone still employed. The salary is stored just when
// line is true; otherwise x.line stays empty and the amount passed is dropped.
ListingEmployee Employee(int code, const char* surname, personnel::EmployeeDate hire,
                         personnel::EmployeeDate leave, double salary, bool line) {
    ListingEmployee x;
    personnel::InitEmployeeRecord(x.employee, std::to_string(code), fixture::Date(1, 1, 2011));
    personnel::InitEmployeeIncomeRecord(x.income, std::to_string(code), fixture::Date(1, 1, 2011));
    x.employee.surname = surname;
    x.employee.first_name = "ION";
    x.employee.hire_date = hire;
    x.employee.leave_date = leave;
    if (line) {
        personnel::MonthLineFields f;
        f.base_salary = salary;
        f.payment_place = 1;
        f.part_time_code = '0';
        f.contract_code = '0';
        x.line = f;
    }
    return x;
}

std::string Write(PersonnelListing id, const std::vector<ListingEmployee>& employees) {
    fixture::TempFolder temp;
    personnel::ListingRequest r;
    r.id = id;
    r.month = 3;
    r.year = 2011;
    r.company.company_name = "ALFA$SRL";
    r.date_stamp = "01.04.2011 / 10:00:00";
    common::lnom_ob places;
    places.AddEntry(1, -1, "", "SEDIU", 'C', ' ');
    const auto path = temp.path() / std::string(personnel::PersonnelListingOf(id).file);
    personnel::WritePersonnelListing(r, employees, places, path);
    // Read into the returned string while temp is still in scope, so callers do not depend on the
    // folder.
    return common::ReadWholeFile(path);
}

TEST(PersonnelListingsTest, FifteenListingsWithTheirOwnFiles) {
    std::set<std::string_view> files;
    for (const auto& l : personnel::PersonnelListings()) files.insert(l.file);
    EXPECT_EQ(personnel::PersonnelListings().size(), 15u);
    // The set drops repeated names, so 15 left from 15 listings means no two share a file.
    EXPECT_EQ(files.size(), 15u);
}

TEST(PersonnelListingsTest, RegisterListsAndTotals) {
    const std::vector<ListingEmployee> staff = {
        Employee(1, "POPA", {1, 1, 2010}, {0, 1, 1900}, 1000, true),
        Employee(2, "DINU", {5, 3, 2011}, {0, 1, 1900}, 2000, true),
        Employee(3, "VASILE", {1, 1, 2009}, {10, 2, 2011}, 900, false),
    };
    const std::string total = Write(PersonnelListing::kTotal, staff);
    EXPECT_NE(total.find("Lista personalului existent in evidenta Martie 2011"), std::string::npos);
    EXPECT_NE(total.find("VASILE ION"), std::string::npos);
    EXPECT_NE(total.find("10.02.2011"), std::string::npos);  // the leaving date always
    EXPECT_NE(total.find("Total general incadrare:"), std::string::npos);
    // The one without a line counts with the month's base salary of his history.
    EXPECT_NE(total.find("3000.00"), std::string::npos);

    const std::string month = Write(PersonnelListing::kMonth, staff);
    // VASILE left on 10.02.2011, before March, and has no line.
    EXPECT_EQ(month.find("VASILE"), std::string::npos);
    EXPECT_NE(month.find("3000.00"), std::string::npos);

    const std::string hired = Write(PersonnelListing::kHired, staff);
    // DINU was hired on 05.03.2011, inside the month, and POPA in 2010.
    EXPECT_NE(hired.find("DINU ION"), std::string::npos);
    EXPECT_EQ(hired.find("POPA ION"), std::string::npos);
}

TEST(PersonnelListingsTest, LeaveOrderPutsThoseStillEmployedLast) {
    const std::vector<ListingEmployee> staff = {
        Employee(1, "ANTON", {1, 1, 2010}, {0, 1, 1900}, 1000, true),
        Employee(2, "ZAMFIR", {1, 1, 2010}, {31, 1, 2011}, 1000, true),
    };
    const std::string text = Write(PersonnelListing::kByLeaveDate, staff);
    // By the raw date ANTON would come first, since 1900 is before 2011, and he is first in the
    // input too.
    EXPECT_LT(text.find("ZAMFIR"), text.find("ANTON"));
}

TEST(PersonnelListingsTest, DependantsWithTheirLabels) {
    ListingEmployee x = Employee(1, "POPA", {1, 1, 2010}, {0, 1, 1900}, 1000, true);
    // Index 2 is the third month, the March that Write asks for.
    x.employee.monthly_deductions[2].dependant_units() = 1.5;
    x.employee.dependants[0].surname = "POPA";
    x.employee.dependants[0].first_name = "ANA";
    x.employee.dependants[0].relationship = '2';
    x.employee.dependants[0].disability_grade = '2';
    const std::string text = Write(PersonnelListing::kDependants, {x});
    EXPECT_NE(text.find(" Minor     "), std::string::npos);
    EXPECT_NE(text.find("hand.gr.II"), std::string::npos);
    EXPECT_EQ(text.find("Total general"), std::string::npos);
}

}  // namespace
