// The month's accounting note and pay slips on a company with every kind of
// bonus, bonuses paid outside the gross ('x'), sums paid during the month and a
// whole month of technical unemployment: the note balances account 421 and
// each slip lists every amount its total sums.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/file_helpers.h"
#include "common/nomenclature.h"
#include "common/record_file.h"
#include "company/company_settings.h"
#include "company/work_context.h"
#include "mocks/scripted_operator.h"
#include "payroll/payroll_lists.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"
#include "support/listing_checks.h"
#include "support/tax_table_2011.h"
#include "support/text_file.h"

namespace {

namespace fs = std::filesystem;
using fixture::FixtureCompany;

class MonthListingsTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp;
    FixtureCompany company{temp.path(), 2011};
    company::WorkContext ctx;
    ScriptedOperator op;
    common::CalendarDate date;

    void SetUp() override {
        common::SetDate(date, 31, 3, 2011);
        // POPESCU: every bonus list, premiums, adjustments and vacation paid
        // during the month; IONESCU: technical unemployment all month; POPA:
        // vacation and a medical leave partly paid by the fund.
        const int l1 = company.AddPaidEmployee(fixture::Hire(1), 3, 1, 2000, 184).second;
        payroll::PayrollLine& popescu = company.line(3, l1);
        popescu.surname = "POPESCU";
        popescu.bonus_percent_base[0] = 10;
        popescu.bonus_percent_hours[0] = 25;
        popescu.bonus_hours[0] = 20;
        popescu.bonus_fixed[0] = 100;
        popescu.bonus_fixed[1] = 150;
        popescu.premiums = 200;
        popescu.adjustments = 50;
        popescu.vacation_paid = 300;
        popescu.advance = 400;
        popescu.deductions[0] = 75;

        const int l2 = company.AddPaidEmployee(fixture::Hire(2), 3, 1, 1800, 184).second;
        company.line(3, l2).deduction_type = 30;
        company.line(3, l2).bonus_fixed[1] = 150;

        const auto [s3, l3] = company.AddPaidEmployee(fixture::Hire(3), 3, 2, 1500, 112);
        company.AddSickLeave(s3, 3, l3,
                             {.hours = 40, .fund_hours = 24, .pay = 250, .fund_pay = 150});
        company.line(3, l3).vacation_pay = 280;
        company.income(s3).monthly_history.vacation_hours(3) = 32;
        company.employee(s3).salary_card = "RO49AAAA1B31007593840000";
        company.Write();

        const fs::path folder = company.folder();
        fixture::WriteText(folder / "IMPOZIT.DAT", fixture::kTaxTable2011);
        fixture::WriteText(
            folder / "LP.DAT",
            "   1 SEDIU                  641\r\n   2 MAGAZIN                641\r\n");
        company::CompanySettingsFile settings = company::CompanySettingsTemplate();
        settings.head[0] = "SC ALFA SRL";
        settings.head[27] = "010";  // payment by bank card
        settings.lists[company::kListBonusPercentBase] = {"*SPOR VECHIME"};
        settings.lists[company::kListBonusPercentHours] = {"SPOR NOAPTE"};
        settings.lists[company::kListBonusFixed] = {"PRIMA", "xTICHETE CADOU"};
        settings.lists[company::kListDeductionTypes] = {"POPRIRE          427"};
        company::WriteCompanySettingsFile(folder / "NOMENSAL.DAT", settings);

        ctx.CompanyFolder = folder;
        ctx.WorkingYear = 2011;
        ctx.WorkingDate = date;
        ctx.WorkingMonth = 3;
        company::ReadCompanySettings(folder, ctx.CompanySettings, op);
        personnel::BuildEmployeeIndex(folder, ctx.EmployeeList, nullptr, op);
        common::LoadCodeList(folder, common::kPaymentPlaceFile, ctx.PaymentPlaceList);
    }

    // The accounting scheme: the shipped DENC.DAT, or only its first `lines`.
    void WriteScheme(std::size_t lines = 0) const {
        std::vector<std::string> scheme =
            common::ReadLines(fs::path(SALARII_SOURCE_DIR) / "data" / "DENC.DAT");
        if (lines > 0) scheme.resize(lines);
        std::string text;
        for (const std::string& line : scheme) text += line + "\r\n";
        fixture::WriteText(company.folder() / "DENC.DAT", text);
    }
    std::string Listing(const char* name) const {
        return fixture::ReadText(company.folder() / name);
    }
};

TEST_F(MonthListingsTest, TheNoteBalancesAccount421WithTheShippedAndAnOlderScheme) {
    // 18 lines: the scheme of the companies made before the 'x' bonuses and
    // the month's payments were booked.
    for (const std::size_t lines : {std::size_t{0}, std::size_t{18}}) {
        SCOPED_TRACE(lines);
        WriteScheme(lines);
        op.messages.clear();
        ASSERT_TRUE(payroll::RunPayrollLists(ctx, op, date, false, {}));
        EXPECT_TRUE(op.messages.empty()) << op.messages.front();
        const fixture::AccountSides pay =
            fixture::AccountInNote(company.folder() / "NSAL03.NOT", 421);
        EXPECT_GT(pay.credit, 0);
        EXPECT_DOUBLE_EQ(pay.debit, pay.credit);
        const std::string note = Listing("NOTA.LST");
        EXPECT_NE(note.find("Sporuri acordate in afara brutului       6458.00             421.00"
                            "              300.00"),
                  std::string::npos)
            << note;
        EXPECT_NE(note.find("Plati efectuate in cursul lunii           421.00             425.00"
                            "              300.00"),
                  std::string::npos)
            << note;
    }
}

TEST_F(MonthListingsTest, EverySlipListsEachAmountItsTotalSums) {
    WriteScheme();
    ASSERT_TRUE(payroll::RunPayrollLists(ctx, op, date, false, {}));
    const std::string flut = Listing("FLUT.LST");
    const auto slips = fixture::PaySlipEarnings(flut);
    ASSERT_EQ(slips.size(), 3u) << flut;
    for (const fixture::SlipEarnings& slip : slips) {
        EXPECT_DOUBLE_EQ(slip.listed, slip.total) << slip.employee << "\n" << flut;
    }
    // POPESCU's bonuses by name, the worked-hours one with its hours.
    const auto row = [](const std::string& label, const std::string& amount) {
        return fixture::Pad(label, 30) + std::string(14 - amount.size(), ' ') + amount;
    };
    for (const std::string& line :
         {row("*SPOR VECHIME", "200"), row("SPOR NOAPTE", "54") + "    20 ore", row("PRIMA", "100"),
          row("xTICHETE CADOU", "150")}) {
        EXPECT_NE(flut.find(line + "\r\n"), std::string::npos) << line << "\n" << flut;
    }
    // Technical unemployment: no gross, the indemnity said apart.
    EXPECT_NE(flut.find("Indemnizatie somaj tehnic:"), std::string::npos) << flut;

    // The per-employee slips (the PDFs of "salarii-cli payslips") are the same text.
    const auto each = payroll::MonthPaySlips(ctx, op, date, {});
    ASSERT_TRUE(each);
    ASSERT_EQ(each->size(), 3u);
    for (const payroll::EmployeePaySlip& slip : *each) {
        const auto sums = fixture::PaySlipEarnings(slip.text);
        ASSERT_EQ(sums.size(), 1u) << slip.name;
        EXPECT_DOUBLE_EQ(sums[0].listed, sums[0].total) << slip.name;
    }
}

}  // namespace
