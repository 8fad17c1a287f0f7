/*
 * Tests that a transaction over the files of one folder is all or nothing. RecordFile and
 * WriteFileAtomic are not handed the transaction; they find the open one themselves, and their
 * writes stay off the target files until Commit while reads through the library already see them.
 * The fixture lays down three files of two 4-byte records, Change runs one operation over them,
 * and AllOld and AllNew judge the outcome from the disk. The same operation is then killed at each
 * step and made to fail while writing.
 */
#include "common/file_transaction.h"
#include "common/journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/record_file.h"
#include "common/safe_write.h"
#include "support/kill_points.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using common::FileTransaction;
using common::RecordFile;

namespace {

constexpr std::size_t kSize = 4;

// Reads the disk with a plain stream and so does not see changes still waiting for Commit.
// ReadRecord goes through RecordFile and does see them; the tests compare the two.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void Put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Sorted because a directory is listed in no fixed order. The lock file is left out as well, so
// what remains is the data files and anything a transaction failed to clean up.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        // The journal of changes is checked by its own tests.
        if (e.path().filename() != common::kCompanyLockFile &&
            e.path().filename() != common::kJournalFile) {
            names.push_back(e.path().filename());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

void WriteRecord(const fs::path& file, std::size_t n, const std::string& text) {
    RecordFile f(file, kSize, RecordFile::Mode::kReadWrite);
    // Exactly kSize bytes are taken from the text, so it must hold at least 4 characters. Records
    // count from 0: in "AAAABBBB" record 1 is "BBBB".
    f.Write(n, common::ConstBytes(reinterpret_cast<const std::uint8_t*>(text.data()), kSize));
}
std::string ReadRecord(const fs::path& file, std::size_t n) {
    RecordFile f(file, kSize, RecordFile::Mode::kRead);
    const auto bytes = f.Read(n);
    return std::string(bytes.begin(), bytes.end());
}

class FileTransactionTest : public ::testing::Test {
  protected:
    // Also called by hand between the rounds of the kill test. Put truncates, so this restores the
    // three files whatever they hold, but it does not remove files that Change added.
    void SetUp() override {
        dir_ = temp_.path();
        Put(dir_ / "STAT03.DAT", "AAAABBBB");
        Put(dir_ / "EVIDE.DAT", "CCCCDDDD");
        Put(dir_ / "VENIT.DAT", "EEEEFFFF");
    }
    // The hook outlives the test that set it, so an empty one is put in its place or the next test
    // would fail on the injected error.
    void TearDown() override { common::SetWriteFaultHook({}); }
    // One operation over three files: a record of each changed, one appended,
    // a whole file written and a new record file made.
    void Change() {
        FileTransaction tx(dir_, "AVANSURI", 3, "AVANSURILE LUNII 03/2011");
        WriteRecord(dir_ / "STAT03.DAT", 1, "bbbb");
        WriteRecord(dir_ / "EVIDE.DAT", 0, "cccc");
        // The file has records 0 and 1, so writing record 2 appends and it grows from 8 to 12
        // bytes.
        WriteRecord(dir_ / "EVIDE.DAT", 2, "gggg");
        WriteRecord(dir_ / "VENIT.DAT", 1, "ffff");
        common::WriteFileAtomic(dir_ / "AVANS.LST", "lista");
        { RecordFile made(dir_ / "ALTE03.DAT", kSize, RecordFile::Mode::kCreate); }
        // The handle that created the file is closed by its own block before the record is written
        // through a second one.
        WriteRecord(dir_ / "ALTE03.DAT", 0, "hhhh");
        tx.Commit();
    }
    // The old state also requires that the two added files are absent; the three originals alone
    // would not prove it.
    bool AllOld() {
        return Slurp(dir_ / "STAT03.DAT") == "AAAABBBB" &&
               Slurp(dir_ / "EVIDE.DAT") == "CCCCDDDD" && Slurp(dir_ / "VENIT.DAT") == "EEEEFFFF" &&
               !fs::exists(dir_ / "AVANS.LST") && !fs::exists(dir_ / "ALTE03.DAT");
    }
    bool AllNew() {
        return Slurp(dir_ / "STAT03.DAT") == "AAAAbbbb" &&
               Slurp(dir_ / "EVIDE.DAT") == "ccccDDDDgggg" &&
               Slurp(dir_ / "VENIT.DAT") == "EEEEffff" && Slurp(dir_ / "AVANS.LST") == "lista" &&
               Slurp(dir_ / "ALTE03.DAT") == "hhhh";
    }
    fixture::TempFolder temp_;
    fs::path dir_;
};

TEST_F(FileTransactionTest, NothingIsTouchedUntilCommitAndReadsSeeTheChanges) {
    {
        FileTransaction tx(dir_, "AVANSURI", 3, "AVANSURILE LUNII 03/2011");
        WriteRecord(dir_ / "STAT03.DAT", 1, "bbbb");
        WriteRecord(dir_ / "STAT03.DAT", 2, "cccc");
        common::WriteFileAtomic(dir_ / "AVANS.LST", "lista");
        EXPECT_EQ(ReadRecord(dir_ / "STAT03.DAT", 1), "bbbb");
        // The pending record 2 is counted, although the file on disk still holds two.
        EXPECT_EQ(RecordFile(dir_ / "STAT03.DAT", kSize, RecordFile::Mode::kRead).Count(), 3u);
        EXPECT_EQ(common::ReadWholeFile(dir_ / "AVANS.LST"), "lista");
        EXPECT_EQ(common::FileSizeOf(dir_ / "AVANS.LST"), 5);
        // From here to Commit the disk is read directly and must show nothing of the changes.
        EXPECT_EQ(Slurp(dir_ / "STAT03.DAT"), "AAAABBBB");
        EXPECT_FALSE(fs::exists(dir_ / "AVANS.LST"));
        tx.Commit();
    }
    EXPECT_EQ(Slurp(dir_ / "STAT03.DAT"), "AAAAbbbbcccc");
    EXPECT_EQ(Slurp(dir_ / "AVANS.LST"), "lista");
    // Only the three originals and the new listing remain, so no marker or working copy has
    // outlived Commit.
    EXPECT_EQ(Names(dir_),
              (std::vector<std::string>{"AVANS.LST", "EVIDE.DAT", "STAT03.DAT", "VENIT.DAT"}));
}

TEST_F(FileTransactionTest, GoneWithoutCommitLeavesEveryFileAsItWas) {
    try {
        FileTransaction tx(dir_, "AVANSURI", 3, "AVANSURILE LUNII 03/2011");
        WriteRecord(dir_ / "STAT03.DAT", 1, "bbbb");
        WriteRecord(dir_ / "EVIDE.DAT", 0, "cccc");
        // Unwinding destroys the transaction without Commit, which is how an operation is
        // abandoned.
        throw common::FileError("injected", {});
    } catch (const common::FileError&) {
    }
    EXPECT_TRUE(AllOld());
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"EVIDE.DAT", "STAT03.DAT", "VENIT.DAT"}));
    // Nothing was half written, so no interrupted run may be reported.
    EXPECT_FALSE(common::InterruptedRunMessage(dir_, 3));
}

TEST_F(FileTransactionTest, AMissingFileOpenedForUpdateIsNotMade) {
    {
        FileTransaction tx(dir_, "AVANSURI", 3, "AVANSURILE LUNII 03/2011");
        // Update mode requires an existing file. Inside a transaction the missing file must not be
        // taken for a new one, or the Commit below would create it.
        EXPECT_THROW(RecordFile(dir_ / "STAT04.DAT", kSize, RecordFile::Mode::kReadWrite),
                     common::FileError);
        tx.Commit();
    }
    EXPECT_FALSE(fs::exists(dir_ / "STAT04.DAT"));
}

TEST_F(FileTransactionTest, AnInnerTransactionJoinsTheOuterOne) {
    FileTransaction outer(dir_, "IMPORT", 3, "IMPORTUL LUNII 03/2011");
    {
        FileTransaction inner(dir_, "AVANSURI", 3, "AVANSURILE LUNII 03/2011");
        EXPECT_TRUE(inner.joined());
        WriteRecord(dir_ / "STAT03.DAT", 0, "aaaa");
        // Commit on a joined transaction writes nothing to the files; the change waits for the
        // outer one, as the next check shows.
        inner.Commit();
    }
    EXPECT_EQ(Slurp(dir_ / "STAT03.DAT"), "AAAABBBB");
    outer.Commit();
    EXPECT_EQ(Slurp(dir_ / "STAT03.DAT"), "aaaaBBBB");
}

// A child killed at every step of the operation in turn: right after each
// kill every file is old or new, with the marker standing while they are
// mixed; the next operation on the folder makes them all old or all new.
TEST_F(FileTransactionTest, KilledAtEveryStep) {
    // The first function runs in the child that is killed, the second in this process after each
    // kill. Both work on the same folder, so every round has to start from the same files.
    fixture::ForEachKillPoint([&] { Change(); },
                              [&](int step, bool finished) {
                                  const std::string when = "killed at step " + std::to_string(step);
                                  // Each text holds the old and the new contents with a bar
                                  // between them. Anything else, such as a half-written record,
                                  // fails.
                                  const std::vector<std::pair<std::string, std::string>> files = {
                                      {"STAT03.DAT", "AAAABBBB|AAAAbbbb"},
                                      {"EVIDE.DAT", "CCCCDDDD|ccccDDDDgggg"},
                                      {"VENIT.DAT", "EEEEFFFF|EEEEffff"}};
                                  for (const auto& [name, either] : files) {
                                      const std::string now = Slurp(dir_ / name);
                                      EXPECT_TRUE(either.substr(0, either.find('|')) == now ||
                                                  either.substr(either.find('|') + 1) == now)
                                          << when << ": " << name << " = " << now;
                                  }
                                  // Checked before recovery: as soon as the files disagree, the
                                  // message for month 3 must be there to warn of it.
                                  if (!AllOld() && !AllNew()) {
                                      EXPECT_TRUE(common::InterruptedRunMessage(dir_, 3)) << when;
                                  }
                                  // Does here what the next operation on the folder would do
                                  // first; afterwards no mixture may remain and the message must
                                  // be gone.
                                  common::CompleteInterruptedWrites(dir_);
                                  EXPECT_TRUE(AllOld() || AllNew()) << when;
                                  EXPECT_FALSE(common::InterruptedRunMessage(dir_, 3)) << when;
                                  const std::size_t files_now = Names(dir_).size();
                                  // Three originals, or five once AVANS.LST and ALTE03.DAT are
                                  // added. Any other count means a leftover file or only one of
                                  // the two.
                                  EXPECT_TRUE(files_now == 3 || files_now == 5)
                                      << when << ": " << files_now << " files";
                                  // In the round where the operation ran to its end, the old state
                                  // is no longer acceptable.
                                  if (finished) {
                                      EXPECT_TRUE(AllNew());
                                      return;
                                  }
                                  SetUp();
                                  // Removing a file that is not there is no error, so this works
                                  // whichever way recovery went.
                                  fs::remove(dir_ / "AVANS.LST");
                                  fs::remove(dir_ / "ALTE03.DAT");
                              });
}

TEST_F(FileTransactionTest, NoRoomForTheCopiesStopsBeforeAnyFileChanges) {
    // The hook is called with the name of the step about to run, and throwing from it stands for a
    // full disk at that step.
    common::SetWriteFaultHook([](std::string_view at) {
        if (at == "append") throw common::FileError("EROARE LA SCRIEREA FISIERULUI: disc plin", {});
    });
    EXPECT_THROW(Change(), common::FileError);
    EXPECT_TRUE(AllOld());
    // A count of three shows that the started copies were cleaned up too.
    EXPECT_EQ(Names(dir_).size(), 3u);
}

}  // namespace
