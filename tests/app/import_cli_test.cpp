// salarii-cli import on a demo installation: its sample files import cleanly
// (in this order);
// a file with one bad row changes no byte of the company and names the row;
// a company file that cannot be written stops it with no byte changed; a file
// of hires imported again adds no one twice.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

using fixture::ReadText;

namespace fs = std::filesystem;

// Each test starts with its own demo installation in a temporary folder and runs the program on it
// as a child process. The usual path of a test is to take CompanyFiles(), call Run() and compare a
// second CompanyFiles() with the first, so a write that went wrong halfway shows up even when the
// message and the exit code look right.
class ImportCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = temp_.path() / "inst";
        std::string out;
        // This run goes without the company options because the company does not exist yet: the
        // demo command creates it, and company_ is still empty here.
        ASSERT_EQ(Run({"demo", root_.string(), "--employees", "6"}, out, false), 0) << out;
        company_ = root_ / "SAL2011" / "DEMO";
        ASSERT_TRUE(fs::is_directory(company_));
    }
    // The output string is replaced, not appended to, so a test may pass the same one to several
    // runs and look only at the latest.
    int Run(std::vector<std::string> args, std::string& output, bool with_company = true) {
        args.insert(args.begin(), SALARII_CLI_PROGRAM);
        // The program path is already in front at this point, so OnCompany gets a complete command
        // line to extend with the company, the working date and the root.
        if (with_company) args = fixture::OnCompany(std::move(args), company_, "31.03.2011", root_);
        const fixture::ProgramRun run = fixture::RunProgram(
            args, temp_.path(), {"SALARII_DATA_DIR=" SALARII_SOURCE_DIR "/data"}, true);
        output = run.out;
        return run.exit_code;
    }
    // Maps each file name to its whole content. Comparing two such maps finds a changed byte as
    // well as a file added or removed, and the order in which the folder is read does not matter.
    std::map<std::string, std::string> CompanyFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(company_)) {
            if (e.path().filename() == "SALARII.LCK") continue;  // who holds it, not data
            files[e.path().filename().string()] = ReadText(e.path());
        }
        return files;
    }

    fixture::TempFolder temp_;
    fs::path root_;
    fs::path company_;
};

TEST_F(ImportCliTest, DemoSamplesImportCleanly) {
    for (const std::string kind :
         {"pontaj", "avansuri", "retineri", "tichete", "concedii", "angajati", "medicale"}) {
        SCOPED_TRACE(kind);
        const fs::path sample = root_ / "IMPORT" / (kind + ".csv");
        ASSERT_TRUE(fs::exists(sample));
        std::string out;
        // Taken anew for each kind, because the imports pile up on the same company and every
        // round starts from what the previous one wrote.
        const auto before = CompanyFiles();
        // The dry run comes first on purpose: since it must leave every byte alone, the same
        // snapshot then serves to show that the real run did write something.
        ASSERT_EQ(Run({"import", "--kind", kind, sample.string(), "--dry-run"}, out), 0) << out;
        EXPECT_EQ(CompanyFiles(), before);
        ASSERT_EQ(Run({"import", "--kind", kind, sample.string()}, out), 0) << out;
        EXPECT_NE(out.find("scrise"), std::string::npos) << out;
        EXPECT_NE(CompanyFiles(), before);
    }
}

TEST_F(ImportCliTest, OneBadRowAmongGoodOnesChangesNoByte) {
    const struct {
        std::string kind;
        std::string csv;
        std::string named;
    } cases[] = {
        {"pontaj", "MARCA\tORE_LUCRATE\tPRIME\n1\t100\t10,5\n2\t100\t\n3\t9999\t\n4\t80\t1\n",
         "Linia 4, coloana ORE_LUCRATE"},
        {"angajati",
         "NUME;PRENUME;CNP\nPOP;ANA;2900512401238\nDAN;ION;1881103404569\nRUS;EVA;1960203400774\n",
         "Linia 3, coloana CNP"},
        {"medicale",
         "MARCA;SERIE;NUMAR;DATA_INCEPUT;DATA_SFARSIT;TIP;ORE\n"
         "3;CCMAM;1;01.03.2011;01.03.2011;0;8\n2;CCMAM;2;28.02.2011;01.03.2011;0;8\n",
         "Linia 3, coloana DATA_INCEPUT"},
    };
    std::string out;
    // The sample timesheet leaves hours free for a certificate.
    ASSERT_EQ(Run({"import", "--kind", "pontaj", (root_ / "IMPORT" / "pontaj.csv").string()}, out),
              0);
    const fs::path file = temp_.path() / "bad.csv";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the program opens the file.
        std::ofstream(file, std::ios::trunc) << c.csv;
        const auto before = CompanyFiles();
        EXPECT_EQ(Run({"import", "--kind", c.kind, file.string()}, out), 1);
        EXPECT_NE(out.find(c.named + ":"), std::string::npos) << out;
        // The newline before the 1 keeps a larger count that ends in 1, such as 11, from matching.
        EXPECT_NE(out.find("\n1 eroare:"), std::string::npos) << out;  // the good rows pass
        EXPECT_EQ(CompanyFiles(), before);
    }

    const auto before = CompanyFiles();
    // The file still holds the last case of the loop, so the kind is what is new here.
    EXPECT_NE(Run({"import", "--kind", "necunoscut", file.string()}, out), 0);
    EXPECT_EQ(CompanyFiles(), before);
}

TEST_F(ImportCliTest, AFileThatCannotBeWrittenStopsItWithNoByteChanged) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    // Advances go into the lines and into the history of EVIDE.DAT.
    fs::permissions(company_ / "EVIDE.DAT", fs::perms::owner_write, fs::perm_options::remove);
    const auto before = CompanyFiles();
    std::string out;
    EXPECT_EQ(
        Run({"import", "--kind", "avansuri", (root_ / "IMPORT" / "avansuri.csv").string()}, out),
        1);
    EXPECT_NE(out.find("EVIDE.DAT"), std::string::npos) << out;
    EXPECT_NE(out.find("NU S-A MODIFICAT NIMIC"), std::string::npos) << out;
    EXPECT_EQ(CompanyFiles(), before);
}

TEST_F(ImportCliTest, HiresImportedAgainAreSaidToBeThereAndNotAddedTwice) {
    const fs::path hires = root_ / "IMPORT" / "angajati.csv";
    std::string out;
    ASSERT_EQ(Run({"import", "--kind", "angajati", hires.string()}, out), 0) << out;
    // The reference is the state after the first import, not the one before it: the second run
    // must add nothing to it.
    const auto once = CompanyFiles();
    // Hires already present are reported but are not an error, so the exit code stays 0.
    ASSERT_EQ(Run({"import", "--kind", "angajati", hires.string()}, out), 0) << out;
    EXPECT_NE(out.find("Linia 2: CNP 2900512401238 este al angajatului"), std::string::npos) << out;
    EXPECT_NE(out.find("2 linii cu angajati deja in societate, neimportate"), std::string::npos)
        << out;
    EXPECT_EQ(CompanyFiles(), once);
}

TEST_F(ImportCliTest, AControlByteInAnyTextIsRefusedWithItsRowAndColumn) {
    const struct {
        std::string kind;
        // The fourth text passes its length, 40 bytes with the NUL, because a string built from
        // the bare literal would end at that NUL. The last one is split in two because a
        // hexadecimal escape takes in every hex digit after it, and the A of ANS would become part
        // of it.
        std::string csv;
        // Positions count from 1 inside the cell: in POP followed by the control byte, that byte
        // is at 4. The tab of the third case is quoted, so it belongs to the cell instead of
        // ending it. When the heading itself holds the byte, the column is given by number, not by
        // name.
        std::string named;
    } cases[] = {
        {"angajati", "NUME;PRENUME;CNP\nPOP\x1b[2J;ANA;2900512401238\n",
         "Linia 2, coloana NUME: TEXTUL ARE UN CARACTER DE CONTROL (COD 27) LA POZITIA 4"},
        {"angajati", std::string("NUME;PRENUME;CNP\nPOP;AN\0A;2900512401238\n", 40),
         "Linia 2, coloana PRENUME: TEXTUL ARE UN CARACTER DE CONTROL (COD 0) LA POZITIA 3"},
        {"angajati", "NUME\tPRENUME\tCNP\nPOP\tANA\t\"29005\t12401238\"\n",
         "Linia 2, coloana CNP: TEXTUL ARE UN CARACTER DE CONTROL (COD 9) LA POZITIA 6"},
        {"pontaj", "MARCA;ORE_LUCRATE\n1;10\x7f\n",
         "Linia 2, coloana ORE_LUCRATE: TEXTUL ARE UN CARACTER DE CONTROL (COD 127) LA POZITIA 3"},
        {"retineri", "MARCA;TIP;SUMA\n1;\"RA\r\nTE\";10\n",
         "Linia 2, coloana TIP: TEXTUL ARE UN CARACTER DE CONTROL (COD 13) LA POZITIA 3"},
        {"avansuri",
         "MARCA;AV\x1b"
         "ANS\n1;100\n",
         "Linia 1, coloana 2: TEXTUL ARE UN CARACTER DE CONTROL (COD 27) LA POZITIA 3"},
    };
    const fs::path file = temp_.path() / "control.csv";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.csv;
        const auto before = CompanyFiles();
        // Neither run may write, so one snapshot serves both, and the check run must refuse with
        // the same message as the real one.
        for (const bool dry_run : {true, false}) {
            std::string out;
            std::vector<std::string> args = {"import", "--kind", c.kind, file.string()};
            if (dry_run) args.push_back("--dry-run");
            EXPECT_EQ(Run(args, out), 1) << out;
            // The newline pins the end of the position, so that 3 does not match 30.
            EXPECT_NE(out.find(c.named + "\n"), std::string::npos) << out;
            // Not even the message carries the byte to the terminal.
            EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
            EXPECT_EQ(CompanyFiles(), before);
        }
    }
}

}  // namespace
