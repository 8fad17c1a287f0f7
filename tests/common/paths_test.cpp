/*
 * Checks how names written for DOS are turned into paths under the installation folder, and how
 * that folder is found. The fixture builds real folders under a temporary root and installs it as
 * the process-wide root, which MapDosPath and CommonFolder use. The tests rely on a file system
 * that tells upper from lower case.
 */
#include "common/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "common/errors.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class PathsTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    // The old root must be read before the new one is installed, because TearDown puts it back for
    // the tests that follow.
    void SetUp() override {
        root_ = temp_.path();
        saved_root_ = common::InstallationRoot();
        common::SetInstallationRoot(root_);
    }
    void TearDown() override {
        common::SetInstallationRoot(saved_root_);
        fs::remove_all(root_);
    }
    // Creates the missing parent folders too, so a test can name a deep file in one step.
    void Touch(const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    fs::path root_;
    fs::path saved_root_;
};

// The search goes folder by folder: TP55 finds "tp55", SAL2010 finds "Sal2010" inside it, and so
// on. Once a component is missing, the rest is appended unchanged, so the result can name a file
// still to be created.
TEST_F(PathsTest, FindExistingMatchesEachComponentWhateverItsCase) {
    Touch(root_ / "tp55" / "Sal2010" / "nume_cor.txt");
    EXPECT_EQ(common::FindExisting(root_ / "TP55" / "SAL2010" / "NUME_COR.TXT"),
              root_ / "tp55" / "Sal2010" / "nume_cor.txt");
    // Missing components are kept as given below the last existing one.
    EXPECT_EQ(common::FindExisting(root_ / "TP55" / "NEW" / "FILE.DAT"),
              root_ / "tp55" / "NEW" / "FILE.DAT");
    EXPECT_EQ(common::CommonFolder(), root_ / "tp55" / "Sal2010");
}

// Both spellings exist side by side. "Nomen.Dat" matches neither exactly, so the upper-case file
// wins, and the answer does not depend on the order in which the folder is read.
TEST_F(PathsTest, FindExistingPrefersTheExactNameThenUpperCase) {
    Touch(root_ / "NOMEN.DAT");
    Touch(root_ / "nomen.dat");
    EXPECT_EQ(common::FindExisting(root_ / "nomen.dat"), root_ / "nomen.dat");
    EXPECT_EQ(common::FindExisting(root_ / "Nomen.Dat"), root_ / "NOMEN.DAT");
}

// A leading backslash or a drive letter starts at the installation root, even in "c:DATEN", which
// has no backslash after the colon. Other names start at the base folder, or at the root when no
// base is given. Components that exist take their spelling on disk, and "." disappears.
TEST_F(PathsTest, MapDosPathMapsDriveAndRootToTheInstallation) {
    fs::create_directories(root_ / "tp55" / "sal2010");
    fs::create_directories(root_ / "SAL2011" / "ALFA");
    const fs::path base = root_ / "SAL2011" / "ALFA";
    struct Case {
        const char* dos;
        fs::path expected;
    } cases[] = {
        {"\\TP55\\SAL2010\\", root_ / "tp55" / "sal2010"},
        {"C:\\DATEN\\", root_ / "DATEN"},
        {"c:DATEN", root_ / "DATEN"},
        {"\\SAL2011\\ALFA", base},
        {"NUME.DAT", base / "NUME.DAT"},
        {"SUB\\.\\X.LST", base / "SUB" / "X.LST"},
        {"\\", root_},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::MapDosPath(c.dos, base), c.expected) << c.dos;
    }
    EXPECT_EQ(common::MapDosPath("X.DAT"), root_ / "X.DAT");
}

// A ".." removes a component that the text itself added and is dropped when there is none left. In
// "C:\TP55\..\..\X" the first removes TP55, the second has nothing to remove, and X lands in the
// root. For a relative name the floor is the base folder, not the root.
TEST_F(PathsTest, MapDosPathNeverLeadsOutOfTheInstallation) {
    const fs::path base = root_ / "SAL2011" / "ALFA";
    struct Case {
        const char* dos;
        fs::path expected;
    } cases[] = {
        {"\\..\\..\\etc\\passwd", root_ / "etc" / "passwd"},
        {"C:\\TP55\\..\\..\\X", root_ / "X"},
        {"..\\..\\..\\X", base / "X"},
        {"A\\..\\..\\B", base / "B"},
        {"\\TP55\\..\\SAL2011", root_ / "SAL2011"},
    };
    for (const Case& c : cases) {
        fs::path got = common::MapDosPath(c.dos, base);
        EXPECT_EQ(got, c.expected) << c.dos;
    }
    // A NUL ends the text: what follows cannot add components.
    EXPECT_EQ(common::MapDosPath(std::string_view("\\A\0\\..\\..\\B", 11), base), root_ / "A");
}

TEST_F(PathsTest, FileInFindsAnyCaseAndRejectsNamesThatLeaveTheFolder) {
    const fs::path company = root_ / "SAL2011" / "ALFA";
    Touch(company / "Venit.dat");
    EXPECT_EQ(common::FileIn(company, "VENIT.DAT"), company / "Venit.dat");
    // A file that does not exist is no error: the path is returned with the name as given, ready
    // for writing.
    EXPECT_EQ(common::FileIn(company, "STAT01.DAT"), company / "STAT01.DAT");
    // The name must be a single component. Both kinds of slash are refused, since a backslash is
    // an ordinary character in a name on this platform and would otherwise pass.
    for (const char* bad : {"", ".", "..", "../X.DAT", "A/B", "..\\X.DAT"}) {
        EXPECT_THROW(common::FileIn(company, bad), common::FileError) << bad;
    }
}

// The search climbs from the company folder to the first parent that holds TP55/SAL2010 in
// whatever case. BETA lies below both a and b, and b is nearer. GAMA has no such parent, so there
// is no result.
TEST_F(PathsTest, InstallationOfACompanyIsTheNearestFolderWithTheCommonFiles) {
    const fs::path a = root_ / "a";
    const fs::path b = a / "SAL2011" / "b";  // an installation inside another one
    fs::create_directories(a / "tp55" / "Sal2010");
    fs::create_directories(b / "TP55" / "SAL2010");
    fs::create_directories(a / "SAL2011" / "ALFA");
    fs::create_directories(b / "SAL2011" / "BETA");
    fs::create_directories(root_ / "fara" / "GAMA");
    fs::create_directory_symlink(b / "SAL2011" / "BETA", root_ / "legatura");

    EXPECT_EQ(common::InstallationOf(a / "SAL2011" / "ALFA"), a);
    EXPECT_EQ(common::InstallationOf(a / "SAL2011" / "ALFA" / ""), a);
    EXPECT_EQ(common::InstallationOf(b / "SAL2011" / "BETA"), b);
    // The link itself sits in a folder without the common files, so the answer comes from its
    // target. It is compared with the canonical form because resolving the link yields a path free
    // of links.
    EXPECT_EQ(common::InstallationOf(root_ / "legatura"), fs::canonical(b));
    EXPECT_EQ(common::InstallationOf(root_ / "fara" / "GAMA"), std::nullopt);

    EXPECT_TRUE(common::FolderHolds(a, b / "SAL2011" / "BETA"));
    EXPECT_TRUE(common::FolderHolds(b, root_ / "legatura"));
    EXPECT_TRUE(common::FolderHolds(a, a / "."));
    EXPECT_FALSE(common::FolderHolds(b, a / "SAL2011" / "ALFA"));
    // Paths are compared by whole components: "SAL" is a prefix of the text "SAL2011" but not a
    // parent folder of it.
    EXPECT_FALSE(common::FolderHolds(a / "SAL", a / "SAL2011"));
}

// The order is SALARII_ROOT, then XDG_DATA_HOME with "salarii" below it, then the share folder
// under HOME. A relative XDG_DATA_HOME is passed over. The old values are copied into strings
// because setenv may invalidate what getenv returned; afterwards the pointers serve just to tell
// whether a variable was set.
TEST(InstallationRoot, DefaultFollowsTheEnvironment) {
    const char* old_root = std::getenv("SALARII_ROOT");
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    std::string saved_root = old_root ? old_root : "";
    std::string saved_xdg = old_xdg ? old_xdg : "";
    std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";

    setenv("SALARII_ROOT", "/srv/sal", 1);
    setenv("XDG_DATA_HOME", "/data/x", 1);
    EXPECT_EQ(common::DefaultInstallationRoot(), fs::path("/srv/sal"));
    unsetenv("SALARII_ROOT");
    EXPECT_EQ(common::DefaultInstallationRoot(), fs::path("/data/x/salarii"));
    setenv("XDG_DATA_HOME", "relative", 1);
    setenv("HOME", "/home/op", 1);
    EXPECT_EQ(common::DefaultInstallationRoot(), fs::path("/home/op/.local/share/salarii"));

    setenv("HOME", saved_home.c_str(), 1);
    if (old_root) setenv("SALARII_ROOT", saved_root.c_str(), 1);
    if (old_xdg) {
        setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
