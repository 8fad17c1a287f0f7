#pragma once
// Crash-safe writing. A file rewritten as a whole is written to a temporary
// file beside it, fsynced, renamed over the old one, and the folder fsynced:
// after a kill or a power cut at any moment the file is the old or the new
// content, never a mix. An operation that replaces several files leaves a
// marker in the company folder from before its first rename until after its
// last, so the next open of the month can say that the run was interrupted.
//
// One file:
//     common::WriteFileAtomic(folder / "IMP03.DAT", bytes);
//
// Several files as one operation (the payroll run, re-forming a month):
//     common::CheckOutputTargets({stat, rez}, expected_bytes);  // before touching anything
//     common::MultiFileWrite op(company_folder, "RULARE", 3, "RULAREA LUNII 03/2011");
//     op.Stage(stat, stat_bytes);                  // whole content in memory, or
//     common::StagedFile& f = op.Stage(rez);      //   streamed in pieces:
//     f.Append(piece); ...
//     op.Commit();  // fsync all, rename each, fsync the folders, remove the marker
// When `op` goes without Commit() (an exception), the staged files are removed
// and, as no file was replaced yet, the marker too: every file stays old.
// The marker says whether the operation was still preparing its files (a kill
// then left every file old) or had them all synced and was renaming them (a
// kill then left some renamed): CompleteInterruptedWrites, which every new
// operation on the folder and every opening of the company runs, finishes the
// renames of the second kind and removes the first kind, so that the files
// are again all old or all new. A payroll run ("RULARE") cut before its
// renames stays reported until a run of the month commits:
//     if (auto msg = common::InterruptedRunMessage(company_folder, 3)) tell(*msg);
// Inside a FileTransaction (file_transaction.h) a MultiFileWrite joins it.
//
// Temporary files are named ".<NAME>.<pid>.<n>.tmp" beside their target and
// held under an flock while they live; the leftovers of a dead process (its
// pid gone, no lock held) are removed the next time the folder is written.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/company_lock.h"

namespace common {

// Writes `bytes` to a temporary file in the same folder, then renames it over
// `path`: the old file stays whole if anything fails (FileError).
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
// Joins lines with CR LF (a final CR LF too) and writes them atomically.
void WriteLinesAtomic(const std::filesystem::path& path, const std::vector<std::string>& lines);

// The checks that can fail, run before the first company file is touched:
// the folder exists and can be written, the temporary name fits the file
// system, an existing target is a regular file that may be written, and the
// free space (where the file system says it) holds `expected_bytes` in all.
// FileError naming the file otherwise.
void CheckOutputTargets(const std::vector<std::filesystem::path>& targets,
                        std::uint64_t expected_bytes = 0);

// True for the name of a temporary file of this facility (".X.<pid>.<n>.tmp").
bool IsTemporaryName(std::string_view file_name);
// Removes, in `folder`, the temporary files of processes that are gone. Called
// by every writer below; safe beside running writers (their files are locked).
void RemoveStaleTemporaries(const std::filesystem::path& folder);

// A temporary file beside `target`, written in pieces and then put in its
// place. Removed when the object goes without Commit().
class StagedFile {
  public:
    explicit StagedFile(std::filesystem::path target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& temporary() const { return temporary_; }
    std::uint64_t size() const { return size_; }

    void Append(std::string_view bytes);
    void Append(const std::uint8_t* data, std::size_t size);
    // fsync of the content (before any rename of an operation).
    void Sync();
    // Sync(), rename over the target, fsync of the folder.
    void Commit();
    // The rename alone (the folder is synced by the caller).
    void RenameIntoPlace();
    bool renamed() const { return renamed_; }

    // The content of `source` (nothing when it is not there), for a staged
    // copy that is then changed in place; FileError naming the target.
    void CopyFrom(const std::filesystem::path& source);
    // Empties the staged content.
    void Truncate();
    // Written through another descriptor: the next Sync() syncs again.
    void MarkWritten() { synced_ = false; }
    // Past the point of no return of an operation: the file stays for the
    // renames the next opening finishes, even when this object goes.
    void Keep() { keep_ = true; }
    // Lets go of the lock that marks the file as its writer's, for a copy
    // that the record files lock and write themselves.
    void ReleaseLock();

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    bool synced_ = false;
    bool renamed_ = false;
    bool keep_ = false;
};

class FileTransaction;

// An operation that replaces several files as one. The constructor writes the
// marker file MarkerFile(folder, operation, month) holding `description`;
// Commit() puts every staged file in place and removes the marker last.
// `operation` is a short upper-case word ("CALCUL", "RULARE", "REFORMARE");
// `month` 1..12, or 0 for an operation not bound to a month.
class MultiFileWrite {
  public:
    MultiFileWrite(std::filesystem::path folder, std::string operation, int month,
                   std::string description, bool join_transaction = true);
    ~MultiFileWrite();
    MultiFileWrite(const MultiFileWrite&) = delete;
    MultiFileWrite& operator=(const MultiFileWrite&) = delete;

    // A new staged file for `target` (any folder on the same file system as
    // its target; a target staged twice is a logic error).
    StagedFile& Stage(const std::filesystem::path& target);
    void Stage(const std::filesystem::path& target, std::string_view bytes);
    // fsync every staged file, rename each over its target in staging order,
    // fsync their folders, remove the marker and fsync the company folder.
    void Commit();
    const std::filesystem::path& marker() const { return marker_; }

  private:
    std::filesystem::path folder_;
    std::filesystem::path marker_;
    std::string operation_;
    int month_ = 0;
    std::string description_;
    std::string token_;       // of the operation's journal entry
    bool journaled_ = false;  // its entry is written
    std::vector<std::unique_ptr<StagedFile>> staged_;
    std::unique_ptr<CompanyLock> lock_;  // the folder's, exclusive for the operation
    FileTransaction* joined_ = nullptr;  // staged into this thread's transaction instead
    bool inherited_ = false;             // the marker of an earlier interrupted run was there
    bool committed_ = false;
};

// Finishes what operations killed in `folder` left (see MultiFileWrite): the
// renames of one that had synced all its files are done, the marker of one
// cut before is removed (but a payroll run's) and its journal entry dropped.
// Runs under the company lock
// (taken here). Returns one Romanian line per operation finished or removed.
std::vector<std::string> CompleteInterruptedWrites(const std::filesystem::path& folder);

// "INTRERUPT.<operation>.<mm>" in `folder` (mm "00" for no month).
std::filesystem::path MarkerFile(const std::filesystem::path& folder, std::string_view operation,
                                 int month);

struct InterruptedOperation {
    std::filesystem::path marker;
    std::string operation;  // as given to MultiFileWrite
    int month = 0;
    std::string description;
    // What the marker says of the operation (an earlier form of the marker
    // says nothing: kUnknown).
    enum class Stage { kUnknown, kPreparing, kRenaming } stage = Stage::kUnknown;
    long pid = 0;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>>
        renames;                // temporary, target
    std::string journal_token;  // of the operation's entry in the journal of changes
};
// The markers left in `folder` for `month` (every marker when month < 0) by
// operations that are over: those of a running operation are not listed.
std::vector<InterruptedOperation> InterruptedOperations(const std::filesystem::path& folder,
                                                        int month);

// The text shown when a month is opened after an interrupted run.
inline constexpr std::string_view kInterruptedRunText =
    "ULTIMA RULARE A LUNII A FOST INTRERUPTA: RULATI-O DIN NOU";
// kInterruptedRunText followed by what was interrupted, e.g.
// "ULTIMA RULARE A LUNII A FOST INTRERUPTA: RULATI-O DIN NOU (CALCULUL LUNII 03/2011)";
// nullopt when the month's last runs all finished.
std::optional<std::string> InterruptedRunMessage(const std::filesystem::path& folder, int month);

// Fault injection for the tests: called with a point name at every step of the
// writers above ("marker", "append", "sync", "rename", "renamed", "commit").
// A hook may throw (a failed step) or end the process (a crash). Empty: none.
using WriteFaultHook = std::function<void(std::string_view point)>;
void SetWriteFaultHook(WriteFaultHook hook);
// A step of another writer of the file layer, for the hook.
void WriteFaultPoint(std::string_view point);

}  // namespace common
