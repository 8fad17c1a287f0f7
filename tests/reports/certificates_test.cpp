/*
 * Runs the income certificate, the medical leave list and the previous-year folder texts against
 * real files in a temporary folder. The certificate tests compute months in two sibling company
 * folders, delete some coefficient files and then call the report, so what it returns shows which
 * months it could still recompute. The leave tests feed the list either from the months of the
 * employee's history or from saved certificate files. Data has to be set on the fixture company
 * before its files are written, because the reports read the folder through the context.
 */
#include "reports/certificates.h"

#include <gtest/gtest.h>

#include "common/paths.h"
#include "reports_fixture.h"

namespace {

class CertificatesTest : public ReportsTest {
  protected:
    // Shares the temporary root with the base fixture's company, so the two years lie side by side
    // as separate folders. It has its own context, which leaves ctx on the current year.
    fixture::FixtureCompany previous{temp.path(), kYear - 1};
    company::WorkContext previous_ctx;

    // Employee 1 in November and December of the previous year, base 2500,
    // with a dependant and other income this year's records do not have.
    void PreviousYear() {
        // The same code as employee 1 of AddStaff, so one request by code finds him in both
        // folders.
        const fixture::NewEmployee person = fixture::Hire(1);
        const int slot = previous.AddEmployee(person);
        previous.employee(slot).dependants[0].personal_code = "5000101000001";
        previous.employee(slot).dependants[0].month_units.fill(0.5);
        previous.income(slot).monthly_history.other_income(11) = 300;
        for (int m : {11, 12}) previous.AddLine(m, Line(person, 1, '0', 2500, 168));
        OpenAndRun(previous, previous_ctx, kYear - 1, 11, 12);
    }
};

TEST_F(CertificatesTest, PeriodOverTwoYearsRecomputesTheStoredMonthsOfBothFolders) {
    AddStaff();
    PreviousYear();
    RunMonths();
    // Nothing may be written in the previous year's folder.
    const auto before = std::distance(std::filesystem::directory_iterator(previous.folder()),
                                      std::filesystem::directory_iterator());
    // Removed after the count was taken, so a result of before - 1 shows that the report neither
    // put this file back nor added another. IMPOZIT.DAT is still there, and November is still
    // expected in the output.
    std::filesystem::remove(previous.folder() / "IMP11.DAT");
    reports::CertificateRequest r;
    r.employee = 1;
    const reports::CertificateOutput out = reports::WriteIncomeCertificate(ctx, op, r);
    ASSERT_EQ(out.files.size(), 2u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(previous.folder()),
                            std::filesystem::directory_iterator()),
              before - 1);
    // Two months run in the previous year and three in this one. The request names no period, so
    // the report works it out itself.
    ASSERT_EQ(out.months.size(), 5u);
    const std::vector<std::pair<int, int>> expected = {
        {11, 2010}, {12, 2010}, {1, 2011}, {2, 2011}, {3, 2011}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& cm = out.months[i];
        EXPECT_EQ(cm.month, expected[i].first);
        EXPECT_EQ(cm.year, expected[i].second);
        // Each month is compared with the payroll file of its own year's folder. Employee 1 was
        // added first in both, so his line is expected at index 0.
        const fixture::FixtureCompany& c = cm.year == kYear ? company : previous;
        const auto lines = fixture::ReadLines(payroll::PayrollFile(c.folder(), cm.month));
        ASSERT_FALSE(lines.empty());
        EXPECT_DOUBLE_EQ(cm.gross, lines[0].gross) << i;
        EXPECT_DOUBLE_EQ(cm.income_tax, lines[0].income_tax) << i;
        EXPECT_DOUBLE_EQ(cm.net, lines[0].rest_to_pay) << i;
        EXPECT_GT(cm.employer_total, 0) << i;
    }
    // Index 0 is November 2010 and index 2 is January 2011, so the base must change from 2500 to
    // 3000 at the turn of the year.
    EXPECT_EQ(out.months[0].base_salary, 2500);
    EXPECT_EQ(out.months[2].base_salary, 3000);
    const std::string text = ReadText(out.files[0]);
    EXPECT_NE(text.find("    Adeverinta salariat in perioada 2010 - 2011"), std::string::npos);
    EXPECT_NE(text.find("Noiembrie    2010"), std::string::npos);
}

TEST_F(CertificatesTest, MonthWithoutCoefficientsIsSkippedWithAMessage) {
    AddStaff();
    PreviousYear();
    RunMonths();
    std::filesystem::remove(previous.folder() / "IMP12.DAT");
    std::filesystem::remove(previous.folder() / "IMP11.DAT");
    // With this file gone as well, neither previous month has coefficients left. The current
    // year's folder keeps its own copy, so January to March remain: 3 months listed and 2 skipped.
    std::filesystem::remove(previous.folder() / "IMPOZIT.DAT");
    reports::CertificateRequest r;
    r.employee = 1;
    const reports::CertificateOutput out = reports::WriteIncomeCertificate(ctx, op, r);
    EXPECT_EQ(out.months.size(), 3u);
    EXPECT_EQ(out.skipped.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(previous.folder() / "IMP12.DAT"));
    ASSERT_EQ(op.messages.size(), 2u);
    // The months are told in order, November first, with one message for each skipped month.
    EXPECT_EQ(op.messages[0], "NU EXISTA COEFICIENTII LUNII 11.2010: LUNA NU SE LISTEAZA");
}

TEST_F(CertificatesTest, MedicalLeaveListFromTheHistory) {
    AddStaff();
    // Slot 0 is employee 1. His February history is filled in before Write, which carries it to
    // the files the list reads.
    company.income(0).monthly_history.sick_hours(2) = 16;
    company.income(0).monthly_history.sick_hours_fund(2) = 8;
    company.income(0).monthly_history.sick_pay(2) = 200;
    company.income(0).monthly_history.sick_pay_fund(2) = 100;
    company.Write();
    // A last month of 0 keeps the run loop from starting: the files are written and the context
    // filled, but no payroll is computed.
    OpenAndRun(company, ctx, kYear, 1, 0);
    SetWorkingMonth(3);
    const reports::MedicalLeaveOutput out = reports::WriteMedicalLeaveList(ctx, op, {});
    ASSERT_EQ(out.files.size(), 2u);
    // Employee 1 only: the month and his total.
    ASSERT_EQ(out.rows.size(), 2u);
    EXPECT_EQ(out.rows[0].month, 2);
    // Month 0 marks the employee's total row. With one month of leave it repeats that month's
    // figures.
    EXPECT_EQ(out.rows[1].month, 0);
    EXPECT_EQ(out.rows[1].sick_hours, 16);
    EXPECT_EQ(out.rows[1].fund_pay, 100);
}

TEST_F(CertificatesTest, DetailedMedicalLeaveListHasARowPerCertificateOfTheMonthFiles) {
    // The 40 hours in the history match the two certificates of employee 1 added below, 16 + 24.
    SickInFebruary(40);
    AddCertificate(2, 1, 0, 16, 8, 200, 100);
    AddCertificate(2, 2, 0, 8, 8, 90, 90);  // employee 2 has no hours in his history
    AddCertificate(2, 1, 4, 24, 24, 300, 300);
    reports::CertificateRequest r;
    r.detailed = true;
    const reports::MedicalLeaveOutput out = reports::WriteMedicalLeaveList(ctx, op, r);
    ASSERT_EQ(out.rows.size(), 3u);
    EXPECT_EQ(out.rows[0].leave_type, 0);
    EXPECT_EQ(out.rows[1].leave_type, 4);
    EXPECT_EQ(out.rows[1].sick_pay, 300);
    const reports::MedicalLeaveRow& total = out.rows[2];
    EXPECT_EQ(total.month, 0);
    // Employee 1 alone: hours 16 + 24 = 40, fund hours 8 + 24 = 32, pay 200 + 300 = 500, fund pay
    // 100 + 300 = 400. Counting employee 2's certificate would make the hours 48.
    EXPECT_EQ(total.sick_hours, 40);
    EXPECT_EQ(total.fund_hours, 32);
    EXPECT_EQ(total.sick_pay, 500);
    EXPECT_EQ(total.fund_pay, 400);
    // Month, leave type, hours, fund hours, pay and fund pay of the second certificate, as the
    // tab-separated file holds them.
    EXPECT_NE(ReadText(out.files[1]).find("\t2\t4\t24\t24\t300\t300\t"), std::string::npos);
    // The months without certificates get no file.
    EXPECT_FALSE(std::filesystem::exists(benefits::MedicalCertificateFile(company.folder(), 1)));
    EXPECT_FALSE(std::filesystem::exists(benefits::MedicalCertificateFile(company.folder(), 3)));
}

TEST_F(CertificatesTest, PreviousYearFolderShownAndTypedAsTheInstallationsFolderText) {
    // The installation root is shared by the whole process, so it is kept here and put back at the
    // end of the test.
    const std::filesystem::path saved = common::InstallationRoot();
    common::SetInstallationRoot(temp.path());
    // A folder below the root is shown relative to it with backslashes, while one outside the root
    // keeps its path unchanged.
    EXPECT_EQ(reports::PreviousYearFolderText(previous.folder()), "\\SAL2010\\ALFA\\");
    EXPECT_EQ(reports::PreviousYearFolderText("/elsewhere/SAL2010/ALFA"),
              "/elsewhere/SAL2010/ALFA");
    // The typed text may have a drive letter, blanks around its parts or another case and still
    // lead to the folder below the root. A path elsewhere just loses its outer blanks, and a blank
    // text gives an empty path.
    const std::vector<std::pair<std::string, std::filesystem::path>> typed = {
        {" \\sal2010\\ alfa ", previous.folder()},  // found whatever its case
        {"c:\\SAL2010\\ALFA", previous.folder()},
        {"/elsewhere/SAL2010/alfa ", "/elsewhere/SAL2010/alfa"},
        {"   ", {}},
    };
    for (const auto& [text, folder] : typed) {
        EXPECT_EQ(reports::TypedPreviousYearFolder(text).lexically_normal(),
                  folder.lexically_normal())
            << text;
    }
    common::SetInstallationRoot(saved);
}

}  // namespace
