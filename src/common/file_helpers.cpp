/*
 * Copies files through a staged temporary, tidies folder texts and looks up folders in NOMEN.DAT.
 * Both public copy functions end in CopyFileImpl, and BackupFolderFiles calls it for the regular
 * files of a folder. Folder texts pass through WithoutBlanks and PrefixBackslash before their
 * ending is settled; NomenFolder feeds a line of NOMEN.DAT through the same steps. Sizes are asked
 * through TransactionReadPath, so inside a transaction FileSizeOf answers for the staged copy.
 */
#include "common/file_helpers.h"
#include "common/encoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/company_lock.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "common/file_names.h"
#include "common/file_transaction.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/safe_write.h"
#include "common/system_errors.h"

namespace common {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyBlock = 8192;

// The source is opened through the one bounded open-retry loop; a source that
// is missing, is no regular file or stays held is "not copied".
int OpenSource(const fs::path& source) {
    try {
        return OpenDataFile(source, O_RDONLY);
    } catch (const FileError&) {
        return -1;
    }
}

bool CopyFileImpl(const fs::path& source, const fs::path& target) {
    // The source is opened before the target is looked at, so a source that cannot be opened
    // returns false with nothing staged.
    UniqueFd in(OpenSource(source));
    if (in.get() < 0) return false;

    const std::string cannot_create = "NU SE POATE CREA FISIERUL " + target.string();
    // An existing target that may not be written stays as it is.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) {
        // errno still belongs to the W_OK test, the last call made, so the message gives the
        // reason the target may not be written.
        throw FileError(FileErrorMessage("NU SE POATE CREA FISIERUL", target, errno), target);
    }
    std::optional<StagedFile> out;
    try {
        CheckOutputTargets({target});
        out.emplace(target);
    } catch (const FileError& e) {
        // The check names the file already; keep the reason, not the wording twice.
        std::string reason = e.what();
        // The text after the last colon and blank is kept: "X A.DAT: disc plin" gives "disc plin".
        // Without such a mark the whole message stays.
        if (const auto colon = reason.rfind(": "); colon != std::string::npos)
            reason.erase(0, colon + 2);
        throw FileError(cannot_create + ": " + reason, target);
    }
    std::vector<std::uint8_t> buffer(kCopyBlock);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            // The message names the source, while the exception carries the target's path. Leaving
            // here skips Commit().
            throw FileError(FileErrorMessage("EROARE LA CITIREA FISIERULUI", source, errno),
                            target);
        }
        if (got == 0) break;
        out->Append(buffer.data(), static_cast<std::size_t>(got));
    }
    try {
        out->Commit();
    } catch (const FileError& e) {
        throw FileError(cannot_create + ": " + e.what(), target);
    }
    return true;
}

bool IsBlank(char c) {
    return c == ' ';
}

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (!IsBlank(c)) out += c;
    }
    return out;
}

void PrefixBackslash(std::string& folder) {
    if (folder.empty()) return;
    // A colon as second character counts as a drive, so "C:DATE" gets no backslash while "DATE"
    // becomes "\DATE".
    const bool has_drive = folder.size() >= 2 && folder[1] == ':';
    if (!has_drive && folder[0] != '\\') folder.insert(0, 1, '\\');
}

}  // namespace

std::int64_t FileSizeOf(const fs::path& path) {
    struct stat info {};
    if (path.empty() || ::stat(TransactionReadPath(path).c_str(), &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

bool CopyFileTo(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    fs::path full = fs::absolute(target, ec);
    if (ec) full = target;
    // An existing folder as target: "A/VENIT.DAT" copied to folder "B" becomes "B/VENIT.DAT".
    if (fs::is_directory(full, ec)) full /= source.filename();
    return CopyFileImpl(source, full);
}

bool CopyFileAs(const fs::path& source, const fs::path& target) {
    return CopyFileImpl(source, target);
}

std::string NormalizeFolder(std::string_view text, int mode) {
    std::string folder = UpperStored(WithoutBlanks(text));
    if (folder.empty()) return folder;
    PrefixBackslash(folder);
    if (mode == 0) {
        if (folder.back() != '\\') folder += '\\';
    } else if (mode == 1) {
        // A text that is a lone backslash becomes empty here.
        if (folder.back() == '\\') folder.pop_back();
    }
    return folder;
}

std::string NormalizeFolderSlash(std::string_view text) {
    std::string folder = WithoutBlanks(text);
    if (folder.empty()) return folder;
    PrefixBackslash(folder);
    if (folder.back() != '\\') folder += '\\';
    return folder;
}

std::string NomenFolder(const fs::path& company_folder, int line_number) {
    const fs::path nomen = FileIn(company_folder, kNomenFile);
    // Absence is tested first so that it ends the application, while a file that exists but cannot
    // be read gives a FileError below.
    if (FileSizeOf(nomen) < 0) throw ApplicationEnd("LIPSESTE FISIERUL " + nomen.string(), 1);
    // NOMEN.DAT may be held by another program of the installation for a
    // moment; tried for the installation's file wait limit, not for ever.
    std::vector<std::string> lines;
    try {
        lines = ReadLines(nomen);
    } catch (const FileError& e) {
        throw FileError("NU SE POATE DESCHIDE FISIERUL " + nomen.string() + ": " + e.what(), nomen);
    }
    // A line beyond the end of the file reads as empty, as in the original reader.
    const std::string line =
        line_number >= 1 && static_cast<std::size_t>(line_number) <= lines.size()
            ? lines[static_cast<std::size_t>(line_number) - 1]
            : std::string();
    return NormalizeFolderSlash(line);
}

fs::path BackupFolderFiles(const fs::path& folder, const std::string& name) {
    const fs::path backup = folder / name;
    std::error_code ec;
    if (!fs::create_directory(backup, ec)) {
        // create_directory returns false without an error when the folder is already there;
        // file_exists is filled in so the message has a reason.
        if (!ec) ec = std::make_error_code(std::errc::file_exists);
        throw FileError(FileErrorMessage("NU SE POATE CREA DIRECTORUL", backup, ec), backup);
    }
    try {
        // The list is finished before the first copy, so a folder that cannot be read through is
        // reported before data is copied. The backup folder itself, a subfolder, is left out by
        // the regular file test.
        std::vector<fs::path> files;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code type_ec;
            // The data, not the lock's file or what a running operation stages.
            const std::string name = it->path().filename().string();
            if (name == kCompanyLockFile || IsTemporaryName(name)) continue;
            if (it->is_regular_file(type_ec)) files.push_back(it->path());
        }
        if (ec)
            throw FileError(FileErrorMessage("NU SE POATE CITI DIRECTORUL", folder, ec), folder);
        for (const fs::path& file : files) {
            // False means the source could not be opened; CopyFileTo hands that to its caller, but
            // a backup without the file would be incomplete.
            if (!CopyFileImpl(file, backup / file.filename())) {
                throw FileError("NU SE POATE DESCHIDE FISIERUL " + file.string(), file);
            }
        }
    } catch (...) {
        fs::remove_all(backup, ec);  // half a backup is no backup
        throw;
    }
    return backup;
}

}  // namespace common
