// The demo installation's medical certificates agree with its lines and
// history as the medical leave window would have saved them.

#include <gtest/gtest.h>

#include <cmath>

#include "benefits/medical_certificate.h"
#include "benefits/medical_leave.h"
#include "demo/demo_installation.h"
#include "mocks/scripted_operator.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"

namespace {

// Builds a whole demo installation, then compares each certificate with the employee's payroll
// line and monthly history, which hold the same sick leave.
TEST(DemoCertificatesTest, EachSickEmployeeHasItsCertificateAtItsOwnNumber) {
    fixture::TempFolder temp;
    ScriptedOperator op;
    const auto date = demo::DemoDefaultDate();
    const auto demo = demo::CreateDemoInstallation(
        temp.path() / "root", 80, date, op, std::filesystem::path(SALARII_SOURCE_DIR) / "data");
    ASSERT_TRUE(demo);
    const auto certificates = benefits::ReadMedicalCertificates(demo->company_folder, date.month);
    // Without this the loop over the certificates could pass with nothing compared.
    ASSERT_FALSE(certificates.empty());

    common::lnom_ob employees;
    common::lnom_ob places;
    personnel::BuildEmployeeIndex(demo->company_folder, employees, nullptr, op);
    payroll::BuildMonthIndex(demo->company_folder, date, employees, places);
    // Counting from the payroll side finds sick pay that has no certificate, which the loop over
    // certificates alone would miss.
    int sick_lines = 0;
    for (const auto& e : employees) {
        const auto m = payroll::ReadEmployeeMonth(demo->company_folder, date, employees, e.code());
        if (m.line.sick_pay != 0) ++sick_lines;
    }
    EXPECT_EQ(sick_lines, static_cast<int>(certificates.size()));

    for (std::size_t n = 0; n < certificates.size(); ++n) {
        const benefits::MedicalCertificate& c = certificates[n];
        // Each certificate carries its own record number, counted from 0, in its raw bytes.
        EXPECT_EQ(common::GetI32(c.raw, benefits::MedicalCertificate::kFilePosition),
                  static_cast<int>(n));
        // The certificate holds the code as text, while the month is looked up by number.
        const auto code = personnel::ParseEmployeeCode(c.employee_code.str());
        ASSERT_TRUE(code);
        const auto m = payroll::ReadEmployeeMonth(demo->company_folder, date, employees, *code);
        const auto& h = m.income.monthly_history;
        EXPECT_EQ(m.line.sick_pay, c.pay);
        EXPECT_EQ(m.line.sick_pay_fund, c.fund_pay);
        EXPECT_EQ(h.sick_hours(date.month), c.sick_hours);
        EXPECT_EQ(h.sick_hours_fund(date.month), c.fund_hours);
        // The base is computed again from the stored history, with the part-time code and norm of
        // the employee's own line, and must give what the certificate holds.
        const auto base = benefits::ComputeMedicalBase(h, date.month, date.year,
                                                       m.line.part_time_code, m.line.norm_hours);
        EXPECT_NEAR(c.monthly_base, base.monthly_base, 1e-6);  // through the 6-byte real
        // This field is the gross sum rounded to a whole number, not the monthly base compared
        // above.
        EXPECT_EQ(c.base_rounded, std::round(base.gross_sum));
    }
}

}  // namespace
