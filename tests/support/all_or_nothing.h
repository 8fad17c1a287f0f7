#pragma once
// Checks that an operation over a company folder changes its files all or
// nothing: killed at any step, every file is old or new and the next opening
// makes them all old or all new; failing at any step before its renames, every
// byte stays as it was.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

// The files of a folder by name (sub-folders left out, the lock file too).
// With company_files_only the interruption markers and the temporaries of the
// file layer are left out as well.
using FolderFiles = std::map<std::string, std::string>;
FolderFiles ReadFolder(const std::filesystem::path& folder, bool company_files_only = false);
// Puts `files` back (every other file removed, the lock file kept).
void RestoreFolder(const std::filesystem::path& folder, const FolderFiles& files);
// The name of the first file of `now` that is neither as in `old` nor as in
// `made` (a file missing from one counts as missing there); "" when none.
std::string FileNeitherOldNorNew(const FolderFiles& now, const FolderFiles& old,
                                 const FolderFiles& made);
// The names of the files that are not the same in both (" A.DAT B.DAT"), "" when none.
std::string Differences(const FolderFiles& now, const FolderFiles& wanted);

// Runs `operation` (which must succeed, and may be run again from the same
// files) once here for the files it makes, then from the old files each time:
// killed at each fault point of the file layer in turn, and failing with a
// FileError at each point before its renames (as a full disk or a copy that
// cannot be written would). It must have points of both kinds: an operation
// that writes its records in place has none. The folder is left as it was.
void ExpectAllOrNothing(const std::filesystem::path& folder,
                        const std::function<void()>& operation);
// The same for each named operation in turn, each from the files as they were.
using NamedOperations = std::vector<std::pair<std::string, std::function<void()>>>;
void ExpectEachAllOrNothing(const std::filesystem::path& folder, const NamedOperations& operations);

// What a child process did.
struct ChildRun {
    int exit_code = -1;  // 0 done, 1 a FileError, 2 another exception, 128 + signal
    std::string error;   // the FileError's text
};
// Runs `operation` in a child that holds no privilege over files (as root:
// under the user nobody, `folder` and its files given to that user first),
// so that a file without write permission cannot be written.
ChildRun RunUnprivileged(const std::filesystem::path& folder,
                         const std::function<void()>& operation);

}  // namespace fixture
