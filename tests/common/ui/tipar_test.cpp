// Runs the built list printer as the application does: a separate program with
// an argument vector.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/record_file.h"
#include "common/report_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kTipar = fs::path(SALARII_BINARY_DIR) / "tipar";

struct Outcome {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs a program found on PATH or by path, its output captured in files.
Outcome RunProgram(const std::vector<std::string>& argv, const fs::path& scratch) {
    const fs::path out = scratch / "stdout.txt";
    const fs::path err = scratch / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    Outcome run;
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = common::ReadWholeFile(out);
        run.err = common::ReadWholeFile(err);
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

int PdfPages(const fs::path& pdf, const fs::path& scratch) {
    if (OnPath("pdfinfo")) {
        Outcome info = RunProgram({"pdfinfo", pdf.string()}, scratch);
        std::size_t at = info.out.find("Pages:");
        if (info.exit_code == 0 && at != std::string::npos)
            return std::stoi(info.out.substr(at + 6));
    }
    // Page objects are plain dictionaries even when the content is compressed.
    std::string bytes = common::ReadWholeFile(pdf);
    int pages = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
         at = bytes.find("/Type /Page", at + 1)) {
        if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
    }
    return pages;
}

class TiparTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(kTipar)) GTEST_SKIP() << "tipar is not built: " << kTipar;
        scratch_ = fs::temp_directory_path() / ("tipar_test_" + std::to_string(::getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
    }
    void TearDown() override {
        if (!scratch_.empty()) fs::remove_all(scratch_);
    }
    fs::path scratch_;
};

TEST_F(TiparTest, PdfExportHasOneSheetPerAnnouncedPage) {
    const fs::path listing = scratch_ / "L130.LST";
    common::ReportFile file(listing);
    common::WriteListingDirectives(file, "10", "P", 2, 60, {});
    for (int i = 1; i <= 130; ++i) file.WriteLine("linia " + std::to_string(i));
    file.Close();

    const fs::path pdf = scratch_ / "L130.pdf";
    Outcome run = RunProgram({kTipar.string(), "--pdf", pdf.string(), listing.string()}, scratch_);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(PdfPages(pdf, scratch_), 3);
}

TEST_F(TiparTest, MissingOrUnusableInputFailsWithOneLine) {
    const fs::path pdf = scratch_ / "X.pdf";
    Outcome run = RunProgram(
        {kTipar.string(), "--pdf", pdf.string(), (scratch_ / "NONE.LST").string()}, scratch_);
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.err.find("NONE.LST"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_FALSE(fs::exists(pdf));

    // A folder where the PDF should go does not exist: no success reported.
    const fs::path listing = scratch_ / "A.LST";
    common::WriteFileAtomic(listing, "a\r\n");
    run = RunProgram(
        {kTipar.string(), "--pdf", (scratch_ / "no" / "A.pdf").string(), listing.string()},
        scratch_);
    EXPECT_NE(run.exit_code, 0);

    run = RunProgram({kTipar.string(), "--pdf"}, scratch_);
    EXPECT_NE(run.exit_code, 0);
}

}  // namespace
