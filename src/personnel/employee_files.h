#pragma once
// The personnel register of a company folder: VENIT.DAT (EmployeeRecord) and
// EVIDE.DAT (EmployeeIncomeRecord), one slot at the same record number in
// both, and the employee list built from them. A slot number never changes;
// a deleted slot is blanked in place (code "-1") and never reused.
//
// Every function opens the files it needs and closes them before returning.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar_date.h"
#include "common/file_names.h"
#include "common/nomenclature.h"
#include "common/operator.h"
#include "common/record_limits.h"
#include "common/stale_check.h"
#include "personnel/employee_record.h"

namespace personnel {

inline constexpr std::string_view kEmployeeFileName = common::kEmployeeFile;
inline constexpr std::string_view kIncomeFileName = common::kIncomeFile;

// The two files of `company_folder` (found whatever the case of their names).
std::filesystem::path EmployeeFile(const std::filesystem::path& company_folder);
std::filesystem::path IncomeFile(const std::filesystem::path& company_folder);

// An employee code text as a number: optional blanks, an optional sign and
// decimal digits, optional blanks, nothing else. nullopt for any other text
// (empty, letters, more digits than an int holds). Negative codes are deleted
// slots ("-1").
std::optional<std::int32_t> ParseEmployeeCode(std::string_view text);

// The employee code of a record image that begins with it (a CountedText[6] at
// offset 0): VENIT.DAT, EVIDE.DAT, a month's payroll file, the certificates.
std::optional<std::int32_t> RecordEmployeeCode(common::ConstBytes record);
// " (MARCA <code>)" for a record whose code reads as a number, for the
// messages about a damaged record; empty otherwise.
std::string RecordOwnerText(common::ConstBytes record);
// The record's fault (the first field outside its limits) refused:
// common::ThrowDamagedRecord naming the file, the record, its employee and the field.
void RefuseDamagedRecord(const std::filesystem::path& file, std::size_t record,
                         common::ConstBytes image, common::RecordFault fault,
                         std::string_view consequence);

// A record that no longer matches the index it was found through (the files
// were changed by another program since). Both throw a FileError naming `path`:
//   "INREGISTRAREA n DIN path NU ESTE A MARCII code; consequence"
//   "INREGISTRAREA n [A MARCII code] NU EXISTA IN path; consequence"
[[noreturn]] void ThrowRecordOfAnotherEmployee(const std::filesystem::path& path,
                                               std::size_t record, std::string_view code,
                                               std::string_view consequence);
[[noreturn]] void ThrowRecordOfAnotherEmployee(const std::filesystem::path& path,
                                               std::size_t record, std::int32_t code,
                                               std::string_view consequence);
[[noreturn]] void ThrowMissingRecord(const std::filesystem::path& path, std::size_t record,
                                     std::optional<std::int32_t> code,
                                     std::string_view consequence);

// Empties `list`, then adds one entry per live slot of the company: code =
// the employee code, value = the slot number, extCode = the importance letter
// (anything but A/B/C read as C), name = surname, blank, first name, other =
// occupation name, marca = short occupation name; entries in name order (of
// equal names the later slot first). Deleted and blank slots are left out.
//
// When `cor_list` is given, an occupation code (read as a number) that it does
// not hold gets an entry there: code = that number, value 2, extCode = the
// occupation code text, name = the occupation name.
//
// Damaged files are refused (FileError naming the file, the record and the
// field, the list left empty): record counts that differ, a last piece
// shorter than a record, a code that is not a number, a record outside its
// field limits (personnel/employee_record.h). Slots whose two records carry
// different codes are reported through `op` and indexed. FileError too when
// either file is missing or cannot be read.
void BuildEmployeeIndex(const std::filesystem::path& company_folder, common::lnom_ob& list,
                        common::lnom_ob* cor_list, common::Operator& op);

// Reads both records of a slot. FileError (naming the file) when the slot is
// not in either file.
void ReadEmployeeSlot(const std::filesystem::path& company_folder, std::int32_t slot,
                      EmployeeRecord& employee, EmployeeIncomeRecord& income);

// Writes both records at `slot`; slot -1 appends them as a new slot at the
// end of both files (a record equal to the stored one is not written again).
// Returns the slot written. Both records are encoded
// before anything is written (a Real6RangeError leaves the files unchanged).
// FileError, nothing written, when an existing slot is not in both files, or
// when appending to files whose record counts differ or that end in a piece
// of a record (the new slot would not be the same in both). If the second
// file cannot be written after the first was appended, the first is cut back.
std::int32_t WriteEmployeeSlot(const std::filesystem::path& company_folder, std::int32_t slot,
                               const EmployeeRecord& employee, const EmployeeIncomeRecord& income);
// The same at the entry's slot (its value); a new slot becomes the entry's value.
void WriteEmployeeSlot(const std::filesystem::path& company_folder, common::NomenEntry& entry,
                       const EmployeeRecord& employee, const EmployeeIncomeRecord& income);

// "DATELE ANGAJATULUI <code> <surname> <first name>": whom a save refused
// because another program changed the records names.
std::string EmployeeSubject(const EmployeeRecord& employee);

// The two records of `slot` to save: read as their raw images, written as
// encoded now (Real6RangeError before anything is written).
std::vector<common::RecordSave> EmployeeSlotSaves(const std::filesystem::path& company_folder,
                                                  std::int32_t slot, const EmployeeRecord& employee,
                                                  const EmployeeIncomeRecord& income);

// Holding the company lock: ChangedElsewhereError (the employee, the file)
// unless `slot` still holds the two records as they were read (raw).
void CheckEmployeeSlot(const std::filesystem::path& company_folder, std::int32_t slot,
                       const EmployeeRecord& employee, const EmployeeIncomeRecord& income);

// Writes back both records of an employee read earlier, under the company
// lock, when the stored records are still as read; ChangedElsewhereError
// otherwise, nothing written. A record equal to the stored one is not
// written; two changed ones land together inside the caller's
// FileTransaction. The raw images become the ones stored. Returns whether
// anything was written.
bool SaveEmployeeSlot(const std::filesystem::path& company_folder, std::int32_t slot,
                      EmployeeRecord& employee, EmployeeIncomeRecord& income);

// The live slot holding `code` in VENIT.DAT as stored now, or -1.
std::int32_t StoredSlotOfCode(const std::filesystem::path& company_folder, std::int32_t code);

// One more than the greatest employee code in the list, 1 for an empty list.
std::int32_t NextEmployeeCode(const common::lnom_ob& list);

// Hired in or before the month and not left before it (a leave year of 1900
// means still employed; leaving during the month still counts as active).
bool IsActiveInMonth(const EmployeeRecord& employee, int month, int year);
bool IsActiveInMonth(const EmployeeDate& hire_date, const EmployeeDate& leave_date, int month,
                     int year);

// Deletes the employee with `code` after the two confirmations
// "SUNTETI SIGUR CA MARCA NU ARE VENITURI ? DACA DA REFACETI MAI INTAI STATELE"
// and "SUNTETI SIGUR CA VRETI SA STERGETI MARCA <code> <name>?": the slot is
// rewritten with the defaults of code "-1" in both files, `clear_month_lines`
// clears the employee's lines of the months (payroll::DeleteEmployee passes
// them), and the entry leaves `list` (the index without the slot,
// as a rebuild would give it). `working_date` feeds the blanked records'
// defaults. False when a confirmation is declined or the code is not in the
// list ("NU GASESC MARCA. MAI INCERCATI"); nothing is changed then. FileError,
// nothing changed, when the slot no longer holds that employee. The slot
// records and the month lines are written as one operation, all or none.
bool DeleteEmployee(const std::filesystem::path& company_folder, common::lnom_ob& list,
                    std::int32_t code, const common::CalendarDate& working_date,
                    common::Operator& op,
                    const std::function<void(std::int32_t)>& clear_month_lines);

}  // namespace personnel
