/*
 * Checks the company data window against the files of a company folder: NOMENSAL.DAT, CASE.DAT,
 * CODCAEN.DAT and GEST_SAL.CFG. WriteCompany() puts the first three in place, the window reads
 * them when constructed, and Button1Click() writes them back while Button2Click() leaves them
 * alone. Values out of range are corrected as the window loads or as a field is left, so the tests
 * compare the text shown as well as the lines stored. Since the files are read in the constructor,
 * anything a test wants loaded has to be written before the window is made.
 */
#include "company/ui/tsoc_noua.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "common/record_file.h"
#include "company/company_settings.h"
#include "mocks/scripted_operator.h"
#include "support/temp_folder.h"
#include "support/ui/keys.h"
#include "support/ui/test_application.h"

namespace fs = std::filesystem;
using company::ui::Tsoc_noua;

namespace {

using fixture::App;

class TsocNouaTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override {
        App();
        folder_ = temp_.path();
        // ReadCompanySettings() gets only the folder, so the file name comes from this setting; it
        // is set for each test so that none depends on what ran before.
        company::SetCompanySettingsFileName(company::kSettingsFileName);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void WriteCompany() {
        company::CompanySettingsFile f = company::CompanySettingsTemplate();
        f.head[0] = "SC ALFA SRL";
        f.head[25] = "3";
        // Deliberately no valid day of the month, just as the 0 for head[30] below is no usable
        // page length; the window has to replace both.
        f.head[26] = "40";
        f.head[27] = "1";
        f.head[30] = "0";
        f.lists[0] = {"*SPOR VECHIME", "SPOR NOAPTE"};
        f.lists[3] = {"*SINDICAT        4282"};
        company::WriteCompanySettingsFile(folder_ / "NOMENSAL.DAT", f);
        // The order matters: the window shows the first line as the company's house, the rest
        // being the list to choose from.
        common::WriteLinesAtomic(folder_ / "CASE.DAT", {"   1 AB CAS ALBA              1",
                                                        "  12 CJ CAS CLUJ             12",
                                                        "  40 B  CAS BUCURESTI        40"});
        common::WriteLinesAtomic(folder_ / "CODCAEN.DAT", {"0000"});
    }

    fs::path folder_;
    ScriptedOperator op_;
};

TEST_F(TsocNouaTest, ShowsTheFileEditsAndSavesIt) {
    WriteCompany();
    Tsoc_noua w(folder_, 3, op_);
    EXPECT_EQ(w.windowTitle(), "SALARII - CREARE SOCIETATE NOUA");
    EXPECT_EQ(w.EditLine[0]->text(), "SC ALFA SRL");
    EXPECT_EQ(w.EditLine[25]->text(), "     3");
    EXPECT_EQ(w.EditLine[26]->text(), "    20");  // 40 is not a day
    EXPECT_EQ(w.EditType[0]->text(), "     1");
    EXPECT_EQ(w.EditType[1]->text(), "     0");
    // The stored 0 lines per page is replaced by 60.
    EXPECT_EQ(w.EditLine[30]->text(), "    60");
    EXPECT_EQ(w.EditCount[0]->text(), "     2");
    EXPECT_EQ(w.StringGrid[0]->rowCount(), 2);
    EXPECT_EQ(w.StringGrid[0]->item(1, 0)->text(), "SPOR NOAPTE");
    // A list with count 0 has its table hidden.
    EXPECT_TRUE(w.StringGrid[1]->isHidden());
    EXPECT_EQ(w.EditCasa->text(), "   1 AB CAS ALBA              1");
    EXPECT_EQ(w.EditCaen->text(), "0000");

    // Enter leaves the field: upper case.
    w.EditLine[0]->setText("sc beta srl$");
    fixture::Key(w.EditLine[0], Qt::Key_Return);
    EXPECT_EQ(w.EditLine[0]->text(), "SC BETA SRL$");

    w.EditCount[1]->setText("2");
    w.CountExit(1);
    EXPECT_FALSE(w.StringGrid[1]->isHidden());
    ASSERT_EQ(w.StringGrid[1]->rowCount(), 2);
    // Unlike the text fields, table cells are not put in upper case: the name is read back below
    // as typed, and its leading '*' sets the flag.
    w.StringGrid[1]->item(0, 0)->setText("*ore noapte");
    w.StringGrid[1]->item(1, 0)->setText("ORE WEEKEND");
    w.EditType[1]->setText("1");
    w.NumberFieldExit(w.EditType[1]);
    w.EditType[2]->setText("12");  // not one digit: written as 0
    w.EditCasa->setText("  12 CJ CAS CLUJ-NAPOCA      12");
    w.EditCaen->setText("6920");
    w.Button1Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);

    company::CompanySettings s;
    company::ReadCompanySettings(folder_, s, op_);
    EXPECT_EQ(s.company_name, "SC BETA SRL$");
    EXPECT_EQ(s.employer_type, 3);
    EXPECT_EQ(s.pay_day, 20);
    EXPECT_EQ(s.company_type_flag, '1');
    EXPECT_EQ(s.card_type, '1');
    EXPECT_EQ(s.deduction_mode, '0');
    EXPECT_EQ(s.lines_per_page, 60);
    EXPECT_EQ(s.bonus_count, (std::array<int, 3>{2, 2, 0}));
    EXPECT_EQ(s.bonus_names[1][0], "*ore noapte");
    EXPECT_EQ(s.bonus_flag[1][0], '*');
    EXPECT_EQ(s.deduction_types[0].name, "*SINDICAT        4282");
    const auto lines = common::ReadLines(folder_ / "NOMENSAL.DAT");
    EXPECT_EQ(lines[25], "     3");
    // The type fields 1, 1 and 12 put together: the two-digit entry becomes 0, which gives "110".
    EXPECT_EQ(lines[27], "110");
    EXPECT_EQ(lines[31], "    2    Nr. sporuri proc. la tarifar");
    EXPECT_TRUE(op_.messages.empty());

    EXPECT_EQ(common::ReadLines(folder_ / "CODCAEN.DAT"), std::vector<std::string>{"6920"});
    const auto houses = common::ReadLines(folder_ / "CASE.DAT");
    // Still three houses: the edited line with code 12 replaces the old one and moves to the
    // front, and house 1 becomes the second.
    ASSERT_EQ(houses.size(), 3u);
    EXPECT_EQ(houses[0], "  12 CJ CAS CLUJ-NAPOCA      12");
    EXPECT_EQ(houses[1], "   1 AB CAS ALBA              1");
}

TEST_F(TsocNouaTest, CountsStayWithinTheTablesAndKeepTheNamesHeld) {
    WriteCompany();
    Tsoc_noua w(folder_, 3, op_);
    // Above the limit the count drops to 15 and below zero it rises to 0; the field shows the
    // corrected number.
    w.EditCount[3]->setText("20");
    w.CountExit(3);
    EXPECT_EQ(w.EditCount[3]->text(), "    15");
    EXPECT_EQ(w.StringGrid[3]->rowCount(), 15);
    w.EditCount[0]->setText("-3");
    w.CountExit(0);
    EXPECT_EQ(w.EditCount[0]->text(), "     0");
    EXPECT_TRUE(w.StringGrid[0]->isHidden());
    // Lowering a count does not discard the names: after going to 0 and back to 2, the second row
    // still has its text.
    w.EditCount[0]->setText("2");
    w.CountExit(0);
    EXPECT_EQ(w.StringGrid[0]->item(1, 0)->text(), "SPOR NOAPTE");
    w.EditCount[0]->setText("1");
    w.CountExit(0);
    w.Button1Click();
    company::CompanySettings s;
    company::ReadCompanySettings(folder_, s, op_);
    EXPECT_EQ(s.bonus_count[0], 1);
    // The count is saved as given, although only the first of the 15 rows has a name.
    EXPECT_EQ(s.deduction_count, 15);
    EXPECT_EQ(s.deduction_types[0].name, "*SINDICAT        4282");
}

TEST_F(TsocNouaTest, CancelWritesNothing) {
    WriteCompany();
    const std::string before = common::ReadWholeFile(folder_ / "NOMENSAL.DAT");
    Tsoc_noua w(folder_, 3, op_);
    w.EditLine[0]->setText("ALTA");
    w.EditCasa->setText("x");
    w.Button2Click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    // Compares the whole content, so even a rewrite with other spacing would show.
    EXPECT_EQ(common::ReadWholeFile(folder_ / "NOMENSAL.DAT"), before);
    EXPECT_EQ(common::ReadLines(folder_ / "CASE.DAT").size(), 3u);
    EXPECT_EQ(common::ReadLines(folder_ / "CODCAEN.DAT"), std::vector<std::string>{"0000"});
}

TEST_F(TsocNouaTest, BankClientCodeIsFiveDigitsKeptInGestSalCfg) {
    WriteCompany();
    // Each entry takes two lines, a key and then its value. The entry already present has to
    // survive the save that adds another.
    common::WriteLinesAtomic(folder_ / "GEST_SAL.CFG", {"{#101 ", "1"});
    {
        Tsoc_noua w(folder_, 3, op_);
        EXPECT_EQ(w.EditBankClient->text(), "");
        // Four digits are refused: one message, no acceptance and the file still at two lines.
        // With "01234" the save goes through, and the leading zero stays because the code is kept
        // as text.
        w.EditBankClient->setText("1234");
        w.Button1Click();
        EXPECT_NE(w.result(), QDialog::Accepted);
        ASSERT_EQ(op_.messages.size(), 1u);
        EXPECT_EQ(common::ReadLines(folder_ / "GEST_SAL.CFG").size(), 2u);
        w.EditBankClient->setText("01234");
        w.Button1Click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(common::ReadLines(folder_ / "GEST_SAL.CFG"),
              (std::vector<std::string>{"{#101 ", "1", "{#301 ", "01234"}));
    // A new window shows the code only if it was stored where the constructor looks for it.
    Tsoc_noua again(folder_, 3, op_);
    EXPECT_EQ(again.EditBankClient->text(), "01234");
}

TEST_F(TsocNouaTest, NewCompanyFolderAndTheCoefficientsWindowsActivityCode) {
    // WriteCompany() is not called, so the folder has no files and the window has to open with its
    // defaults.
    Tsoc_noua w(folder_, 3, op_);
    EXPECT_EQ(w.EditLine[0]->text(), "");
    EXPECT_EQ(w.EditLine[30]->text(), "    60");
    EXPECT_EQ(w.EditCaen->text(), "");
    bool opened = false;
    // Stands in for the coefficients window, which may write CODCAEN.DAT itself. The field must be
    // read again when it returns, or the save would put the old code over 4120.
    w.open_coefficients = [&] {
        opened = true;
        company::WriteSingleLine(folder_ / "CODCAEN.DAT", "4120");
    };
    w.Button3Click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(w.EditCaen->text(), "4120");
    w.Button1Click();
    EXPECT_TRUE(fs::exists(folder_ / "NOMENSAL.DAT"));
    EXPECT_FALSE(fs::exists(folder_ / "CASE.DAT"));  // no house given
    EXPECT_EQ(common::ReadLines(folder_ / "CODCAEN.DAT"), std::vector<std::string>{"4120"});
}

TEST_F(TsocNouaTest, TabGoesToSalvareEscToRenuntare) {
    WriteCompany();
    const std::string before = common::ReadWholeFile(folder_ / "NOMENSAL.DAT");
    Tsoc_noua w(folder_, 3, op_);
    w.show();
    // A widget gets the keyboard focus only in the active window, so the window is shown and
    // activated before any key is sent.
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    // One field of each kind. Both keys only move the focus: Escape would by default reject a
    // QDialog, so the window must catch it and stay open until the button is pressed.
    for (QWidget* field :
         {static_cast<QWidget*>(w.EditLine[0]), static_cast<QWidget*>(w.EditCount[2]),
          static_cast<QWidget*>(w.EditCaen)}) {
        EXPECT_EQ(fixture::FocusAfterKey(field, Qt::Key_Tab), w.Button1);
        EXPECT_EQ(fixture::FocusAfterKey(field, Qt::Key_Escape), w.Button2);
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(common::ReadWholeFile(folder_ / "NOMENSAL.DAT"), before);
}

}  // namespace
