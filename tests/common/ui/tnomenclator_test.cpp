/*
 * Drives the code list window and the small window that adds a single entry, without showing
 * either: the tests call the handlers directly and read the public widgets. Each test writes a
 * data file to a temporary folder and loads it into a list that the window then works on, and
 * reads the file again at the end to see what was saved. Messages land in a scripted operator
 * instead of on the screen.
 */
#include "common/ui/tnomenclator.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "common/nomenclature_editing.h"
#include "common/record_file.h"
#include "common/ui/grid_helpers.h"
#include "mocks/scripted_operator.h"
#include "support/fixture_company.h"
#include "support/ui/test_application.h"

namespace {

namespace fs = std::filesystem;
using common::ui::GridText;
using common::ui::Tintrod_lp;
using common::ui::Tnomenclator;

const char kPlaces[] = "   1 SEDIU CENTRAL          641\r\n   5 DEPOZIT                642\r\n";

TEST(TnomenclatorTest, AddSortAndSaveAPaymentPlace) {
    fixture::App();
    fixture::TempFolder temp;
    common::WriteFileAtomic(temp.path() / "LP.DAT", kPlaces);
    common::lnom_ob list;
    common::LoadCodeList(temp.path(), "LP.DAT", list);
    ScriptedOperator op;
    Tnomenclator w(2, list, temp.path(), op);
    // Row 0 of GridText is the heading, which rowCount leaves out, so data rows run from 1 to
    // rowCount.
    EXPECT_EQ(w.StringGrid1->rowCount(), 2);
    EXPECT_EQ(GridText(w.StringGrid1, 0, 3), "CHELT");
    EXPECT_TRUE(w.SortName->isChecked());
    // DENUMIRE chosen: DEPOZIT first by name, the list itself as it came.
    EXPECT_EQ(GridText(w.StringGrid1, 1, 1), "       5");
    EXPECT_EQ(list.head()->code(), 1);
    w.RadioGroup1Click();
    EXPECT_EQ(GridText(w.StringGrid1, 1, 1), "       5");

    w.SortCode->setChecked(true);
    w.RadioGroup1Click();
    EXPECT_EQ(GridText(w.StringGrid1, 1, 1), "       1");

    w.Button1Click();
    EXPECT_FALSE(w.Panel1->isHidden());
    // Code 0 is refused with a message and the entry can go on: the next code is typed without
    // another Button1Click.
    w.Edit3->setText("0");
    w.Edit3Exit();
    w.Button4Click();
    EXPECT_EQ(op.messages.back(), common::kNomenclatureCodeMessage);
    w.Edit3->setText("7");
    w.Edit3Exit();
    EXPECT_EQ(w.Edit3->text(), "         7");
    w.Edit4->setText("magazin 2");
    w.Edit5->setText("641");
    w.Edit5Exit();
    w.Button4Click();
    // At the end of the grid although the list keeps name order for it.
    ASSERT_EQ(w.StringGrid1->rowCount(), 3);
    EXPECT_EQ(GridText(w.StringGrid1, 3, 2), "MAGAZIN 2");
    EXPECT_TRUE(w.Panel1->isHidden());
    // An existing code: changed in memory only.
    w.Button1Click();
    w.Edit3->setText("5");
    w.Edit4->setText("DEPOZIT NOU");
    w.Button4Click();
    EXPECT_EQ(list.FindByCode(5)->name(), "DEPOZIT NOU");

    w.Button2Click();
    common::lnom_ob reloaded;
    common::LoadCodeList(temp.path(), "LP.DAT", reloaded);
    ASSERT_EQ(reloaded.size(), 3u);
    // Entry 7 reached the file, its 641 right-aligned to ten characters; entry 5 still has its old
    // name there, padded with blanks.
    EXPECT_EQ(reloaded.FindByCode(7)->ext_code, "       641");
    EXPECT_EQ(reloaded.FindByCode(5)->name(), "DEPOZIT             ");
}

TEST(TintrodLpTest, AddsOnceAndWarnsOfAnExistingCode) {
    fixture::App();
    fixture::TempFolder temp;
    common::WriteFileAtomic(temp.path() / "CASE.DAT", "   1 AB CAS ALBA              1\r\n");
    common::lnom_ob list;
    common::LoadCodeList(temp.path(), "CASE.DAT", list);
    // In memory but not in CASE.DAT. The file compared below has no line for it, so adding an
    // entry must not write out the whole list.
    list.AddEntry(4, -1, "X7", "ALTA CASA", 'C', ' ');
    ScriptedOperator op;
    Tintrod_lp w('C', 9, "9", "cas noua", list, temp.path(), op);
    EXPECT_EQ(w.Label1->text(), "COD CASA SANATATE");
    EXPECT_EQ(w.Edit1->text(), "         9");
    // Matches X7 whatever the case and brings the warning, yet Button1Click still adds the entry
    // under the 9 given to the constructor.
    w.Edit1->setText("x7");
    w.Edit1Exit();
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages.back(), common::ui::kCodeExistsWarning);
    w.Button1Click();
    EXPECT_EQ(w.result_letter(), 'D');
    ASSERT_NE(list.FindByCode(9), nullptr);
    EXPECT_EQ(list.FindByCode(9)->name(), "CAS NOUA");
    EXPECT_EQ(common::ReadWholeFile(temp.path() / "CASE.DAT"),
              "   1 AB CAS ALBA              1\r\n         9 CAS NOUA            \r\n");

    // Code 9 is in the list by now, which turns the letter from 'D' to 'N'.
    Tintrod_lp again('C', 9, "9", "alta", list, temp.path(), op);
    again.Button1Click();
    EXPECT_EQ(again.result_letter(), 'N');
}

}  // namespace
