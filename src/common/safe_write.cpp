#include "common/safe_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <stdexcept>
#include <system_error>

#include "common/errors.h"
#include "common/file_io.h"
#include "common/record_file.h"

namespace common {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kMarkerPrefix = "INTRERUPT.";
// "." + name + "." + pid + "." + serial + ".tmp": the room the pid and the serial may take.
constexpr std::size_t kTempNameExtra = 1 + 1 + 10 + 1 + 10 + kTempSuffix.size();

WriteFaultHook& Hook() {
    static WriteFaultHook hook;
    return hook;
}

void Fault(std::string_view point) {
    if (const WriteFaultHook& hook = Hook()) hook(point);
}

fs::path FolderOf(const fs::path& target) {
    fs::path folder = target.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The pid in a temporary name, 0 when the name is not one.
long TemporaryPid(std::string_view name) {
    if (name.size() < 2 || name.front() != '.' || !name.ends_with(kTempSuffix)) return 0;
    name.remove_suffix(kTempSuffix.size());
    const std::size_t serial_dot = name.rfind('.');
    if (serial_dot == std::string_view::npos || !AllDigits(name.substr(serial_dot + 1))) return 0;
    name = name.substr(0, serial_dot);
    const std::size_t pid_dot = name.rfind('.');
    if (pid_dot == std::string_view::npos || pid_dot < 2) return 0;
    const std::string_view pid = name.substr(pid_dot + 1);
    if (!AllDigits(pid) || pid.size() > 9) return 0;
    return std::stol(std::string(pid));
}

bool ProcessAlive(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::size_t NameLimit(const fs::path& folder) {
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

std::string FileNameOf(const fs::path& target) {
    return target.filename().string();
}

}  // namespace

void SetWriteFaultHook(WriteFaultHook hook) {
    Hook() = std::move(hook);
}

bool IsTemporaryName(std::string_view file_name) {
    return TemporaryPid(file_name) > 0;
}

void RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const long pid = TemporaryPid(name);
        if (pid <= 0 || ProcessAlive(pid)) continue;
        // A live writer holds its file locked: only an unlocked file is left over.
        UniqueFd fd(::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
        struct stat opened {
        }, named{};
        if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            ::lstat(it->path().c_str(), &named) != 0 || opened.st_ino != named.st_ino ||
            opened.st_dev != named.st_dev) {
            continue;
        }
        ::unlink(it->path().c_str());
    }
}

void CheckOutputTargets(const std::vector<fs::path>& targets, std::uint64_t expected_bytes) {
    std::map<fs::path, bool> folders_checked;
    for (const fs::path& target : targets) {
        const std::string name = FileNameOf(target);
        if (name.empty() || name == "." || name == "..") {
            ThrowFileError(kWriteErrorText, target, "lipseste numele fisierului");
        }
        const fs::path folder = FolderOf(target);
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0) {
            ThrowFileError(kWriteErrorText, target, "directorul " + folder.string() + " nu exista");
        }
        if (!S_ISDIR(st.st_mode)) {
            ThrowFileError(kWriteErrorText, target, folder.string() + " nu este un director");
        }
        if (::access(folder.c_str(), W_OK | X_OK) != 0) {
            ThrowFileError(kWriteErrorText, target,
                           "directorul " + folder.string() + ": " + SystemErrorText(errno));
        }
        if (name.size() + kTempNameExtra > NameLimit(folder)) {
            ThrowFileError(kWriteErrorText, target, SystemErrorText(ENAMETOOLONG));
        }
        if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            ThrowFileError(kWriteErrorText, target, FileKindText(st.st_mode));
        }
        if (!folders_checked.emplace(folder, true).second) continue;
        struct statvfs fsinfo {};
        if (expected_bytes > 0 && ::statvfs(folder.c_str(), &fsinfo) == 0 && fsinfo.f_frsize > 0) {
            const std::uint64_t free_bytes =
                static_cast<std::uint64_t>(fsinfo.f_bavail) * fsinfo.f_frsize;
            if (free_bytes < expected_bytes) {
                ThrowFileError(kWriteErrorText, target,
                               SystemErrorText(ENOSPC) + " (trebuie " +
                                   std::to_string(expected_bytes) + " octeti, sunt liberi " +
                                   std::to_string(free_bytes) + ")");
            }
        }
    }
}

StagedFile::StagedFile(fs::path target) : target_(std::move(target)) {
    const std::string name = FileNameOf(target_);
    if (name.empty()) ThrowFileError(kWriteErrorText, target_, "lipseste numele fisierului");
    const fs::path folder = FolderOf(target_);
    RemoveStaleTemporaries(folder);

    // Unique per process and object; O_EXCL never reuses an existing entry
    // (not even one planted as a link).
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temporary_ = folder / ("." + name + "." + std::to_string(::getpid()) + "." +
                               std::to_string(serial++) + std::string(kTempSuffix));
        fd_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt > 100)) {
            ThrowFileError(kWriteErrorText, target_, SystemErrorText(errno));
        }
    }
    // Held until the object goes: a cleaner sees that its writer lives.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    // A rewritten file keeps the permissions it had.
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        [[maybe_unused]] int ignored = ::fchmod(fd_, old.st_mode & 07777);
    }
}

StagedFile::~StagedFile() {
    if (!renamed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
    if (fd_ >= 0) ::close(fd_);
}

void StagedFile::Append(std::string_view bytes) {
    Append(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void StagedFile::Append(const std::uint8_t* data, std::size_t size) {
    if (renamed_) throw std::logic_error("StagedFile::Append after the rename");
    Fault("append");
    if (const int err = WriteFully(fd_, data, size, static_cast<off_t>(size_)); err != 0) {
        ThrowFileError(kWriteErrorText, target_, SystemErrorText(err));
    }
    size_ += size;
    synced_ = false;
}

void StagedFile::Sync() {
    if (synced_) return;
    Fault("sync");
    if (::fsync(fd_) != 0) ThrowFileError(kWriteErrorText, target_, SystemErrorText(errno));
    synced_ = true;
}

void StagedFile::RenameIntoPlace() {
    if (renamed_) return;
    Sync();
    Fault("rename");
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ThrowFileError(kWriteErrorText, target_, SystemErrorText(errno));
    }
    renamed_ = true;
    Fault("renamed");
}

void StagedFile::Commit() {
    RenameIntoPlace();
    SyncFolder(FolderOf(target_));
}

void WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    CheckOutputTargets({path}, bytes.size());
    StagedFile file(path);
    file.Append(bytes);
    file.Commit();
}

void WriteLinesAtomic(const fs::path& path, const std::vector<std::string>& lines) {
    std::string data;
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    data.reserve(size);
    for (const std::string& line : lines) {
        data += line;
        data += "\r\n";
    }
    WriteFileAtomic(path, data);
}

fs::path MarkerFile(const fs::path& folder, std::string_view operation, int month) {
    if (operation.empty()) throw std::invalid_argument("MarkerFile: no operation");
    for (char c : operation) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            throw std::invalid_argument("MarkerFile: operation " + std::string(operation));
        }
    }
    if (month < 0 || month > 12) throw std::invalid_argument("MarkerFile: month");
    const std::string mm = (month < 10 ? "0" : "") + std::to_string(month);
    return folder / (std::string(kMarkerPrefix) + std::string(operation) + "." + mm);
}

MultiFileWrite::MultiFileWrite(fs::path folder, std::string operation, int month,
                               std::string description)
    : folder_(std::move(folder)), marker_(MarkerFile(folder_, operation, month)) {
    struct stat st {};
    inherited_ = ::lstat(marker_.c_str(), &st) == 0;
    CheckOutputTargets({marker_});
    StagedFile marker(marker_);
    marker.Append(description + "\r\n");
    marker.Commit();
    Fault("marker");
}

MultiFileWrite::~MultiFileWrite() {
    if (committed_) return;
    bool any_renamed = false;
    for (const auto& file : staged_) any_renamed = any_renamed || file->renamed();
    // Nothing replaced: every file is as it was, unless an earlier run was
    // already interrupted, which stays reported.
    if (!any_renamed && !inherited_) {
        ::unlink(marker_.c_str());
        SyncFolder(folder_);
    }
}

StagedFile& MultiFileWrite::Stage(const fs::path& target) {
    if (committed_) throw std::logic_error("MultiFileWrite::Stage after Commit");
    for (const auto& file : staged_) {
        if (file->target() == target) {
            throw std::logic_error("MultiFileWrite: " + target.string() + " staged twice");
        }
    }
    staged_.push_back(std::make_unique<StagedFile>(target));
    return *staged_.back();
}

void MultiFileWrite::Stage(const fs::path& target, std::string_view bytes) {
    Stage(target).Append(bytes);
}

void MultiFileWrite::Commit() {
    if (committed_) return;
    for (const auto& file : staged_) file->Sync();
    Fault("commit");
    std::map<fs::path, bool> folders;
    for (const auto& file : staged_) {
        file->RenameIntoPlace();
        folders.emplace(FolderOf(file->target()), true);
    }
    for (const auto& [folder, unused] : folders) SyncFolder(folder);
    Fault("unmark");
    if (::unlink(marker_.c_str()) != 0 && errno != ENOENT) {
        ThrowFileError(kWriteErrorText, marker_, SystemErrorText(errno));
    }
    SyncFolder(folder_);
    committed_ = true;
}

std::vector<InterruptedOperation> InterruptedOperations(const fs::path& folder, int month) {
    std::vector<InterruptedOperation> found;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kMarkerPrefix)) continue;
        const std::string rest = name.substr(kMarkerPrefix.size());
        const std::size_t dot = rest.rfind('.');
        if (dot == std::string::npos || dot == 0 || rest.size() - dot != 3 ||
            !AllDigits(std::string_view(rest).substr(dot + 1))) {
            continue;
        }
        InterruptedOperation op;
        op.marker = it->path();
        op.operation = rest.substr(0, dot);
        op.month = std::stoi(rest.substr(dot + 1));
        if (month >= 0 && op.month != month) continue;
        try {
            const std::vector<std::string> lines = ReadLines(op.marker);
            if (!lines.empty()) op.description = lines.front();
        } catch (const FileError&) {
            // A marker that cannot be read still marks the month.
        }
        if (op.description.empty()) op.description = op.operation;
        found.push_back(std::move(op));
    }
    return found;
}

std::optional<std::string> InterruptedRunMessage(const fs::path& folder, int month) {
    const std::vector<InterruptedOperation> found = InterruptedOperations(folder, month);
    if (found.empty()) return std::nullopt;
    std::string message(kInterruptedRunText);
    message += " (";
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i > 0) message += "; ";
        message += found[i].description;
    }
    message += ")";
    return message;
}

}  // namespace common
