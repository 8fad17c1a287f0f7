#pragma once
// The system calls under every data file: the one bounded open-retry loop,
// full writes, descriptors closed on every way out, and Romanian texts for
// the system's errors.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/system_errors.h"

namespace common {

inline constexpr std::string_view kOpenErrorText = "EROARE LA DESCHIDEREA FISIERULUI";
inline constexpr std::string_view kReadErrorText = "EROARE LA CITIREA FISIERULUI";
inline constexpr std::string_view kWriteErrorText = "EROARE LA SCRIEREA FISIERULUI";

// What a path that is no regular file is ("este un director", "este un FIFO ...").
std::string FileKindText(mode_t mode);

// FileError "<what> <path>: <detail>".
[[noreturn]] void ThrowFileError(std::string_view what, const std::filesystem::path& path,
                                 const std::string& detail);

// Opens a data file, retried for FileWaitLimit() while another program of the
// installation may hold it; errors that waiting cannot cure stop at once. Only
// a regular file is opened: a FIFO, a device or a folder is refused at once
// (a FIFO never blocks the open). FileError naming the file otherwise.
int OpenDataFile(const std::filesystem::path& path, int flags, mode_t mode = 0666);

// Writes everything at `offset` (at the current position when offset < 0).
// 0, or the errno of the failure.
int WriteFully(int fd, const void* data, std::size_t size, off_t offset);

// fsync of a folder, so that renames and removals in it last; best effort.
void SyncFolder(const std::filesystem::path& folder);

class UniqueFd {
  public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd();
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

}  // namespace common
