#pragma once
// What no genuine company file holds, decided once: the thresholds that the
// field tables give their fields (common/field_table.h, .Within), and the
// refusal of a damaged file with the file, the record and the field named.
// The bounds are far above any real payroll, old lei included, so that every
// file a payroll ever wrote opens; random bytes, a cut or shifted file, a
// record of another format do not.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/field_table.h"
#include "common/record_codec.h"
#include "common/record_file.h"

namespace common {

// Any amount of a record, lei a month (the old lei of 2005 included): 100
// billion. Beyond it the 6-byte real no longer holds the bani exactly.
inline constexpr double kMaxAmount = 1e11;
// Hours of one month: 31 days of 24 hours.
inline constexpr double kMaxMonthHours = 744;
// Days of one month, and of the six months a medical leave is based on, a
// day being at least one hour of a work norm.
inline constexpr double kMaxMonthDays = 31;
inline constexpr double kMaxBaseDays = 6 * kMaxMonthHours;
// A percentage of a bonus (per cent) and a factor on the pay (1 = 100 %).
inline constexpr double kMaxBonusPercent = 1000;
inline constexpr double kMaxPayFactor = 10;
// Pieces of anything (meal tickets, persons counted): a million.
inline constexpr double kMaxCount = 1e6;
// A code kept as a number (category, operator, bank, health house).
inline constexpr double kMaxCode = 1e9;

// The message and the refusal of a record outside its limits:
// "DATE DETERIORATE IN <file>, INREGISTRAREA <n>, CAMPUL <field> (OCTETUL <k>):
// VALOAREA <v> NU ESTE <expected>. <consequence>". `who` (e.g. " (MARCA 12)")
// follows the record number.
std::string DamagedRecordMessage(const std::filesystem::path& file, std::size_t record,
                                 const FieldFault& fault, std::string_view consequence,
                                 std::string_view who = {});
[[noreturn]] void ThrowDamagedRecord(const std::filesystem::path& file, std::size_t record,
                                     const FieldFault& fault, std::string_view consequence,
                                     std::string_view who = {});
// "DATE DETERIORATE IN <file>: <what>. <consequence>" for a file that is
// damaged as a whole (its size, its lines).
[[noreturn]] void ThrowDamagedFile(const std::filesystem::path& file, std::string_view what,
                                   std::string_view consequence);

// What a reader that refuses says has happened: nothing is computed or written.
inline constexpr std::string_view kNothingDone = "NU S-A FACUT NIMIC.";
// What the readers of a company's load say: the company is not opened.
inline constexpr std::string_view kCompanyNotOpened =
    "SOCIETATEA NU SE DESCHIDE; NU S-A FACUT NIMIC.";

// A record type's check: the first field of an image outside its limits.
using RecordFault = std::optional<FieldFault> (*)(ConstBytes image);

// Each whole record of `records` (record_size bytes each, the first being
// record `first` of the file) checked by `fault`; ThrowDamagedRecord at the
// first damaged one.
void CheckRecords(const std::filesystem::path& file, std::size_t record_size, ConstBytes records,
                  RecordFault fault, std::string_view consequence = kNothingDone,
                  std::size_t first = 0);
// A whole file of records: no piece of a record at its end, every record
// checked. The file is read (or taken as mapped) once.
void CheckRecordFile(const std::filesystem::path& file, std::size_t record_size, RecordFault fault,
                     std::string_view consequence = kNothingDone);
void CheckRecordFile(const MappedRecords& records, RecordFault fault,
                     std::string_view consequence = kNothingDone);

// A fixed-record file whose size is not a whole number of records: the last
// one was cut (or the file is not of these records). FileError naming the
// file and the bytes left over; nothing when tail_bytes is 0.
void RefusePartialRecord(const std::filesystem::path& file, std::size_t tail_bytes,
                         std::string_view consequence = kNothingDone);

// A text company file cannot hold control bytes (random or binary data, a
// file of another kind); TAB, CR, LF and a closing Ctrl+Z are text. FileError
// naming the file and the line otherwise.
void RefuseBinaryText(const std::filesystem::path& file, std::string_view data,
                      std::string_view consequence = kNothingDone);

}  // namespace common
