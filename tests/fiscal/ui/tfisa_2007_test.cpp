#include "fiscal/ui/tfisa_2007.h"

#include <gtest/gtest.h>

#include "common/report_file.h"
#include "company/ui/module_registry.h"
#include "fiscal/ui/fiscal_sheet_windows.h"
#include "reports/reports_fixture.h"
#include "support/ui/test_application.h"

namespace {

class Tfisa2007Test : public ReportsTest {
  protected:
    void SetUp() override {
        fixture::App();
        common::SetListPrinterProgram("\\NONE\\NOPRINT.EXE");
    }
};

TEST_F(Tfisa2007Test, MonthFieldSelectionsAndTheExportCopy) {
    AddStaff();
    RunMonths();
    fiscal::ui::Tfisa_2007 w(ctx, op);
    EXPECT_EQ(w.Label2->text(), "210_2011.TXT");
    w.Edit2->setText("3");
    w.Edit2Exit();
    w.Edit5->setText("punct");
    w.Edit5Exit();
    EXPECT_EQ(w.Edit6->text(), "PUNCT LUCRU");
    w.Button6->click();
    ASSERT_TRUE(w.LastOutput().written);
    EXPECT_EQ(w.LastOutput().employees, 1);  // the part-time employee of place 2
    // The working month's links are left as the month index made them.
    for (const common::NomenEntry& e : ctx.EmployeeList) {
        EXPECT_FALSE(e.payload && e.payload->payment_place == 0 && e.payload->line_index >= 0);
    }
    // A month typed stays for the next window.
    fiscal::ui::Tfisa_2007 again(ctx, op);
    EXPECT_EQ(again.Edit2->text(), "3");

    // The export takes every place and is copied for filing.
    w.DriveComboBox1->setText(QString::fromStdString(temp.path().string()));
    w.Button2->click();
    EXPECT_EQ(w.LastOutput().employees, 3);
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "210_2011_123.TXT"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(Tfisa2007Test, AProgramNotInstalledIsSaid) {
    fiscal::SetFiscalSheetProgram((temp.path() / "FF2007.EXE").string());
    company::WorkContext empty;
    fiscal::ui::Tfisa_2007 w(empty, op);
    w.Button1->click();
    ASSERT_FALSE(op.messages.empty());
    EXPECT_EQ(op.messages.back().rfind("PROGRAMUL FISELOR FISCALE NU ESTE INSTALAT", 0), 0u);
    fiscal::ui::RegisterFiscalSheetWindows();
    EXPECT_NE(company::ui::FindModuleWindow(2, 1), nullptr);
}

}  // namespace
