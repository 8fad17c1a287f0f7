/*
 * Opens, writes and syncs data files over the bare system calls. OpenDataFile asks
 * TransactionOpenPath which file to open, retries until FileWaitLimit() is over and hands the
 * caller a descriptor it must close. Failures there leave as FileError through ThrowFileError,
 * while WriteFully returns an errno and SyncFolder reports nothing.
 */
#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "common/errors.h"
#include "common/file_transaction.h"
#include "common/record_file.h"

namespace common {

namespace fs = std::filesystem;

namespace {

constexpr auto kRetryPause = std::chrono::milliseconds(50);

// Errors that waiting cannot cure: no point trying them again.
bool Lasting(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EROFS:
        case EACCES:
        case EPERM:
        case EEXIST:
        case EINVAL:
        // Among others, what opening a FIFO for writing without a reader gives under O_NONBLOCK.
        case ENXIO:
        case ENODEV:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string FileKindText(mode_t mode) {
    if (S_ISDIR(mode)) return "este un director";
    if (S_ISFIFO(mode)) return "este un FIFO (o conducta)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "este un dispozitiv";
    if (S_ISSOCK(mode)) return "este un socket";
    return "nu este un fisier obisnuit";
}

void ThrowFileError(std::string_view what, const fs::path& path, const std::string& detail) {
    throw FileError(std::string(what) + " " + path.string() + ": " + detail, path);
}

int OpenDataFile(const fs::path& path, int flags, mode_t mode) {
    if (path.empty()) ThrowFileError(kOpenErrorText, path, "lipseste numele fisierului");
    // Inside a transaction the file written is the staged copy (messages name the file itself).
    const fs::path actual = TransactionOpenPath(path, flags);
    // The limit is tested after a failed try, so the file is tried at least once even with a limit
    // of zero.
    const auto deadline = std::chrono::steady_clock::now() + FileWaitLimit();
    for (;;) {
        // O_NONBLOCK: opening a FIFO for reading would wait for a writer for ever.
        const int fd = ::open(actual.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
        if (fd >= 0) {
            // The guard closes the descriptor when a check below throws; release() hands it over
            // once they pass.
            UniqueFd guard(fd);
            struct stat st {};
            if (::fstat(fd, &st) != 0) ThrowFileError(kOpenErrorText, path, SystemErrorText(errno));
            if (!S_ISREG(st.st_mode))
                ThrowFileError(kOpenErrorText, path, FileKindText(st.st_mode));
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return guard.release();
        }
        const int err = errno;
        // A signal is no failure: tried again at once, without pause or deadline.
        if (err == EINTR) continue;
        if (Lasting(err) || std::chrono::steady_clock::now() >= deadline) {
            // Opening a folder for writing says EISDIR; for reading it opens and is refused above.
            ThrowFileError(kOpenErrorText, path, SystemErrorText(err));
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

int WriteFully(int fd, const void* data, std::size_t size, off_t offset) {
    auto bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        // One call may write less than asked; the loop goes on with the rest. With an offset,
        // pwrite leaves the file position alone, so offset must move along with the data.
        const ssize_t n =
            offset >= 0 ? ::pwrite(fd, bytes, size, offset) : ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // Zero bytes taken could loop for ever, so it counts as an I/O error.
        if (n == 0) return EIO;
        bytes += n;
        size -= static_cast<std::size_t>(n);
        if (offset >= 0) offset += n;
    }
    return 0;
}

void SyncFolder(const fs::path& folder) {
    const int dir =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace common
