#include "common/file_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>
#include <thread>

#include "common/encoding.h"
#include "common/errors.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/system_errors.h"

namespace common {

namespace fs = std::filesystem;

namespace {

constexpr int kSourceOpenAttempts = 20;
constexpr std::size_t kCopyBlock = 8192;
constexpr auto kNomenRetryPause = std::chrono::milliseconds(50);

// Closes a descriptor on every way out.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

// Another program of the installation may hold the source for a moment.
int OpenSourceWithRetry(const fs::path& source) {
    for (int attempt = 0; attempt < kSourceOpenAttempts; ++attempt) {
        const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

constexpr std::string_view kCannotCreate = "NU SE POATE CREA FISIERUL";

// A new file beside the target, with the permissions a plain create would give.
int CreateTemporaryBeside(const fs::path& target, fs::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".~" + std::to_string(::getpid()) + "." + std::to_string(counter++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool CopyFileImpl(const fs::path& source, const fs::path& target) {
    Fd in(OpenSourceWithRetry(source));
    if (in.get() < 0) return false;
    struct stat info {};
    if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;

    const auto cannot_create = [&](int err) {
        throw FileError(FileErrorMessage(kCannotCreate, target, err), target);
    };
    // An existing target that may not be written stays as it is.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) {
        cannot_create(errno);
    }
    fs::path temporary;
    Fd out(CreateTemporaryBeside(target, temporary));
    if (out.get() < 0) cannot_create(errno);

    const auto fail = [&](std::string_view what, const fs::path& file) {
        const int err = errno;
        ::close(out.release());
        ::unlink(temporary.c_str());
        throw FileError(FileErrorMessage(what, file, err), target);
    };
    char buffer[kCopyBlock];
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            fail("EROARE LA CITIREA FISIERULUI", source);
        }
        if (got == 0) break;
        if (!WriteAll(out.get(), buffer, static_cast<std::size_t>(got))) {
            fail("EROARE LA SCRIEREA FISIERULUI", target);
        }
    }
    if (::fsync(out.get()) != 0) fail("EROARE LA SCRIEREA FISIERULUI", target);
    if (::close(out.release()) != 0) {
        const int err = errno;
        ::unlink(temporary.c_str());
        throw FileError(FileErrorMessage("EROARE LA SCRIEREA FISIERULUI", target, err), target);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temporary.c_str());
        cannot_create(err);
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
    const bool has_drive = folder.size() >= 2 && folder[1] == ':';
    if (!has_drive && folder[0] != '\\') folder.insert(0, 1, '\\');
}

}  // namespace

std::int64_t FileSizeOf(const fs::path& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

bool CopyFileTo(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    fs::path full = fs::absolute(target, ec);
    if (ec) full = target;
    if (fs::is_directory(full, ec)) full /= source.filename();
    return CopyFileImpl(source, full);
}

bool CopyFileAs(const fs::path& source, const fs::path& target) {
    return CopyFileImpl(source, target);
}

fs::path BackupFolderFiles(const fs::path& folder, const std::string& name) {
    const fs::path backup = folder / name;
    std::error_code ec;
    if (!fs::create_directory(backup, ec)) {
        if (!ec) ec = std::make_error_code(std::errc::file_exists);
        throw FileError(FileErrorMessage("NU SE POATE CREA DIRECTORUL", backup, ec), backup);
    }
    try {
        std::vector<fs::path> files;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code type_ec;
            if (it->is_regular_file(type_ec)) files.push_back(it->path());
        }
        if (ec) throw FileError(FileErrorMessage("NU SE POATE CITI DIRECTORUL", folder, ec), folder);
        for (const fs::path& file : files) {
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

std::string NormalizeFolder(std::string_view text, int mode) {
    std::string folder = UpperStored(WithoutBlanks(text));
    if (folder.empty()) return folder;
    PrefixBackslash(folder);
    if (mode == 0) {
        if (folder.back() != '\\') folder += '\\';
    } else if (mode == 1) {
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
    const fs::path nomen = FileIn(company_folder, "NOMEN.DAT");
    // NOMEN.DAT may be held by another program of the installation for a
    // moment; tried for the installation's file wait limit, not for ever.
    const auto deadline = std::chrono::steady_clock::now() + FileWaitLimit();
    std::ifstream in;
    for (;;) {
        if (FileSizeOf(nomen) < 0) {
            throw ApplicationEnd("LIPSESTE FISIERUL " + nomen.string(), 1);
        }
        in.open(nomen, std::ios::binary);
        if (in) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            throw FileError("NU SE POATE DESCHIDE FISIERUL " + nomen.string(), nomen);
        }
        std::this_thread::sleep_for(kNomenRetryPause);
    }
    // A line beyond the end of the file reads as empty, as in the original reader.
    std::string line;
    for (int i = 0; i < line_number; ++i) {
        if (!std::getline(in, line)) {
            line.clear();
            break;
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return NormalizeFolderSlash(line);
}

}  // namespace common
