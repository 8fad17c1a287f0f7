/*
 * Redirects a thread's file opens to staged copies and puts them in place together. The
 * constructor makes the transaction current for its thread, TransactionOpenPath and
 * TransactionReadPath then swap a target for its copy, and Commit() hands the copies to
 * MultiFileWrite. Nested transactions share the outermost one's lock, write and map of copies,
 * which Root() finds. Transactions must end in the reverse order of their opening, on the same
 * thread, since the destructor makes the outer one current again.
 */
#include "common/file_transaction.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <stdexcept>

#include "common/file_io.h"
#include "common/safe_write.h"

namespace common {

namespace fs = std::filesystem;

namespace {

thread_local FileTransaction* current = nullptr;

// Two spellings of one path must give one key: "A/../B.DAT" and "B.DAT" do. Links and letter case
// are not resolved.
std::string KeyOf(const fs::path& target) {
    std::error_code ec;
    fs::path full = fs::absolute(target, ec);
    if (ec) full = target;
    return full.lexically_normal().string();
}

std::uint64_t SizeOrZero(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace

FileTransaction::FileTransaction(fs::path company_folder, std::string operation, int month,
                                 std::string description)
    : outer_(current),
      folder_(std::move(company_folder)),
      operation_(std::move(operation)),
      month_(month),
      description_(std::move(description)) {
    if (!outer_) {
        lock_ = std::make_unique<CompanyLock>(folder_, LockKind::kExclusive, description_);
        // The marker's name is checked now, not at the first write.
        MarkerFile(folder_, operation_, month_);
    }
    // Set last, so a constructor that throws leaves the previous transaction current.
    current = this;
}

FileTransaction::~FileTransaction() {
    current = outer_;
    // Without Commit(): write_ goes and with it every staged copy; no
    // company file was touched.
}

FileTransaction* FileTransaction::Current() {
    return current;
}

FileTransaction& FileTransaction::Root() {
    FileTransaction* t = this;
    while (t->outer_) t = t->outer_;
    return *t;
}

MultiFileWrite& FileTransaction::Write() {
    FileTransaction& root = Root();
    if (root.committed_) throw std::logic_error("FileTransaction: a write after Commit");
    if (!root.write_) {
        root.write_ = std::make_unique<MultiFileWrite>(root.folder_, root.operation_, root.month_,
                                                       root.description_, false);
    }
    return *root.write_;
}

std::size_t FileTransaction::staged_count() const {
    const FileTransaction* t = this;
    while (t->outer_) t = t->outer_;
    return t->staged_.size();
}

fs::path FileTransaction::StagedPath(const fs::path& target) const {
    const FileTransaction* t = this;
    while (t->outer_) t = t->outer_;
    const auto found = t->staged_.find(KeyOf(target));
    return found == t->staged_.end() ? fs::path() : found->second->temporary();
}

fs::path FileTransaction::StagedPathForWriting(const fs::path& target, bool truncate) {
    FileTransaction& root = Root();
    const std::string key = KeyOf(target);
    // A second open for writing goes on with the same copy, so earlier changes are kept unless
    // `truncate` asks for an empty file.
    if (const auto found = root.staged_.find(key); found != root.staged_.end()) {
        if (truncate) found->second->Truncate();
        found->second->MarkWritten();
        return found->second->temporary();
    }
    // Room for the copy before anything of it is written.
    const std::uint64_t bytes = truncate ? 0 : SizeOrZero(target);
    CheckOutputTargets({target}, bytes);
    StagedFile& file = Write().Stage(target);
    file.ReleaseLock();
    if (!truncate) file.CopyFrom(target);
    file.MarkWritten();
    // The map holds a plain pointer to the file staged in write_, so write_ must not go while the
    // pointer is in use.
    root.staged_.emplace(key, &file);
    return file.temporary();
}

void FileTransaction::StageWhole(const fs::path& target, std::string_view bytes) {
    // Checked with the size here, since StageEmpty checks the target without knowing how much will
    // come.
    CheckOutputTargets({target}, bytes.size());
    StagedFile& file = StageEmpty(target);
    file.Append(bytes);
}

StagedFile& FileTransaction::StageEmpty(const fs::path& target) {
    FileTransaction& root = Root();
    const std::string key = KeyOf(target);
    if (const auto found = root.staged_.find(key); found != root.staged_.end()) {
        found->second->Truncate();
        return *found->second;
    }
    CheckOutputTargets({target});
    StagedFile& file = Write().Stage(target);
    root.staged_.emplace(key, &file);
    return file;
}

void FileTransaction::Commit() {
    // A joined transaction commits nothing; its changes wait for the outermost Commit().
    if (outer_) return;
    if (committed_) return;
    if (write_) {
        // Also covers the copies from StageEmpty, which does not mark them itself.
        for (auto& [key, file] : staged_) file->MarkWritten();
        write_->Commit();
    }
    // Not reached when the commit above throws; once set, Write() refuses further files.
    committed_ = true;
}

fs::path TransactionOpenPath(const fs::path& target, int flags) {
    FileTransaction* tx = current;
    if (!tx) return target;
    const int access = flags & O_ACCMODE;
    if (access == O_RDONLY) {
        // Reading does not stage: a target without a copy is opened itself.
        fs::path staged = tx->StagedPath(target);
        return staged.empty() ? target : staged;
    }
    // A file that is not there is not made by opening it without O_CREAT:
    // the open fails as it would outside the transaction.
    if ((flags & O_CREAT) == 0 && tx->StagedPath(target).empty()) {
        struct stat st {};
        if (::stat(target.c_str(), &st) != 0) return target;
    }
    return tx->StagedPathForWriting(target, (flags & O_TRUNC) != 0);
}

fs::path TransactionReadPath(const fs::path& target) {
    FileTransaction* tx = current;
    if (!tx) return target;
    fs::path staged = tx->StagedPath(target);
    return staged.empty() ? target : staged;
}

}  // namespace common
