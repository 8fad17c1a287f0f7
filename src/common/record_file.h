#pragma once
// Fixed-record files (VENIT.DAT, STATmm.DAT, ...) opened per operation, and
// whole files read; whole-file rewrites are in common/safe_write.h.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_codec.h"
#include "common/safe_write.h"  // WriteFileAtomic, WriteLinesAtomic

namespace common {

class CompanyLock;

// How long an open or a lock of a shared file is tried again before the
// operation stops with a FileError (2 seconds unless set).
void SetFileWaitLimit(std::chrono::milliseconds limit);
std::chrono::milliseconds FileWaitLimit();

class RecordFile {
  public:
    enum class Mode { kRead, kReadWrite, kCreate /* truncates */ };

    // Opening is retried for a bounded time (other programs of the installation
    // may hold the file), then FileError with a Romanian message naming the file.
    RecordFile(std::filesystem::path path, std::size_t record_size, Mode mode);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::size_t record_size() const { return record_size_; }

    // Whole records in the file; a shorter piece at the end is not counted.
    std::size_t Count() const;
    bool HasPartialTail() const;
    // Bytes of that shorter piece (0 when the file holds whole records only).
    std::size_t TailBytes() const;

    // The shorter piece at the end, as it is (empty when there is none).
    std::vector<std::uint8_t> ReadTail() const;
    // n < Count(), else FileError.
    void Read(std::size_t n, Bytes out) const;
    std::vector<std::uint8_t> Read(std::size_t n) const;
    // `count` records from `first` in one read under one lock; out holds
    // count * record_size bytes. FileError when a record is not in the file.
    void ReadRange(std::size_t first, std::size_t count, Bytes out) const;
    // Every whole record, in one read under one lock.
    std::vector<std::uint8_t> ReadAll() const;
    // n <= Count(); n == Count() appends (over a partial tail, if any). Each
    // write holds an exclusive lock; a failed append leaves the size unchanged.
    void Write(std::size_t n, ConstBytes record);
    // Consecutive records from `first` (first <= Count()) in one write under one lock.
    void WriteRange(std::size_t first, ConstBytes records);
    std::size_t Append(ConstBytes record);  // returns the new record's number

    // Takes the exclusive lock (waiting as for any write) and keeps it until
    // the object goes: the reads and writes in between are one operation for
    // the other programs. FileError when the lock is not had in time, or
    // when the file is open for reading only.
    void HoldExclusiveLock();

  private:
    int CurrentFlags() const;
    // Inside a transaction: the staged copy replaces the file opened, at the
    // first write.
    void StageForWriting();

    std::filesystem::path path_;
    std::size_t record_size_;
    Mode mode_;
    bool copy_on_write_ = false;
    // Moves to the new file when a whole-file rewrite replaced the one opened.
    mutable int fd_ = -1;
    bool held_ = false;
    std::unique_ptr<CompanyLock> company_lock_;
};

// The message for a last piece of a record at the end of a file, which is not
// read or written: "FISIERUL <path> SE TERMINA CU O INREGISTRARE INCOMPLETA (n OCTETI), ...".
std::string PartialRecordMessage(const std::filesystem::path& path, std::size_t bytes);

// A whole record file mapped read-only for one pass over every record: no
// copy, and a shared lock held for the object's life so that cooperating
// writers wait (bounded) instead of changing the file under the pass. Only the
// pieces of the file read last stay in memory (kResidentBytes): a piece read
// again comes back from the page cache, and every Record() stays valid. One
// thread at a time.
class MappedRecords {
  public:
    // FileError naming the file when it cannot be opened, locked or mapped.
    MappedRecords(std::filesystem::path path, std::size_t record_size);
    ~MappedRecords();
    MappedRecords(const MappedRecords&) = delete;
    MappedRecords& operator=(const MappedRecords&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::size_t Count() const { return size_ / record_size_; }
    // Bytes of a last piece shorter than a record (never part of a record).
    std::size_t TailBytes() const { return size_ % record_size_; }
    // n < Count(), else FileError.
    ConstBytes Record(std::size_t n) const;

    static constexpr std::size_t kPieceBytes = std::size_t{4} << 20;
    static constexpr std::size_t kResidentPieces = 16;
    static constexpr std::size_t kResidentBytes = kPieceBytes * kResidentPieces;

  private:
    void Touch(std::size_t piece) const;

    std::filesystem::path path_;
    std::size_t record_size_;
    int fd_ = -1;
    std::size_t size_ = 0;
    const std::uint8_t* data_ = nullptr;
    // The pieces mapped in now, with when each was last read.
    struct Resident {
        std::size_t piece = static_cast<std::size_t>(-1);
        std::uint64_t used = 0;
    };
    mutable std::array<Resident, kResidentPieces> resident_{};
    mutable std::size_t last_piece_ = static_cast<std::size_t>(-1);
    mutable std::uint64_t clock_ = 0;
};

// The records of a file read a window of consecutive records at a time, for
// a pass in ascending record order: memory for one window, each record read
// once, and one lock and read per window instead of per record. Records asked
// for out of order are read a few at a time.
class RecordWindow {
  public:
    static constexpr std::size_t kRecords = 256;
    static constexpr std::size_t kFewRecords = 8;
    // `count`: the records of the file the pass may ask for.
    RecordWindow(const RecordFile& file, std::size_t count);
    // Record n < count; valid until the next call.
    ConstBytes Record(std::size_t n);

  private:
    const RecordFile& file_;
    std::size_t count_;
    std::vector<std::uint8_t> buffer_;
    std::size_t first_ = 0;
    std::size_t loaded_ = 0;
};

// Whole file as bytes; FileError when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);
// Text lines of a file, CR LF or LF, without the line ends.
std::vector<std::string> ReadLines(const std::filesystem::path& path);
// The same lines of a file's bytes.
std::vector<std::string> SplitLines(std::string data);

}  // namespace common
