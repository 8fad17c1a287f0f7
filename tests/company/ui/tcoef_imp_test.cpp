/*
 * Drives the window that edits a company's tax coefficients, either the general IMPOZIT.DAT or,
 * once a month is ticked and entered, that month's IMPnn.DAT. Opening a month that has no file
 * asks for confirmation and copies the template at once, whereas edited values reach the disk only
 * through Button1Click. The tests compare field texts with their padding, then the files
 * themselves, to show that only the chosen file changes. Answers to confirmations are queued in
 * the scripted operator before the step that asks.
 */
#include "company/ui/tcoef_imp.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/record_file.h"
#include "mocks/scripted_operator.h"
#include "support/temp_folder.h"
#include "support/ui/keys.h"
#include "support/ui/test_application.h"

namespace fs = std::filesystem;
using company::ui::Tcoef_imp;

namespace {

using fixture::App;

// The numbers have the decimals and spacing the window itself writes, so a line that was not
// edited must come back identical after a save.
const std::vector<std::string> kTemplate = {
    "0.16                                    IMPOZIT 16%",
    "2500000  1000000                        DEDUCERI",
    "6700000.0  20220000.0                   SALARII",
    "0.3130  0.363  0.413  0.1050  0.00150   CAS",
    "0.005  0.005                            SOMAJ",
    "0.052  0.055                            SANATATE",
    "0.0000                                  ITM",
    "0.0085                                  FNUASS",
    "0.0025                                  GARANTARE",
    "1                                       CHELTUIELI PROFESIONALE",
    "1                                       FOND RISC",
};

class TcoefImpTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override {
        App();
        folder_ = temp_.path();
        // Every test starts with a template; the one about a missing template deletes it again.
        common::WriteLinesAtomic(folder_ / "IMPOZIT.DAT", kTemplate);
    }
    void TearDown() override { fs::remove_all(folder_); }
    // Ticks the box the way an operator would: setChecked does not emit clicked, so the handlers
    // are called by hand. The box comes first, as the month field stays hidden until then.
    void ChooseMonth(Tcoef_imp& w, const char* month) {
        w.CheckBox1->setChecked(true);
        w.CheckBox1Click();
        w.EditMonth->setText(month);
        w.EditMonthExit();
    }

    fs::path folder_;
    ScriptedOperator op_;
};

TEST_F(TcoefImpTest, EditsTheTemplateAndTheActivityCode) {
    // The 3 only fills in the month field; until the box is ticked the window edits the general
    // file.
    Tcoef_imp w(folder_, 3, op_);
    EXPECT_EQ(w.windowTitle(), "SALARII - Coeficienti societate");
    EXPECT_EQ(w.EditedFile(), "IMPOZIT.DAT");
    EXPECT_TRUE(w.EditMonth->isHidden());
    EXPECT_TRUE(w.ButtonRedo->isHidden());
    EXPECT_EQ(w.EditMonth->text(), "    3");
    // Values are right-aligned to 14 characters: ten spaces before 0.16, seven before 0.00150.
    EXPECT_EQ(w.Value[0][0]->text(), "          0.16");
    EXPECT_EQ(w.Value[2][0]->text(), "     6700000.0");
    EXPECT_EQ(w.Value[3][4]->text(), "       0.00150");
    // The labels carry the comments of the file, Label21 the first line's and Label29 the ninth's.
    EXPECT_EQ(w.Label21->text(), "IMPOZIT 16%");
    EXPECT_EQ(w.Label29->text(), "GARANTARE");
    EXPECT_EQ(w.EditCaen->text(), "");  // no CODCAEN.DAT

    w.Value[0][0]->setText("16,5");  // the comma ends the number
    w.ValueExit(0, 0);
    // Reading stops at the comma, leaving 16, and the income tax field is written with two
    // decimals, so the .5 is lost.
    EXPECT_EQ(w.Value[0][0]->text(), "         16.00");
    w.EditCaen->setText("6920");
    w.EditCaenExit();
    w.Button1Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);

    auto lines = common::ReadLines(folder_ / "IMPOZIT.DAT");
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "16.00" + std::string(35, ' ') + "IMPOZIT 16%");
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], kTemplate[i]) << i;
    EXPECT_EQ(common::ReadLines(folder_ / "CODCAEN.DAT"), std::vector<std::string>{"6920"});

    // Saving again without changes gives the same file.
    const std::string once = common::ReadWholeFile(folder_ / "IMPOZIT.DAT");
    Tcoef_imp again(folder_, 3, op_);
    EXPECT_EQ(again.EditCaen->text(), "6920");
    again.Button1Click();
    EXPECT_EQ(common::ReadWholeFile(folder_ / "IMPOZIT.DAT"), once);
}

TEST_F(TcoefImpTest, MonthFileOpenedOnConfirmationAndEditedAlone) {
    // The second line gives the year that the label of the month file shows as 03.2011.
    common::WriteLinesAtomic(folder_ / "NOMEN.DAT", {"SC ALFA SRL$", "2011"});
    Tcoef_imp w(folder_, 3, op_);
    EXPECT_EQ(w.LabelEdited->text(),
              "COEFICIENTI GENERALI (IMPOZIT.DAT): DIN EI SE FAC COEFICIENTII FIECAREI LUNI NOI");
    // One answer for each ChooseMonth below: the first refuses, the second agrees.
    op_.answers = {false, true};
    ChooseMonth(w, "3");
    EXPECT_EQ(op_.confirmations,
              std::vector<std::string>{"NU A FOST DESCHIS IMPOZITARUL DIN LUNA. SE DESCHIDE? "});
    // A refusal takes the window back to the general file, with the box unticked and the month
    // field hidden.
    EXPECT_FALSE(w.CheckBox1->isChecked());
    EXPECT_TRUE(w.EditMonth->isHidden());
    EXPECT_EQ(w.EditedFile(), "IMPOZIT.DAT");
    EXPECT_FALSE(fs::exists(folder_ / "IMP03.DAT"));

    ChooseMonth(w, "3");
    EXPECT_EQ(w.EditMonth->text(), "    3");
    EXPECT_EQ(w.EditedFile(), "IMP03.DAT");
    EXPECT_EQ(w.LabelEdited->text(), "COEFICIENTII LUNII 03.2011 (IMP03.DAT)");
    EXPECT_FALSE(w.ButtonRedo->isHidden());
    // Nothing has been saved yet, so the copy was made by the confirmation itself.
    EXPECT_EQ(common::ReadWholeFile(folder_ / "IMP03.DAT"),
              common::ReadWholeFile(folder_ / "IMPOZIT.DAT"));
    w.Value[2][0]->setText("7000000");
    w.ValueExit(2, 0);
    w.Button1Click();
    // The typed 7000000 gains its one decimal on leaving the field; 23 characters cover both
    // numbers with the two spaces after each.
    EXPECT_EQ(common::ReadLines(folder_ / "IMP03.DAT")[2].substr(0, 23), "7000000.0  20220000.0  ");
    EXPECT_EQ(common::ReadLines(folder_ / "IMPOZIT.DAT"), kTemplate);
}

TEST_F(TcoefImpTest, MonthOutOfRangeExistingMonthAndRedo) {
    std::vector<std::string> january = kTemplate;
    january[0] = "0.10                                    VECHI";
    common::WriteLinesAtomic(folder_ / "IMP01.DAT", january);
    Tcoef_imp w(folder_, 3, op_);
    ChooseMonth(w, "13");
    // A month out of range becomes 1; it is neither cut to 12 nor set back to the 3 the window was
    // opened with.
    EXPECT_EQ(w.EditMonth->text(), "    1");
    EXPECT_TRUE(op_.confirmations.empty());  // the month exists
    EXPECT_EQ(w.Value[0][0]->text(), "          0.10");
    EXPECT_EQ(w.Label21->text(), "VECHI");

    op_.answers = {false, true};
    w.ButtonRedoClick();
    // The first redo was refused, so the month keeps its old rates; the second one replaces the
    // file straight away, without a save.
    EXPECT_EQ(common::ReadLines(folder_ / "IMP01.DAT"), january);
    w.ButtonRedoClick();
    EXPECT_EQ(op_.confirmations.back(), "SUNTETI SGUR CA REFACETI IMPOZITARUL DIN LUNA? ");
    EXPECT_EQ(common::ReadLines(folder_ / "IMP01.DAT"), kTemplate);
    // After the redo the fields are loaded again, otherwise a later save would bring the old 0.10
    // back.
    EXPECT_EQ(w.Value[0][0]->text(), "          0.16");

    // Unticking goes back to the template.
    w.CheckBox1->setChecked(false);
    w.CheckBox1Click();
    EXPECT_EQ(w.EditedFile(), "IMPOZIT.DAT");
}

TEST_F(TcoefImpTest, MonthWithoutTemplateIsNotCreated) {
    fs::remove(folder_ / "IMPOZIT.DAT");
    Tcoef_imp w(folder_, 3, op_);
    // Without a template the window still opens, with zeros in the fields.
    EXPECT_EQ(w.Value[0][0]->text(), "          0.00");
    op_.answers = {true};
    ChooseMonth(w, "4");
    EXPECT_EQ(op_.messages, std::vector<std::string>{"Nu exista impozitar!!!"});
    EXPECT_FALSE(fs::exists(folder_ / "IMP04.DAT"));
    // Agreeing is not enough here: the copy fails, and the window falls back as it does after a
    // refusal.
    EXPECT_FALSE(w.CheckBox1->isChecked());
}

TEST_F(TcoefImpTest, TabGoesToRenuntareEscToSalvare) {
    Tcoef_imp w(folder_, 3, op_);
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    w.CheckBox1->setChecked(true);
    w.CheckBox1Click();
    op_.answers = {false};  // the month's file is not opened; the keys still move
    EXPECT_EQ(fixture::FocusAfterKey(w.EditCaen, Qt::Key_Tab), w.Button2);
    EXPECT_EQ(fixture::FocusAfterKey(w.EditCaen, Qt::Key_Escape), w.Button1);
    EXPECT_EQ(fixture::FocusAfterKey(w.EditCaen, Qt::Key_Up), w.Value[3][4]);  // the risk rate
    EXPECT_EQ(fixture::FocusAfterKey(w.EditCaen, Qt::Key_Down), w.Value[3][4]);
    EXPECT_EQ(fixture::FocusAfterKey(w.Value[1][0], Qt::Key_Tab), w.Button2);
    EXPECT_EQ(fixture::FocusAfterKey(w.Value[1][0], Qt::Key_Escape), w.Button1);
    // The refused month has unticked the box, so it is ticked again to bring the month field back
    // for the last key.
    w.CheckBox1->setChecked(true);
    w.CheckBox1Click();
    op_.answers = {false};
    EXPECT_EQ(fixture::FocusAfterKey(w.EditMonth, Qt::Key_Up), w.Value[0][0]);
    EXPECT_TRUE(w.isVisible());
    // 0 is also the result of a rejected dialog; together with the visible window it shows that
    // Escape did not close it.
    EXPECT_EQ(w.result(), 0);
    EXPECT_FALSE(fs::exists(folder_ / "CODCAEN.DAT"));  // the keys saved nothing
}

}  // namespace
