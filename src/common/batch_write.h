#pragma once
// Many new files of one folder written as one output (the month's pay slips):
// each to a temporary file beside its name, from any thread, without a sync
// of its own; Commit() syncs the file system once, renames every file into
// place and syncs the folder. Until Commit() no file of the folder is
// replaced; gone without Commit(), every temporary file is removed.
//
//     common::BatchWrite batch(folder);
//     batch.Write("12_POPESCU_ION.pdf", bytes);   // any thread
//     batch.Commit();

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class BatchWrite {
  public:
    // FileError when the folder cannot be opened.
    explicit BatchWrite(std::filesystem::path folder);
    ~BatchWrite();
    BatchWrite(const BatchWrite&) = delete;
    BatchWrite& operator=(const BatchWrite&) = delete;

    // Thread-safe. FileError naming the file when it cannot be written
    // (the disk full included); a name given twice is a logic error.
    void Write(const std::string& name, std::string_view bytes);
    // Every file in place, durable. FileError when the sync or a rename fails:
    // the files renamed until then stay, the others are removed.
    void Commit();
    const std::filesystem::path& folder() const { return folder_; }
    std::vector<std::filesystem::path> Targets() const;

  private:
    std::filesystem::path folder_;
    int folder_fd_ = -1;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> files_;  // temporary, final name
    unsigned long serial_ = 0;
    bool committed_ = false;
};

}  // namespace common
