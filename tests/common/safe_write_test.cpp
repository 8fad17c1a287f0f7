/*
 * Drives WriteFileAtomic, StagedFile and MultiFileWrite against real files in a temporary folder
 * and judges them by what is left on disk: the bytes of the files and the list of names. Failures
 * come from SetWriteFaultHook, whose callback receives the name of the step reached and may throw
 * there; kills come from fixture::ForEachKillPoint. SafeWriteTest supplies the folder and clears
 * the hook after a test, and MultiFileTest adds three old files and a Run that stages and commits
 * new contents. The last tests check how RecordFile and other readers treat a replaced file or a
 * path that is no regular file.
 */
#include "common/safe_write.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/company_lock.h"
#include "common/errors.h"
#include "common/record_file.h"
#include "support/kill_points.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using common::FileError;

namespace {

// A file that cannot be opened reads as an empty string. Old and New are never empty, so
// ExpectOldOrNew also catches a file that has vanished.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncates whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes can be read back on the very next line.
void Put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A pid that is certainly not running: a child that has been reaped.
long DeadPid() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stdio flushing inherited from the test process, which
    // could print buffered test output twice.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The wait has to come first: an unreaped child stays as a zombie, and kill(pid, 0) would
    // still find it.
    return child;
}

// Dot files and folders are listed too, so a temporary left behind makes an exact comparison fail.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        // The company lock's file stays (empty while nobody holds it).
        if (e.path().filename() == common::kCompanyLockFile) continue;
        names.push_back(e.path().filename().string());
    }
    // Directory order is unspecified; the callers compare against lists in byte order.
    std::sort(names.begin(), names.end());
    return names;
}

class SafeWriteTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override { dir_ = temp_.path(); }
    void TearDown() override {
        // Some tests return with a throwing hook still set, so it goes before another test can
        // write.
        common::SetWriteFaultHook({});
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(SafeWriteTest, RewriteKeepsPermissionsAndLeavesNoTemporary) {
    const fs::path file = dir_ / "IMP03.DAT";
    Put(file, "old");
    // A file created afresh under the common umask 022 would get 0644, so the 0600 checked below
    // has to be kept on purpose.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    common::WriteFileAtomic(file, "new content");
    EXPECT_EQ(Slurp(file), "new content");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"IMP03.DAT"});
}

TEST_F(SafeWriteTest, AFailedStepLeavesTheOldFileAndNoTemporary) {
    const fs::path file = dir_ / "IMP03.DAT";
    Put(file, "old bytes");
    // Each round must leave the old bytes and a single name, which is also the starting state of
    // the next round.
    for (const char* point : {"append", "sync", "rename"}) {
        // The pointer is captured by value because the hook outlives the loop body; it points to a
        // string literal, so it stays valid.
        common::SetWriteFaultHook([point](std::string_view at) {
            if (at == point) throw FileError("injected", {});
        });
        EXPECT_THROW(common::WriteFileAtomic(file, "new"), FileError) << point;
        EXPECT_EQ(Slurp(file), "old bytes") << point;
        EXPECT_EQ(Names(dir_), std::vector<std::string>{"IMP03.DAT"}) << point;
    }
}

// The accepted form is a dot, a non-empty file name, two all-digit fields and a lower-case ".tmp".
// In ".STAT03.DAT.1234.tmp" the two fields would be "DAT" and "1234", so it is refused; in
// "..1.2.tmp" the file name is empty.
TEST_F(SafeWriteTest, TemporaryNames) {
    struct Case {
        const char* name;
        bool temporary;
    } cases[] = {
        {".STAT03.DAT.1234.0.tmp", true},  {".res.dat.99.17.tmp", true},
        {"STAT03.DAT.1234.0.tmp", false},  {".STAT03.DAT.12a4.0.tmp", false},
        {".STAT03.DAT.1234.tmp", false},   {"..1.2.tmp", false},
        {".STAT03.DAT.1234.0.TMP", false}, {"STAT03.DAT", false},
    };
    for (const Case& c : cases) EXPECT_EQ(common::IsTemporaryName(c.name), c.temporary) << c.name;
}

TEST_F(SafeWriteTest, LeftoversOfADeadProcessGoOnTheNextWriteOnlyThose) {
    const std::string dead = std::to_string(DeadPid());
    // The parent is a process that is running and is not this one, so its temporary stands for
    // another program's write in progress.
    const std::string alive = std::to_string(::getppid());
    Put(dir_ / (".STAT03.DAT." + dead + ".0.tmp"), std::string(4096, 'x'));
    Put(dir_ / (".REZ03.DAT." + alive + ".3.tmp"), "another program's, running");
    // Carries the dead pid but lacks the leading dot, so the cleanup must not touch it.
    Put(dir_ / ("NOTE." + dead + ".0.tmp"), "not ours");
    {
        // A running writer of ours is never taken for a leftover.
        common::StagedFile mine(dir_ / "CASIER.DAT");
        common::WriteFileAtomic(dir_ / "IMP03.DAT", "x");
        EXPECT_TRUE(fs::exists(mine.temporary()));
    }
    // Neither CASIER.DAT nor its temporary is expected: a StagedFile destroyed without a commit
    // takes its temporary with it.
    const std::vector<std::string> expected = {".REZ03.DAT." + alive + ".3.tmp", "IMP03.DAT",
                                               "NOTE." + dead + ".0.tmp"};
    EXPECT_EQ(Names(dir_), expected);
}

TEST_F(SafeWriteTest, ChecksBeforeAnythingIsWritten) {
    Put(dir_ / "plain", "x");
    fs::create_directory(dir_ / "FOLDER.DAT");
    // A write-only open of a FIFO waits for a reader, so a check made after such an open would
    // hang here instead of throwing.
    ASSERT_EQ(::mkfifo((dir_ / "FIFO.DAT").c_str(), 0600), 0);
    // The 250-byte name fits the usual limit of 255 by itself, but its temporary does not: the
    // dot, two numbers and ".tmp" add at least 9 bytes, giving 259. The request for 2^62 bytes is
    // the one case that fails on size rather than on the path.
    struct Case {
        fs::path target;
        std::uint64_t bytes;
        const char* says;
    } cases[] = {
        {dir_ / "missing" / "X.DAT", 0, "nu exista"},
        {dir_ / "plain" / "X.DAT", 0, "nu este un director"},
        {dir_ / "FOLDER.DAT", 0, "este un director"},
        {dir_ / "FIFO.DAT", 0, "este un FIFO"},
        {dir_ / std::string(250, 'N'), 0, "numele este prea lung"},
        {dir_ / "BIG.DAT", std::uint64_t{1} << 62, "nu mai este loc pe disc"},
        {dir_ / "", 0, "lipseste numele"},
    };
    const auto before = Names(dir_);
    for (const Case& c : cases) {
        try {
            common::CheckOutputTargets({c.target}, c.bytes);
            ADD_FAILURE() << c.target << " accepted";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        // The disk space case is left out: BIG.DAT is a valid name and an empty write would create
        // it, upsetting the comparison of names below.
        if (c.bytes == 0) {
            EXPECT_THROW(common::WriteFileAtomic(c.target, ""), FileError) << c.target;
        }
    }
    EXPECT_EQ(Names(dir_), before);
    EXPECT_EQ(Slurp(dir_ / "plain"), "x");
}

class MultiFileTest : public SafeWriteTest {
  protected:
    // The base SetUp comes first because it sets dir_, which the loop needs.
    void SetUp() override {
        SafeWriteTest::SetUp();
        for (std::size_t i = 0; i < kFiles.size(); ++i) Put(dir_ / kFiles[i], Old(i));
    }
    static std::string Old(std::size_t i) { return "old " + std::to_string(i); }
    // The lengths differ, 21, 121 and 221 bytes, and none equals the 5 bytes of Old, so a
    // truncated or swapped file matches neither text.
    static std::string New(std::size_t i) {
        return "new content of file " + std::to_string(i) + std::string(100 * i, 'n');
    }
    // Stages every file before the single Commit, and lets an exception from the hook through to
    // the test. Each file is appended in two parts, for example 10 and 11 bytes for file 0, so its
    // content is built up over more than one call.
    void Run() {
        common::MultiFileWrite op(dir_, "CALCUL", 3, "CALCULUL LUNII 03/2011");
        for (std::size_t i = 0; i < kFiles.size(); ++i) {
            common::StagedFile& f = op.Stage(dir_ / kFiles[i]);
            const std::string bytes = New(i);
            f.Append(bytes.substr(0, bytes.size() / 2));
            f.Append(bytes.substr(bytes.size() / 2));
        }
        op.Commit();
    }
    // Each file old or new; a mix only with the marker present.
    void ExpectOldOrNew(const std::string& when) {
        std::size_t fresh = 0;
        for (std::size_t i = 0; i < kFiles.size(); ++i) {
            const std::string now = Slurp(dir_ / kFiles[i]);
            // A failed ASSERT leaves only this function; the calling test goes on.
            ASSERT_TRUE(now == Old(i) || now == New(i))
                << when << ": " << kFiles[i] << " = " << now;
            fresh += now == New(i);
        }
        // With three files this means one or two are new. All old or all new passes whether or not
        // a marker is there.
        if (fresh != 0 && fresh != kFiles.size()) {
            EXPECT_TRUE(common::InterruptedRunMessage(dir_, 3)) << when;
        }
    }
    // The order matters: files are staged in it, and the test that fails after one rename expects
    // exactly the first to be new.
    const std::vector<std::string> kFiles = {"STAT03.DAT", "IMP03.DAT", "REZ03.DAT"};
};

TEST_F(MultiFileTest, CommitReplacesEveryFileAndClearsTheMarker) {
    Run();
    for (std::size_t i = 0; i < kFiles.size(); ++i) EXPECT_EQ(Slurp(dir_ / kFiles[i]), New(i));
    EXPECT_FALSE(common::InterruptedRunMessage(dir_, 3));
    // Three names and no more: the temporaries and the marker are gone.
    EXPECT_EQ(Names(dir_).size(), kFiles.size());
}

TEST_F(MultiFileTest, AFailureBeforeTheRenamesLeavesEverythingOld) {
    common::SetWriteFaultHook([](std::string_view at) {
        if (at == "commit") throw FileError("injected", {});
    });
    EXPECT_THROW(Run(), FileError);
    for (std::size_t i = 0; i < kFiles.size(); ++i) EXPECT_EQ(Slurp(dir_ / kFiles[i]), Old(i));
    EXPECT_FALSE(common::InterruptedRunMessage(dir_, 3));
    EXPECT_EQ(Names(dir_).size(), kFiles.size());
}

TEST_F(MultiFileTest, AFailureAfterARenameIsReportedThenFinishedByTheNextOperation) {
    // The first file renamed, the others not.
    bool renaming = false;
    // Only a "renamed" that follows "point of no return" throws, so an earlier one cannot end the
    // run too soon. The lambda refers to a local variable and must not be called once this test
    // body has returned.
    common::SetWriteFaultHook([&](std::string_view at) {
        if (at == "point of no return") renaming = true;
        if (at == "renamed" && renaming) throw FileError("injected", {});
    });
    EXPECT_THROW(Run(), FileError);
    ExpectOldOrNew("after the failure");
    EXPECT_EQ(Slurp(dir_ / kFiles[0]), New(0));
    EXPECT_EQ(Slurp(dir_ / kFiles[1]), Old(1));
    const auto message = common::InterruptedRunMessage(dir_, 3);
    ASSERT_TRUE(message);
    EXPECT_EQ(*message,
              "ULTIMA RULARE A LUNII A FOST INTRERUPTA: RULATI-O DIN NOU (CALCULUL LUNII 03/2011)");
    // The message belongs to the month given to MultiFileWrite, here 3, so asking about month 4
    // finds nothing.
    EXPECT_FALSE(common::InterruptedRunMessage(dir_, 4));

    // The next operation on the folder first finishes the renames (every
    // file new), even when it fails itself before renaming anything.
    common::SetWriteFaultHook([](std::string_view at) {
        if (at == "commit") throw FileError("injected", {});
    });
    EXPECT_THROW(Run(), FileError);
    // This Run threw at "commit", before its own renames, so the new bytes in files 1 and 2 come
    // from finishing the first run.
    for (std::size_t i = 0; i < kFiles.size(); ++i) EXPECT_EQ(Slurp(dir_ / kFiles[i]), New(i));
    EXPECT_FALSE(common::InterruptedRunMessage(dir_, 3));
    EXPECT_EQ(Names(dir_).size(), kFiles.size());
    common::SetWriteFaultHook({});
}

// A child process killed at every step of the operation in turn: after each
// kill every file is old or new, and the next run cleans up and completes.
TEST_F(MultiFileTest, KilledAtEveryStep) {
    fixture::ForEachKillPoint([&] { Run(); },
                              [&](int step, bool finished) {
                                  ExpectOldOrNew("killed at step " + std::to_string(step));
                                  if (finished) return;
                                  // This second run happens in the test process, with the killed
                                  // child's leftovers still in the folder.
                                  Run();
                                  for (std::size_t i = 0; i < kFiles.size(); ++i)
                                      EXPECT_EQ(Slurp(dir_ / kFiles[i]), New(i));
                                  EXPECT_FALSE(common::InterruptedRunMessage(dir_, 3));
                                  EXPECT_EQ(Names(dir_).size(), kFiles.size()) << "step " << step;
                                  // Puts the old contents back so that the next kill point starts
                                  // from the same state.
                                  for (std::size_t i = 0; i < kFiles.size(); ++i)
                                      Put(dir_ / kFiles[i], Old(i));
                              });
}

TEST_F(SafeWriteTest, ARecordFileFollowsAFileRenamedOverItsOwn) {
    const fs::path file = dir_ / "STAT03.DAT";
    Put(file, std::string(8, 'a'));
    common::RecordFile records(file, 8, common::RecordFile::Mode::kReadWrite);
    common::WriteFileAtomic(file, std::string(16, 'b'));
    // The replacement holds 16 / 8 = 2 records. A descriptor still on the replaced file would
    // count 1, and the write below would land in a file that no longer has a name.
    EXPECT_EQ(records.Count(), 2u);
    records.Write(1, std::vector<std::uint8_t>(8, 'c'));
    EXPECT_EQ(Slurp(file), std::string(8, 'b') + std::string(8, 'c'));
}

TEST_F(SafeWriteTest, OnlyRegularFilesOpenAsDataFiles) {
    // A plain read-only open of a FIFO waits for a writer, so these cases would hang if the type
    // were not checked without blocking.
    ASSERT_EQ(::mkfifo((dir_ / "STAT03.DAT").c_str(), 0600), 0);
    fs::create_directory(dir_ / "VENIT.DAT");
    struct Case {
        const char* name;
        common::RecordFile::Mode mode;
        const char* says;
    } cases[] = {
        {"STAT03.DAT", common::RecordFile::Mode::kRead, "FIFO"},
        {"STAT03.DAT", common::RecordFile::Mode::kReadWrite, "FIFO"},
        {"VENIT.DAT", common::RecordFile::Mode::kRead, "director"},
        {"VENIT.DAT", common::RecordFile::Mode::kReadWrite, "director"},
        {"EVIDE.DAT", common::RecordFile::Mode::kRead, "nu exista"},
    };
    for (const Case& c : cases) {
        try {
            common::RecordFile f(dir_ / c.name, 8, c.mode);
            ADD_FAILURE() << c.name << " opened";
        } catch (const FileError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            // The message must name the full path as well as the reason.
            EXPECT_NE(what.find((dir_ / c.name).string()), std::string::npos) << what;
        }
    }
    EXPECT_THROW(common::MappedRecords(dir_ / "STAT03.DAT", 8), FileError);
    EXPECT_THROW(common::ReadWholeFile(dir_ / "VENIT.DAT"), FileError);
}

}  // namespace
