#include "fiscal/ui/tdeclar_fiscal.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/company_lock.h"
#include "common/journal.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/safe_write.h"
#include "fiscal/monthly_declaration.h"
#include "mocks/scripted_operator.h"
#include "support/temp_folder.h"
#include "support/ui/screenshot.h"
#include "support/ui/test_application.h"

namespace {

namespace fs = std::filesystem;

// An installation in a scratch folder: the company folder, the common folder
// and the outside programs as executable stand-ins.
class TdeclarFiscalTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp;
    fs::path saved_root = common::InstallationRoot();
    fs::path common_folder = temp.path() / "TP55" / "SAL2010";
    fs::path company = temp.path() / "SAL2011" / "ALFA";
    ScriptedOperator op;
    company::WorkContext ctx;

    void SetUp() override {
        fixture::App();
        common::SetInstallationRoot(temp.path());
        fs::create_directories(common_folder);
        fs::create_directories(company);
        ctx.CompanyFolder = company;
        Month(7, 2010);
    }
    void TearDown() override { common::SetInstallationRoot(saved_root); }

    void Month(int month, int year) { common::SetDate(ctx.WorkingDate, 28, month, year); }
    fs::path Program(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    void File(const fs::path& path) { std::ofstream(path) << path.filename().string(); }
};

TEST_F(TdeclarFiscalTest, AFailedDeclarationStartsNothingAndShowsNoSavePanel) {
    common::SetDate(ctx.WorkingDate, 31, 3, 2011);
    ctx.CompanySettings.fiscal_code = "x/../../ESCAPED";
    fiscal::ui::Tdeclar_fiscal w(ctx, op);
    EXPECT_EQ(w.windowTitle(), "Listare si generare dischete declaratii");
    EXPECT_EQ(w.CheckBox2->text(), "c:\\dist\\DUKIntegrator.jar");
    EXPECT_TRUE(w.items[0]->isChecked());

    // No file is named from a fiscal code without digits: not the XML, not the
    // health copies.
    w.items[4]->setChecked(true);
    w.Button3Click();
    ASSERT_FALSE(op.messages.empty());
    EXPECT_EQ(op.messages.back(), fiscal::kFiscalCodeWithoutDigitsMessage);
    w.items[1]->setChecked(true);
    w.Edit1->setText(QString::fromStdString((temp.path() / "A").string()));
    w.Button1Click();
    EXPECT_EQ(op.messages.back(), fiscal::kFiscalCodeWithoutDigitsMessage);
    EXPECT_TRUE(op.confirmations.empty());
    EXPECT_FALSE(fs::exists(temp.path() / "A"));

    // The month's payroll run interrupted: no declaration until it is run again.
    ctx.CompanySettings.fiscal_code = "RO123";
    const fs::path marker = common::MarkerFile(company, "RULARE", 3);
    std::ofstream(marker) << "RULAREA STATULUI LUNII 03/2011\r\n";
    w.items[4]->setChecked(true);
    w.Button3Click();
    EXPECT_EQ(op.messages.back(),
              std::string(common::kInterruptedRunText) + " (RULAREA STATULUI LUNII 03/2011)");
    EXPECT_TRUE(op.started_programs.empty());
    EXPECT_FALSE(w.panel1->isVisibleTo(&w));
    fs::remove(marker);

    w.Button3Click();  // no STAT03.DAT
    ASSERT_FALSE(op.messages.empty());
    EXPECT_EQ(op.messages.back(), "Nu s-a executat stat sau nu poate fi accesat");
    EXPECT_TRUE(op.started_programs.empty());
    EXPECT_FALSE(w.panel1->isVisibleTo(&w));
    EXPECT_FALSE(w.Button7->isVisibleTo(&w));

    op.chosen_files = {"/opt/duk/DUKIntegrator.jar"};
    w.CheckBox2Click();
    EXPECT_EQ(w.CheckBox2->text(), "/opt/duk/DUKIntegrator.jar");
    EXPECT_EQ(common::ReadWholeFile(company / "NUME112.CFG"), "/opt/duk/DUKIntegrator.jar\r\n");
}

// July 2010 the old unemployment structure, August the new one: its program,
// its script and its files saved under the same names.
TEST_F(TdeclarFiscalTest, UnemploymentDeclarationByTheWorkingMonth) {
    const fs::path foxpro = Program(temp.path() / "tp55" / "sal2005" / "foxpro.exe");
    struct Case {
        int month;
        bool ticked;
        const char* program;
        const char* script;
        const char* source;
    };
    for (const Case& c : {Case{7, false, "SOMAJ.EXE", "somaj.prg", "cap1.dbf"},
                          Case{8, true, "SOMAJ_10.EXE", "somaj_10.prg", "cap1_10.dbf"}}) {
        SCOPED_TRACE(c.program);
        ScriptedOperator o;
        Month(c.month, 2010);
        const fs::path program = Program(common_folder / c.program);
        File(common_folder / c.source);
        fiscal::ui::Tdeclar_fiscal w(ctx, o);
        EXPECT_EQ(w.CheckBox1->isChecked(), c.ticked);
        w.items[2]->setChecked(true);
        w.RadioGroup1Click();
        o.answers = {true, true};
        w.Button3Click();
        ASSERT_EQ(o.started_programs.size(), 2u) << (o.messages.empty() ? "" : o.messages.back());
        EXPECT_EQ(o.started_programs[0].first, program);
        const std::string parameter = "28/0" + std::to_string(c.month) + "/2010";
        ASSERT_EQ(o.started_programs[0].second.size(), 1u);
        EXPECT_EQ(o.started_programs[0].second[0].substr(0, 10), parameter);
        EXPECT_EQ(o.started_programs[1].first, foxpro);
        // Both run in the company folder, where they find the month's files.
        EXPECT_EQ(o.started_in, (std::vector<fs::path>{ctx.CompanyFolder, ctx.CompanyFolder}));
        EXPECT_EQ(o.started_programs[1].second,
                  std::vector<std::string>{(common_folder / c.script).string()});
        EXPECT_EQ(o.confirmations, (std::vector<std::string>{"Apasati la terminare aplicatie ",
                                                             "Apasati la terminare aplicatie "}));
        EXPECT_EQ(w.Button6->text(), "LSOMAJ1.LST");
        EXPECT_EQ(w.Button7->text(), "LSOMAJ2.LST");
        EXPECT_TRUE(w.Button7->isVisibleTo(&w));
        EXPECT_FALSE(w.Button8->isVisibleTo(&w));
        EXPECT_TRUE(w.panel1->isVisibleTo(&w));

        // cap2 is missing: named, cap1 still copied under its filed name.
        w.Edit1->setText(QString::fromStdString((temp.path() / "A").string()));
        o.answers = {true};
        w.Button1Click();
        EXPECT_EQ(common::ReadWholeFile(temp.path() / "A" / "cap1.dbf"), c.source);
        fs::remove(temp.path() / "A" / "cap1.dbf");
        ASSERT_GE(o.messages.size(), 1u);
        EXPECT_NE(o.messages[0].find(c.month == 7 ? "cap2.dbf" : "cap2_10.dbf"), std::string::npos)
            << o.messages[0];

        // Another item hides what the run showed.
        w.items[1]->setChecked(true);
        w.RadioGroup1Click();
        EXPECT_FALSE(w.panel1->isVisibleTo(&w));
        EXPECT_FALSE(w.Button6->isVisibleTo(&w));
    }
}

TEST_F(TdeclarFiscalTest, AProgramNotInstalledIsNamedWithItsSettingAndNothingFollows) {
    fiscal::ui::Tdeclar_fiscal w(ctx, op);
    w.Button3Click();  // item 0, no CAS.EXE
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_NE(op.messages[0].find("PROGRAME.CFG, cheia {#511"), std::string::npos)
        << op.messages[0];
    EXPECT_TRUE(op.confirmations.empty());
    EXPECT_FALSE(w.Button6->isVisibleTo(&w));
    EXPECT_FALSE(w.panel1->isVisibleTo(&w));

    // The declaration program ran but the database program is missing: its
    // listings are there, the save panel is not (the files would be old ones).
    Program(common_folder / "CAS.EXE");
    op.messages.clear();
    op.answers = {true};
    w.Button3Click();
    EXPECT_EQ(op.started_programs.size(), 1u);
    EXPECT_TRUE(w.Button7->isVisibleTo(&w));
    EXPECT_EQ(w.Button7->text(), "LICAS.LST");
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_NE(op.messages[0].find("{#515"), std::string::npos) << op.messages[0];
    EXPECT_FALSE(w.panel1->isVisibleTo(&w));

    // A wait the operator cancels stops the run there.
    op.answers = {false};
    w.Button3Click();
    EXPECT_EQ(op.started_programs.size(), 2u);
    EXPECT_FALSE(w.Button6->isVisibleTo(&w));
}

// Health files named with the fiscal code without its leading zeros; the
// number of copies, each after its diskette prompt.
TEST_F(TdeclarFiscalTest, HealthCopiesForFiling) {
    Month(3, 2011);
    ctx.CompanySettings.fiscal_code = "00123";
    Program(common_folder / "SANA2007.EXE");
    Program(temp.path() / "TP55" / "SAL2005" / "FOXPRO.EXE");
    File(common_folder / "anexa3a.dbf");
    File(common_folder / "ANEXA3b.dbf");
    File(common_folder / "ANEXA3c.dbf");
    fiscal::ui::Tdeclar_fiscal w(ctx, op);
    w.items[1]->setChecked(true);
    op.answers = {true, true};
    w.Button3Click();
    ASSERT_TRUE(w.panel1->isVisibleTo(&w)) << (op.messages.empty() ? "" : op.messages.back());
    EXPECT_EQ(w.Button10->text(), "L2.LST");
    const fs::path target = temp.path() / "DISCHETA";
    w.Edit1->setText(QString::fromStdString(target.string()));
    EXPECT_EQ(w.Label5->text().toStdString(), target.string());

    for (const char* typed : {"", "doua"}) {  // not a number: one copy
        op.confirmations.clear();
        w.Edit2->setText(typed);
        op.answers = {true, true, true, true};
        w.Button1Click();
        ASSERT_EQ(op.confirmations.size(), std::string(typed).empty() ? 1u : 4u) << typed;
        EXPECT_EQ(op.confirmations[0], "Introduceti discheta 1");
        op.answers.clear();
    }
    EXPECT_EQ(common::ReadWholeFile(target / "1c_0311_123.dbf"), "ANEXA3c.dbf");

    // Three copies: each prompt, then each existing file replaced after asking.
    fs::remove_all(target);
    op.confirmations.clear();
    w.Edit2->setText("3");
    op.answers = std::deque<bool>(9, true);
    w.Button1Click();
    const std::vector<std::string> replace = {
        "Fisierul " + (target / "1a_0311_123.dbf").string() + " exista. Il inlocuiti?",
        "Fisierul " + (target / "1b_0311_123.dbf").string() + " exista. Il inlocuiti?",
        "Fisierul " + (target / "1c_0311_123.dbf").string() + " exista. Il inlocuiti?"};
    std::vector<std::string> expected = {"Introduceti discheta 1", "Introduceti discheta 2"};
    expected.insert(expected.end(), replace.begin(), replace.end());
    expected.push_back("Introduceti discheta 3");
    expected.insert(expected.end(), replace.begin(), replace.end());
    EXPECT_EQ(op.confirmations, expected);

    // The common folder itself is refused as the target.
    op.messages.clear();
    w.Edit2->setText("0");
    w.Button1Click();
    EXPECT_TRUE(op.messages.empty());  // no copy asked for
    w.Edit2->setText("1");
    w.Edit1->setText(QString::fromStdString(common_folder.string()));
    op.answers = {true};
    w.Button1Click();
    ASSERT_FALSE(op.messages.empty());
    EXPECT_NE(op.messages.back().find("alegeti alt folder"), std::string::npos);

    w.Edit1->setText("/media/stick/DECLARATII");
    fixture::Screenshot(w, "fiscal_declarations.png");
}

}  // namespace

// INCHIDE LUNA, once a declaration was written: asked, then the month closed
// in the journal by the operator; the month's changes are refused from then on.
TEST_F(TdeclarFiscalTest, TheMonthIsClosedAfterTheDeclarationOnceConfirmed) {
    Month(3, 2011);
    common::SetLockHolderOperator("7 POPESCU ION");
    Program(common_folder / "SANA2007.EXE");
    Program(temp.path() / "TP55" / "SAL2005" / "FOXPRO.EXE");
    fiscal::ui::Tdeclar_fiscal w(ctx, op);
    EXPECT_FALSE(w.Button11->isVisibleTo(&w));
    w.items[1]->setChecked(true);
    op.answers = {true, true};
    w.Button3Click();
    ASSERT_TRUE(w.Button11->isVisibleTo(&w)) << (op.messages.empty() ? "" : op.messages.back());

    // A no closes nothing.
    op.answers = {false};
    w.Button11->click();
    ASSERT_FALSE(op.confirmations.empty());
    EXPECT_NE(op.confirmations.back().find("INCHIDETI LUNA 03/2011?"), std::string::npos);
    EXPECT_FALSE(common::FindClosedMonth(company, 3));

    op.messages.clear();
    op.answers = {true};
    w.Button11->click();
    const auto closed = common::FindClosedMonth(company, 3);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->by, "7 POPESCU ION");
    EXPECT_EQ(op.messages, std::vector<std::string>{"LUNA 03/2011 A FOST INCHISA"});
    EXPECT_THROW(common::RefuseClosedMonth(company, 3), common::ClosedMonthError);

    // Again: told who closed it, nothing asked.
    const std::size_t asked = op.confirmations.size();
    w.Button11->click();
    EXPECT_EQ(op.confirmations.size(), asked);
    EXPECT_NE(op.messages.back().find("ESTE DEJA INCHISA DE 7 POPESCU ION"), std::string::npos);
    // Another item hides the action with the results.
    w.items[0]->setChecked(true);
    w.RadioGroup1Click();
    EXPECT_FALSE(w.Button11->isVisibleTo(&w));
}
