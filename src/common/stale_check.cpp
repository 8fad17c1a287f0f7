/*
 * Saves records and whole files only while the disk still holds what the caller read earlier. Both
 * save functions take the exclusive company lock first, compare everything that was read, and
 * write only after the last comparison has passed, so a mismatch throws before the first write.
 * Whole files go through a SaveScope transaction, while records are written straight into their
 * files. EditedFiles keeps the images between load and save, drops the files whose content the
 * edit left as it was, and hands the rest to SaveFilesIfUnchanged.
 */
#include "common/stale_check.h"

#include <algorithm>
#include <memory>

#include "common/company_lock.h"
#include "common/file_helpers.h"
#include "common/file_transaction.h"
#include "common/record_file.h"

namespace common {

namespace fs = std::filesystem;

namespace {

// Sizes are compared first because std::equal with three iterators would read past the end of a
// shorter b. Two empty ranges are equal, so a record read as absent passes while it is still
// absent.
bool SameBytes(ConstBytes a, ConstBytes b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// A transaction (which holds the lock) for several files, so that they
// land all or none; a single file is replaced atomically by itself.
class SaveScope {
  public:
    SaveScope(const fs::path& folder, std::string_view operation, std::string_view description,
              std::size_t writes) {
        // Even one file: the journal says which operation wrote it.
        if (writes > 0) {
            tx_ = std::make_unique<FileTransaction>(folder, std::string(operation), 0,
                                                    std::string(description));
        }
    }
    // Must come after the last write: a write that throws skips it and leaves the transaction
    // uncommitted. With no writes tx_ is null and nothing happens.
    void Commit() {
        if (tx_) tx_->Commit();
    }

  private:
    std::unique_ptr<FileTransaction> tx_;
};

}  // namespace

void ThrowDataChangedElsewhere(std::string_view subject, const fs::path& file) {
    ThrowChangedElsewhere(std::string(subject) + " AU FOST MODIFICATE", file);
}

void ThrowChangedElsewhere(std::string_view happened, const fs::path& file) {
    throw ChangedElsewhereError(std::string(happened) + " DE ALT PROGRAM IN " + file.string() +
                                    std::string(kChangedElsewhereTail),
                                file);
}

void ThrowFileChangedElsewhere(const fs::path& file) {
    throw ChangedElsewhereError("FISIERUL " + file.string() +
                                    " A FOST MODIFICAT DE ALT PROGRAM DUPA CE A FOST CITIT" +
                                    std::string(kChangedElsewhereTail),
                                file);
}

std::vector<std::uint8_t> StoredRecord(const fs::path& file, std::size_t record_size,
                                       std::size_t n) {
    if (FileSizeOf(file) < 0) return {};
    const RecordFile records(file, record_size, RecordFile::Mode::kRead);
    // n counts from 0: with 10 records, 9 is the last and 10 already gives the empty result, the
    // same as a missing file.
    if (n >= records.Count()) return {};
    return records.Read(n);
}

void CheckStoredRecord(const fs::path& file, std::size_t record_size, std::size_t n,
                       ConstBytes read, std::string_view subject) {
    if (!SameBytes(StoredRecord(file, record_size, n), read)) {
        ThrowDataChangedElsewhere(subject, file);
    }
}

std::size_t SaveRecordsIfUnchanged(const fs::path& folder, std::string_view description,
                                   const std::vector<RecordSave>& records) {
    const CompanyLock lock(folder, LockKind::kExclusive, description);
    std::vector<const RecordSave*> changed;
    for (const RecordSave& r : records) {
        const std::vector<std::uint8_t> stored = StoredRecord(r.file, r.record_size, r.n);
        // Compared with the image read, not the one to write: with read A and image B, a stored B
        // is refused too.
        if (!SameBytes(stored, r.read)) ThrowDataChangedElsewhere(r.subject, r.file);
        if (!SameBytes(stored, r.image)) changed.push_back(&r);
    }
    // Starts only after all records have passed; the pointers stay valid because they point into
    // the caller's vector, which is const here.
    for (const RecordSave* r : changed) {
        RecordFile file(r->file, r->record_size, RecordFile::Mode::kReadWrite);
        file.Write(r->n, r->image);
    }
    return changed.size();
}

FileImage ReadFileImage(const fs::path& path) {
    FileImage image{path, std::nullopt};
    // An empty file gives an empty string and a missing one nullopt, so creating or deleting a
    // file counts as a change.
    if (FileSizeOf(path) >= 0) image.bytes = ReadWholeFile(path);
    return image;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

std::size_t SaveFilesIfUnchanged(const fs::path& folder, std::string_view operation,
                                 std::string_view description, const std::vector<FileImage>& read,
                                 const std::vector<FileContent>& contents) {
    const CompanyLock lock(folder, LockKind::kExclusive, description);
    for (const FileImage& image : read) {
        if (ReadFileImage(image.path) != image) ThrowFileChangedElsewhere(image.path);
    }
    std::vector<const FileContent*> changed;
    for (const FileContent& c : contents) {
        const FileImage stored = ReadFileImage(c.path);
        // A missing file is written even when its new content is empty; testing for it first also
        // keeps the dereference valid.
        if (!stored.bytes || *stored.bytes != c.bytes) changed.push_back(&c);
    }
    SaveScope scope(folder, operation, description, changed.size());
    for (const FileContent* c : changed) WriteFileAtomic(c->path, c->bytes);
    scope.Commit();
    return changed.size();
}

const FileImage& EditedFiles::Read(const fs::path& path) {
    // The reference points into the map: reading other paths leaves it valid, reading the same
    // path again replaces what it shows.
    return images_[path] = ReadFileImage(path);
}

void EditedFiles::SetUnchanged(const fs::path& path, std::optional<std::string> content) {
    unchanged_[path] = std::move(content);
}

void EditedFiles::SetUnchanged(const std::vector<FileContent>& contents) {
    // Entries are emptied, not erased; nullopt equals no string, so Save no longer skips these
    // files.
    for (auto& [path, content] : unchanged_) content.reset();
    for (const FileContent& c : contents) unchanged_[c.path] = c.bytes;
}

const FileImage* EditedFiles::Image(const fs::path& path) const {
    const auto found = images_.find(path);
    return found == images_.end() ? nullptr : &found->second;
}

std::size_t EditedFiles::Save(const fs::path& folder, std::string_view operation,
                              std::string_view description,
                              const std::vector<FileContent>& contents) const {
    std::vector<FileImage> read;
    std::vector<FileContent> changed;
    for (const FileContent& c : contents) {
        const FileImage* image = Image(c.path);
        const auto unchanged = unchanged_.find(c.path);
        // A file that was not there is made even without a change.
        if (image && image->bytes && unchanged != unchanged_.end() &&
            unchanged->second == c.bytes) {
            continue;
        }
        read.push_back(image ? *image : FileImage{c.path, std::nullopt});
        changed.push_back(c);
    }
    if (changed.empty()) return 0;
    return SaveFilesIfUnchanged(folder, operation, description, read, changed);
}

}  // namespace common
