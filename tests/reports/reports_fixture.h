#pragma once
// A small company of 2011 with January to March computed by the payroll run,
// opened as the dispatcher leaves the context for a window: the reports read
// the months the run stored.

#include <gtest/gtest.h>

#include <fstream>

#include "benefits/medical_certificate.h"
#include "common/calendar_date.h"
#include "company/work_context.h"
#include "mocks/scripted_operator.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_run.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"
#include "support/tax_table_2011.h"

class ReportsTest : public ::testing::Test {
  protected:
    static constexpr int kYear = 2011;
    static constexpr int kMonths = 3;
    fixture::TempFolder temp;
    fixture::FixtureCompany company{temp.path(), kYear};
    ScriptedOperator op;
    company::WorkContext ctx;

    // Employee 1 full time at place 1, 2 part time (4 h) at place 2, 3 hired in
    // February at place 1; base salaries 3000, 1500, 2200.
    void AddStaff() {
        Add(fixture::Hire(1), 1, '0', 3000, 168);
        Add(fixture::Hire(2), 2, '2', 1500, 84);
        Add(fixture::Hire(3, {1, 2, kYear}), 1, '0', 2200, 168, 2);
    }
    void Add(fixture::NewEmployee person, std::int32_t place, char part_time, double base,
             std::int32_t hours, int first_month = 1) {
        person.part_time_code = part_time;
        person.occupation_code = "241101";
        person.occupation_name = "ECONOMIST";
        const int slot = company.AddEmployee(person);
        company.income(slot).contract_number = "C" + std::to_string(person.code);
        company.income(slot).contract_date = "01.01.2010";
        for (int m = first_month; m <= kMonths; ++m) {
            company.AddLine(m, Line(person, place, part_time, base, hours));
        }
    }
    // A line of the person at the place, at full salary percent.
    static payroll::PayrollLine Line(const fixture::NewEmployee& person, std::int32_t place,
                                     char part_time, double base, std::int32_t hours) {
        payroll::PayrollLine line = fixture::FixtureCompany::LineFor(person, place);
        line.base_salary = base;
        line.hours_worked = hours;
        line.salary_percent = 1;
        line.part_time_code = part_time;
        line.contract_code = '0';
        return line;
    }
    // Writes the files, fills the context and runs the payroll of every month.
    void RunMonths(int working_month = kMonths) {
        OpenAndRun(company, ctx, kYear, 1, kMonths);
        SetWorkingMonth(working_month);
    }
    // The company's files written, its context filled and months first..last run.
    void OpenAndRun(const fixture::FixtureCompany& c, company::WorkContext& w, int year, int first,
                    int last) {
        c.Write();
        std::ofstream(c.folder() / "IMPOZIT.DAT", std::ios::binary) << fixture::kTaxTable2011;
        w.CompanyFolder = c.folder();
        w.WorkingYear = year;
        w.CompanySettings.company_name = "ALFA$SRL";
        w.CompanySettings.trade_register_no = "J12/1/2001";
        w.CompanySettings.fiscal_code = "RO123";
        personnel::BuildEmployeeIndex(c.folder(), w.EmployeeList, nullptr, op);
        w.PaymentPlaceList.AddEntry(1, 0, "", "SEDIU", 'C', ' ');
        w.PaymentPlaceList.AddEntry(2, 0, "", "PUNCT LUCRU", 'C', ' ');
        for (int m = first; m <= last; ++m) {
            const common::CalendarDate d = company::LastDayOfMonth(m, year);
            ASSERT_TRUE(payroll::RunPayroll(w, op, d, false, true)) << m;
        }
    }
    // The staff with medical-leave hours of employee 1 in February's history,
    // no month run, working month March.
    void SickInFebruary(double hours) {
        AddStaff();
        company.income(0).monthly_history.sick_hours(2) = hours;
        company.Write();
        OpenAndRun(company, ctx, kYear, 1, 0);
        SetWorkingMonth(3);
    }
    // A saved medical certificate of the month (CO_CMmm.DAT of the company).
    void AddCertificate(int month, std::int32_t code, std::int32_t type, std::int32_t hours,
                        std::int32_t fund_hours, double pay, double fund_pay) {
        benefits::MedicalCertificate c = benefits::NewCertificate(std::to_string(code));
        c.leave_type = type;
        c.sick_hours = hours;
        c.fund_hours = fund_hours;
        c.pay = pay;
        c.fund_pay = fund_pay;
        std::vector<benefits::MedicalCertificate> one = {c};
        benefits::WriteMedicalCertificates(company.folder(), month, one);
    }
    void SetWorkingMonth(int month) {
        ctx.WorkingMonth = month;
        ctx.WorkingDate = company::LastDayOfMonth(month, kYear);
    }
    personnel::EmployeeIncomeRecord Income(int code) const {
        return payroll::ReadEmployeeMonth(company.folder(), ctx.WorkingDate, ctx.EmployeeList, code)
            .income;
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos) end = text.size();
            out.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return out;
    }
    static std::string ReadText(const std::filesystem::path& p) {
        const auto bytes = fixture::ReadBytes(p);
        return std::string(bytes.begin(), bytes.end());
    }
};
