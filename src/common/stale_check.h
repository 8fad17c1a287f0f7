#pragma once
// Saving what a window read earlier. A window reads records or whole files,
// the operator edits them, and the window writes them back later; meanwhile
// another program (salarii-cli, a second window) may have changed them. The
// window keeps the images it read; at saving, under the exclusive company
// lock held from the check to the end of the writes, the stored images are
// read again and compared: a difference stops the save with nothing written
// (ChangedElsewhereError) and the window shows what is stored. What equals
// the stored image is not written, so a save without a change touches no file.
//
//   common::FileTransaction tx(folder, "PONTAJ", 3, "PONTAJUL MARCII 21 03/2011");
//   common::SaveRecordsIfUnchanged(folder, "PONTAJUL MARCII 21 03/2011",
//                                  {{stat, kPayrollLineSize, line_index, line.raw, image,
//                                    "DATELE ANGAJATULUI 21"}, ...});
//   tx.Commit();

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "common/record_codec.h"

namespace common {

// Another program changed what is being saved since it was read: nothing was
// written. what() is the Romanian message naming what changed and where.
class ChangedElsewhereError : public FileError {
  public:
    using FileError::FileError;
};

inline constexpr std::string_view kChangedElsewhereTail =
    ": NU S-A SALVAT NIMIC, SE REIAU DATELE SALVATE";

// "<subject> AU FOST MODIFICATE DE ALT PROGRAM IN <file>: NU S-A SALVAT NIMIC,
// SE REIAU DATELE SALVATE" (subject e.g. "DATELE ANGAJATULUI 21 POPESCU ION").
[[noreturn]] void ThrowDataChangedElsewhere(std::string_view subject,
                                            const std::filesystem::path& file);
// "<what happened> DE ALT PROGRAM IN <file>: NU S-A SALVAT NIMIC, SE REIAU
// DATELE SALVATE" (e.g. "MARCA 25 A FOST ADAUGATA": what was to be added is
// there already).
[[noreturn]] void ThrowChangedElsewhere(std::string_view happened,
                                        const std::filesystem::path& file);
// "FISIERUL <file> A FOST MODIFICAT DE ALT PROGRAM DUPA CE A FOST CITIT: NU S-A
// SALVAT NIMIC, SE REIAU DATELE SALVATE".
[[noreturn]] void ThrowFileChangedElsewhere(const std::filesystem::path& file);

// ---- records ----------------------------------------------------------------

// Record n of a fixed-record file as stored now; empty when the file or the
// record is not there. FileError when it cannot be read.
std::vector<std::uint8_t> StoredRecord(const std::filesystem::path& file, std::size_t record_size,
                                       std::size_t n);

// ChangedElsewhereError (subject, file) unless record n is stored as `read`.
// Meant for a caller holding the company lock.
void CheckStoredRecord(const std::filesystem::path& file, std::size_t record_size, std::size_t n,
                       ConstBytes read, std::string_view subject);

// One record to write back at its number: the image it was read as and the
// image to write.
struct RecordSave {
    std::filesystem::path file;
    std::size_t record_size = 0;
    std::size_t n = 0;
    std::vector<std::uint8_t> read;
    std::vector<std::uint8_t> image;
    std::string subject;  // for the message: "DATELE ANGAJATULUI 21 POPESCU ION"
};

// Under the exclusive lock of `folder`: every record must still be stored as
// read (ChangedElsewhereError for the first that is not, nothing written);
// then the records whose image differs from the stored one are written in
// place. Returns how many were written (0: nothing changed, no file touched).
// Several records land all or none inside the caller's FileTransaction: a
// window opens one around its save; a command that holds the lock for its
// whole run has its own.
std::size_t SaveRecordsIfUnchanged(const std::filesystem::path& folder,
                                   std::string_view description,
                                   const std::vector<RecordSave>& records);

// ---- whole files ----------------------------------------------------------

// A whole file as a window read it: its bytes, or nullopt when it was not there.
struct FileImage {
    std::filesystem::path path;
    std::optional<std::string> bytes;
    friend bool operator==(const FileImage&, const FileImage&) = default;
};
// FileError when the file is there but cannot be read.
FileImage ReadFileImage(const std::filesystem::path& path);

// The whole new content of a file.
struct FileContent {
    std::filesystem::path path;
    std::string bytes;
    friend bool operator==(const FileContent&, const FileContent&) = default;
};
// Lines joined with CR LF (a final one too), as WriteLinesAtomic writes them.
std::string JoinLines(const std::vector<std::string>& lines);

// Under the exclusive lock of `folder`: every file of `read` must still be as
// read (ChangedElsewhereError naming the first that is not, nothing written);
// then every content that differs from the stored bytes is written, all as
// one FileTransaction(folder, operation, 0, description).
// Returns how many files were written (0: no file touched).
std::size_t SaveFilesIfUnchanged(const std::filesystem::path& folder, std::string_view operation,
                                 std::string_view description, const std::vector<FileImage>& read,
                                 const std::vector<FileContent>& contents);

// What a whole-file editor read: the image of each file as it was when its
// fields were filled, and the content a save that changed nothing would write
// into it (made by the window's own save from the fields just filled). At
// saving, only the files whose content is no longer that one are checked
// and written: a file the operator did not change is neither, whatever
// another program did to it, and a save without a change writes nothing.
class EditedFiles {
  public:
    // The file as stored now (the caller holds the company lock, shared
    // will do, while it reads the file and fills the fields).
    const FileImage& Read(const std::filesystem::path& path);
    // What a save without a change writes into `path` (nullopt: nothing).
    void SetUnchanged(const std::filesystem::path& path, std::optional<std::string> content);
    // Every file at once, after all of them were read again: `contents`,
    // and nothing for the files it does not hold.
    void SetUnchanged(const std::vector<FileContent>& contents);
    const FileImage* Image(const std::filesystem::path& path) const;

    // The contents that differ from what a save without a change would
    // write, and those of files that were not there, saved with
    // SaveFilesIfUnchanged against their images (a file never read counts
    // as absent). Returns how many files were written.
    std::size_t Save(const std::filesystem::path& folder, std::string_view operation,
                     std::string_view description, const std::vector<FileContent>& contents) const;

  private:
    std::map<std::filesystem::path, FileImage> images_;
    std::map<std::filesystem::path, std::optional<std::string>> unchanged_;
};

}  // namespace common
