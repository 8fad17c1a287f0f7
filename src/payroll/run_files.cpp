#include "payroll/run_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/errors.h"
#include "common/report_file.h"

namespace payroll {

namespace {

[[noreturn]] void WriteFailed(const std::filesystem::path& path, int err) {
    throw common::FileError("EROARE LA SCRIEREA FISIERULUI " + path.string() + ": " +
                                std::strerror(err),
                            path);
}

struct Pending {
    std::filesystem::path path;
    std::filesystem::path temp;
    int fd = -1;
};

// Every temporary file not yet renamed is closed and removed.
class PendingFiles {
  public:
    ~PendingFiles() {
        for (Pending& p : files_) {
            if (p.fd >= 0) ::close(p.fd);
            if (!p.temp.empty()) ::unlink(p.temp.c_str());
        }
    }
    std::vector<Pending>& files() { return files_; }

  private:
    std::vector<Pending> files_;
};

void WriteAll(const Pending& p, std::string_view bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(p.fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) WriteFailed(p.path, n < 0 ? errno : EIO);
        at += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace

std::string_view OutputFile::data() const { return report ? std::string_view(report->text()) : bytes; }

OutputFile ListingOutput(std::shared_ptr<const common::ReportFile> report) {
    OutputFile out;
    out.path = report->path();
    out.report = std::move(report);
    return out;
}

void CommitFiles(const std::vector<OutputFile>& files) {
    // All temporary files are written first and their write-back started, then
    // each is synced and only then renamed over its file: the disk works on
    // them together, and a failure before the renames leaves every old file.
    static std::atomic<unsigned> serial{0};
    PendingFiles pending;
    for (const OutputFile& f : files) {
        Pending& p = pending.files().emplace_back();
        p.path = f.path;
        for (int attempt = 0; p.fd < 0; ++attempt) {
            p.temp = f.path.parent_path() / ("." + f.path.filename().string() + "." +
                                             std::to_string(::getpid()) + "." +
                                             std::to_string(serial++) + ".tmp");
            p.fd = ::open(p.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (p.fd < 0 && (errno != EEXIST || attempt > 100)) {
                const int err = errno;
                p.temp.clear();
                WriteFailed(f.path, err);
            }
        }
        // A rewritten file keeps the permissions it had.
        struct stat old;
        if (::stat(f.path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
            [[maybe_unused]] const int ignored = ::fchmod(p.fd, old.st_mode & 07777);
        }
        WriteAll(p, f.data());
        ::sync_file_range(p.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    for (Pending& p : pending.files()) {
        if (::fsync(p.fd) != 0) WriteFailed(p.path, errno);
        const int fd = p.fd;
        p.fd = -1;
        if (::close(fd) != 0) WriteFailed(p.path, errno);
    }
    for (Pending& p : pending.files()) {
        if (::rename(p.temp.c_str(), p.path.c_str()) != 0) WriteFailed(p.path, errno);
        p.temp.clear();
    }
    // The renames themselves reach the disk.
    std::vector<std::filesystem::path> folders;
    for (const Pending& p : pending.files()) {
        const auto folder = p.path.parent_path();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
        }
    }
    for (const auto& folder : folders) {
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}

}  // namespace payroll
