// salarii-cli reform, card-file, export and rollover on a demo installation:
// the month formed from the previous one, the bank's files, the salary data
// and the next year's folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/journal.h"
#include "common/record_file.h"
#include "support/fixture_company.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder with a freshly made demo of twelve employees, so the
// months, settings and years one test writes are not seen by another. Tests run commands through
// Run, or through Start when they need their own environment or argument order.
class YearToolsCliTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp;
    // Members are initialised in the order they are declared: root is built from temp, and company
    // from root. Moving either above the one it uses would read a member that is not yet
    // constructed.
    fs::path root = temp.path() / "inst";
    fs::path company = root / "SAL2011" / "DEMO";

    // salarii-cli COMMAND --company <the demo company> OPTIONS... --root <root>;
    // returns its exit code, stdout and stderr in `output`.
    int Run(const std::string& command, std::vector<std::string> options, std::string& output) {
        std::vector<std::string> args = {SALARII_CLI_PROGRAM, command, "--company",
                                         company.string()};
        // The options go between --company and --root, so a test that uses Run must not pass a
        // --root of its own; the second test goes through Start for that reason.
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("--root");
        args.push_back(root.string());
        return Start(args, output);
    }
    int Start(const std::vector<std::string>& args, std::string& output,
              std::vector<std::string> environment = {}) const {
        // Points the programs at the data folder of the source tree, whatever else the caller puts
        // in the environment. The two macros must stay string literals, because the value is
        // joined from adjacent literals.
        environment.push_back("SALARII_DATA_DIR=" SALARII_SOURCE_DIR "/data");
        const fixture::ProgramRun run = fixture::RunProgram(args, temp.path(), environment, true);
        output = run.out;
        return run.exit_code;
    }

    // A fatal failure here keeps the test body from running, so the tests can rely on March's
    // STAT03.DAT, the month from which April is formed.
    void SetUp() override {
        std::string out;
        ASSERT_EQ(Start({SALARII_CLI_PROGRAM, "demo", root.string(), "--employees", "12"}, out), 0)
            << out;
        ASSERT_TRUE(fs::exists(company / "STAT03.DAT"));
    }
};

// The steps build on each other and must keep their order: April is formed first, the bank and
// export files are made from March, May to December follow one by one, and the year is rolled over
// last.
TEST_F(YearToolsCliTest, ReformCardFileExportAndRollover) {
    std::string out;
    ASSERT_EQ(Run("reform", {"--date", "30.04.2011"}, out), 0) << out;
    // April 2011 has 21 weekdays. Without Easter Monday, the 25th, 20 days of 8 hours remain, so
    // 160 also proves that the holidays were read; without them it would be 168.
    EXPECT_NE(out.find("norma 160 ore"), std::string::npos) << out;
    EXPECT_EQ(fixture::ReadLines(company / "STAT04.DAT").size(), 12u);
    EXPECT_EQ(Run("reform", {"--date", "31.01.2011"}, out), 1) << out;

    // Without a client code (the demo has one): refused, nothing written.
    common::WriteLinesAtomic(company / "GEST_SAL.CFG", {"{#301 ", ""});
    EXPECT_EQ(Run("card-file", {"--date", "31.03.2011", "--transfer-date", "05.03.2011"}, out), 1);
    EXPECT_FALSE(fs::exists(company / "FCARD.DBF"));
    // The second line, empty in the refused run, now holds the client code. The rollover must
    // carry it into the next year's GEST_SAL.CFG, which is checked near the end.
    common::WriteLinesAtomic(company / "GEST_SAL.CFG", {"{#301 ", "12345"});
    const fs::path bank = temp.path() / "banca";
    fs::create_directories(bank);
    ASSERT_EQ(
        Run("card-file",
            {"--date", "31.03.2011", "--transfer-date", "05.03.2011", "--out", bank.string()}, out),
        0)
        << out;
    EXPECT_TRUE(fs::exists(bank / "FCARD.DBF"));
    EXPECT_TRUE(fs::exists(bank / "FCARD.XLS"));
    EXPECT_TRUE(fs::exists(bank / "SCARD.LST"));
    // With --out the bank's files go to that folder alone; nothing may be left beside the payroll.
    EXPECT_FALSE(fs::exists(company / "FCARD.DBF"));
    const auto copy = common::ReadLines(bank / "FCARD.XLS");
    ASSERT_GE(copy.size(), 3u);
    // The transfer date typed as 05.03.2011 must come out year first, as 20110305. The size is
    // asserted before this line because indexing past the end of the vector would be undefined.
    EXPECT_NE(copy[1].find("\t  20110305\t"), std::string::npos) << copy[1];

    ASSERT_EQ(Run("export", {"--date", "31.03.2011"}, out), 0) << out;
    EXPECT_TRUE(fs::exists(company / "EXPSAL.XLS"));
    EXPECT_TRUE(fs::exists(company / "EXPSAL.LST"));

    // Each month is formed from the one before it, so the loop goes upward from April's successor
    // and stops at the first failure. Day 28 exists in all months, and months below 10 get a
    // leading zero, as in 28.05.2011.
    for (int m = 5; m <= 12; ++m) {
        const std::string date =
            "28." + std::string(m < 10 ? "0" : "") + std::to_string(m) + ".2011";
        ASSERT_EQ(Run("reform", {"--date", date}, out), 0) << out;
    }
    // Name and full content of each file, taken after the last reform and before the rollover.
    // Comparing whole maps later finds changed files as well as added or removed ones.
    std::map<std::string, std::string> before;
    // The old year's files stay as they were; its journal gets December closed.
    for (const auto& e : fs::directory_iterator(company)) {
        if (e.path().filename() == common::kJournalFile) continue;
        before[e.path().filename().string()] = common::ReadWholeFile(e.path());
    }
    EXPECT_EQ(Run("rollover", {"--year", "2012"}, out), 0) << out;  // register: not asked
    ASSERT_EQ(Run("rollover", {"--year", "2012", "--yes"}, out), 0) << out;
    const fs::path next = root / "SAL2012" / "DEMO";
    // The sizes are divided by different lengths before they are compared, so the check is that
    // January's payroll and VENIT.DAT hold equally many records, not equally many bytes.
    EXPECT_EQ(fs::file_size(next / "STAT01.DAT") / 668, fs::file_size(next / "VENIT.DAT") / 3648);
    EXPECT_EQ(common::ReadLines(next / "NOMEN.DAT").at(1), "2012");
    EXPECT_EQ(common::ReadLines(next / "GEST_SAL.CFG").at(1), "12345");
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(company)) {
        if (e.path().filename() == common::kJournalFile) continue;
        after[e.path().filename().string()] = common::ReadWholeFile(e.path());
    }
    EXPECT_EQ(after, before);
    EXPECT_TRUE(common::FindClosedMonth(company, 12));
    const auto reg = common::ReadLines(root / "TP55" / "SAL2010" / "ANALIZA.CFG");
    ASSERT_FALSE(reg.empty());
    // The new folder must be the last line of the register and written with backslashes, not as
    // the path this test uses.
    EXPECT_NE(reg.back().find("\\SAL2012\\DEMO"), std::string::npos) << reg.back();
}

// Two installations side by side: the demo's, and one with common files but
// no holidays. Without --root every command works in the installation that
// holds the company, under a home that stays empty; a --root of another
// installation is refused before anything is written.
TEST_F(YearToolsCliTest, EveryCommandTakesTheInstallationThatHoldsTheCompany) {
    const fs::path other = temp.path() / "alta";
    fs::create_directories(other / "TP55" / "SAL2010");
    const fs::path home = temp.path() / "acasa";
    fs::create_directories(home);
    const std::vector<std::string> env = {"HOME=" + home.string(), "XDG_DATA_HOME", "SALARII_ROOT"};
    // Takes the words by value, so putting the program name in front leaves the caller's list
    // unchanged and it can be run again.
    const auto run = [&](std::vector<std::string> words, std::string& out) {
        words.insert(words.begin(), SALARII_CLI_PROGRAM);
        return Start(words, out, env);
    };
    const std::string c = company.string();

    std::string out;
    ASSERT_EQ(run({"reform", "--company", c, "--date", "30.04.2011", "--yes"}, out), 0) << out;
    EXPECT_NE(out.find("norma 160 ore"), std::string::npos) << out;
    EXPECT_EQ(out.find("sarbatori"), std::string::npos) << out;

    // All of these rely on the April formed just above: reform makes May from it, and the others
    // work on April itself.
    const std::vector<std::vector<std::string>> commands = {
        {"reform", "--company", c, "--date", "31.05.2011", "--yes"},
        {"compute", "--company", c, "--date", "30.04.2011", "--quiet"},
        {"payroll", "--company", c, "--date", "30.04.2011"},
        {"employees", "--company", c, "--date", "30.04.2011"},
        {"register", "--company", c, "--date", "30.04.2011"},
        {"statistics", "--company", c, "--date", "30.04.2011"},
        {"sheets", "--company", c, "--date", "30.04.2011"},
        {"d112", "--company", c, "--date", "30.04.2011", "--out", temp.path().string()},
    };
    // Maps the path of each regular file in both installations and in the home folder to its
    // content, so two calls show whether a command wrote anything there.
    const auto files = [&] {
        std::map<std::string, std::string> all;
        for (const fs::path& folder : {root, other, home}) {
            for (const auto& e : fs::recursive_directory_iterator(folder)) {
                if (e.is_regular_file()) all[e.path().string()] = common::ReadWholeFile(e.path());
            }
        }
        return all;
    };
    for (std::vector<std::string> words : commands) {
        const std::map<std::string, std::string> before = files();
        words.insert(words.end(), {"--root", other.string()});
        EXPECT_EQ(run(words, out), 1) << words[0] << "\n" << out;
        EXPECT_NE(out.find("--root " + other.string() + " nu este instalarea societatii " + c +
                           ": instalarea ei este " + root.string()),
                  std::string::npos)
            << out;
        // A single newline means that the refusal is one message, with no other output before or
        // after it.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        // Compared through EXPECT_TRUE, so that a difference does not print the content of all the
        // files.
        EXPECT_TRUE(files() == before) << words[0] << ": a refused command wrote a file";

        // Drops the two words added above, --root and its folder, which leaves the command as
        // listed. It must then succeed without --root and once more with the right one, so reform
        // also has to accept a May that is already formed.
        words.resize(words.size() - 2);
        EXPECT_EQ(run(words, out), 0) << words[0] << "\n" << out;
        words.insert(words.end(), {"--root", root.string()});
        EXPECT_EQ(run(words, out), 0) << words[0] << "\n" << out;
    }
    EXPECT_TRUE(fs::is_empty(home));
    EXPECT_TRUE(fs::is_empty(other / "TP55" / "SAL2010"));

    // A company folder outside any installation: refused without --root.
    const fs::path lone = temp.path() / "singur" / "DEMO";
    // fs::copy creates the last folder of the target but not its parents, so singur has to exist
    // first.
    fs::create_directories(lone.parent_path());
    fs::copy(company, lone);
    EXPECT_EQ(run({"employees", "--company", lone.string(), "--date", "30.04.2011"}, out), 1)
        << out;
    EXPECT_NE(out.find("nu gasesc instalarea societatii"), std::string::npos) << out;
    EXPECT_EQ(run({"employees", "--company", lone.string(), "--date", "30.04.2011", "--root",
                   other.string()},
                  out),
              1);
    EXPECT_NE(out.find("--root " + other.string() + " nu contine societatea " + lone.string()),
              std::string::npos)
        << out;
    // A --root that holds the company folder is accepted, although singur contains nothing but
    // DEMO and has no TP55.
    EXPECT_EQ(run({"employees", "--company", lone.string(), "--date", "30.04.2011", "--root",
                   lone.parent_path().string()},
                  out),
              0)
        << out;
    EXPECT_TRUE(fs::is_empty(home));
}

}  // namespace
