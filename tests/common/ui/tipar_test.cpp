// Runs the built list printer as the application does: a separate program with
// an argument vector.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/record_file.h"
#include "common/report_file.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTipar = SALARII_TIPAR_PROGRAM;

using fixture::OnPath;
using fixture::RunProgram;
using Outcome = fixture::ProgramRun;

// Asks pdfinfo first and, when it is absent, fails or prints no page line, counts the page objects
// in the raw bytes, so the tests also run on machines without that tool.
int PdfPages(const fs::path& pdf, const fs::path& scratch) {
    if (OnPath("pdfinfo")) {
        Outcome info = RunProgram({"pdfinfo", pdf.string()}, scratch);
        // The number follows the six characters of "Pages:"; stoi skips the blanks before it.
        std::size_t at = info.out.find("Pages:");
        if (info.exit_code == 0 && at != std::string::npos)
            return std::stoi(info.out.substr(at + 6));
    }
    // Page objects are plain dictionaries even when the content is compressed.
    std::string bytes = common::ReadWholeFile(pdf);
    int pages = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
         at = bytes.find("/Type /Page", at + 1)) {
        // "/Type /Page" is also the start of "/Type /Pages", the node of the page tree, so that
        // longer name is left out of the count.
        if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
    }
    return pages;
}

class TiparTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp also keeps the test body from running, so a build without the
        // program skips these tests instead of failing them.
        if (!fs::exists(kTipar)) GTEST_SKIP() << "tipar is not built: " << kTipar;
        scratch_ = temp_.path();
    }
    fixture::TempFolder temp_;
    fs::path scratch_;
};

TEST_F(TiparTest, PdfExportHasOneSheetPerAnnouncedPage) {
    const fs::path listing = scratch_ / "L130.LST";
    common::ReportFile file(listing);
    common::WriteListingDirectives(file, "10", "P", 2, 60, {});
    for (int i = 1; i <= 130; ++i) file.WriteLine("linia " + std::to_string(i));
    // Closed before the program starts, since another process reads the listing from disk.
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
    // The first line end must be the last character, which means one line. Empty text would
    // satisfy this too, both sides being npos, so the check for the file name above is needed as
    // well.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_FALSE(fs::exists(pdf));

    // A folder where the PDF should go does not exist: no success reported.
    const fs::path listing = scratch_ / "A.LST";
    common::WriteFileAtomic(listing, "a\r\n");
    run = RunProgram(
        {kTipar.string(), "--pdf", (scratch_ / "no" / "A.pdf").string(), listing.string()},
        scratch_);
    EXPECT_NE(run.exit_code, 0);

    // Here --pdf is the last argument, with neither a PDF name nor a listing after it.
    run = RunProgram({kTipar.string(), "--pdf"}, scratch_);
    EXPECT_NE(run.exit_code, 0);
}

}  // namespace
