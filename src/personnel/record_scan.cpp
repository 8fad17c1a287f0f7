#include "personnel/record_scan.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>
#include <thread>

#include "common/errors.h"
#include "common/record_file.h"

namespace personnel {

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;

[[noreturn]] void Fail(const char* what, const std::filesystem::path& path,
                       const std::string& detail) {
    throw common::FileError(std::string(what) + " " + path.string() + ": " + detail, path);
}

bool Transient(int err) {
    return err == EINTR || err == EAGAIN || err == EBUSY || err == ETXTBSY || err == EMFILE ||
           err == ENFILE;
}

}  // namespace

RecordScan::RecordScan(std::filesystem::path path, std::size_t record_size)
    : path_(std::move(path)), record_size_(record_size) {
    const auto deadline = std::chrono::steady_clock::now() + common::FileWaitLimit();
    for (;;) {
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ >= 0) break;
        const int err = errno;
        if (!Transient(err) || std::chrono::steady_clock::now() >= deadline) {
            Fail("EROARE LA DESCHIDEREA FISIERULUI", path_, std::generic_category().message(err));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    struct stat st;
    if (::fstat(fd_, &st) != 0) {
        const int err = errno;
        ::close(fd_);
        Fail("EROARE LA CITIREA FISIERULUI", path_, std::generic_category().message(err));
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    count_ = size / record_size_;
    tail_bytes_ = size % record_size_;
    buffer_.resize(std::max<std::size_t>(1, kChunkBytes / record_size_) * record_size_);
}

RecordScan::~RecordScan() {
    if (fd_ >= 0) ::close(fd_);
}

void RecordScan::Fill() {
    const std::size_t want = std::min(buffer_.size() / record_size_, count_ - next_);
    const std::size_t bytes = want * record_size_;
    const off_t offset = static_cast<off_t>(next_ * record_size_);
    // A writer holds an exclusive lock per record; a shared one per chunk keeps
    // us from reading half of its write.
    const auto deadline = std::chrono::steady_clock::now() + common::FileWaitLimit();
    while (::flock(fd_, LOCK_SH | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EINTR) continue;
        if (err != EWOULDBLOCK) break;  // the lock is advisory: read anyway
        if (std::chrono::steady_clock::now() >= deadline) {
            Fail("EROARE LA CITIREA FISIERULUI", path_, "fisierul este blocat de alt program");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t got =
            ::pread(fd_, buffer_.data() + done, bytes - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            const int err = got < 0 ? errno : 0;
            ::flock(fd_, LOCK_UN);
            Fail("EROARE LA CITIREA FISIERULUI", path_,
                 "inregistrarea " + std::to_string(next_ + done / record_size_) +
                     (err ? ": " + std::generic_category().message(err)
                          : std::string(" este incompleta")));
        }
        done += static_cast<std::size_t>(got);
    }
    ::flock(fd_, LOCK_UN);
    buffered_ = want;
    consumed_ = 0;
}

common::ConstBytes RecordScan::Next() {
    if (next_ >= count_) return {};
    if (consumed_ >= buffered_) Fill();
    common::ConstBytes record(buffer_.data() + consumed_ * record_size_, record_size_);
    ++consumed_;
    ++next_;
    return record;
}

}  // namespace personnel
