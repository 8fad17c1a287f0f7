#pragma once
// The journal of changes: who changed what in a company, and the months that
// are closed. An SQLite database in the company folder (JURNAL.DB), written
// in the same operation as the change, before its point of no return: an
// operation whose entry cannot be written changes nothing, and an entry
// whose operation was cut before its renames is dropped by the next opening.
//
// The file layer journals by itself (no call is needed around a write):
//  - a FileTransaction or MultiFileWrite, at Commit(): each staged copy is
//    compared with the file it replaces, record by record;
//  - a record written in place outside a transaction (RecordFile), and a
//    whole file written outside one (WriteFileAtomic).
// Only the data files of a company folder are journaled (common::
// IsCompanyDataName in a folder holding the company's files); listings and
// exports are not. Who is taken from common::SetLockHolderProgram and
// SetLockHolderOperator.
//
// A closed month refuses every change of its month files (STATmm.DAT,
// CENmm.DAT, IMPmm.DAT, CO_CMmm.DAT, ALTEmm.DAT) and of the month's columns
// of the employee files: ClosedMonthError, nothing written.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "common/record_codec.h"

namespace common {

class Operator;

inline constexpr std::string_view kJournalFile = "JURNAL.DB";

class ClosedMonthError : public FileError {
  public:
    using FileError::FileError;
};

// The company folder whose journal records a change of `file`, or nullopt
// when the file is not journaled.
std::optional<std::filesystem::path> JournalFolderOf(const std::filesystem::path& file);

// Whether `folder` has a journal (JURNAL.DB) yet.
bool HasJournal(const std::filesystem::path& folder);

// ---- the hooks of the file layer ------------------------------------------

struct StagedChange {
    std::filesystem::path target;
    std::filesystem::path staged;  // the new content
};

// Called by MultiFileWrite::Commit before its point of no return: describes
// the changes, refuses a closed month (ClosedMonthError), writes the entry
// under `token` (the operation's marker carries it). Returns whether an entry
// was written. FileError naming JURNAL.DB when it cannot be written.
bool JournalStagedChanges(const std::filesystem::path& folder, std::string_view operation,
                          int month, std::string_view description, std::string_view token,
                          const std::vector<StagedChange>& changes);
// The entry written under `token` goes: its operation changed nothing. The
// files' last known state comes back. FileError when the journal cannot be
// written.
void JournalDropToken(const std::filesystem::path& folder, std::string_view token);
// A new token for an operation's marker.
std::string NewJournalToken();

// A write in place of `after` at `offset` of `file` (outside a transaction),
// journaled before it is made and confirmed after. Nothing when the file is
// not journaled or the bytes are already there.
class InPlaceJournal {
  public:
    // `fd` is the file opened for writing (the old bytes are read through it);
    // `truncate`: the file is emptied (after is empty).
    InPlaceJournal(const std::filesystem::path& file, int fd, std::size_t record_size,
                   std::uint64_t offset, ConstBytes after, bool truncate = false);
    ~InPlaceJournal();
    InPlaceJournal(const InPlaceJournal&) = delete;
    InPlaceJournal& operator=(const InPlaceJournal&) = delete;
    // The write was made.
    void Done();

  private:
    std::filesystem::path folder_;
    std::int64_t entry_ = 0;
    std::int64_t image_ = 0;
    int fd_ = -1;
    bool done_ = false;
};

// While one lives on this thread, nothing is journaled (a new installation
// being made, whose files are nobody's change yet).
class JournalSuspended {
  public:
    JournalSuspended();
    ~JournalSuspended();
    JournalSuspended(const JournalSuspended&) = delete;
    JournalSuspended& operator=(const JournalSuspended&) = delete;
};

// ---- the company opened ---------------------------------------------------

// At the opening of a company: finishes the in-place writes a kill left
// unconfirmed, then compares every data file with its last known state. The
// files another program changed, made or removed since are journaled as
// changed outside the program; returns the message to show, nullopt when
// there is none (or the folder has no journal yet).
std::optional<std::string> CheckOutsideChanges(const std::filesystem::path& folder);

// ---- closed months --------------------------------------------------------

struct ClosedMonth {
    int month = 0;
    int year = 0;
    std::string by;  // operator (or program) that closed it
    std::string at;  // dd.mm.yyyy hh:mm:ss
};
std::vector<ClosedMonth> ClosedMonths(const std::filesystem::path& folder);
std::optional<ClosedMonth> FindClosedMonth(const std::filesystem::path& folder, int month);
// "LUNA 03/2011 ESTE INCHISA DE 7 POPESCU ION LA 05.04.2011 10:20:00: ..."
std::string ClosedMonthText(const ClosedMonth& closed);

// ClosedMonthError (ClosedMonthText) when the month is closed: the check a
// change makes before any work, so that the clerk is told at once.
void RefuseClosedMonth(const std::filesystem::path& folder, int month);
// The same for a window: ClosedMonthText shown to `op`; true when closed.
bool ToldMonthClosed(const std::filesystem::path& folder, int month, Operator& op);

// Closes the month (journaled); false when it was closed already.
bool CloseMonth(const std::filesystem::path& folder, int month, int year);
// Reopens it (journaled with the reason); false when it was not closed.
// Who may is the caller's check.
bool ReopenMonth(const std::filesystem::path& folder, int month, int year, std::string_view reason);

// ---- reading --------------------------------------------------------------

struct JournalFilter {
    std::optional<std::int64_t> employee;
    std::optional<int> month;
    std::optional<int> year;           // of the entries (0: a folder without a year)
    std::optional<std::string> since;  // yyyy-mm-dd
    std::optional<std::string> operator_code;
};

// The filter's `since` of a day.
std::string JournalSince(int day, int month, int year);

struct JournalRow {
    std::int64_t entry = 0;
    std::string when;  // yyyy-mm-dd hh:mm:ss
    std::string operator_name;
    std::string program;
    std::string operation;
    std::string description;
    int month = 0;
    std::string file;
    std::optional<std::int64_t> record;
    std::optional<std::int64_t> employee;
    std::string field;
    std::string before;
    std::string after;
};

// The rows of the journal that pass `filter`, oldest first (UTF-8). Empty
// when the folder has no journal. FileError when it cannot be read.
std::vector<JournalRow> ReadJournal(const std::filesystem::path& folder,
                                    const JournalFilter& filter);
// The rows as CSV (a header line, comma separated, quoted where needed).
std::string JournalCsv(const std::vector<JournalRow>& rows);
// The column headings of the journal's rows, as the window and the CSV show them.
const std::vector<std::string>& JournalColumns();
// Row `r`'s text in column `c` of JournalColumns().
std::string JournalCell(const JournalRow& r, std::size_t c);

}  // namespace common
