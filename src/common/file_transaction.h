#pragma once
// Many records of several files changed as one operation: all of them or
// none. While a transaction is open on a thread, every data file this thread
// opens for writing is a copy beside it (made at the first open for writing,
// after the free space for it is checked), every whole-file write is kept for
// the end, and every read of those files sees the copies. Commit() puts all
// the copies in place at once (MultiFileWrite: a marker until the last
// rename; a kill between two renames is finished by the next opening of the
// company). Gone without Commit(): the copies go and no file was touched.
//
//   common::FileTransaction tx(company_folder, "AVANSURI", 3, "AVANSURILE LUNII 03/2011");
//   ... the usual record writes (RecordFile, WriteFileAtomic) ...
//   tx.Commit();
//
// The transaction holds the company lock exclusive for its life. A
// transaction opened while another is open on the thread joins it: its
// Commit() is the outer one's.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "common/company_lock.h"

namespace common {

class MultiFileWrite;
class StagedFile;

class FileTransaction {
  public:
    // CompanyBusyError when the company is held by another program.
    FileTransaction(std::filesystem::path company_folder, std::string operation, int month,
                    std::string description);
    ~FileTransaction();
    FileTransaction(const FileTransaction&) = delete;
    FileTransaction& operator=(const FileTransaction&) = delete;

    // FileError naming the file when a copy cannot be synced or renamed; the
    // copies not yet renamed are then finished by the next opening.
    void Commit();
    bool joined() const { return outer_ != nullptr; }
    // Files staged so far (their targets).
    std::size_t staged_count() const;

    // The innermost transaction open on this thread, or nullptr.
    static FileTransaction* Current();

    // The copy of `target` to open: for writing, made at the first call (a
    // copy of the file, or empty when the file is not there or `truncate`);
    // nullptr-like empty path when reading a file not staged.
    std::filesystem::path StagedPathForWriting(const std::filesystem::path& target, bool truncate);
    std::filesystem::path StagedPath(const std::filesystem::path& target) const;
    // A whole new content for `target`, put in place at Commit().
    void StageWhole(const std::filesystem::path& target, std::string_view bytes);
    // A staged file for `target` to write in pieces (its earlier copy, if
    // any, emptied).
    StagedFile& StageEmpty(const std::filesystem::path& target);

  private:
    FileTransaction& Root();
    MultiFileWrite& Write();

    FileTransaction* outer_ = nullptr;
    std::filesystem::path folder_;
    std::string operation_;
    int month_ = 0;
    std::string description_;
    std::unique_ptr<CompanyLock> lock_;
    std::unique_ptr<MultiFileWrite> write_;
    std::map<std::string, StagedFile*> staged_;
    bool committed_ = false;
};

// What the file layer opens for `target` with the open(2) `flags` on this
// thread: inside a transaction the staged copy (made when opened for
// writing), else `target` itself.
std::filesystem::path TransactionOpenPath(const std::filesystem::path& target, int flags);
// The staged copy of `target` in this thread's transaction, else `target`.
std::filesystem::path TransactionReadPath(const std::filesystem::path& target);

}  // namespace common
