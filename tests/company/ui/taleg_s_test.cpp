/*
 * Drives the window in which the operator picks the company to work on, adds an existing folder to
 * the register or has a new company created. Each test writes an ANALIZA.CFG, reads it into a
 * register, builds the window on that and calls its handlers directly or sends keys. Results are
 * checked in three places: the grid, the register read again from disk, and the folders made under
 * the installation root. Refusals are recognised by the exact messages the scripted operator
 * collected, so tests clear that list between steps.
 */
#include "company/ui/taleg_s.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/errors.h"
#include "common/paths.h"
#include "mocks/scripted_operator.h"
#include "support/temp_folder.h"
#include "support/text_file.h"
#include "support/ui/keys.h"
#include "support/ui/test_application.h"

namespace fs = std::filesystem;
using namespace company;
using company::ui::Taleg_s;

namespace {

using fixture::Pad;
using fixture::ReadText;
using fixture::WriteText;

using fixture::App;

// The temporary folder plays the whole installation: the program lies in TP55/SAL2010, and
// register paths such as \SAL2011\ALFA are resolved from the root above it.
class TalegSTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override {
        // Qt needs its application object before any widget is built, so this comes before all
        // else.
        App();
        root_ = temp_.path();
        program_ = root_ / "TP55" / "SAL2010";
        fs::create_directories(program_);
        // The window is not given the root, only the program folder; the root has to be set here
        // for register paths to lead into this test's folder.
        common::SetInstallationRoot(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Takes the raw text, so a test can write a register with a faulty line as easily as a good
    // one.
    void Register(const std::string& body) { WriteText(program_ / "ANALIZA.CFG", body); }
    // Parses the file anew each time, which shows what was really saved and not what the window
    // holds in memory.
    CompanyRegister Read() { return ReadCompanyRegister(program_ / "ANALIZA.CFG"); }

    fs::path root_;
    fs::path program_;
    ScriptedOperator op_;
};

// The first line is the count; then comes one line per company, the name padded to 51 characters
// and the path right after it, all ended by CR LF.
const std::string kTwo = "   2\r\n" + Pad("SC ALFA SRL", 51) + "\\SAL2011\\ALFA\r\n" +
                         Pad("SC BETA SA", 51) + "\\SAL2011\\BETA\r\n";

}  // namespace

TEST_F(TalegSTest, GridShowsTheRegister) {
    Register(kTwo);
    CompanyRegister reg = Read();
    Taleg_s w(reg, program_, "SALARII", 2011, op_);
    EXPECT_EQ(w.windowTitle(), "SALARII - Societate in lucru");
    ASSERT_EQ(w.nume_soc->rowCount(), 2);
    EXPECT_EQ(w.nume_soc->horizontalHeaderItem(0)->text(), "Nrc.");
    EXPECT_EQ(w.nume_soc->horizontalHeaderItem(1)->text(), "Denumire societate");
    EXPECT_EQ(w.nume_soc->horizontalHeaderItem(2)->text(), "Director de lucru");
    EXPECT_EQ(w.nume_soc->columnWidth(0), 34);
    EXPECT_EQ(w.nume_soc->item(1, 0)->text(), "   2");
    // Names are padded in the register, so the test trims the cell and leaves open whether the
    // grid keeps the padding.
    EXPECT_EQ(w.nume_soc->item(1, 1)->text().trimmed(), "SC BETA SA");
    EXPECT_EQ(w.nume_soc->item(1, 2)->text(), "\\SAL2011\\BETA");
    // The window is not shown in this test, so isVisible would be false for every child; isHidden
    // tells whether the panel itself was hidden.
    EXPECT_TRUE(w.Panel1->isHidden());
    EXPECT_TRUE(w.Panel2->isHidden());

    CompanyRegister none;
    Taleg_s empty(none, program_, "SALARII", 2011, op_);
    EXPECT_EQ(empty.nume_soc->rowCount(), 0);
    empty.FormActivate();
    EXPECT_FALSE(empty.chosen_folder());
}

TEST_F(TalegSTest, ChoosingARow) {
    Register(kTwo);
    CompanyRegister reg = Read();
    Taleg_s w(reg, program_, "SALARII", 2011, op_);
    w.show();
    w.FormActivate();
    EXPECT_TRUE(w.isVisible());  // two companies: the operator chooses
    // Grid rows count from 0 and register entries from 1, so row 1 is chosen as entry 2.
    w.nume_soc->setCurrentCell(1, 1);
    fixture::Key(w.nume_soc, Qt::Key_Return);
    EXPECT_EQ(w.chosen_entry(), 2);
    EXPECT_EQ(w.chosen_folder(), root_ / "SAL2011" / "BETA");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());

    // A fresh window, since the first one already holds a choice and an accepted result.
    Taleg_s other(reg, program_, "SALARII", 2011, op_);
    other.Button1Click();  // "TERMINARE": nothing chosen
    EXPECT_FALSE(other.chosen_folder());
    EXPECT_THROW(other.Button3Click(), common::ApplicationEnd);
}

TEST_F(TalegSTest, OneCompanyStaysForTheOperatorToAddOrCreateAnother) {
    Register("   1\r\n" + Pad("SC ALFA SRL", 51) + "\\SAL2011\\ALFA\r\n");
    CompanyRegister reg = Read();
    Taleg_s w(reg, program_, "SALARII", 2011, op_);
    w.show();
    w.FormActivate();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.chosen_folder());
    EXPECT_FALSE(w.Button4->isHidden());       // "CREERE SOCIETATE NOUA" is there
    // No cell was selected by the test, so the key works only if the window itself has a current
    // row.
    fixture::Key(w.nume_soc, Qt::Key_Return);  // Enter chooses the row offered
    EXPECT_EQ(w.chosen_folder(), root_ / "SAL2011" / "ALFA");

    Register("   1\r\nFARA CALE\r\n");  // a line without a path cannot be chosen
    CompanyRegister bad = Read();
    Taleg_s n(bad, program_, "SALARII", 2011, op_);
    n.FormActivate();
    n.ChooseRow(0);
    EXPECT_FALSE(n.chosen_folder());
    // The whole list is compared: choosing the bad row gives one message, and neither the
    // activations nor the good choice before it gave any.
    EXPECT_EQ(op_.messages, std::vector<std::string>{std::string(kNoCompanyPathMessage)});
}

TEST_F(TalegSTest, AddingAnExistingFolder) {
    Register(kTwo);
    CompanyRegister reg = Read();
    Taleg_s w(reg, program_, "SALARII", 2011, op_);
    w.Button2Click();
    EXPECT_FALSE(w.Panel1->isHidden());
    EXPECT_TRUE(w.nume_soc->isHidden());
    EXPECT_TRUE(w.Button4->isHidden());
    EXPECT_EQ(w.Label3->text(), "Cale societate ");

    // Empty name, then empty path: the messages, nothing added.
    w.Button6Click();
    // The panel is asked for again after each refusal, so this step does not depend on whether the
    // refused attempt left it open.
    w.Button2Click();
    w.Edit1->setText("gama");
    // setText does not move the focus, so the handler for leaving the field is called by hand.
    w.Edit1Exit();
    w.Button6Click();
    // The extra parentheses keep the commas of the list from being taken as separators of macro
    // arguments.
    EXPECT_EQ(op_.messages, (std::vector<std::string>{std::string(kNoCompanyNameMessage),
                                                      std::string(kNoCompanyPathMessage)}));
    EXPECT_EQ(Read().count, 2);

    // The file dialog gives the folder of the chosen file.
    op_.messages.clear();
    fs::create_directories(root_ / "SAL2011" / "Gama");
    w.Button2Click();
    w.Edit1->setText("gama");
    w.Edit1Exit();
    EXPECT_EQ(w.Edit1->text(), "GAMA");
    // Only the folder was created, not NOMEN.DAT: the file's name is dropped and the part below
    // the root is kept, in capitals and with backslashes.
    op_.chosen_files.push_back((root_ / "SAL2011" / "Gama" / "NOMEN.DAT").string());
    fixture::Key(w.Edit2, Qt::Key_F1);
    EXPECT_EQ(w.Edit2->text(), "\\SAL2011\\GAMA");
    op_.chosen_files.push_back("/elsewhere/X.DAT");
    w.Edit2Browse();
    EXPECT_EQ(op_.messages.size(), 1u);  // outside the installation: refused
    EXPECT_EQ(w.Edit2->text(), "\\SAL2011\\GAMA");
    w.Button6Click();
    EXPECT_TRUE(w.Panel1->isHidden());
    EXPECT_FALSE(w.nume_soc->isHidden());
    ASSERT_EQ(w.nume_soc->rowCount(), 3);
    EXPECT_EQ(w.nume_soc->item(2, 2)->text(), "\\SAL2011\\GAMA");
    CompanyRegister again = Read();
    EXPECT_EQ(again.count, 3);
    EXPECT_EQ(again.entry(3).name.substr(0, 4), "GAMA");
    // The register holds \SAL2011\GAMA while the folder on disk is "Gama", so the lookup has to
    // match names without regard to case.
    EXPECT_EQ(CompanyHostFolder(again.entry(3)), root_ / "SAL2011" / "Gama");

    // "RENUNTARE" adds nothing.
    w.Button2Click();
    w.Edit1->setText("X");
    w.Edit2->setText("\\X");
    w.Button5Click();
    EXPECT_EQ(Read().count, 3);
}

TEST_F(TalegSTest, CreatingACompany) {
    WriteText(program_ / "CASE.DAT", "1 CASA\r\n");
    // The fourth line of this file is looked for in the new company's NOMEN.DAT below, and
    // CASE.DAT must arrive there unchanged.
    WriteText(program_ / "INSTAL.CFG", "1\r\n2\r\n3\r\nDIN INSTAL\r\n");
    Register(kTwo);
    CompanyRegister reg = Read();
    Taleg_s w(reg, program_, "SALARII", 2011, op_);
    w.Button4Click();
    EXPECT_FALSE(w.Panel2->isHidden());
    // The parent folder is built from the program's name and the year; a window opened without
    // that name proposes \DATE2011 instead.
    EXPECT_EQ(w.Edit3->text(), "\\SAL2011");
    EXPECT_EQ(w.Edit6->text(), "SRL");
    EXPECT_EQ(w.Edit9->text(), "RO");
    EXPECT_EQ(w.Edit10->text(), "BANCA");
    EXPECT_EQ(w.Edit11->text(), "CONT");

    w.Edit4Exit();  // empty name
    EXPECT_EQ(op_.messages, std::vector<std::string>{std::string(kNoNameMessage)});
    op_.messages.clear();
    w.Edit4->setText("constructii noi");
    w.Edit4Exit();
    EXPECT_EQ(w.Edit4->text(), "CONSTRUCTII NOI");
    // The proposed folder is the first eight characters of the name: CONSTRUCTII NOI gives
    // CONSTRUC.
    EXPECT_EQ(w.Edit5->text(), "\\CONSTRUC");
    // Edit9 is not left through its handler, yet NOMEN.DAT must show RO123: creating the company
    // has to put it in capitals by itself if nothing did before.
    w.Edit9->setText("ro123");
    w.Button7Click();
    EXPECT_TRUE(op_.messages.empty());
    EXPECT_TRUE(w.Panel2->isHidden());
    ASSERT_EQ(w.nume_soc->rowCount(), 3);
    // The full name is put together from "SC", the typed name and the legal form in Edit6, here
    // the proposed SRL.
    EXPECT_EQ(w.nume_soc->item(2, 1)->text().trimmed(), "SC CONSTRUCTII NOI SRL");

    const fs::path folder = root_ / "SAL2011" / "CONSTRUC";
    std::string nomen = ReadText(folder / "NOMEN.DAT");
    EXPECT_EQ(nomen.substr(0, nomen.find("\r\n")), "SC CONSTRUCTII NOI SRL$RO123 J40/$");
    EXPECT_NE(nomen.find("DIN INSTAL"), std::string::npos);
    EXPECT_EQ(ReadText(folder / "CASE.DAT"), "1 CASA\r\n");
    EXPECT_EQ(Read().entry(3).path, "\\SAL2011\\CONSTRUC");

    // The same folder again is refused on leaving "DIRECTOR DE LUCRU".
    w.Button4Click();
    // Another name, but its first eight letters are the same, so it leads to the folder made
    // above.
    w.Edit4->setText("CONSTRUCTII");
    w.Edit4Exit();
    w.Edit5Exit();
    EXPECT_EQ(op_.messages, std::vector<std::string>{std::string(kAlreadyCreatedMessage)});
    w.Button8Click();
    EXPECT_TRUE(w.Panel2->isHidden());
}

TEST_F(TalegSTest, UnsafeFolderNamesAreRefused) {
    CompanyRegister reg;
    Taleg_s w(reg, program_, "", 2011, op_);
    w.Button4Click();
    EXPECT_EQ(w.Edit3->text(), "\\DATE2011");  // not started as "SALARII"
    w.Edit4->setText("../../etc");
    w.Edit4Exit();
    EXPECT_EQ(op_.messages, std::vector<std::string>{std::string(kBadFolderMessage)});
    op_.messages.clear();
    w.Edit5->setText("\\..");
    w.Edit5Exit();
    EXPECT_EQ(op_.messages, std::vector<std::string>{std::string(kBadFolderMessage)});
    op_.messages.clear();
    // The earlier messages did not stop the operator, so the button has to check the folder again
    // and leave the panel open for a correction.
    w.Button7Click();
    EXPECT_EQ(op_.messages, std::vector<std::string>{std::string(kBadFolderMessage)});
    EXPECT_FALSE(w.Panel2->isHidden());
    EXPECT_EQ(reg.count, 0);
    std::vector<std::string> top;
    for (const auto& e : fs::directory_iterator(root_)) top.push_back(e.path().filename());
    // The root still holds just the program folder, so the refused attempts did not even create
    // the parent DATE2011.
    EXPECT_EQ(top, std::vector<std::string>{"TP55"});

    // Typing an allowed folder instead lets the company be made.
    op_.messages.clear();
    w.Edit5->setText("\\ETC");
    w.Edit5Exit();
    EXPECT_TRUE(op_.messages.empty());
    // The name in Edit4 is still the refused "../../etc"; the folder now comes from Edit5 alone,
    // which is why creation goes through.
    w.Button7Click();
    EXPECT_TRUE(op_.messages.empty());
    EXPECT_TRUE(fs::exists(root_ / "DATE2011" / "ETC" / "NOMEN.DAT"));
    EXPECT_TRUE(fs::exists(root_ / "DATE2011" / "ETC" / "NC.MNU"));
}

TEST_F(TalegSTest, PanelKeysGoToTheirButtons) {
    Register(kTwo);
    CompanyRegister reg = Read();
    Taleg_s w(reg, program_, "SALARII", 2011, op_);
    w.show();
    // Keyboard focus is given only inside an active window, so the window is activated and the
    // pending events are handled before focus is checked.
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    w.Button2Click();
    EXPECT_EQ(fixture::FocusAfterKey(w.Edit1, Qt::Key_Tab), w.Button5);     // RENUNTARE
    // A QDialog closes on Escape by default; here the key must only move the focus, which the
    // visibility check below confirms.
    EXPECT_EQ(fixture::FocusAfterKey(w.Edit1, Qt::Key_Escape), w.Button6);  // ADAUGARE
    EXPECT_EQ(fixture::FocusAfterKey(w.Edit1, Qt::Key_Up), w.Edit2);
    EXPECT_EQ(fixture::FocusAfterKey(w.Edit2, Qt::Key_Tab), w.Button5);
    EXPECT_EQ(fixture::FocusAfterKey(w.Edit2, Qt::Key_Escape), w.Button6);
    EXPECT_EQ(fixture::FocusAfterKey(w.Edit2, Qt::Key_Down), w.Button6);
    EXPECT_EQ(fixture::FocusAfterKey(w.Edit2, Qt::Key_Up), w.Edit1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Read().count, 2);  // keys only move: nothing added

    w.Button4Click();
    EXPECT_EQ(fixture::FocusAfterKey(w.Edit6, Qt::Key_Tab), w.Button8);     // RENUNTARE
    EXPECT_EQ(fixture::FocusAfterKey(w.Edit6, Qt::Key_Escape), w.Button7);  // CREERE SOCIETATE
    EXPECT_EQ(fixture::FocusAfterKey(w.Edit12, Qt::Key_Down), w.Button7);
    // Enter in the last field stops at the button without pressing it, so the panel is still open
    // afterwards.
    EXPECT_EQ(fixture::FocusAfterKey(w.Edit12, Qt::Key_Enter), w.Button7);
    EXPECT_FALSE(w.Panel2->isHidden());
    EXPECT_TRUE(op_.messages.empty());
}
