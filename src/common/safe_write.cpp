/*
 * Replaces files so that a reader finds either the old content or the new, also after a kill.
 * StagedFile writes a temporary beside the target, syncs it and renames it over the target.
 * MultiFileWrite does this for several files as one operation: it locks the folder, leaves a
 * marker file, enters the change in the journal, lists the pending renames in the marker and only
 * then renames. CompleteInterruptedWrites reads the markers left behind and either finishes the
 * listed renames or drops an operation cut before them. Process ids in temporary names and
 * markers, file locks and a set of active markers tell running work from abandoned work.
 */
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
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>

#include "common/company_lock.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/file_io.h"
#include "common/file_transaction.h"
#include "common/journal.h"
#include "common/journal_layout.h"
#include "common/record_file.h"

namespace common {

namespace fs = std::filesystem;

namespace {

// Both texts are read back from folder listings by TemporaryPid and AllMarkers. With another
// value, leftovers written under the present one would no longer be recognised.
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kMarkerPrefix = "INTRERUPT.";
// "." + name + "." + pid + "." + serial + ".tmp": the room the pid and the serial may take.
constexpr std::size_t kTempNameExtra = 1 + 1 + 10 + 1 + 10 + kTempSuffix.size();

WriteFaultHook& Hook() {
    static WriteFaultHook hook;
    return hook;
}

// Does nothing until SetWriteFaultHook has given a hook; the hook then gets the name of the step
// about to run or just done.
void Fault(std::string_view point) {
    if (const WriteFaultHook& hook = Hook()) hook(point);
}

// A bare file name has an empty parent path, which stat and open would refuse, so the current
// folder stands in for it.
fs::path FolderOf(const fs::path& target) {
    fs::path folder = target.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Empty text is refused, so callers may hand an accepted text to std::stol without a further check
// for emptiness.
bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The pid in a temporary name, 0 when the name is not one.
long TemporaryPid(std::string_view name) {
    // Read from the right, because the target's own name may hold dots: ".STAT.DAT.1234.0.tmp"
    // loses its suffix, then gives serial "0" and pid "1234". At least one character of target
    // name must remain before the pid, and at most 9 digits keep std::stol in range.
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

// Signal 0 delivers nothing and only asks whether the process exists; EPERM means it exists under
// another user. Callers must rule out 0 and negative ids first, since kill takes those as process
// groups.
bool ProcessAlive(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::size_t NameLimit(const fs::path& folder) {
    // pathconf gives -1 both for an error and for no fixed limit; 255 is used for either.
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

std::string FileNameOf(const fs::path& target) {
    return target.filename().string();
}

// A marker holds the description, a state line with one of these texts and the pid, the journal
// line and, in the renaming state, one "temporary TAB target" line for each file. The constructor
// and Commit of MultiFileWrite write this form, and ReadMarker parses it.
constexpr std::string_view kStagePreparing = "STARE PREGATIRE ";
constexpr std::string_view kStageRenaming = "STARE SCRIERE ";
constexpr std::string_view kJournalLine = "JURNAL ";

// The markers of the operations under way in this process.
std::mutex active_mutex;
// Touched only under active_mutex, through SetActive and IsActive.
std::set<std::string>& ActiveMarkers() {
    static std::set<std::string> markers;
    return markers;
}
void SetActive(const fs::path& marker, bool active) {
    std::lock_guard<std::mutex> g(active_mutex);
    if (active) {
        ActiveMarkers().insert(marker.string());
    } else {
        ActiveMarkers().erase(marker.string());
    }
}
bool IsActive(const fs::path& marker) {
    std::lock_guard<std::mutex> g(active_mutex);
    return ActiveMarkers().count(marker.string()) != 0;
}

// An operation is over when no process runs it any more: another process
// that is gone, or this one when the marker is not one of its running ones.
bool OperationOver(const fs::path& marker, long pid) {
    // The pid alone does not settle it here: an ended MultiFileWrite of this process, or an
    // earlier process that had the same number, may have left the marker.
    if (pid == static_cast<long>(::getpid())) return !IsActive(marker);
    return pid <= 0 || !ProcessAlive(pid);
}

using Stage = InterruptedOperation::Stage;

// Fills the operation from its marker's text. A state line that matches neither stage, or whose
// pid is not 1 to 9 digits, gives kUnknown: CompleteInterruptedWrites then leaves the marker
// alone, while InterruptedOperations still reports it.
void ReadMarker(InterruptedOperation& op) {
    std::vector<std::string> lines;
    try {
        lines = ReadLines(op.marker);
    } catch (const FileError&) {
        // A marker that cannot be read still marks the month.
    }
    if (!lines.empty()) op.description = lines.front();
    if (lines.size() >= 2) {
        const std::string& state = lines[1];
        std::string_view pid;
        if (state.starts_with(kStagePreparing)) {
            op.stage = Stage::kPreparing;
            pid = std::string_view(state).substr(kStagePreparing.size());
        } else if (state.starts_with(kStageRenaming)) {
            op.stage = Stage::kRenaming;
            pid = std::string_view(state).substr(kStageRenaming.size());
        }
        if (op.stage != Stage::kUnknown && AllDigits(pid) && pid.size() <= 9) {
            op.pid = std::stol(std::string(pid));
        } else {
            op.stage = Stage::kUnknown;
        }
    }
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].starts_with(kJournalLine))
            op.journal_token = lines[i].substr(kJournalLine.size());
    }
    if (op.stage == Stage::kRenaming) {
        for (std::size_t i = 2; i < lines.size(); ++i) {
            const std::size_t tab = lines[i].find('\t');
            // The journal line has no TAB and is passed over here.
            if (tab == std::string::npos) continue;
            op.renames.emplace_back(lines[i].substr(0, tab), lines[i].substr(tab + 1));
        }
    }
    if (op.description.empty()) op.description = op.operation;
}

// Every marker of `folder`, over or not.
std::vector<InterruptedOperation> AllMarkers(const fs::path& folder) {
    std::vector<InterruptedOperation> found;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kMarkerPrefix)) continue;
        // "INTRERUPT.SALVARE.03" leaves "SALVARE.03": the dot is at 7, the size is 10, and the
        // difference of 3 means a dot and two digits. The operation is then "SALVARE" and the
        // month 3. Names of another shape are skipped.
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
        ReadMarker(op);
        found.push_back(std::move(op));
    }
    return found;
}

// The temporaries that markers of operations past their point of no return
// still need.
std::set<std::string> KeptTemporaries(const fs::path& folder) {
    std::set<std::string> kept;
    for (const InterruptedOperation& op : AllMarkers(folder)) {
        // Only markers in the renaming state have renames. Bare names are kept because the cleaner
        // compares them with the entries of the folder it walks.
        for (const auto& [temporary, target] : op.renames)
            kept.insert(temporary.filename().string());
    }
    return kept;
}

void RemoveMarker(const fs::path& marker) {
    // A marker already gone is the wanted outcome, so ENOENT is no error.
    if (::unlink(marker.c_str()) != 0 && errno != ENOENT) {
        ThrowFileError(kWriteErrorText, marker, SystemErrorText(errno));
    }
}

}  // namespace

void SetWriteFaultHook(WriteFaultHook hook) {
    Hook() = std::move(hook);
}

void WriteFaultPoint(std::string_view point) {
    Fault(point);
}

bool IsTemporaryName(std::string_view file_name) {
    return TemporaryPid(file_name) > 0;
}

// Removes a temporary only when its writer's pid is dead, no marker still lists it and its lock is
// free. A file that fails one of these tests is skipped without an error, and a folder that cannot
// be read ends the walk quietly.
void RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    std::optional<std::set<std::string>> kept;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const long pid = TemporaryPid(name);
        if (pid <= 0 || ProcessAlive(pid)) continue;
        // The markers are read once, and only when a first candidate turns up, so the usual folder
        // without leftovers costs no marker reading.
        if (!kept) kept = KeptTemporaries(folder);
        if (kept->count(name) != 0) continue;
        // A live writer holds its file locked: only an unlocked file is left over.
        UniqueFd fd(::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
        struct stat opened {
        }, named{};
        // The name must still lead to the very file that was opened and locked. Otherwise the
        // unlink below would remove another file that took the name in between.
        if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            ::lstat(it->path().c_str(), &named) != 0 || opened.st_ino != named.st_ino ||
            opened.st_dev != named.st_dev) {
            continue;
        }
        ::unlink(it->path().c_str());
    }
}

// Throws for the first target that could not be written, before a caller has created anything. The
// targets need not exist, but their folders must. With expected_bytes 0 the free space is not
// looked at.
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
        // The temporary's name is longer than the target's by up to 27 bytes, so with a limit of
        // 255 a target name may have at most 228.
        if (name.size() + kTempNameExtra > NameLimit(folder)) {
            ThrowFileError(kWriteErrorText, target, SystemErrorText(ENAMETOOLONG));
        }
        // A target that does not exist passes; a folder, device or pipe under that name is
        // refused, as the rename is meant to replace regular files.
        if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            ThrowFileError(kWriteErrorText, target, FileKindText(st.st_mode));
        }
        // The space check runs once for each folder, comparing the whole expected size with that
        // folder's free bytes.
        if (!folders_checked.emplace(folder, true).second) continue;
        struct statvfs fsinfo {};
        // When statvfs cannot answer, the check is skipped and a full disk shows up at the write
        // itself. As an example, 100 free blocks of 4096 bytes are 409600 bytes.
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

// Opens the temporary in the target's own folder, because rename cannot move a file between file
// systems. The object owns both the descriptor and the temporary until the rename or Keep().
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
        // A name already taken moves on to the next serial; any other error, or too many taken
        // names, ends the attempt.
        if (fd_ < 0 && (errno != EEXIST || attempt > 100)) {
            ThrowFileError(kWriteErrorText, target_, SystemErrorText(errno));
        }
    }
    // Held until the object goes: a cleaner sees that its writer lives.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    // A rewritten file keeps the permissions it had.
    struct stat old {};
    // A target that does not exist yet leaves the new file with mode 0666 less the umask. A failed
    // fchmod is ignored: the content is still written, with those same default permissions.
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        [[maybe_unused]] int ignored = ::fchmod(fd_, old.st_mode & 07777);
    }
}

StagedFile::~StagedFile() {
    // An unfinished temporary goes with its object. One that a marker lists stays, since recovery
    // needs it. The unlink comes before the close, so the lock is held until the name is gone.
    if (!renamed_ && !keep_ && !temporary_.empty()) ::unlink(temporary_.c_str());
    if (fd_ >= 0) ::close(fd_);
}

// Appends the source's content after what is already staged. A source that does not exist counts
// as empty, so a file can be extended or started by the same calls.
void StagedFile::CopyFrom(const fs::path& source) {
    if (renamed_) throw std::logic_error("StagedFile::CopyFrom after the rename");
    UniqueFd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.get() < 0) {
        if (errno == ENOENT) return;
        ThrowFileError(kReadErrorText, source, SystemErrorText(errno));
    }
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) ThrowFileError(kReadErrorText, source, SystemErrorText(errno));
    // The non-blocking open returns at once on a pipe, which is then refused here.
    if (!S_ISREG(st.st_mode)) ThrowFileError(kReadErrorText, source, FileKindText(st.st_mode));
    Fault("append");
    // In the kernel where it can (no copy through this process's memory).
    off_t in_at = 0;
    off_t out_at = static_cast<off_t>(size_);
    bool fallback = false;
    // The kernel advances in_at and out_at by what it copied, so each round goes on where the last
    // stopped, up to 1 GiB at a time. A return of 0 is the end of the source.
    while (!fallback) {
        const ssize_t n = ::copy_file_range(in.get(), &in_at, fd_, &out_at, 1 << 30, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The kernel or file system cannot do this copy. The loop below takes over from the
            // offsets reached so far instead of starting again.
            if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) {
                fallback = true;
                break;
            }
            ThrowFileError(kWriteErrorText, target_, SystemErrorText(errno));
        }
        if (n == 0) break;
    }
    if (fallback) {
        std::vector<std::uint8_t> buffer(1 << 20);
        for (;;) {
            const ssize_t got = ::pread(in.get(), buffer.data(), buffer.size(), in_at);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) ThrowFileError(kReadErrorText, source, SystemErrorText(errno));
            if (got == 0) break;
            if (const int err =
                    WriteFully(fd_, buffer.data(), static_cast<std::size_t>(got), out_at);
                err != 0) {
                ThrowFileError(kWriteErrorText, target_, SystemErrorText(err));
            }
            in_at += got;
            out_at += got;
        }
    }
    // Changed only after the whole copy, so after an error the next write begins at the old end.
    size_ = static_cast<std::uint64_t>(out_at);
    synced_ = false;
}

// From here on the temporary is kept from RemoveStaleTemporaries only by the live pid in its name
// or by a marker that lists it.
void StagedFile::ReleaseLock() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}

void StagedFile::Truncate() {
    if (renamed_) throw std::logic_error("StagedFile::Truncate after the rename");
    if (::ftruncate(fd_, 0) != 0) ThrowFileError(kWriteErrorText, target_, SystemErrorText(errno));
    // Append writes at offset size_; left at the old value, the next bytes would land behind a gap
    // of zeros.
    size_ = 0;
    synced_ = false;
}

void StagedFile::Append(std::string_view bytes) {
    Append(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void StagedFile::Append(const std::uint8_t* data, std::size_t size) {
    if (renamed_) throw std::logic_error("StagedFile::Append after the rename");
    Fault("append");
    // Written at the tracked size, not at the descriptor's position. size_ moves only on success,
    // so a failed append can be repeated at the same place.
    if (const int err = WriteFully(fd_, data, size, static_cast<off_t>(size_)); err != 0) {
        ThrowFileError(kWriteErrorText, target_, SystemErrorText(err));
    }
    size_ += size;
    synced_ = false;
}

void StagedFile::Sync() {
    // Each write or truncation clears the flag, so syncing an unchanged file again costs nothing.
    // MultiFileWrite::Commit relies on this: it syncs all files first, and the renames then go
    // quickly.
    if (synced_) return;
    Fault("sync");
    if (::fsync(fd_) != 0) ThrowFileError(kWriteErrorText, target_, SystemErrorText(errno));
    synced_ = true;
}

void StagedFile::RenameIntoPlace() {
    if (renamed_) return;
    // The content must reach the disk before the name points to it; otherwise a power cut could
    // leave the target's name on an empty or partial file.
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
    // The new name is an entry of the folder, so the folder is synced after the rename to make it
    // last.
    SyncFolder(FolderOf(target_));
}

// Takes one of three ways: into the running transaction, whose commit then decides; as a journaled
// operation for a company's file that exists or whose company has a journal; or as a plain staged
// file.
void WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    if (FileTransaction* tx = FileTransaction::Current()) {
        tx->StageWhole(path, bytes);
        return;
    }
    CheckOutputTargets({path}, bytes.size());
    const auto company = JournalFolderOf(path);
    // A file made where the journal has not started yet is taken as it is by
    // the journal's first entry.
    if (company && (FileSizeOf(path) >= 0 || HasJournal(*company))) {
        // A company's data file: journaled, as an operation of its own.
        std::string what = CompanyLockHold(*company).second;
        if (what.empty()) what = "SALVAREA FISIERULUI " + path.filename().string();
        MultiFileWrite op(*company, "SALVARE", FileMonth(path.filename().string()), what);
        op.Stage(path, bytes);
        op.Commit();
        return;
    }
    StagedFile file(path);
    file.Append(bytes);
    file.Commit();
}

void WriteLinesAtomic(const fs::path& path, const std::vector<std::string>& lines) {
    std::string data;
    std::size_t size = 0;
    // Two more bytes for each line's CR LF: the lines "AB" and "" make 4 + 2 = 6 bytes. The last
    // line is ended like the others.
    for (const std::string& line : lines) size += line.size() + 2;
    data.reserve(size);
    for (const std::string& line : lines) {
        data += line;
        data += "\r\n";
    }
    WriteFileAtomic(path, data);
}

// The allowed characters leave out the dot, so AllMarkers can split the name at its last dot and
// get the same operation back. Month 0 is accepted besides 1 to 12.
fs::path MarkerFile(const fs::path& folder, std::string_view operation, int month) {
    if (operation.empty()) throw std::invalid_argument("MarkerFile: no operation");
    for (char c : operation) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            throw std::invalid_argument("MarkerFile: operation " + std::string(operation));
        }
    }
    if (month < 0 || month > 12) throw std::invalid_argument("MarkerFile: month");
    // Two digits, as AllMarkers requires: month 3 gives ".03".
    const std::string mm = (month < 10 ? "0" : "") + std::to_string(month);
    return folder / (std::string(kMarkerPrefix) + std::string(operation) + "." + mm);
}

MultiFileWrite::MultiFileWrite(fs::path folder, std::string operation, int month,
                               std::string description, bool join_transaction)
    : folder_(std::move(folder)),
      marker_(MarkerFile(folder_, operation, month)),
      operation_(std::move(operation)),
      month_(month),
      description_(std::move(description)),
      token_(NewJournalToken()) {
    // Inside a transaction this object takes no lock and writes no marker or journal entry; it
    // only passes the files on.
    if (join_transaction) joined_ = FileTransaction::Current();
    if (joined_) return;
    lock_ = std::make_unique<CompanyLock>(folder_, LockKind::kExclusive, description_);
    // What an operation killed here left is finished before a new one starts.
    CompleteInterruptedWrites(folder_);
    struct stat st {};
    // A marker of this name that is still there after the completion above stands for an earlier
    // interruption. The flag keeps this operation's failure from removing it.
    inherited_ = ::lstat(marker_.c_str(), &st) == 0;
    CheckOutputTargets({marker_});
    StagedFile marker(marker_);
    marker.Append(description_ + "\r\n" + std::string(kStagePreparing) +
                  std::to_string(::getpid()) + "\r\n" + std::string(kJournalLine) + token_ +
                  "\r\n");
    // Active before the marker gets its name: another thread that read it in between would see its
    // own pid without an active entry and take the operation for over.
    SetActive(marker_, true);
    try {
        marker.Commit();
        Fault("marker");
    } catch (...) {
        // No object, no destructor: the marker of this operation goes here,
        // unless it stands for an earlier interrupted one.
        SetActive(marker_, false);
        // Commit can fail after the rename, while syncing the folder, so renamed() decides whether
        // there is a marker to remove.
        if (marker.renamed() && !inherited_) {
            ::unlink(marker_.c_str());
            SyncFolder(folder_);
        }
        throw;
    }
}

MultiFileWrite::~MultiFileWrite() {
    if (joined_) return;
    // From here the marker counts as over, so CompleteInterruptedWrites can deal with it even
    // within this process.
    SetActive(marker_, false);
    if (committed_) return;
    bool any_renamed = false;
    // One file in place is enough to keep the marker: it lists the other renames, which must still
    // be done for the files to match each other.
    for (const auto& file : staged_) any_renamed = any_renamed || file->renamed();
    if (!any_renamed && journaled_) {
        // The entry of a change that did not happen goes; when it cannot,
        // the marker stays for the next opening to drop it.
        try {
            JournalDropToken(folder_, token_);
        } catch (const std::exception&) {
            return;
        }
    }
    // Nothing replaced: every file is as it was, unless an earlier run was
    // already interrupted, which stays reported.
    if (!any_renamed && !inherited_) {
        ::unlink(marker_.c_str());
        SyncFolder(folder_);
    }
}

// The reference stays valid while further files are staged, since the vector holds pointers. When
// joined, the file belongs to the transaction.
StagedFile& MultiFileWrite::Stage(const fs::path& target) {
    if (committed_) throw std::logic_error("MultiFileWrite::Stage after Commit");
    if (joined_) return joined_->StageEmpty(target);
    for (const auto& file : staged_) {
        // Two temporaries for one target would both be renamed onto it, and the first content
        // would be lost without notice.
        if (file->target() == target) {
            throw std::logic_error("MultiFileWrite: " + target.string() + " staged twice");
        }
    }
    staged_.push_back(std::make_unique<StagedFile>(target));
    return *staged_.back();
}

void MultiFileWrite::Stage(const fs::path& target, std::string_view bytes) {
    if (joined_) {
        // The joined way does not pass through the other Stage, so it needs its own check.
        if (committed_) throw std::logic_error("MultiFileWrite::Stage after Commit");
        joined_->StageWhole(target, bytes);
        return;
    }
    Stage(target).Append(bytes);
}

void MultiFileWrite::Commit() {
    if (committed_) return;
    if (joined_) {
        committed_ = true;  // the transaction's own commit puts the files in place
        return;
    }
    // Recovery renames the listed temporaries without looking inside them, so their content must
    // be on the disk before the marker names them.
    for (const auto& file : staged_) file->Sync();
    Fault("commit");
    // The journal's entry (and the closed months' refusal) before the point
    // of no return: a kill from here to the marker below leaves the entry of
    // an operation that the next opening finds cut, and drops.
    {
        std::vector<StagedChange> changes;
        for (const auto& file : staged_) changes.push_back({file->target(), file->temporary()});
        journaled_ =
            JournalStagedChanges(folder_, operation_, month_, description_, token_, changes);
    }
    if (journaled_) Fault("journal");
    // The point of no return: the marker lists every rename still to do, so
    // that a kill from here on is finished by the next opening.
    {
        std::string text = description_ + "\r\n" + std::string(kStageRenaming) +
                           std::to_string(::getpid()) + "\r\n" + std::string(kJournalLine) +
                           token_ + "\r\n";
        for (const auto& file : staged_) {
            // Absolute paths, because the next process to read the marker may run in another
            // working folder.
            text += fs::absolute(file->temporary()).string() + "\t" +
                    fs::absolute(file->target()).string() + "\r\n";
        }
        // The marker is itself replaced by a rename, so at each moment it is either the preparing
        // one or the renaming one, whole.
        StagedFile marker(marker_);
        marker.Append(text);
        try {
            marker.Commit();
        } catch (...) {
            // The marker in place already lists them: they are the new files now.
            if (marker.renamed()) {
                for (const auto& file : staged_) file->Keep();
            }
            throw;
        }
    }
    // If a rename below fails, the destructors leave the remaining temporaries for
    // CompleteInterruptedWrites.
    for (const auto& file : staged_) file->Keep();
    Fault("point of no return");
    std::map<fs::path, bool> folders;
    for (const auto& file : staged_) {
        file->RenameIntoPlace();
        folders.emplace(FolderOf(file->target()), true);
    }
    // The renames must be lasting before the marker goes; a power cut could otherwise undo a
    // rename with no record left to repeat it. The map syncs a folder once however many files it
    // took.
    for (const auto& [folder, unused] : folders) SyncFolder(folder);
    Fault("unmark");
    RemoveMarker(marker_);
    SyncFolder(folder_);
    // Set last: an exception before this line makes the destructor treat the operation as
    // unfinished.
    committed_ = true;
}

// Returns one message for each operation finished or dropped. It can be repeated after a kill or
// an error, because renames already done are skipped and a marker is removed only after its work.
std::vector<std::string> CompleteInterruptedWrites(const fs::path& folder) {
    std::vector<std::string> done;
    std::vector<InterruptedOperation> markers = AllMarkers(folder);
    bool any = false;
    for (const InterruptedOperation& op : markers) {
        // A first look without the lock, so that a folder with nothing to finish is not locked.
        any = any || (op.stage != Stage::kUnknown && OperationOver(op.marker, op.pid));
    }
    if (!any) {
        RemoveStaleTemporaries(folder);
        return done;
    }
    CompanyLock lock(folder, LockKind::kExclusive, "TERMINAREA OPERATIILOR INTRERUPTE");
    // Read again under the lock, as another process may have finished or begun operations since
    // the first look.
    for (const InterruptedOperation& op : AllMarkers(folder)) {
        if (op.stage == Stage::kUnknown || !OperationOver(op.marker, op.pid)) continue;
        if (op.stage == Stage::kRenaming) {
            std::map<fs::path, bool> folders;
            for (const auto& [temporary, target] : op.renames) {
                struct stat st {};
                // Gone: renamed before the kill.
                if (::lstat(temporary.c_str(), &st) != 0) continue;
                if (::rename(temporary.c_str(), target.c_str()) != 0) {
                    ThrowFileError(kWriteErrorText, target, SystemErrorText(errno));
                }
                folders.emplace(FolderOf(target), true);
            }
            // Same order as in Commit: the folders are synced first, then the marker is removed.
            for (const auto& [f, unused] : folders) SyncFolder(f);
            RemoveMarker(op.marker);
            SyncFolder(folder);
            done.push_back("OPERATIA INTRERUPTA A FOST TERMINATA: " + op.description);
        } else {
            // Cut before its renames: every file is as it was, and its
            // journal entry goes (kept for the next time when it cannot).
            try {
                JournalDropToken(folder, op.journal_token);
            } catch (const FileError&) {
                continue;
            }
            // For this operation the marker stays although its journal entry is dropped, so
            // InterruptedOperations goes on reporting it.
            if (op.operation == "RULARE") continue;
            RemoveMarker(op.marker);
            SyncFolder(folder);
            done.push_back("OPERATIA INTRERUPTA NU A MODIFICAT NIMIC: " + op.description);
        }
    }
    // Done last, when the temporaries of the dropped operations are no longer needed; those that a
    // remaining marker lists are kept.
    RemoveStaleTemporaries(folder);
    return done;
}

// A negative month selects every month. Operations still running are left out; a marker of unknown
// stage is reported regardless, as its pid cannot be relied on.
std::vector<InterruptedOperation> InterruptedOperations(const fs::path& folder, int month) {
    std::vector<InterruptedOperation> found;
    for (InterruptedOperation& op : AllMarkers(folder)) {
        if (month >= 0 && op.month != month) continue;
        if (op.stage != Stage::kUnknown && !OperationOver(op.marker, op.pid)) continue;
        found.push_back(std::move(op));
    }
    return found;
}

std::optional<std::string> InterruptedRunMessage(const fs::path& folder, int month) {
    const std::vector<InterruptedOperation> found = InterruptedOperations(folder, month);
    if (found.empty()) return std::nullopt;
    std::string message(kInterruptedRunText);
    // Two operations described as A and B give the fixed text followed by " (A; B)".
    message += " (";
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i > 0) message += "; ";
        message += found[i].description;
    }
    message += ")";
    return message;
}

}  // namespace common
