// Progress lines of long operations: on a terminal the payroll run and the
// re-forming print how far they are; into a file or a pipe nothing of it.

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the program with a terminal as its standard input, output and errors.
std::string RunOnTerminal(const std::vector<std::string>& argv) {
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

TEST(ProgressCliTest, PayrollRunImportAndReformingShowProgressOnlyOnATerminal) {
    fixture::TempFolder tmp;
    const std::string cli = SALARII_CLI_PROGRAM;
    const fs::path root = tmp.path() / "demo";
    const auto demo = fixture::RunProgram({cli, "demo", root.string(), "--employees", "120"},
                                          tmp.path(), {}, true);
    ASSERT_EQ(demo.exit_code, 0) << demo.out;
    const std::string company = fixture::ReportValue(demo.out, "director:");
    ASSERT_FALSE(company.empty()) << demo.out;
    const fs::path listings = tmp.path() / "listari";
    fs::create_directories(listings);
    const std::vector<std::string> payroll = {
        cli,          "payroll", "--company",   company,      "--date",
        "31.03.2011", "--root",  root.string(), "--listings", listings.string()};

    const std::string shown = RunOnTerminal(payroll);
    EXPECT_NE(shown.find("CALCUL STAT 100%"), std::string::npos) << shown;

    const auto piped = fixture::RunProgram(payroll, tmp.path(), {}, true);
    ASSERT_EQ(piped.exit_code, 0) << piped.out;
    EXPECT_EQ(piped.out.find("CALCUL STAT"), std::string::npos) << piped.out;

    // An import of a long file shows how far it is.
    const fs::path advances = tmp.path() / "avansuri.csv";
    {
        std::ofstream out(advances);
        out << "MARCA;AVANS\n";
        for (int code = 1; code <= 120; ++code) out << code << ";100\n";
    }
    const std::vector<std::string> import = {
        cli,      "import",   "--company",       company,  "--date",     "31.03.2011",
        "--kind", "avansuri", advances.string(), "--root", root.string()};
    const std::string imported = RunOnTerminal(import);
    EXPECT_NE(imported.find("IMPORT DATE 100%"), std::string::npos) << imported;
    const auto imported_piped = fixture::RunProgram(import, tmp.path(), {}, true);
    ASSERT_EQ(imported_piped.exit_code, 0) << imported_piped.out;
    EXPECT_EQ(imported_piped.out.find("IMPORT DATE"), std::string::npos) << imported_piped.out;

    const std::string reformed = RunOnTerminal({cli, "reform", "--company", company, "--date",
                                                "30.04.2011", "--root", root.string(), "--yes"});
    EXPECT_NE(reformed.find("REFORMARE STAT 100%"), std::string::npos) << reformed;
}

}  // namespace
