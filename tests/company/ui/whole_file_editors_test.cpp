// The editors of whole files against another program: a file changed since
// the window showed it is not written over (the message names it and the
// window shows what is stored), and a save without a change touches no file.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <functional>
#include <map>

#include "common/nomenclature.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/tnomenclator.h"
#include "company/company_register.h"
#include "company/company_settings.h"
#include "company/operators.h"
#include "company/tax_table.h"
#include "company/ui/taleg_s.h"
#include "company/ui/tcoef_imp.h"
#include "company/ui/tncasier.h"
#include "company/ui/tsoc_noua.h"
#include "company/work_context.h"
#include "mocks/scripted_operator.h"
#include "support/file_stamps.h"
#include "support/tax_table_2011.h"
#include "support/temp_folder.h"
#include "support/text_file.h"
#include "support/ui/test_application.h"

namespace {

namespace fs = std::filesystem;
using fixture::FolderStamps;
using fixture::Pad;
using fixture::WriteText;

// The password stays as NoOperator() gives it and the level is fixed, since these tests tell
// records apart by code and name.
company::OperatorRecord Op(int code, const char* name) {
    company::OperatorRecord r = company::NoOperator();
    r.code = code;
    r.name = name;
    r.level = 50;
    return r;
}

// Sets up a small installation: a company folder with its data files and a program folder with the
// register. A test opens an editor, changes the file behind its back with the helpers below,
// saves, and checks that the other program's data survived.
class WholeFileEditorsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture::App();
        root_ = temp_.path();
        common::SetInstallationRoot(root_);
        company::SetCompanySettingsFileName(company::kSettingsFileName);
        folder_ = root_ / "SAL2011" / "ALFA";
        program_ = root_ / "TP55" / "SAL2010";
        fs::create_directories(folder_);
        fs::create_directories(program_);
        company::CompanySettingsFile settings = company::CompanySettingsTemplate();
        settings.head[0] = "SC ALFA SRL";
        company::WriteCompanySettingsFile(folder_ / "NOMENSAL.DAT", settings);
        WriteText(folder_ / "CASE.DAT", "  40 B  CAS BUCURESTI        40\r\n");
        WriteText(folder_ / "CODCAEN.DAT", "4120\r\n");
        WriteText(folder_ / "IMPOZIT.DAT", fixture::kTaxTable2011);
        WriteText(folder_ / "LP.DAT", "         1 SEDIU                641\r\n");
        // The temporary RecordFile lives until the end of this statement, so the file is created,
        // filled and released before a window opens it.
        common::RecordFile(folder_ / "CASIER.DAT", company::OperatorRecord::kSize,
                           common::RecordFile::Mode::kCreate)
            .Append(Op(1, "ION").Encode());
        // The first line is the number of companies; each further line is a name padded to 51
        // characters followed by the folder.
        WriteText(program_ / "ANALIZA.CFG",
                  "   1\r\n" + Pad("SC ALFA SRL", 51) + "\\SAL2011\\ALFA\r\n");
        ctx_.CompanyFolder = folder_;
    }
    // The last save was refused: no file of `folder` written since `before`,
    // and the message names `file` as changed by another program.
    void ExpectRefused(const fs::path& folder,
                       const std::map<std::string, fixture::FileStamp>& before,
                       const std::string& file) {
        EXPECT_EQ(FolderStamps(folder), before);
        // Guards the back() calls below, which need at least one message. A failed ASSERT leaves
        // only this helper; the calling test goes on.
        ASSERT_FALSE(op_.messages.empty());
        EXPECT_NE(op_.messages.back().find(file), std::string::npos) << op_.messages.back();
        EXPECT_NE(op_.messages.back().find("DE ALT PROGRAM"), std::string::npos)
            << op_.messages.back();
        // Cleared so that a second refusal in the same test is judged by its own message and not
        // by the earlier one.
        op_.messages.clear();
    }
    // Plays the other program: reads the table from the disk, changes one value and writes the
    // whole file back. Nothing typed in an open window gets into it.
    void ChangeTaxTable(int line, int index, double value) {
        company::TaxTableFile file = company::ReadTaxTableFile(folder_ / "IMPOZIT.DAT");
        company::SetTaxValue(file.values, line, index, value);
        company::WriteTaxTableFile(folder_ / "IMPOZIT.DAT", file);
    }
    // Overwrites record n in place, so the number of records does not change.
    void WriteOperator(std::size_t n, const company::OperatorRecord& r) {
        common::RecordFile(folder_ / "CASIER.DAT", company::OperatorRecord::kSize,
                           common::RecordFile::Mode::kReadWrite)
            .Write(n, r.Encode());
    }

    fixture::TempFolder temp_;
    fs::path root_;
    fs::path folder_;
    fs::path program_;
    company::WorkContext ctx_;
    ScriptedOperator op_;
};

TEST_F(WholeFileEditorsTest, CompanyData) {
    company::ui::Tsoc_noua w(folder_, 3, op_);
    w.EditLine[0]->setText("SC ALFA NOUA SRL");
    w.TextFieldExit(w.EditLine[0]);
    // Read from the disk, so it still has the old name: the two edits touch different fields of
    // the same file, and the save has to be refused all the same.
    company::CompanySettingsFile other = company::ReadCompanySettingsFile(folder_ / "NOMENSAL.DAT");
    other.head[2] = "CLUJ";
    company::WriteCompanySettingsFile(folder_ / "NOMENSAL.DAT", other);
    // Taken after the other program's write, so a difference found later can come only from the
    // window's save.
    auto before = FolderStamps(folder_);
    w.Button1Click();
    ExpectRefused(folder_, before, "NOMENSAL.DAT A FOST MODIFICAT");
    EXPECT_NE(w.result(), QDialog::Accepted);
    // The refusal loads the file again: CLUJ appears, and the name typed before is gone and must
    // be entered once more.
    EXPECT_EQ(w.EditLine[2]->text(), "CLUJ");
    EXPECT_EQ(w.EditLine[0]->text(), "SC ALFA SRL");

    // A file whose fields were not changed is neither checked nor written.
    WriteText(folder_ / "CASE.DAT", "  12 CJ CAS CLUJ             12\r\n");
    w.EditLine[0]->setText("SC ALFA NOUA SRL");
    w.TextFieldExit(w.EditLine[0]);
    w.Button1Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const auto saved = company::ReadCompanySettingsFile(folder_ / "NOMENSAL.DAT");
    EXPECT_EQ(saved.head[0], "SC ALFA NOUA SRL");
    // The second save starts from the reloaded data, so it keeps the other program's town next to
    // the new name.
    EXPECT_EQ(saved.head[2], "CLUJ");
    EXPECT_EQ(fixture::ReadText(folder_ / "CASE.DAT"), "  12 CJ CAS CLUJ             12\r\n");

    // Without a change: no file touched.
    before = FolderStamps(folder_);
    // A fresh window saved at once is accepted, yet the stamps must not move: an unchanged file is
    // not rewritten with equal content.
    company::ui::Tsoc_noua again(folder_, 3, op_);
    again.Button1Click();
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(FolderStamps(folder_), before);
}

TEST_F(WholeFileEditorsTest, Coefficients) {
    company::ui::Tcoef_imp w(folder_, 3, op_);
    w.Value[0][0]->setText("0.20");
    w.ValueExit(0, 0);
    ChangeTaxTable(1, 0, 3000000);
    auto before = FolderStamps(folder_);
    w.Button1Click();
    ExpectRefused(folder_, before, "IMPOZIT.DAT A FOST MODIFICAT");
    EXPECT_NE(w.result(), QDialog::Accepted);
    // Trimmed because only the number matters here, not the width of the field. The typed 0.20 has
    // given way to the stored 0.16.
    EXPECT_EQ(w.Value[1][0]->text().trimmed(), "3000000");
    EXPECT_EQ(w.Value[0][0]->text().trimmed(), "0.16");

    before = FolderStamps(folder_);
    company::ui::Tcoef_imp again(folder_, 3, op_);
    again.Button1Click();
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(FolderStamps(folder_), before);
}

TEST_F(WholeFileEditorsTest, Operators) {
    company::ui::Tncasier w(ctx_, op_, company::ui::Tncasier::Mode::kEditing);
    w.EditCode->setText("1");
    w.EditCodeExit();
    w.EditName->setText("ion pop");
    w.EditTextExit(w.EditName);
    // Same code, other name: operator 1 is no longer as the window read it, so saving ION POP
    // would lose IONEL.
    WriteOperator(0, Op(1, "IONEL"));
    auto before = FolderStamps(folder_);
    w.SaveClick();
    ExpectRefused(folder_, before, "DATELE OPERATORULUI 1 AU FOST MODIFICATE");
    EXPECT_EQ(w.EditName->text(), "IONEL");

    // A new code another program gave meanwhile.
    w.EditCode->setText("2");
    // At this moment code 2 is free, so the window takes it as new. ANA is appended under the same
    // code only afterwards, and a save without a second look would leave two operators with code
    // 2.
    w.EditCodeExit();
    w.EditName->setText("maria");
    w.EditTextExit(w.EditName);
    common::RecordFile(folder_ / "CASIER.DAT", company::OperatorRecord::kSize,
                       common::RecordFile::Mode::kReadWrite)
        .Append(Op(2, "ANA").Encode());
    before = FolderStamps(folder_);
    w.SaveClick();
    ExpectRefused(folder_, before, "OPERATORUL 2 A FOST ADAUGAT");
    EXPECT_EQ(w.EditName->text(), "ANA");

    // Without a change: nothing written.
    before = FolderStamps(folder_);
    // Choosing a code and saving it untouched must not rewrite the record.
    w.EditCode->setText("1");
    w.EditCodeExit();
    w.SaveClick();
    EXPECT_EQ(FolderStamps(folder_), before);
}

TEST_F(WholeFileEditorsTest, CompanyRegister) {
    company::CompanyRegister reg = company::ReadCompanyRegister(program_ / "ANALIZA.CFG");
    company::ui::Taleg_s w(reg, program_, "SALARII", 2011, op_);
    fs::create_directories(root_ / "SAL2011" / "GAMA");
    // A lambda because the entry is made twice: the refusal drops it along with the old register,
    // and the operator has to type it again.
    const auto add = [&] {
        w.Button2Click();
        w.Edit1->setText("gama");
        w.Edit1Exit();
        w.Edit2->setText("\\SAL2011\\GAMA");
        w.Edit2Exit();
        w.Button6Click();
    };
    // Another program registers a company meanwhile.
    WriteText(program_ / "ANALIZA.CFG", "   2\r\n" + Pad("SC ALFA SRL", 51) +
                                            "\\SAL2011\\ALFA\r\n" + Pad("SC BETA SA", 51) +
                                            "\\SAL2011\\BETA\r\n");
    // The register is in the program folder, so that is the folder compared here and not the
    // company's.
    const auto before = FolderStamps(program_);
    add();
    ExpectRefused(program_, before, "ANALIZA.CFG A FOST MODIFICAT");
    // ALFA and BETA; GAMA was not kept in the grid.
    EXPECT_EQ(w.nume_soc->rowCount(), 2);  // the register as stored
    // Now the window works from the register as stored, so the same entry is added behind BETA
    // instead of replacing it.
    add();
    const company::CompanyRegister stored = company::ReadCompanyRegister(program_ / "ANALIZA.CFG");
    ASSERT_EQ(stored.count, 3);
    // Entries are numbered from 1, so BETA is 2 and GAMA is 3. Only the start of each name is
    // compared, leaving out any padding.
    EXPECT_EQ(stored.entry(2).name.substr(0, 7), "SC BETA");
    EXPECT_EQ(stored.entry(3).name.substr(0, 4), "GAMA");
}

TEST_F(WholeFileEditorsTest, Nomenclature) {
    common::lnom_ob places;
    common::LoadCodeList(folder_, "LP.DAT", places);
    common::ui::Tnomenclator w(2, places, folder_, op_);
    w.Button1Click();
    // The operator gives code 7 to MAGAZIN, and the other program then stores DEPOZIT under the
    // same code. This is the worst case: one of the two would be lost.
    w.Edit3->setText("7");
    w.Edit3Exit();
    w.Edit4->setText("magazin");
    w.Button4Click();
    WriteText(folder_ / "LP.DAT",
              fixture::ReadText(folder_ / "LP.DAT") + "         7 DEPOZIT              642\r\n");
    const auto before = FolderStamps(folder_);
    w.Button2Click();
    ExpectRefused(folder_, before, "LP.DAT A FOST MODIFICAT");
    EXPECT_NE(w.result(), QDialog::Accepted);
    // The window works on the caller's list, so the reload after the refusal must show in places
    // too, with DEPOZIT under code 7. The ASSERT comes first because the next line uses the
    // pointer.
    ASSERT_NE(places.FindByCode(7), nullptr);
    EXPECT_EQ(places.FindByCode(7)->name().substr(0, 7), "DEPOZIT");
    // The grid shows the list as stored.
    ASSERT_EQ(w.StringGrid1->rowCount(), 2);
    EXPECT_EQ(common::ui::GridText(w.StringGrid1, 1, 2).substr(0, 7), "DEPOZIT");  // name order
}

}  // namespace
