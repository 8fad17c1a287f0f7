/*
 * Tests the file helpers on real files in a temporary folder: size queries, whole-file copies, the
 * cleaning of typed folder texts and the lookup of a folder line in NOMEN.DAT. The fixture writes
 * and reads the bytes with plain binary streams, so a result is not judged by the helpers under
 * test. A missing copy source is reported by false, while a target that cannot be written throws.
 * Tests that depend on file permissions are skipped for root, whom permissions do not stop.
 */
#include "common/file_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/errors.h"
#include "common/record_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using common::CopyFileAs;
using common::CopyFileTo;
using common::FileSizeOf;
using common::NomenFolder;
using common::NormalizeFolder;
using common::NormalizeFolderSlash;

class FileHelpersTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override { folder_ = temp_.path(); }
    void TearDown() override {
        // Gives the owner full rights on the top folder again, without which its entries could not
        // be deleted. Subfolders are not touched here, so a test that locks one must unlock it
        // itself.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    fs::path Write(const fs::path& path, const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Counts direct entries only, which is enough to notice a temporary file left beside a copy.
    std::size_t EntryCount() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

TEST_F(FileHelpersTest, FileSizeOfIsTheExistenceTest) {
    // -1 means there is no such file; 0 is kept for a file that exists and is empty.
    EXPECT_EQ(FileSizeOf(folder_ / "LIPSA.DAT"), -1);
    EXPECT_EQ(FileSizeOf(""), -1);
    EXPECT_EQ(FileSizeOf(Write(folder_ / "GOL.DAT", "")), 0);
    EXPECT_EQ(FileSizeOf(Write(folder_ / "A.DAT", "12345")), 5);
    struct stat info {};
    ASSERT_EQ(::stat(folder_.c_str(), &info), 0);
    // A folder counts as existing and gives the size that stat reports for it.
    EXPECT_EQ(FileSizeOf(folder_), info.st_size);
    EXPECT_NE(FileSizeOf(folder_), -1);
}

TEST_F(FileHelpersTest, CopiesWholeFilesAcrossBlockBoundaries) {
    // Sizes around 8192: empty, one byte short, exactly full, and three blocks with 17 bytes over.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{8191}, std::size_t{8192}, std::size_t{3 * 8192 + 17}}) {
        std::string bytes(size, '\0');
        // As 7 is odd, the pattern runs through all 256 byte values, NUL and line ends included,
        // so a copy that translated text or stopped at a NUL would show.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
        const fs::path source = Write(folder_ / "SURSA.DAT", bytes);
        ASSERT_TRUE(CopyFileAs(source, folder_ / "COPIE.DAT")) << size;
        EXPECT_EQ(Read(folder_ / "COPIE.DAT"), bytes) << size;
    }
    // An existing target is replaced, and nothing is left beside it.
    Write(folder_ / "SURSA.DAT", "nou");
    ASSERT_TRUE(CopyFileAs(folder_ / "SURSA.DAT", folder_ / "COPIE.DAT"));
    EXPECT_EQ(Read(folder_ / "COPIE.DAT"), "nou");
    EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(FileHelpersTest, CopyIntoAFolderKeepsTheSourceName) {
    const fs::path source = Write(folder_ / "VENIT.DAT", "date");
    fs::create_directories(folder_ / "SAL2011");
    // An existing folder as target gets the source's name added; ALT.DAT below is no folder, so it
    // is taken as the file name itself.
    ASSERT_TRUE(CopyFileTo(source, folder_ / "SAL2011"));
    EXPECT_EQ(Read(folder_ / "SAL2011" / "VENIT.DAT"), "date");
    ASSERT_TRUE(CopyFileTo(source, folder_ / "ALT.DAT"));
    EXPECT_EQ(Read(folder_ / "ALT.DAT"), "date");
    // Without the folder rule the folder is the target itself, which cannot be replaced.
    EXPECT_THROW(CopyFileAs(source, folder_ / "SAL2011"), common::FileError);
    EXPECT_TRUE(fs::is_directory(folder_ / "SAL2011"));
}

TEST_F(FileHelpersTest, CopyOntoItselfKeepsTheData) {
    const fs::path file = Write(folder_ / "STAT07.DAT", "inregistrari");
    // Opening the target for writing first would empty the source, so the same file must be
    // handled before any byte is written.
    ASSERT_TRUE(CopyFileAs(file, file));
    EXPECT_EQ(Read(file), "inregistrari");
}

TEST_F(FileHelpersTest, MissingSourceGivesFalseAndCreatesNothing) {
    EXPECT_FALSE(CopyFileTo(folder_ / "LIPSA.DAT", folder_ / "COPIE.DAT"));
    EXPECT_FALSE(CopyFileAs(folder_, folder_ / "COPIE.DAT")) << "a folder is no source file";
    EXPECT_EQ(EntryCount(), 0u);
}

TEST_F(FileHelpersTest, TargetThatCannotBeCreatedThrows) {
    const fs::path source = Write(folder_ / "A.DAT", "abc");
    const fs::path target = folder_ / "NU_EXISTA" / "B.DAT";
    try {
        CopyFileAs(source, target);
        FAIL() << "no error";
    } catch (const common::FileError& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: fixed text, full target path, then the reason.
        EXPECT_EQ(message.rfind("NU SE POATE CREA FISIERUL " + target.string() + ": ", 0), 0u)
            << message;
        EXPECT_NE(message.find("nu exista"), std::string::npos) << message;
        EXPECT_EQ(e.file(), target);
    }
    // A plain file stands where the target's folder should be, and the failed copy must not alter
    // it.
    const fs::path not_a_folder = Write(folder_ / "FISIER", "x");
    EXPECT_THROW(CopyFileAs(source, not_a_folder / "B.DAT"), common::FileError);
    EXPECT_EQ(Read(not_a_folder), "x");
}

TEST_F(FileHelpersTest, ReadOnlyTargetStaysAsItWas) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    const fs::path source = Write(folder_ / "A.DAT", "abc");
    fs::create_directories(folder_ / "RO");
    const fs::path kept = Write(folder_ / "RO" / "B.DAT", "vechi");
    // Only the file is read-only while its folder stays writable. The system would allow a rename
    // over it, so the refusal has to come from the helper.
    fs::permissions(kept, fs::perms::owner_read);
    EXPECT_THROW(CopyFileAs(source, kept), common::FileError);
    EXPECT_EQ(Read(kept), "vechi");
    // Without write permission on the folder no new entry can be made in it.
    fs::permissions(folder_ / "RO", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(CopyFileAs(source, folder_ / "RO" / "C.DAT"), common::FileError);
    // Restored here because TearDown reopens only the top folder and could not delete B.DAT from a
    // locked one.
    fs::permissions(folder_ / "RO", fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(folder_ / "RO" / "C.DAT"));
}

TEST(NormalizeFolder, CleansTypedFolderTexts) {
    // In every mode blanks are dropped, letters are upper-cased and a leading "\" is added unless
    // a drive comes first. Mode 0 makes the text end in "\", mode 1 takes one trailing "\" away,
    // and mode 2 leaves the end as typed. A text of blanks gives an empty result, not "\".
    const struct {
        const char* text;
        int mode;
        const char* expected;
    } cases[] = {
        {" c: \\ date ", 1, "C:\\DATE"},
        {"date", 0, "\\DATE\\"},
        {"date\\", 1, "\\DATE"},
        {"\\sal2011\\", 0, "\\SAL2011\\"},
        {"\\sal2011\\\\", 1, "\\SAL2011\\"},  // only one trailing "\" goes
        {"d:", 0, "D:\\"},
        {"date", 2, "\\DATE"},
        {"date\\", 2, "\\DATE\\"},
        {"   ", 0, ""},
        {"", 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeFolder(c.text, c.mode), c.expected) << c.text << " " << c.mode;
    }
}

TEST(NormalizeFolderSlash, KeepsCase) {
    // Blanks go from the inside too, and the result ends in "\" as in mode 0 above.
    EXPECT_EQ(NormalizeFolderSlash(" Sal 2011\\Alfa "), "\\Sal2011\\Alfa\\");
    EXPECT_EQ(NormalizeFolderSlash("c:\\date\\"), "c:\\date\\");
    EXPECT_EQ(NormalizeFolderSlash("\\x"), "\\x\\");
    EXPECT_EQ(NormalizeFolderSlash("  "), "");
}

TEST_F(FileHelpersTest, NomenFolderReadsTheGivenLine) {
    // The name is written in lower case here and in upper case further down, so it is found in
    // either form. Lines count from 1, and the second one needs both its blanks removed and a "\"
    // added.
    Write(folder_ / "nomen.dat", "ALFA SRL\r\n \\sal2011\\alfa \r\nc:\\daten\r\n");
    EXPECT_EQ(NomenFolder(folder_, 2), "\\sal2011\\alfa\\");
    EXPECT_EQ(NomenFolder(folder_, 3), "c:\\daten\\");
    EXPECT_EQ(NomenFolder(folder_, 49), "") << "past the end";
    EXPECT_EQ(NomenFolder(folder_, 0), "");
}

TEST_F(FileHelpersTest, NomenFolderWithoutNomenEndsTheApplication) {
    try {
        // The file itself is absent, which ends the application; a line number past the end of an
        // existing file only gives an empty text.
        NomenFolder(folder_, 49);
        FAIL() << "no end";
    } catch (const common::ApplicationEnd& e) {
        EXPECT_NE(std::string(e.what()).find("NOMEN.DAT"), std::string::npos) << e.what();
    }
}

TEST_F(FileHelpersTest, NomenFolderThatCannotBeOpenedStopsWithAnError) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads anything";
    const fs::path nomen = Write(folder_ / "NOMEN.DAT", "a\r\n");
    fs::permissions(nomen, fs::perms::none);
    // The limit is shared with the tests that run later, so it is shortened for this call and then
    // put back.
    const auto saved = common::FileWaitLimit();
    common::SetFileWaitLimit(std::chrono::milliseconds(100));
    EXPECT_THROW(NomenFolder(folder_, 1), common::FileError);
    common::SetFileWaitLimit(saved);
}

}  // namespace
