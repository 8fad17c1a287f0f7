#pragma once
// Small file and folder helpers: the existence test, file copies, folder texts
// typed by the operator and the folders written in NOMEN.DAT.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace common {

// -1 when nothing of that name exists, else its size in bytes (0 for an empty
// file; a folder gives the size of its directory entry). The existence test of
// the whole system: callers test for -1, for <= 0 or for > 0.
std::int64_t FileSizeOf(const std::filesystem::path& path);

// Copies source to target; a target that is an existing folder gets the
// source's file name appended. False, with nothing created, when the source
// cannot be opened (within FileWaitLimit()). The copy goes to a temporary file renamed
// over the target, so a failed copy never leaves a half-written target. Throws
// FileError "NU SE POATE CREA FISIERUL <target>: ..." when the target cannot be created,
// and FileError when reading or writing fails on the way.
bool CopyFileTo(const std::filesystem::path& source, const std::filesystem::path& target);
// The same, target always taken as the file name.
bool CopyFileAs(const std::filesystem::path& source, const std::filesystem::path& target);

// Copies every regular file of `folder` (its subfolders are not copied) into
// the new folder `folder`/`name`, each copy fsynced. Throws FileError, and
// leaves no backup folder behind, when the folder exists already, cannot be
// made or a file cannot be copied. Returns the backup folder.
std::filesystem::path BackupFolderFiles(const std::filesystem::path& folder,
                                        const std::string& name);

// A folder text typed by the operator: blanks removed, upper case, "\" in front
// unless it starts with "\" or a drive ("C:"). Mode 0: ends with "\"; mode 1:
// one trailing "\" removed; other modes: end unchanged. An empty text stays
// empty. NormalizeFolder(" c: \ date ", 1) == "C:\DATE".
std::string NormalizeFolder(std::string_view text, int mode);
// Blanks removed, case kept, "\" in front as above, a non-empty result ends
// with "\".
std::string NormalizeFolderSlash(std::string_view text);

// The folder written on line `line_number` (1 = first) of NOMEN.DAT in
// `company_folder` (found whatever its case), through NormalizeFolderSlash.
// A file with fewer lines gives "". Line 49 holds the operators' folder.
// Throws ApplicationEnd when NOMEN.DAT does not exist, FileError when it exists
// but cannot be opened within FileWaitLimit() (record_file.h).
std::string NomenFolder(const std::filesystem::path& company_folder, int line_number);

// Lines of NOMEN.DAT read or written apart from its creation (1 = the first).
inline constexpr int kNomenYearLine = 2;
inline constexpr int kNomenListPrinterLine = 47;
inline constexpr int kNomenListViewerLine = 48;
inline constexpr int kNomenOperatorsLine = 49;

}  // namespace common
