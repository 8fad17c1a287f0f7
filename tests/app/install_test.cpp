// cmake --install into a fresh prefix: the installed programs find their
// shipped data beside themselves, with no setting and far from the sources.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The value of "label   value" in the demo command's report.
TEST(InstallTest, InstalledProgramsMakeAndComputeTheDemoWithoutSettings) {
    fixture::TempFolder tmp;
    // The blanks check that the programs find their data under a path that has spaces in it.
    const fs::path prefix = tmp.path() / "prefix with blank";
    // Installing only copies what the build folder already holds, so the programs must be built
    // before this test runs.
    const auto install = fixture::RunProgram(
        {SALARII_CMAKE, "--install", SALARII_BINARY_DIR, "--prefix", prefix.string()}, tmp.path(),
        {}, true);
    ASSERT_EQ(install.exit_code, 0) << install.out;

    for (const char* file :
         {"bin/salarii", "bin/salarii-cli", "bin/tipar", "share/salarii/data/IMPOZIT.DAT",
          "share/salarii/data/sarb_leg.txt", "share/applications/salarii.desktop",
          "share/icons/hicolor/scalable/apps/salarii.svg", "share/man/man1/salarii.1",
          "share/man/man1/salarii-cli.1", "share/man/man1/tipar.1"}) {
        // EXPECT rather than ASSERT, so one run names every file that is missing.
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }

    // Empty SALARII_DATA_DIR counts as unset; HOME away from any installation.
    const std::vector<std::string> env = {"SALARII_DATA_DIR=", "HOME=" + tmp.path().string()};
    const std::string cli = (prefix / "bin" / "salarii-cli").string();
    const fs::path root = tmp.path() / "demo";
    const auto demo = fixture::RunProgram({cli, "demo", root.string()}, tmp.path(), env, true);
    ASSERT_EQ(demo.exit_code, 0) << demo.out;
    // The next command needs the company folder, which is read from the report instead of being
    // assumed.
    const std::string company = fixture::ReportValue(demo.out, "director:");
    ASSERT_FALSE(company.empty()) << demo.out;
    // Compares the sizes only, not the contents.
    EXPECT_EQ(fs::file_size(root / "TP55" / "SAL2010" / "IMPOZIT.DAT"),
              fs::file_size(prefix / "share" / "salarii" / "data" / "IMPOZIT.DAT"));

    const auto compute = fixture::RunProgram(
        {cli, "compute", "--company", company, "--date", "31.03.2011", "--root", root.string()},
        tmp.path(), env, true);
    EXPECT_EQ(compute.exit_code, 0) << compute.out;
}

TEST(InstallTest, DebianPackageDeclaresItsLibraries) {
    // Both tools are needed: dpkg-shlibdeps to work out the library dependencies while the package
    // is made, dpkg-deb to read the package afterwards.
    if (!fixture::OnPath("dpkg-shlibdeps") || !fixture::OnPath("dpkg-deb")) {
        GTEST_SKIP() << "dpkg-dev missing";
    }
    fixture::TempFolder tmp;
    const std::string config = std::string(SALARII_BINARY_DIR) + "/CPackConfig.cmake";
    // The -B option sends the package to the temporary folder, so the build folder gets no package
    // from this test.
    const auto pack = fixture::RunProgram(
        {SALARII_CPACK, "--config", config, "-G", "DEB", "-B", tmp.path().string()}, tmp.path(), {},
        true);
    ASSERT_EQ(pack.exit_code, 0) << pack.out;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(tmp.path())) {
        // The package is found by its extension, so the test does not depend on the version or
        // architecture in its name.
        if (entry.path().extension() == ".deb") deb = entry.path();
    }
    ASSERT_FALSE(deb.empty()) << pack.out;
    const auto depends =
        fixture::RunProgram({"dpkg-deb", "-f", deb.string(), "Depends"}, tmp.path());
    for (const char* package :
         {"libqt6widgets6", "libqt6printsupport6", "libshp", "qt6-qpa-plugins"}) {
        // A search inside the text of the field, so version limits after a name do not matter, and
        // libshp also matches a package name that continues with a number.
        EXPECT_NE(depends.out.find(package), std::string::npos) << depends.out;
    }
    const auto files = fixture::RunProgram({"dpkg-deb", "-c", deb.string()}, tmp.path());
    // The listing of dpkg-deb gives paths relative to the root with a leading dot, hence the form
    // of these names.
    for (const char* file : {"./usr/bin/salarii-cli", "./usr/share/salarii/data/IMPOZIT.DAT",
                             "./usr/share/applications/salarii.desktop"}) {
        EXPECT_NE(files.out.find(file), std::string::npos) << file;
    }
}

}  // namespace
