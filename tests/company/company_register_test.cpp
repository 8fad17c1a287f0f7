/*
 * Tests the register of companies kept in ANALIZA.CFG and what is built on it: choosing the
 * company at the start, adding an existing folder, and creating a new company with its files. Each
 * test gets a temporary installation whose root is set for path lookups; the register holds DOS
 * paths, which are resolved below that root. Bad entries by the user return false with a message
 * through the scripted operator, while file failures throw. Tests often read the register back to
 * see what reached the disk.
 */
#include "company/company_register.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../mocks/scripted_operator.h"
#include "common/errors.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace fs = std::filesystem;
using namespace company;

namespace {

using fixture::Pad;
using fixture::ReadText;
using fixture::WriteText;

// A whole installation in a temporary folder: root/TP55/SAL2010 is the
// program folder with the common files.
class CompanyRegisterTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    // The installation root is set outside the fixture's own members, so each test points it at
    // its own folder before a DOS path is resolved. ANALIZA.CFG is not made here: until a test
    // writes it, the register is missing.
    void SetUp() override {
        root_ = temp_.path();
        program_ = root_ / "TP55" / "SAL2010";
        fs::create_directories(program_);
        common::SetInstallationRoot(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path RegisterFile() const { return program_ / "ANALIZA.CFG"; }

    fs::path root_;
    fs::path program_;
    ScriptedOperator op_;
};

}  // namespace

TEST_F(CompanyRegisterTest, ReadingRules) {
    WriteText(RegisterFile(), "   4\r\n" + Pad("alfa srl", 51) + "d: \\ firme\\alfa\r\n" +
                                  Pad("Beta", 51) + "firme\\beta\r\n" + "FARA CALE\r\n" +
                                  Pad("GAMMA", 50) + "X\r\n" + Pad("PESTE NUMAR", 51) +
                                  "\\SAL2011\\PESTE\r\n");
    CompanyRegister reg = ReadCompanyRegister(RegisterFile());
    ASSERT_EQ(reg.count, 4);
    EXPECT_EQ(reg.entry(1).name, Pad("ALFA SRL", 50));  // blanks kept
    EXPECT_EQ(reg.entry(1).path, "D:\\FIRME\\ALFA");
    EXPECT_EQ(reg.entry(2).path, "\\FIRME\\BETA");
    EXPECT_EQ(reg.entry(3).name, "FARA CALE");
    EXPECT_EQ(reg.entry(3).path, "");
    EXPECT_EQ(reg.entry(4).path, "\\X");  // column 51 starts the path
    EXPECT_TRUE(reg.entry(5).blank());    // beyond the count
    // Entries are numbered from 1 to 100; a number outside throws, while an unused one inside
    // gives a blank entry.
    EXPECT_THROW(reg.entry(0), std::out_of_range);
    EXPECT_THROW(reg.entry(101), std::out_of_range);
}

TEST_F(CompanyRegisterTest, CountAgainstLinesAndBadFiles) {
    struct Case {
        std::string file;
        int count;
    };
    const std::string line = Pad("A", 51) + "\\SAL2011\\A\r\n";
    // The smaller of the stated count and the lines present wins: 2 against three lines gives 2,
    // and 5 against two also gives 2. A negative or unreadable count gives an empty register
    // rather than an error.
    for (const Case& c : std::vector<Case>{
             {"   2\r\n" + line + line + line, 2},  // more lines than the count
             {"   5\r\n" + line + line, 2},         // fewer: the lines there are
             {" 999\r\n" + line, 1},                // beyond 100
             {"  -3\r\n" + line, 0},
             {"ABC\r\n" + line, 0},
             {"", 0},
         }) {
        WriteText(RegisterFile(), c.file);
        EXPECT_EQ(ReadCompanyRegister(RegisterFile()).count, c.count) << c.file;
    }
    fs::remove(RegisterFile());
    EXPECT_EQ(ReadCompanyRegister(RegisterFile()).count, 0);
}

TEST_F(CompanyRegisterTest, WriteThenReadKeepsEntries) {
    CompanyRegister reg;
    reg.count = 2;
    reg.entry(1) = {"SC ALFA SRL", "\\SAL2011\\ALFA"};
    // Both fields at 50 characters: the name as it is, the path as 3 + 47.
    reg.entry(2) = {std::string(50, 'N'), "C:\\" + std::string(47, 'P')};
    WriteCompanyRegister(RegisterFile(), reg);
    EXPECT_EQ(ReadText(RegisterFile()).substr(0, 6), "   2\r\n");
    std::vector<std::string> lines = FormatCompanyRegister(reg);
    EXPECT_EQ(lines[1], Pad("SC ALFA SRL", 51) + "\\SAL2011\\ALFA");
    CompanyRegister back = ReadCompanyRegister(RegisterFile());
    EXPECT_EQ(back.count, 2);
    // Only the path is compared, because the short name comes back padded to 50; entry 2 needs no
    // padding and can be compared whole.
    EXPECT_EQ(back.entry(1).path, reg.entry(1).path);
    EXPECT_EQ(back.entry(2), reg.entry(2));
}

TEST_F(CompanyRegisterTest, StartDecision) {
    EXPECT_EQ(DecideStartCompany(program_).kind, StartChoice::Kind::kStay);

    WriteText(RegisterFile(), "   1\r\n" + Pad("ALFA", 51) + "\\SAL2011\\ALFA\r\n");
    fs::create_directories(root_ / "SAL2011" / "alfa");  // found whatever its case
    // With a single company the choice is its folder as spelled on disk, in lower case here, not
    // as the register has it.
    StartChoice one = DecideStartCompany(program_);
    EXPECT_EQ(one.kind, StartChoice::Kind::kOne);
    EXPECT_EQ(one.folder, root_ / "SAL2011" / "alfa");

    WriteText(RegisterFile(), "   1\r\nFARA CALE\r\n");
    StartChoice no_path = DecideStartCompany(program_);
    EXPECT_EQ(no_path.kind, StartChoice::Kind::kStay);
    EXPECT_EQ(no_path.folder, program_);

    // Neither \A nor \B exists; with two entries the answer is still kSeveral.
    WriteText(RegisterFile(), "   2\r\n" + Pad("A", 51) + "\\A\r\n" + Pad("B", 51) + "\\B\r\n");
    EXPECT_EQ(DecideStartCompany(program_).kind, StartChoice::Kind::kSeveral);
}

TEST_F(CompanyRegisterTest, AddPathFillsFirstBlankEntry) {
    CompanyRegister reg;
    // Entry 2 is blank inside the count of 3, so the first addition fills that gap and the count
    // stays; the next finds no gap and makes it 4.
    reg.count = 3;
    reg.entry(1) = {"A", "\\A"};
    reg.entry(3) = {"C", "\\C"};
    // The folders have to be there, since a path that leads nowhere is refused.
    for (const char* folder : {"SAL2011/NOUA", "A4", "X"}) fs::create_directories(root_ / folder);
    EXPECT_TRUE(AddCompanyPath(reg, RegisterFile(), "NOUA", "sal2011 \\ noua", op_));
    EXPECT_EQ(reg.count, 3);
    EXPECT_EQ(reg.entry(2).path, "\\SAL2011\\NOUA");
    EXPECT_EQ(ReadCompanyRegister(RegisterFile()).entry(2).path, "\\SAL2011\\NOUA");

    EXPECT_TRUE(AddCompanyPath(reg, RegisterFile(), "A4", "\\A4", op_));
    EXPECT_EQ(reg.count, 4);
    EXPECT_TRUE(op_.messages.empty());

    struct Case {
        std::string name, path;
        std::string_view message;
    };
    for (const Case& c :
         std::vector<Case>{{"", "\\X", kNoCompanyNameMessage},
                           {"X", "  ", kNoCompanyPathMessage},
                           {"X", std::string(60, 'P'), kPathTooLongMessage},
                           {"X", "\\SAL2011\\LIPSA", kNoSuchCompanyFolderMessage}}) {
        op_.messages.clear();
        CompanyRegister before = reg;
        EXPECT_FALSE(AddCompanyPath(reg, RegisterFile(), c.name, c.path, op_));
        ASSERT_EQ(op_.messages.size(), 1u);
        // With 0 as its position rfind tests for a beginning, so the message may carry more text
        // after the constant.
        EXPECT_EQ(op_.messages[0].rfind(c.message, 0), 0u) << op_.messages[0];
        EXPECT_EQ(reg.count, before.count);
    }

    // Folder X exists and a name is given, so the full register is the one reason left to refuse.
    CompanyRegister full;
    full.count = kMaxCompanies;
    for (int i = 1; i <= kMaxCompanies; ++i) full.entry(i) = {"F", "\\F"};
    op_.messages.clear();
    EXPECT_FALSE(AddCompanyPath(full, RegisterFile(), "X", "\\X", op_));
    EXPECT_EQ(op_.messages, std::vector<std::string>{std::string(kRegisterFullMessage)});
}

TEST_F(CompanyRegisterTest, InstallSettingsOverrideLineByLine) {
    InstallSettings defaults = ReadInstallSettings(program_);
    EXPECT_EQ(defaults.list_printer, "\\TP55\\TIPAR.EXE");
    EXPECT_EQ(defaults.install_folder, "TP55\\SAL2010");
    WriteText(program_ / "instal.cfg",  // found whatever its case
              "1\r\n2\r\n3\r\nLINIA 46\r\n\\ALT\\TIPAR.EXE\r\n6\r\n\\P7\r\n\\P8\r\n\r\n\\P10\r\n");
    InstallSettings s = ReadInstallSettings(program_);
    EXPECT_EQ(s.nomen_line46, "LINIA 46");
    EXPECT_EQ(s.list_printer, "\\ALT\\TIPAR.EXE");
    EXPECT_EQ(s.other_program_folders[0], "\\P7");
    EXPECT_EQ(s.other_program_folders[2], "");
    EXPECT_EQ(s.other_program_folders[3], "\\P10");
    EXPECT_EQ(s.install_folder, "TP55\\SAL2010");  // no line 13
}

TEST_F(CompanyRegisterTest, FolderRules) {
    // The folder is the first word of the name, cut to eight letters: CONSTRUCTII gives \CONSTRUC.
    EXPECT_EQ(CompanyFolderFromName("ALFA BETA"), "\\ALFA");
    EXPECT_EQ(CompanyFolderFromName("CONSTRUCTII"), "\\CONSTRUC");
    EXPECT_EQ(CompanyFolderFromName("  X"), "\\X");
    EXPECT_EQ(CompanyFolderFromName("   "), "");

    // A company folder is one backslash and a single name. Blanks in it are tolerated, and so are
    // dots inside a name, as in \A..B; the bare names "." and ".." are not.
    for (const char* good : {"\\ALFA", "\\A-B_1", "\\A..B", " \\ AL FA"}) {
        EXPECT_TRUE(ValidCompanyFolder(good)) << good;
    }
    for (const char* bad : {"", "\\", "ALFA", "\\..", "\\.", "\\A/B", "\\A\\B", "\\A:B", "\\A*",
                            "\\A\x01", "\\A?", "\\A|B", "\\A\"B", "\\A<B"}) {
        EXPECT_FALSE(ValidCompanyFolder(bad)) << bad;
    }
    // A year folder may have a drive and several levels, but it needs the backslash in front of
    // the first name, a name at the end and no "..".
    for (const char* good : {"\\SAL2011", "C:\\SAL2011", "\\DATE\\SAL2011"}) {
        EXPECT_TRUE(ValidYearFolder(good)) << good;
    }
    for (const char* bad : {"", "SAL2011", "\\..\\X", "\\SAL2011\\", "C:"}) {
        EXPECT_FALSE(ValidYearFolder(bad)) << bad;
    }
}

TEST_F(CompanyRegisterTest, NomenDatLayout) {
    InstallSettings install;
    install.nomen_line46 = "L46";
    install.other_program_folders = {"\\P7", "\\P8", "\\P9", "\\P10", "\\P11", "\\P12"};
    NewCompany c = NewCompanyDefaults("SALARII", 2011, install);
    EXPECT_EQ(c.year_folder, "\\SAL2011");
    // An empty kind changes the default year folder from SAL to DATE.
    EXPECT_EQ(NewCompanyDefaults("", 2011, install).year_folder, "\\DATE2011");
    c.name = "ALFA";
    c.fiscal_code = "RO123";
    c.registration = "J40/1/2011";
    std::vector<std::string> lines = NomenDatLines(c, install);
    ASSERT_EQ(lines.size(), 60u);
    auto line = [&](int n) { return lines[static_cast<std::size_t>(n - 1)]; };
    EXPECT_EQ(line(1), "SC ALFA SRL$RO123 J40/1/2011$");
    EXPECT_EQ(line(2), "2011");
    EXPECT_EQ(line(3), "30");
    EXPECT_EQ(line(10), "BUCURESTI");
    EXPECT_EQ(line(11), "RO123");
    EXPECT_EQ(line(15), "J40/1/2011");
    EXPECT_EQ(line(21), "SC ALFA SRL");
    EXPECT_EQ(line(24), "15 4 14 2 10 10");
    EXPECT_EQ(line(26), "TRUE");
    EXPECT_EQ(line(32), "0");
    EXPECT_EQ(line(33), "\\P7");
    EXPECT_EQ(line(34), "\\P7");
    EXPECT_EQ(line(39), "\\P8");
    EXPECT_EQ(line(43), "\\P12");
    EXPECT_EQ(line(45), "\\TP55\\TIPAR_DR.EXE");
    EXPECT_EQ(line(46), "L46");
    EXPECT_EQ(line(47), "\\TP55\\TIPAR.EXE");
    EXPECT_EQ(line(48), "\\TP55\\LIST.EXE");
    EXPECT_EQ(line(49), "");
    c.fiscal_code.clear();
    c.registration.clear();
    EXPECT_EQ(NomenDatLines(c, install)[0], "SC ALFA SRL$");
}

TEST_F(CompanyRegisterTest, CreateCompanyOpensAgainAfterRestart) {
    WriteText(program_ / "CASE.DAT", "1 CASA\r\n");
    // The lower-case lp.dat must be found and arrive as LP.DAT; the two control bytes in
    // IMPOZIT.DAT must come through the copy unchanged.
    WriteText(program_ / "lp.dat", "1 LOC\r\n");
    WriteText(program_ / "IMPOZIT.DAT", std::string("\x01\x02", 2));
    // One company is registered beforehand, so the new one must come second and leave the first
    // one's path as it was.
    WriteText(RegisterFile(), "   1\r\n" + Pad("SC VECHE SRL", 51) + "\\SAL2010\\VECHE\r\n");

    CompanyRegister reg = ReadCompanyRegister(RegisterFile());
    InstallSettings install = ReadInstallSettings(program_);
    NewCompany c = NewCompanyDefaults(kSalaryKind, 2011, install);
    c.name = "ALFA BETA";
    c.company_folder = CompanyFolderFromName(c.name);
    ASSERT_TRUE(CreateCompany(reg, RegisterFile(), c, kSalaryKind, install, op_));
    EXPECT_TRUE(op_.messages.empty());

    const fs::path folder = root_ / "SAL2011" / "ALFA";
    // The name is written as "SC ... SRL"; the "RO " after it comes from the defaults, as the test
    // sets no fiscal code.
    EXPECT_EQ(ReadText(folder / "NOMEN.DAT").substr(0, 20), "SC ALFA BETA SRL$RO ");
    EXPECT_EQ(ReadText(folder / "CASE.DAT"), "1 CASA\r\n");
    EXPECT_EQ(ReadText(folder / "LP.DAT"), "1 LOC\r\n");
    EXPECT_EQ(ReadText(folder / "IMPOZIT.DAT"), std::string("\x01\x02", 2));
    EXPECT_FALSE(fs::exists(folder / "DENC.DAT"));  // not shipped: skipped
    EXPECT_FALSE(fs::exists(folder / "NC.MNU"));
    // The company window opens on what was typed.
    const company::CompanySettingsFile settings =
        company::ReadCompanySettingsFile(folder / "NOMENSAL.DAT");
    EXPECT_EQ(settings.head[0], "SC ALFA BETA SRL");
    EXPECT_EQ(settings.head[1], c.fiscal_code);
    EXPECT_EQ(settings.head[2], c.address);
    EXPECT_EQ(settings.head[12], c.registration);
    EXPECT_EQ(settings.head[13], c.bank);
    EXPECT_EQ(settings.head[14], "");
    EXPECT_EQ(settings.head[15], c.bank_account);

    // After a restart the register reads back with the new company, which opens.
    CompanyRegister again = ReadCompanyRegister(RegisterFile());
    ASSERT_EQ(again.count, 2);
    EXPECT_EQ(again.entry(1).path, "\\SAL2010\\VECHE");
    EXPECT_EQ(again.entry(2).name, Pad("SC ALFA BETA SRL", 50));
    EXPECT_EQ(again.entry(2).path, "\\SAL2011\\ALFA");
    EXPECT_EQ(CompanyHostFolder(again.entry(2)), folder);
    StartChoice start = DecideStartCompany(program_);
    EXPECT_EQ(start.kind, StartChoice::Kind::kSeveral);

    // The same company again is refused and its NOMEN.DAT is left alone.
    const std::string nomen = ReadText(folder / "NOMEN.DAT");
    EXPECT_TRUE(CompanyAlreadyCreated(c));
    // The refusal must change neither NOMEN.DAT nor the count on disk.
    EXPECT_FALSE(CreateCompany(reg, RegisterFile(), c, kSalaryKind, install, op_));
    EXPECT_EQ(op_.messages, std::vector<std::string>{std::string(kAlreadyCreatedMessage)});
    EXPECT_EQ(ReadText(folder / "NOMEN.DAT"), nomen);
    EXPECT_EQ(ReadCompanyRegister(RegisterFile()).count, 2);
}

TEST_F(CompanyRegisterTest, ACreationThatFailsLeavesNoFileBehind) {
    CompanyRegister reg;
    InstallSettings install;
    NewCompany c = NewCompanyDefaults(kSalaryKind, 2011, install);
    c.name = "ALFA";
    c.company_folder = "\\ALFA";
    // The installation's folder is not there: the register cannot be written.
    const fs::path register_file = root_ / "LIPSA" / "ANALIZA.CFG";
    EXPECT_THROW(CreateCompany(reg, register_file, c, kSalaryKind, install, op_),
                 common::FileError);
    EXPECT_FALSE(fs::exists(root_ / "SAL2011"));
    EXPECT_EQ(reg.count, 0);

    // The register fails last, after the folder and its files were made: they
    // go again, and a year folder that was there before stays, empty.
    fs::create_directories(RegisterFile());  // a folder where the file must go
    for (std::string_view kind : {kSalaryKind, std::string_view("")}) {
        EXPECT_THROW(CreateCompany(reg, RegisterFile(), c, kind, install, op_), common::FileError);
        EXPECT_FALSE(fs::exists(root_ / "SAL2011")) << kind;
        fs::create_directories(root_ / "SAL2011");
        EXPECT_THROW(CreateCompany(reg, RegisterFile(), c, kind, install, op_), common::FileError);
        EXPECT_TRUE(fs::is_empty(root_ / "SAL2011")) << kind;
        // The next pass must start without a year folder again.
        fs::remove(root_ / "SAL2011");
        // Prepares the other kind for the next pass. Its year folder is set by hand, since the
        // empty kind would default to \DATE2011 and the checks on SAL2011 would prove nothing.
        c = NewCompanyDefaults(kind == kSalaryKind ? "" : kSalaryKind, 2011, install);
        c.name = "ALFA";
        c.company_folder = "\\ALFA";
        c.year_folder = "\\SAL2011";
    }
    // The register in memory must not gain an entry when the one on disk could not be written.
    EXPECT_EQ(reg.count, 0);
}

TEST_F(CompanyRegisterTest, LauncherKindCopiesLauncherFilesAndWritesMenu) {
    WriteText(program_ / "GEST.CFG", "G\r\n");
    // Put there to be left out: the empty kind copies another set of files than kSalaryKind, for
    // which CASE.DAT was copied.
    WriteText(program_ / "CASE.DAT", "1 CASA\r\n");
    CompanyRegister reg;
    InstallSettings install;
    // Each pair becomes two lines of NC.MNU: a numbered title and, indented below it, the second
    // value.
    install.launcher_apps = {{"SALARII", "salarii"}, {"CONTABILITATE", "contab"}};
    NewCompany c = NewCompanyDefaults("", 2011, install);
    c.name = "GAMA";
    c.company_folder = "\\GAMA";
    ASSERT_TRUE(CreateCompany(reg, RegisterFile(), c, "", install, op_));
    const fs::path folder = root_ / "DATE2011" / "GAMA";
    EXPECT_EQ(ReadText(folder / "GEST.CFG"), "G\r\n");
    EXPECT_FALSE(fs::exists(folder / "CASE.DAT"));
    EXPECT_EQ(ReadText(folder / "NC.MNU"),
              "1: SALARII\r\n   salarii\r\n2: CONTABILITATE\r\n   contab\r\n");
    EXPECT_EQ(reg.entry(1).path, "\\DATE2011\\GAMA");
}

TEST_F(CompanyRegisterTest, CreateCompanyRefusals) {
    InstallSettings install;
    struct Case {
        std::string name, year, folder;
        std::string_view message;
    };
    // CompanyFolderFromName does not remove a "/" or "..", so the folder check has to catch them.
    // In the last case \SAL2011 and the folder come to 8 + 46 = 54 characters, which is too long.
    for (const Case& c : std::vector<Case>{
             {"", "\\SAL2011", "\\X", kNoNameMessage},
             {"X", "\\SAL2011", "", kNoNameMessage},
             {"A/B", "\\SAL2011", CompanyFolderFromName("A/B"), kBadFolderMessage},
             {"..", "\\SAL2011", CompanyFolderFromName(".."), kBadFolderMessage},
             {"X", "\\SAL2011", "\\..\\..\\ETC", kBadFolderMessage},
             {"X", "\\..", "\\X", kBadFolderMessage},
             {"X", "\\SAL2011", "\\A:B", kBadFolderMessage},
             {"X", "\\SAL2011", "\\A\nB", kBadFolderMessage},
             {"X", "\\SAL2011", "\\" + std::string(45, 'L'), kPathTooLongMessage},
         }) {
        op_.messages.clear();
        CompanyRegister reg;
        NewCompany company;
        company.name = c.name;
        company.year_folder = c.year;
        company.company_folder = c.folder;
        EXPECT_FALSE(CreateCompany(reg, RegisterFile(), company, kSalaryKind, install, op_))
            << c.folder;
        EXPECT_EQ(op_.messages, std::vector<std::string>{std::string(c.message)}) << c.folder;
        EXPECT_EQ(reg.count, 0);
    }
    // Nothing was created anywhere in the installation but the program folder.
    std::vector<std::string> top;
    // Lists the whole root, because a path with ".." could have landed outside the year folder.
    // TP55 is there from SetUp.
    for (const auto& e : fs::directory_iterator(root_)) top.push_back(e.path().filename());
    EXPECT_EQ(top, std::vector<std::string>{"TP55"});
    EXPECT_FALSE(fs::exists(RegisterFile()));

    CompanyRegister full;
    full.count = kMaxCompanies;
    NewCompany company = NewCompanyDefaults(kSalaryKind, 2011, install);
    company.name = "X";
    company.company_folder = "\\X";
    op_.messages.clear();
    EXPECT_FALSE(CreateCompany(full, RegisterFile(), company, kSalaryKind, install, op_));
    EXPECT_EQ(op_.messages, std::vector<std::string>{std::string(kRegisterFullMessage)});
    // A full register must be noticed before any folder is made.
    EXPECT_FALSE(fs::exists(root_ / "SAL2011"));
}

TEST_F(CompanyRegisterTest, HostFolderToDos) {
    // The root is cut off and the rest upper-cased; a folder outside the root gives no value. The
    // last path begins with the root's text but its ".." leads out again, so comparing the text
    // alone would not be enough.
    fs::create_directories(root_ / "SAL2011" / "alfa");
    EXPECT_EQ(HostFolderToDos(root_ / "SAL2011" / "alfa"), "\\SAL2011\\ALFA");
    EXPECT_EQ(HostFolderToDos(root_), "\\");
    EXPECT_EQ(HostFolderToDos(root_.parent_path()), std::nullopt);
    EXPECT_EQ(HostFolderToDos(root_ / ".." / "altceva"), std::nullopt);
}
