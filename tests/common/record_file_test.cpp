/*
 * Exercises files of fixed-size records on a real temporary folder: access by record number,
 * ranges, mapped and windowed reading, locking, and whole-file rewriting of bytes and lines. Tests
 * lay down exact bytes with WriteRaw, act through the record classes, and then compare the file's
 * bytes or size. A rule common to many of them is that bytes after the last whole record are not a
 * record, and that an append starts over them. The locking tests shorten a shared wait limit,
 * which the fixture sets back after each test.
 */
#include "common/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "common/errors.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using common::FileError;
using common::RecordFile;

namespace {

// Small enough to write contents out by hand, and larger than the 3-byte "xyz" piece used as a
// partial tail.
constexpr std::size_t kSize = 8;

std::vector<std::uint8_t> Rec(std::uint8_t fill) {
    return std::vector<std::uint8_t>(kSize, fill);
}

class RecordFileTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override {
        dir_ = temp_.path();
        file_ = dir_ / "STAT01.DAT";
    }
    void TearDown() override {
        // The limit is not tied to one RecordFile, so a test that lowered it to 100 ms would
        // otherwise pass that on to the next one. TearDown also runs after a failed ASSERT.
        common::SetFileWaitLimit(std::chrono::milliseconds(2000));
        fs::remove_all(dir_);
    }
    void WriteRaw(const fs::path& p, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the next line of a test sees the whole file. Opening it this way also empties a file
        // that exists.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // The order of a directory listing is unspecified, so the result is compared only with lists
    // of one name.
    std::vector<std::string> Entries() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        return names;
    }
    fs::path dir_;
    fs::path file_;
};

TEST_F(RecordFileTest, WritesReadsAndAppendsAtRecordNumbers) {
    {
        RecordFile f(file_, kSize, RecordFile::Mode::kCreate);
        EXPECT_EQ(f.Count(), 0u);
        EXPECT_EQ(f.Append(Rec(1)), 0u);
        f.Write(1, Rec(2));  // n == Count() appends
        EXPECT_EQ(f.Append(Rec(3)), 2u);
        f.Write(1, Rec(9));  // in place
        EXPECT_EQ(f.Count(), 3u);
        // With 3 records, number 3 would append, but 4 would leave a gap at 3 and is refused.
        EXPECT_THROW(f.Write(4, Rec(0)), FileError);
    }
    EXPECT_EQ(fs::file_size(file_), 3 * kSize);
    RecordFile r(file_, kSize, RecordFile::Mode::kRead);
    EXPECT_EQ(r.Read(0), Rec(1));
    EXPECT_EQ(r.Read(1), Rec(9));
    EXPECT_EQ(r.Read(2), Rec(3));
    EXPECT_FALSE(r.HasPartialTail());
    EXPECT_THROW(r.Append(Rec(4)), FileError);
    // Creating again empties the file.
    RecordFile c(file_, kSize, RecordFile::Mode::kCreate);
    EXPECT_EQ(c.Count(), 0u);
}

TEST_F(RecordFileTest, PartialTailIsReportedNotReadAndAnAppendReplacesIt) {
    // 8 + 8 + 3 = 19 bytes make two whole records and a tail of 3.
    WriteRaw(file_, std::string(kSize, 'A') + std::string(kSize, 'B') + "xyz");
    RecordFile f(file_, kSize, RecordFile::Mode::kReadWrite);
    EXPECT_EQ(f.Count(), 2u);
    EXPECT_TRUE(f.HasPartialTail());
    try {
        f.Read(2);
        FAIL() << "read of the partial tail succeeded";
    } catch (const FileError& e) {
        EXPECT_EQ(e.file(), file_);
        EXPECT_NE(std::string(e.what()).find(file_.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("2"), std::string::npos) << e.what();
    }
    // The new record starts at byte 2 * 8 = 16, where "xyz" began, so the file ends at 24 bytes
    // and not at 27.
    EXPECT_EQ(f.Append(Rec('C')), 2u);
    EXPECT_FALSE(f.HasPartialTail());
    EXPECT_EQ(fs::file_size(file_), 3 * kSize);
    EXPECT_EQ(f.Read(2), Rec('C'));
}

// Records 'A', 'B', 'C' then a 3-byte piece that is not a record.
std::string ThreeRecordsAndATail() {
    return std::string(kSize, 'A') + std::string(kSize, 'B') + std::string(kSize, 'C') + "xyz";
}

// Runs the call and requires a FileError that carries the file and whose message holds both the
// path and the given detail. The checks do not stop the test, so the calls after a failed one are
// still tried; an exception of another type passes through and fails the test.
void ExpectFileErrorNaming(const std::function<void()>& call, const fs::path& file,
                           const std::string& detail) {
    try {
        call();
        ADD_FAILURE() << "no FileError";
    } catch (const FileError& e) {
        EXPECT_EQ(e.file(), file);
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(detail), std::string::npos) << e.what();
    }
}

TEST_F(RecordFileTest, ReadRangeTakesWholeRecordsAndRefusesAnyPastTheEnd) {
    WriteRaw(file_, ThreeRecordsAndATail());
    RecordFile f(file_, kSize, RecordFile::Mode::kRead);
    std::vector<std::uint8_t> two(2 * kSize);
    f.ReadRange(1, 2, two);
    EXPECT_EQ(std::string(two.begin(), two.end()),
              std::string(kSize, 'B') + std::string(kSize, 'C'));
    // Starting at Count() is allowed as long as no record is asked for.
    f.ReadRange(3, 0, {});  // nothing asked, nothing read

    // The partial tail is never part of a range, and a range that would wrap
    // around the record numbers is past the end too.
    std::vector<std::uint8_t> one(kSize);
    // Records 2 and 3 are asked for and only 2 is there, so the message names 3, the first one
    // missing.
    ExpectFileErrorNaming([&] { f.ReadRange(2, 2, two); }, file_, "3 nu exista (3 inregistrari)");
    ExpectFileErrorNaming([&] { f.ReadRange(3, 1, one); }, file_, "nu exista (3 inregistrari)");
    // SIZE_MAX + 2 wraps round to 1, so a plain test of first + count against Count() would let
    // this through.
    ExpectFileErrorNaming([&] { f.ReadRange(SIZE_MAX, 2, two); }, file_, "nu exista");
    // A buffer that does not match the count is the caller's mistake and not a fault of the file,
    // hence the other exception type.
    EXPECT_THROW(f.ReadRange(0, 2, one), std::invalid_argument);  // buffer of one record
    EXPECT_EQ(f.ReadAll().size(), 3 * kSize);
}

TEST_F(RecordFileTest, WriteRangeInPlaceAppendsAtCountAndNeverPastIt) {
    WriteRaw(file_, ThreeRecordsAndATail());
    RecordFile f(file_, kSize, RecordFile::Mode::kReadWrite);
    const std::string xy = std::string(kSize, 'X') + std::string(kSize, 'Y');
    // A view into xy, which must stay alive and unchanged while this is used.
    const common::ConstBytes two(reinterpret_cast<const std::uint8_t*>(xy.data()), xy.size());

    f.WriteRange(1, two);  // over B and C: size unchanged, the tail kept
    EXPECT_EQ(common::ReadWholeFile(file_), std::string(kSize, 'A') + xy + "xyz");
    // Record 3 starts at byte 24, where the tail was; 16 new bytes bring the file to 40, five
    // whole records.
    f.WriteRange(3, two);  // at Count(): appended over the tail
    EXPECT_EQ(f.Count(), 5u);
    EXPECT_FALSE(f.HasPartialTail());
    EXPECT_EQ(common::ReadWholeFile(file_), std::string(kSize, 'A') + xy + xy);

    ExpectFileErrorNaming([&] { f.WriteRange(6, two); }, file_, "dupa sfarsitul fisierului");
    // 15 bytes are not a whole number of 8-byte records.
    EXPECT_THROW(f.WriteRange(0, two.first(kSize - 1)), std::invalid_argument);
    EXPECT_EQ(fs::file_size(file_), 5 * kSize);

    RecordFile r(file_, kSize, RecordFile::Mode::kRead);
    EXPECT_THROW(r.WriteRange(0, two), FileError);
}

TEST_F(RecordFileTest, MappedRecordsSeeEveryWholeRecordAndKeepWritersOut) {
    WriteRaw(file_, ThreeRecordsAndATail());
    // The refused write below waits for the whole limit, so a short one keeps the test quick.
    common::SetFileWaitLimit(std::chrono::milliseconds(100));
    {
        // The mapping keeps a shared lock for as long as it lives; the inner block exists to end
        // it before the second write.
        const common::MappedRecords m(file_, kSize);
        EXPECT_EQ(m.Count(), 3u);
        EXPECT_EQ(m.TailBytes(), 3u);
        const common::ConstBytes c = m.Record(2);
        EXPECT_EQ(std::string(c.begin(), c.end()), std::string(kSize, 'C'));
        ExpectFileErrorNaming([&] { m.Record(3); }, file_, "3 nu exista (3 inregistrari)");

        // Readers share the file with the mapping; a writer waits, then gives up.
        RecordFile f(file_, kSize, RecordFile::Mode::kReadWrite);
        EXPECT_EQ(f.Read(0), Rec('A'));
        EXPECT_THROW(f.Write(0, Rec('Z')), FileError);
    }
    RecordFile f(file_, kSize, RecordFile::Mode::kReadWrite);
    f.Write(0, Rec('Z'));  // the lock went with the mapping

    WriteRaw(file_, "");
    // A mapping of zero length is an error for mmap, so an empty file is a case of its own: it
    // opens with no records.
    const common::MappedRecords empty(file_, kSize);
    EXPECT_EQ(empty.Count(), 0u);
    EXPECT_THROW(empty.Record(0), FileError);
    ExpectFileErrorNaming([&] { common::MappedRecords(dir_ / "EVIDE.DAT", kSize); },
                          dir_ / "EVIDE.DAT", "EROARE LA DESCHIDEREA FISIERULUI");
}

// Records of 1000 bytes numbered in their first four bytes, over more pieces
// than a mapping keeps in memory (records cross the pieces' edges).
TEST_F(RecordFileTest, MappedRecordsAndWindowsReadEveryRecordRightInAnyOrder) {
    constexpr std::size_t kBig = 1000;
    // Three pieces more than the mapping keeps resident, so a full pass has to give up pieces and
    // come back to them.
    const std::size_t count =
        (common::MappedRecords::kResidentBytes + 3 * common::MappedRecords::kPieceBytes) / kBig;
    std::string bytes(count * kBig, '\0');
    for (std::size_t n = 0; n < count; ++n) {
        // The multiplier is odd, so the low 32 bits differ for each record number here. With the
        // other mark in the last byte, both ends of a record are checked, which catches one joined
        // wrongly across a piece's edge.
        const auto v = static_cast<std::uint32_t>(n * 2654435761u);
        std::memcpy(bytes.data() + n * kBig, &v, 4);
        bytes[n * kBig + kBig - 1] = static_cast<char>(n % 251);
    }
    WriteRaw(file_, bytes);
    const auto holds = [&](common::ConstBytes r, std::size_t n) {
        std::uint32_t v = 0;
        std::memcpy(&v, r.data(), 4);
        return r.size() == kBig && v == static_cast<std::uint32_t>(n * 2654435761u) &&
               r[kBig - 1] == static_cast<std::uint8_t>(n % 251);
    };
    // Forwards, backwards and jumping about; a record read first is still
    // right through its pointer after the pass has left its piece.
    std::vector<std::size_t> order;
    for (std::size_t n = 0; n < count; ++n) order.push_back(n);
    // The test takes place before the decrement, so the body sees count - 1 down to 0 and the
    // unsigned counter does not wrap inside it.
    for (std::size_t n = count; n-- > 0;) order.push_back(n);
    for (std::size_t n = 0; n < count; ++n) order.push_back((n * 7919) % count);

    const common::MappedRecords mapped(file_, kBig);
    // Held through the whole pass below and checked after it: a view must stay valid even when its
    // piece is no longer among the resident ones.
    const common::ConstBytes first = mapped.Record(0);
    // ASSERT stops at the first wrong record, where EXPECT could print a failure for each of the
    // many that follow.
    for (std::size_t n : order) ASSERT_TRUE(holds(mapped.Record(n), n)) << n;
    EXPECT_TRUE(holds(first, 0));

    const RecordFile file(file_, kBig, RecordFile::Mode::kRead);
    // The same order is read through a window on an ordinary RecordFile, which has to give the
    // same records and refuse the one past the end.
    common::RecordWindow window(file, count);
    for (std::size_t n : order) ASSERT_TRUE(holds(window.Record(n), n)) << n;
    ExpectFileErrorNaming([&] { window.Record(count); }, file_, "nu exista");
}

TEST_F(RecordFileTest, MissingFileFailsAtOnceWithTheOpenMessage) {
    try {
        RecordFile f(dir_ / "NOMEN.DAT", kSize, RecordFile::Mode::kRead);
        FAIL() << "opened a missing file";
    } catch (const FileError& e) {
        const std::string expected =
            "EROARE LA DESCHIDEREA FISIERULUI " + (dir_ / "NOMEN.DAT").string() + ": ";
        // Only the fixed text, the path and the colon are compared; what follows the colon is left
        // open.
        EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected);
    }
}

// flock locks belong to an open file and not to a process, so two objects here would block each
// other if either kept its lock between calls. The lock must therefore be taken and released
// within each operation.
TEST_F(RecordFileTest, TwoObjectsOnOneFileDoNotBlockEachOther) {
    RecordFile a(file_, kSize, RecordFile::Mode::kCreate);
    RecordFile b(file_, kSize, RecordFile::Mode::kReadWrite);
    a.Append(Rec(1));
    EXPECT_EQ(b.Read(0), Rec(1));
    b.Write(0, Rec(2));
    b.Append(Rec(3));
    // Object a counts the record that b appended, so the count cannot be one remembered from a's
    // own last write.
    EXPECT_EQ(a.Count(), 2u);
    EXPECT_EQ(a.Read(0), Rec(2));
}

TEST_F(RecordFileTest, LockHeldElsewhereEndsTheWriteWithAFileError) {
    RecordFile f(file_, kSize, RecordFile::Mode::kCreate);
    f.Append(Rec(1));
    common::SetFileWaitLimit(std::chrono::milliseconds(100));
    // A separate open of the file stands for another program: its flock conflicts with the one
    // RecordFile takes, even within one process. A read-only descriptor is enough for an exclusive
    // flock.
    int other = ::open(file_.c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    // An exclusive lock elsewhere stops writers and readers alike, each after the 100 ms limit.
    EXPECT_THROW(f.Write(0, Rec(2)), FileError);
    EXPECT_THROW(f.Read(0), FileError);
    ::flock(other, LOCK_UN);
    // The earlier timeouts leave the object usable; no reopening is needed.
    f.Write(0, Rec(2));
    EXPECT_EQ(f.Read(0), Rec(2));
    // A shared lock elsewhere lets readers in but keeps writers out.
    ASSERT_EQ(::flock(other, LOCK_SH), 0);
    EXPECT_EQ(f.Read(0), Rec(2));
    EXPECT_THROW(f.Append(Rec(3)), FileError);
    ::close(other);
    // The refused append must not have added anything.
    EXPECT_EQ(f.Count(), 1u);
}

TEST_F(RecordFileTest, AtomicRewriteReplacesTheFileAndKeepsItsPermissions) {
    WriteRaw(file_, "old contents");
    ::chmod(file_.c_str(), 0640);
    common::WriteFileAtomic(file_, "new");
    EXPECT_EQ(common::ReadWholeFile(file_), "new");
    // This is mode 0640, set above. The file is replaced and not written in place, so its mode has
    // to be carried over to the new one.
    EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(), std::vector<std::string>{"STAT01.DAT"});
}

TEST_F(RecordFileTest, FailedAtomicRewriteLeavesTheOldFileAndNoTemporary) {
    WriteRaw(file_, "old contents");
    // A file size limit makes the write fail half way, whoever runs the test.
    struct sigaction ignore {
    }, previous{};
    // Passing the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the code can report.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The outcome is kept in a flag because FAIL() would return at once and leave the limit and
    // the signal setting changed for the rest of the run.
    bool threw = false;
    try {
        // 4096 bytes against a limit of 1024, so the write cannot finish.
        common::WriteFileAtomic(file_, std::string(4096, 'n'));
    } catch (const FileError& e) {
        threw = true;
        EXPECT_NE(std::string(e.what()).find(file_.string()), std::string::npos);
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_TRUE(threw);
    EXPECT_EQ(common::ReadWholeFile(file_), "old contents");
    EXPECT_EQ(Entries(), std::vector<std::string>{"STAT01.DAT"});

    EXPECT_THROW(common::WriteFileAtomic(dir_ / "NO_SUCH" / "X.LST", "x"), FileError);
}

TEST_F(RecordFileTest, ReadLinesTakesCrLfOrLfAndKeepsALastLineWithoutEnd) {
    // File contents and the lines expected from them. A CR counts as part of a line end only
    // before LF, blanks at the end of a line are kept, and a final 0x1A byte, the DOS end-of-file
    // mark, does not make a line.
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\n", {"a\rb"}},
        {"{#101 \r\n1\r\n\x1a", {"{#101 ", "1"}},
    };
    for (const Case& c : cases) {
        WriteRaw(file_, c.bytes);
        // PrintToString shows CR, LF and 0x1A as escapes, so a failing case can be told from the
        // others.
        EXPECT_EQ(common::ReadLines(file_), c.lines) << testing::PrintToString(c.bytes);
    }
    EXPECT_THROW(common::ReadLines(dir_ / "MISSING.TXT"), FileError);
}

TEST_F(RecordFileTest, WriteLinesEndsEveryLineWithCrLf) {
    common::WriteLinesAtomic(file_, {"NUME", "", "ALFA"});
    EXPECT_EQ(common::ReadWholeFile(file_), "NUME\r\n\r\nALFA\r\n");
    // No lines give an empty file, not a lone line end.
    common::WriteLinesAtomic(file_, {});
    EXPECT_EQ(common::ReadWholeFile(file_), "");
}

}  // namespace
