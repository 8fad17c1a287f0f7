#pragma once
// The month's inputs from a spreadsheet file: every row checked first through
// the same core functions as the window that takes it, then, only when no row
// has an error, every row stored as if typed and its line computed again, all
// of it as one change of the company's files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar_date.h"
#include "transfer/import_csv.h"

namespace company {
struct WorkContext;
}

namespace common {
class Operator;
}

namespace transfer {

// kEmployees: new employees (a slot and a line of the month, as the
// personnel window adds one) and changes of existing ones; kMedical: medical
// certificates of the month, computed as the medical-leave window computes them.
enum class ImportKind {
    kTimesheet,
    kAdvances,
    kDeductions,
    kTickets,
    kVacation,
    kEmployees,
    kMedical
};

// "pontaj", "avansuri", "retineri", "tichete", "concedii", "angajati",
// "medicale"; nullopt for another name.
std::optional<ImportKind> ImportKindByName(std::string_view name);
// The kind names, for messages ("pontaj, avansuri, ..., medicale").
std::string ImportKindNames();
// Every kind's name, in the order of ImportKindNames (what a window offers).
std::vector<std::string> ImportKinds();
// The columns a kind's file may have, MARCA first.
const std::vector<std::string>& ImportColumns(ImportKind kind);

struct ImportError {
    int line = 0;        // line of the file, 0: the file as a whole
    std::string column;  // "" when no column
    std::string text;    // stored code page
};

struct ImportChange {
    std::int32_t code = 0;
    std::string name;  // surname and first name, stored code page
    std::string column;
    std::string before;  // as the window shows it, stored code page ("" for a new employee)
    std::string after;
    int line = 0;  // the file's line that gives the change
};

struct ImportReport {
    std::vector<ImportError> errors;
    std::vector<ImportChange> changes;
    // Rows left out because the company has what they add: a new employee
    // whose personal code is of an employee of the month (column "CNP",
    // before: the personal code, after: kAlreadyEmployedText, code and name:
    // the employee found). Not errors: the rest of the file is imported.
    std::vector<ImportChange> skipped;
    bool written = false;
};

inline constexpr std::string_view kAlreadyEmployedText = "ANGAJAT DEJA IN SOCIETATE";

// "1 eroare", "3 erori", "20 de erori": Romanian puts "de" after 20 and more.
std::string CountOf(std::size_t n, std::string_view one, std::string_view many);

// "Linia 3, coloana ORE_LUCRATE: ..." (stored code page).
std::string FormatImportError(const ImportError& error);

// ctx: the company opened on `date` (folder, employee index, tax table, settings).
// dry_run: checked and listed, nothing written. The month is opened as the
// windows open it; without its payroll file that is the one error.
// `progress`, when given, shows how far a long file is (the wait window, a
// terminal's line) for each pass over its rows.
//
// The import is all or nothing: it holds the company lock from its first read
// to its last write, checks every row, and only then puts all of its files in
// place at once (a kill at any moment leaves every file old or new; the next
// opening of the company finishes the renames or forgets the copies). With any
// error nothing is written and `written` stays false. A company file that
// cannot be read or written stops it with a FileError naming the file, its
// message ending in "NU S-A MODIFICAT NIMIC" (or, when the renames were cut,
// in what the next opening finishes); CompanyBusyError when another program
// holds the company.
ImportReport ImportTable(company::WorkContext& ctx, const common::CalendarDate& date,
                         ImportKind kind, const CsvTable& table, bool dry_run,
                         common::Operator* progress = nullptr);

// An import of the month was cut while its files were being put in place
// (the next opening of the company finishes it).
bool ImportInterrupted(const std::filesystem::path& company_folder, int month);

}  // namespace transfer
