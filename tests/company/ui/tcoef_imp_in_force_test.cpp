// "VALORI IN VIGOARE" in the coefficients window, and the seven lines after
// the eleven: shown, saved together, left out of a file that never had them.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "common/record_file.h"
#include "company/tax_table.h"
#include "company/ui/tcoef_imp.h"
#include "company/values_in_force.h"
#include "mocks/scripted_operator.h"
#include "support/ui/test_application.h"
#include "support/values_in_force.h"

namespace fs = std::filesystem;
using company::ui::Tcoef_imp;

namespace {

class TcoefImpInForceTest : public ::testing::Test {
  protected:
    fixture::ValuesInForceInstallation installation_;
    fs::path folder_;
    ScriptedOperator op_;

    void SetUpCompany(int year) {
        fixture::App();
        folder_ = installation_.Company(year);
    }
};

TEST_F(TcoefImpInForceTest, TheValuesInForceOfTheMonthAreShownAndSavedWithTheExtraLines) {
    SetUpCompany(2026);
    Tcoef_imp w(folder_, 7, op_);
    // IMPOZIT.DAT of 2011: the extra lines empty.
    EXPECT_EQ(w.Value[0][0]->text().trimmed(), "0.16");
    EXPECT_TRUE(w.Value[company::kTaxLineCam][0]->text().isEmpty());
    w.ButtonInForceClick();
    EXPECT_TRUE(op_.messages.empty());
    EXPECT_EQ(w.Value[0][0]->text().trimmed(), "0.10");
    EXPECT_EQ(w.Value[2][0]->text().trimmed(), "43250000.0");  // July 2026: 4325
    EXPECT_EQ(w.Value[3][3]->text().trimmed(), "0.2500");
    EXPECT_EQ(w.Value[company::kTaxLineCam][0]->text().trimmed(), "0.0225");
    EXPECT_EQ(w.Value[company::kTaxLineNonTaxable][0]->text().trimmed(), "200");
    EXPECT_EQ(w.Value[company::kTaxLineNonTaxable][1]->text().trimmed(), "4600");
    w.Button1Click();
    const company::TaxTableFile saved = company::ReadTaxTableFile(folder_ / "IMPOZIT.DAT");
    EXPECT_TRUE(saved.HasExtraLines());
    EXPECT_EQ(saved.values.work_insurance_rate, 0.0225);
    EXPECT_EQ(saved.values.deduction_by_dependants[4], 45);
    EXPECT_EQ(saved.values.income_tax_rate, 0.10);
    EXPECT_EQ(common::ReadLines(folder_ / "IMPOZIT.DAT").size(), 18u);
}

TEST_F(TcoefImpInForceTest, AFileWithoutTheExtraLinesIsSavedWithoutThem) {
    SetUpCompany(2011);
    Tcoef_imp w(folder_, 3, op_);
    w.Value[0][0]->setText("0.17");
    w.ValueExit(company::kTaxLineCam, 0);  // leaving an empty extra field keeps it empty
    EXPECT_TRUE(w.Value[company::kTaxLineCam][0]->text().isEmpty());
    w.Button1Click();
    const std::vector<std::string> lines = common::ReadLines(folder_ / "IMPOZIT.DAT");
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0].substr(0, 4), "0.17");
    // No values in force for 2011: said, the fields untouched.
    Tcoef_imp again(folder_, 3, op_);
    again.ButtonInForceClick();
    ASSERT_EQ(op_.messages.size(), 1u);
    EXPECT_EQ(op_.messages[0], company::NoValuesInForceMessage(3, 2011));
    EXPECT_EQ(again.Value[0][0]->text().trimmed(), "0.17");
}

}  // namespace
