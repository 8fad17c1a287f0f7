/*
 * Stages many files of one folder and puts them in place together. Write() lists each temporary
 * under the mutex and does its I/O outside it, so threads write in parallel; Commit() and the
 * destructor walk that same list. Commit() has to come after the last Write() has returned without
 * an error, because it renames whatever is listed by then. committed_ tells the destructor that no
 * temporaries are left to remove.
 */
#include "common/batch_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/errors.h"
#include "common/system_errors.h"

namespace common {

BatchWrite::BatchWrite(std::filesystem::path folder) : folder_(std::move(folder)) {
    folder_fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd_ < 0) {
        throw FileError(FileErrorMessage("NU POT DESCHIDE FOLDERUL", folder_, errno), folder_);
    }
}

BatchWrite::~BatchWrite() {
    if (!committed_) {
        for (const auto& [temporary, name] : files_) ::unlinkat(folder_fd_, temporary.c_str(), 0);
    }
    ::close(folder_fd_);
}

void BatchWrite::Write(const std::string& name, std::string_view bytes) {
    std::string temporary;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // The form of the other staged writers' temporary names, so that the
        // leftovers of a killed run are cleaned up with theirs.
        temporary = "." + name + "." + std::to_string(::getpid()) + "." +
                    std::to_string(++serial_) + ".tmp";
        // Listed before the file exists, so that a half-written file is still removed by the
        // destructor when the write throws.
        files_.emplace_back(temporary, name);
    }
    const std::filesystem::path path = folder_ / name;
    // Names are resolved against the open folder, and O_EXCL refuses a temporary that already
    // exists instead of overwriting it.
    const int fd = ::openat(folder_fd_, temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw FileError(FileErrorMessage("EROARE LA SCRIEREA FISIERULUI", path, errno), path);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so it is reported as a full disk.
            const int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            throw FileError(FileErrorMessage("EROARE LA SCRIEREA FISIERULUI", path, err), path);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // Start writing it out now, without waiting: the one sync of Commit()
    // then finds most of the batch on the disk already.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    // Some file systems report a failed write no sooner than at close, so its result counts too.
    if (::close(fd) != 0) {
        throw FileError(FileErrorMessage("EROARE LA SCRIEREA FISIERULUI", path, errno), path);
    }
}

std::vector<std::filesystem::path> BatchWrite::Targets() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::filesystem::path> out;
    out.reserve(files_.size());
    for (const auto& [temporary, name] : files_) out.push_back(folder_ / name);
    return out;
}

void BatchWrite::Commit() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // One sync of the whole file system instead of one per file.
    if (::syncfs(folder_fd_) != 0) {
        throw FileError(FileErrorMessage("EROARE LA SCRIEREA FISIERELOR DIN", folder_, errno),
                        folder_);
    }
    std::size_t done = 0;
    // Goes in list order: if the third of five renames fails, two files stay in place and the last
    // three temporaries are removed.
    for (; done < files_.size(); ++done) {
        const auto& [temporary, name] = files_[done];
        if (::renameat(folder_fd_, temporary.c_str(), folder_fd_, name.c_str()) != 0) {
            const int err = errno;
            for (std::size_t k = done; k < files_.size(); ++k) {
                ::unlinkat(folder_fd_, files_[k].first.c_str(), 0);
            }
            committed_ = true;
            const std::filesystem::path path = folder_ / name;
            throw FileError(FileErrorMessage("EROARE LA SCRIEREA FISIERULUI", path, err), path);
        }
    }
    committed_ = true;
    // Syncing the folder makes the renames themselves durable; an error here is thrown with every
    // file already renamed.
    if (::fsync(folder_fd_) != 0) {
        throw FileError(FileErrorMessage("EROARE LA SCRIEREA FISIERELOR DIN", folder_, errno),
                        folder_);
    }
}

}  // namespace common
