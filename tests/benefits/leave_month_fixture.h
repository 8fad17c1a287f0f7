#pragma once
// March 2011 of a small company for the leave tests: employees and lines are
// added, then Index() writes the files and links the month as a window does.

#include <gtest/gtest.h>

#include "common/calendar_date.h"
#include "common/nomenclature.h"
#include "company/company_settings.h"
#include "company/tax_table.h"
#include "mocks/scripted_operator.h"
#include "payroll/engine.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"

class LeaveMonthTest : public ::testing::Test {
  protected:
    static constexpr int kMonth = 3;
    fixture::TempFolder temp;
    fixture::FixtureCompany company{temp.path(), 2011};
    ScriptedOperator op;
    company::CompanySettings settings;
    company::TaxTable tax;
    common::CalendarDate date;
    common::lnom_ob employees;

    LeaveMonthTest() { common::SetDate(date, 31, kMonth, 2011); }

    // An employee with a line of the month: base salary, norm 168, full norm.
    int AddEmployeeWithLine(const fixture::NewEmployee& person, double base_salary) {
        const int slot = company.AddEmployee(person);
        payroll::PayrollLine line = fixture::FixtureCompany::LineFor(person, 1);
        line.base_salary = base_salary;
        line.part_time_code = '0';
        line.contract_code = '0';
        company.AddLine(kMonth, line);
        return slot;
    }
    void Index() {
        company.Write();
        personnel::BuildEmployeeIndex(company.folder(), employees, nullptr, op);
        common::lnom_ob places;
        payroll::BuildMonthIndex(company.folder(), date, employees, places);
    }
    payroll::EngineInputs Inputs() const { return {tax, settings, date}; }
    payroll::EmployeeMonth Records(int code) const {
        return payroll::ReadEmployeeMonth(company.folder(), date, employees, code);
    }
};
