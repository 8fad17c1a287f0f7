#include "common/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "common/company_lock.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "common/file_transaction.h"
#include "common/journal.h"

namespace common {

namespace fs = std::filesystem;

namespace {

std::atomic<long long> wait_limit_ms{2000};
constexpr auto kRetryPause = std::chrono::milliseconds(50);

std::string ErrorText(int err) {
    return SystemErrorText(err);
}

[[noreturn]] void Fail(std::string_view what, const fs::path& path, const std::string& detail) {
    ThrowFileError(what, path, detail);
}

constexpr std::string_view kOpenError = kOpenErrorText;
constexpr std::string_view kReadError = kReadErrorText;
constexpr std::string_view kWriteError = kWriteErrorText;

int OpenRetrying(const fs::path& path, int flags) {
    return OpenDataFile(path, flags);
}

// Takes an advisory lock, waiting a bounded time for another program to let go.
void AcquireLock(int fd, int kind, const fs::path& path) {
    const auto deadline = std::chrono::steady_clock::now() + FileWaitLimit();
    while (::flock(fd, kind | LOCK_NB) != 0) {
        int err = errno;
        if (err == EINTR) continue;
        if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            Fail(kind == LOCK_EX ? kWriteError : kReadError, path,
                 err == EWOULDBLOCK ? "fisierul este blocat de alt program" : ErrorText(err));
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

bool SameFile(int fd, const fs::path& path) {
    struct stat opened {
    }, named{};
    if (::fstat(fd, &opened) != 0 || ::stat(TransactionReadPath(path).c_str(), &named) != 0)
        return true;
    return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Takes the lock on the file the name holds now: a whole-file rewrite may have
// renamed a new file over the one we opened while we waited, and what is read
// or written must be the new one. `fd` moves to the new file.
void LockCurrentFile(int& fd, int kind, const fs::path& path, int reopen_flags) {
    for (int moves = 0;; ++moves) {
        AcquireLock(fd, kind, path);
        if (moves >= 8 || SameFile(fd, path)) return;
        const int fresh = OpenRetrying(path, reopen_flags);
        ::close(fd);  // drops the lock on the old file
        fd = fresh;
    }
}

// One advisory lock for the length of one operation. flock belongs to the open
// file description, so two RecordFile objects on one file exclude each other
// too; the wait is bounded so a copy that hangs cannot block us for ever.
// Nothing is taken (nor let go) while the file object holds its own lock.
class FileLock {
  public:
    FileLock(int& fd, int kind, const fs::path& path, bool held, int reopen_flags) {
        if (held) return;
        LockCurrentFile(fd, kind, path, reopen_flags);
        fd_ = fd;
    }
    ~FileLock() {
        if (fd_ >= 0) ::flock(fd_, LOCK_UN);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    int fd_ = -1;
};

off_t SizeOf(int fd, const fs::path& path) {
    struct stat st;
    if (::fstat(fd, &st) != 0) Fail(kReadError, path, ErrorText(errno));
    return st.st_size;
}

int WriteAll(int fd, const std::uint8_t* data, std::size_t size, off_t offset) {
    return WriteFully(fd, data, size, offset);
}

// Best effort after a failed append: the error reported is the write's.
void TruncateBack(int fd, off_t size) {
    [[maybe_unused]] int ignored = ::ftruncate(fd, size);
}

using FdCloser = UniqueFd;

int ReopenFlags(RecordFile::Mode mode) {
    return mode == RecordFile::Mode::kRead ? O_RDONLY : O_RDWR;
}

}  // namespace

void SetFileWaitLimit(std::chrono::milliseconds limit) {
    wait_limit_ms = limit.count();
}
std::chrono::milliseconds FileWaitLimit() {
    return std::chrono::milliseconds(wait_limit_ms);
}

RecordFile::RecordFile(fs::path path, std::size_t record_size, Mode mode)
    : path_(std::move(path)), record_size_(record_size), mode_(mode) {
    if (record_size_ == 0) throw std::invalid_argument("RecordFile: record size 0");
    // A file written is written under the company lock of its folder, for as
    // long as it is open (an operation's own lock, when it holds one).
    if (mode != Mode::kRead) {
        company_lock_ = std::make_unique<CompanyLock>(path_.parent_path(), LockKind::kExclusive);
    }
    int flags = O_RDONLY;
    if (mode == Mode::kReadWrite) flags = O_RDWR;
    if (mode == Mode::kCreate) flags = O_RDWR | O_CREAT;
    // Inside a transaction the copy is made at the first write, not for a
    // file only read.
    if (mode == Mode::kReadWrite && FileTransaction::Current() &&
        TransactionReadPath(path_) == path_) {
        flags = O_RDONLY;
        copy_on_write_ = true;
    }
    fd_ = OpenRetrying(path_, flags);
    if (mode == Mode::kCreate) {
        // Truncate under the lock so a reader of the old file never sees it half cut.
        FileLock lock(fd_, LOCK_EX, path_, false, CurrentFlags());
        std::optional<InPlaceJournal> journal;
        try {
            if (TransactionReadPath(path_) == path_)
                journal.emplace(path_, fd_, record_size_, 0, ConstBytes(), true);
        } catch (...) {
            ::close(fd_);
            fd_ = -1;
            throw;
        }
        if (::ftruncate(fd_, 0) != 0) {
            int err = errno;
            ::close(fd_);
            fd_ = -1;
            Fail(kWriteError, path_, ErrorText(err));
        }
        if (journal) journal->Done();
    }
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of a held lock
}

int RecordFile::CurrentFlags() const {
    return copy_on_write_ ? O_RDONLY : ReopenFlags(mode_);
}

void RecordFile::StageForWriting() {
    if (!copy_on_write_) return;
    if (!FileTransaction::Current()) {
        Fail(kWriteError, path_, "scriere dupa sfarsitul operatiei care a deschis fisierul");
    }
    // Opened for writing inside the transaction: its staged copy.
    int fresh = OpenRetrying(path_, O_RDWR);
    if (held_) {
        try {
            AcquireLock(fresh, LOCK_EX, path_);
        } catch (...) {
            ::close(fresh);
            throw;
        }
    }
    ::close(fd_);
    fd_ = fresh;
    copy_on_write_ = false;
}

void RecordFile::HoldExclusiveLock() {
    if (held_) return;
    if (mode_ == Mode::kRead) Fail(kWriteError, path_, "fisierul este deschis doar pentru citire");
    LockCurrentFile(fd_, LOCK_EX, path_, CurrentFlags());
    held_ = true;
}

std::size_t RecordFile::Count() const {
    FileLock lock(fd_, LOCK_SH, path_, held_, CurrentFlags());
    return static_cast<std::size_t>(SizeOf(fd_, path_)) / record_size_;
}

bool RecordFile::HasPartialTail() const {
    return TailBytes() != 0;
}

std::size_t RecordFile::TailBytes() const {
    FileLock lock(fd_, LOCK_SH, path_, held_, CurrentFlags());
    return static_cast<std::size_t>(SizeOf(fd_, path_)) % record_size_;
}

void RecordFile::Read(std::size_t n, Bytes out) const {
    if (out.size() != record_size_) {
        throw std::invalid_argument("RecordFile::Read: buffer of " + std::to_string(out.size()) +
                                    " bytes for records of " + std::to_string(record_size_));
    }
    ReadRange(n, 1, out);
}

void RecordFile::ReadRange(std::size_t first, std::size_t count, Bytes out) const {
    if (out.size() / record_size_ != count || out.size() % record_size_ != 0) {
        throw std::invalid_argument(
            "RecordFile::ReadRange: buffer of " + std::to_string(out.size()) + " bytes for " +
            std::to_string(count) + " records of " + std::to_string(record_size_));
    }
    if (count == 0) return;
    FileLock lock(fd_, LOCK_SH, path_, held_, CurrentFlags());
    const std::size_t in_file = static_cast<std::size_t>(SizeOf(fd_, path_)) / record_size_;
    // Compared without first + count, which can wrap around.
    if (first >= in_file || count > in_file - first) {
        const std::size_t missing = first >= in_file ? first : in_file;
        Fail(kReadError, path_,
             "inregistrarea " + std::to_string(missing) + " nu exista (" + std::to_string(in_file) +
                 " inregistrari)");
    }
    const std::size_t bytes = count * record_size_;
    std::size_t done = 0;
    off_t offset = static_cast<off_t>(first * record_size_);
    while (done < bytes) {
        ssize_t got =
            ::pread(fd_, out.data() + done, bytes - done, offset + static_cast<off_t>(done));
        const std::size_t at = first + done / record_size_;
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail(kReadError, path_,
                 "inregistrarea " + std::to_string(at) + ": " + ErrorText(errno));
        }
        if (got == 0) {
            Fail(kReadError, path_, "inregistrarea " + std::to_string(at) + " este incompleta");
        }
        done += static_cast<std::size_t>(got);
    }
}

std::vector<std::uint8_t> RecordFile::ReadAll() const {
    FileLock lock(fd_, LOCK_SH, path_, held_, CurrentFlags());
    const std::size_t in_file = static_cast<std::size_t>(SizeOf(fd_, path_)) / record_size_;
    std::vector<std::uint8_t> out(in_file * record_size_);
    std::size_t done = 0;
    while (done < out.size()) {
        ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail(kReadError, path_, ErrorText(errno));
        }
        if (got == 0) break;  // cut by another program meanwhile: whole records only
        done += static_cast<std::size_t>(got);
    }
    out.resize(done / record_size_ * record_size_);
    return out;
}

std::vector<std::uint8_t> RecordFile::ReadTail() const {
    FileLock lock(fd_, LOCK_SH, path_, held_, CurrentFlags());
    const auto size = static_cast<std::size_t>(SizeOf(fd_, path_));
    std::vector<std::uint8_t> tail(size % record_size_);
    std::size_t done = 0;
    while (done < tail.size()) {
        const ssize_t got = ::pread(fd_, tail.data() + done, tail.size() - done,
                                    static_cast<off_t>(size - tail.size() + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail(kReadError, path_, ErrorText(errno));
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    tail.resize(done);
    return tail;
}

RecordWindow::RecordWindow(const RecordFile& file, std::size_t count)
    : file_(file), count_(count), buffer_(std::min(kRecords, count) * file.record_size()) {}

ConstBytes RecordWindow::Record(std::size_t n) {
    if (n < first_ || n >= first_ + loaded_) {
        if (n >= count_) {
            Fail(kReadError, file_.path(),
                 "inregistrarea " + std::to_string(n) + " nu exista (" + std::to_string(count_) +
                     " inregistrari)");
        }
        // A pass that jumps about reads a few records at a time, one that goes
        // on forwards a whole window.
        const std::size_t end = first_ + loaded_;
        const bool onwards = n >= end && n - end < kRecords;
        loaded_ = std::min(onwards ? kRecords : kFewRecords, count_ - n);
        first_ = n;
        file_.ReadRange(first_, loaded_, Bytes(buffer_.data(), loaded_ * file_.record_size()));
    }
    return ConstBytes(buffer_.data() + (n - first_) * file_.record_size(), file_.record_size());
}

std::vector<std::uint8_t> RecordFile::Read(std::size_t n) const {
    std::vector<std::uint8_t> record(record_size_);
    Read(n, record);
    return record;
}

void RecordFile::Write(std::size_t n, ConstBytes record) {
    if (record.size() != record_size_) {
        throw std::invalid_argument("RecordFile::Write: record of " +
                                    std::to_string(record.size()) + " bytes for records of " +
                                    std::to_string(record_size_));
    }
    WriteRange(n, record);
}

void RecordFile::WriteRange(std::size_t first, ConstBytes records) {
    if (records.size() % record_size_ != 0) {
        throw std::invalid_argument("RecordFile::WriteRange: " + std::to_string(records.size()) +
                                    " bytes for records of " + std::to_string(record_size_));
    }
    if (records.empty()) return;
    if (mode_ == Mode::kRead) Fail(kWriteError, path_, "fisierul este deschis doar pentru citire");
    StageForWriting();
    FileLock lock(fd_, LOCK_EX, path_, held_, CurrentFlags());
    off_t size = SizeOf(fd_, path_);
    std::size_t count = static_cast<std::size_t>(size) / record_size_;
    if (first > count) {
        Fail(kWriteError, path_,
             "inregistrarea " + std::to_string(first) + " este dupa sfarsitul fisierului (" +
                 std::to_string(count) + " inregistrari)");
    }
    off_t offset = static_cast<off_t>(first * record_size_);
    // Written in place (not a transaction's copy): journaled before and after.
    std::optional<InPlaceJournal> journal;
    if (TransactionReadPath(path_) == path_) {
        journal.emplace(path_, fd_, record_size_, static_cast<std::uint64_t>(offset), records);
    }
    if (int err = WriteAll(fd_, records.data(), records.size(), offset); err != 0) {
        // Records appended half way must not leave a piece of a record behind.
        if (first + records.size() / record_size_ > count) TruncateBack(fd_, size);
        Fail(kWriteError, path_, "inregistrarea " + std::to_string(first) + ": " + ErrorText(err));
    }
    if (journal) journal->Done();
}

std::size_t RecordFile::Append(ConstBytes record) {
    if (record.size() != record_size_) {
        throw std::invalid_argument("RecordFile::Append: record of " +
                                    std::to_string(record.size()) + " bytes for records of " +
                                    std::to_string(record_size_));
    }
    if (mode_ == Mode::kRead) Fail(kWriteError, path_, "fisierul este deschis doar pentru citire");
    StageForWriting();
    FileLock lock(fd_, LOCK_EX, path_, held_, CurrentFlags());
    off_t size = SizeOf(fd_, path_);
    std::size_t n = static_cast<std::size_t>(size) / record_size_;
    std::optional<InPlaceJournal> journal;
    if (TransactionReadPath(path_) == path_) {
        journal.emplace(path_, fd_, record_size_, static_cast<std::uint64_t>(n * record_size_),
                        record);
    }
    if (int err = WriteAll(fd_, record.data(), record.size(), static_cast<off_t>(n * record_size_));
        err != 0) {
        TruncateBack(fd_, size);
        Fail(kWriteError, path_, "inregistrarea " + std::to_string(n) + ": " + ErrorText(err));
    }
    if (journal) journal->Done();
    return n;
}

std::string PartialRecordMessage(const fs::path& path, std::size_t bytes) {
    return "FISIERUL " + path.string() + " SE TERMINA CU O INREGISTRARE INCOMPLETA (" +
           std::to_string(bytes) + " OCTETI), CARE NU SE FOLOSESTE.";
}

MappedRecords::MappedRecords(fs::path path, std::size_t record_size)
    : path_(std::move(path)), record_size_(record_size) {
    if (record_size_ == 0) throw std::invalid_argument("MappedRecords: record size 0");
    int fd = OpenRetrying(path_, O_RDONLY);
    try {
        LockCurrentFile(fd, LOCK_SH, path_, O_RDONLY);
    } catch (...) {
        ::close(fd);
        throw;
    }
    fd_ = fd;
    FdCloser closer(fd_);
    size_ = static_cast<std::size_t>(SizeOf(fd_, path_));
    if (size_ > 0) {
        // Not populated: the pages come in as they are read, and go again
        // (Touch) once the pass has gone on.
        void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
        if (p == MAP_FAILED) Fail(kReadError, path_, ErrorText(errno));
        data_ = static_cast<const std::uint8_t*>(p);
        ::madvise(p, size_, MADV_SEQUENTIAL);
    }
    closer.release();
}

MappedRecords::~MappedRecords() {
    if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

ConstBytes MappedRecords::Record(std::size_t n) const {
    if (n >= Count()) {
        Fail(kReadError, path_,
             "inregistrarea " + std::to_string(n) + " nu exista (" + std::to_string(Count()) +
                 " inregistrari)");
    }
    const std::size_t offset = n * record_size_;
    Touch(offset / kPieceBytes);
    Touch((offset + record_size_ - 1) / kPieceBytes);
    return ConstBytes(data_ + offset, record_size_);
}

void MappedRecords::Touch(std::size_t piece) const {
    if (piece == last_piece_) return;
    last_piece_ = piece;
    ++clock_;
    Resident* oldest = &resident_[0];
    for (Resident& r : resident_) {
        if (r.piece == piece) {
            r.used = clock_;
            return;
        }
        if (r.used < oldest->used) oldest = &r;
    }
    // The piece read longest ago leaves memory (its pages stay in the page
    // cache; the mapping stays, so a pointer into it still reads right).
    if (oldest->used != 0) {
        const std::size_t start = oldest->piece * kPieceBytes;
        ::madvise(const_cast<std::uint8_t*>(data_) + start, std::min(kPieceBytes, size_ - start),
                  MADV_DONTNEED);
    }
    oldest->piece = piece;
    oldest->used = clock_;
}

std::string ReadWholeFile(const fs::path& path) {
    int fd = OpenRetrying(path, O_RDONLY);
    FdCloser closer(fd);
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail(kReadError, path, ErrorText(errno));
        }
        if (got == 0) break;
        data.append(buffer, static_cast<std::size_t>(got));
    }
    return data;
}

std::vector<std::string> ReadLines(const fs::path& path) {
    return SplitLines(ReadWholeFile(path));
}

std::vector<std::string> SplitLines(std::string data) {
    // DOS editors may end a text file with Ctrl+Z: it is not a line.
    if (!data.empty() && data.back() == '\x1a') data.pop_back();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        std::size_t next = end == std::string::npos ? data.size() : end + 1;
        if (end == std::string::npos) end = data.size();
        std::size_t stop = end;
        if (stop > start && data[stop - 1] == '\r') --stop;
        lines.emplace_back(data, start, stop - start);
        start = next;
    }
    return lines;
}

}  // namespace common
