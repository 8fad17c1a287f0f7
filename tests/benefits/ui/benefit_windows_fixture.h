#pragma once
// A small March 2011 company as the dispatcher leaves it for the benefit
// windows: two employees (the second with salary percent 0) with lines in
// March (and the first in April), three deduction types, the legal holidays.

#include <filesystem>
#include <string>
#include <vector>

#include "benefits/benefit_fixture.h"
#include "common/paths.h"
#include "company/work_context.h"
#include "support/ui/test_application.h"

namespace benefit_test {

class BenefitWindowsTest : public BenefitTest {
  protected:
    company::WorkContext ctx;
    void SetUp() override {
        fixture::App();
        common::SetInstallationRoot(temp.path());
        fs::create_directories(temp.path() / "TP55" / "SAL2010");
        fs::copy_file(fs::path(SALARII_SOURCE_DIR) / "data" / "sarb_leg.txt",
                      temp.path() / "TP55" / "SAL2010" / "sarb_leg.txt");
        for (int code = 1; code <= 2; ++code) company.AddEmployee(Hire(code));
        auto line = [&](int month, int code, double base, double percent, std::int32_t hours) {
            auto l = FixtureCompany::LineFor(Hire(code), 1);
            l.base_salary = base;
            l.salary_percent = percent;
            l.hours_worked = hours;
            l.norm_hours = 184;
            l.deductions[0] = 10 * code;
            company.AddLine(month, l);
        };
        line(3, 1, 2555, 1, 168);
        line(3, 2, 3000, 0, 184);
        line(4, 1, 2555, 1, 160);
        company.Write();
        ctx.CompanyFolder = company.folder();
        ctx.WorkingDate = date;
        ctx.WorkingMonth = 3;
        ctx.WorkingYear = 2011;
        ctx.PaymentPlaceList.AddEntry(1, -1, "", "SEDIU", 'C', ' ');
        for (int t = 0; t < 3; ++t) {
            ctx.CompanySettings.deduction_types[static_cast<std::size_t>(t)].name =
                "TIP" + std::to_string(t + 1);
        }
        ctx.CompanySettings.deduction_count = 3;
        personnel::BuildEmployeeIndex(company.folder(), ctx.EmployeeList, nullptr, op);
        // The first index fills the lines' blank work norms: done before the windows open.
        payroll::BuildMonthIndex(company.folder(), date, ctx.EmployeeList, ctx.PaymentPlaceList);
    }
    void TearDown() override { common::SetInstallationRoot(common::DefaultInstallationRoot()); }
    std::vector<std::uint8_t> March() {
        return fixture::ReadBytes(payroll::PayrollFile(company.folder(), 3));
    }
};

}  // namespace benefit_test
