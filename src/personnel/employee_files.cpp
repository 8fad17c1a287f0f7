/*
 * Keeps two record files in step: an employee has the same slot number in both, and both of his
 * records start with his code. Building the index walks the files side by side and fills the name
 * list, whose entries carry the slot in `value`; reading, writing and deleting then go by that
 * slot. Because a slot can be out of date, saving hands over the images read earlier for
 * comparison, and deletion checks the code at the slot first. A negative code marks a slot without
 * an employee: the index passes over it, and new employees are appended at the end.
 */
#include "personnel/employee_files.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "common/errors.h"
#include "common/file_transaction.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_limits.h"
#include "personnel/employee_record_fields.h"
#include "personnel/record_scan.h"

namespace personnel {

namespace fs = std::filesystem;

namespace {

using R = EmployeeRecord;
using I = EmployeeIncomeRecord;

// A text field of a stored VENIT.DAT record.
template <std::size_t N>
std::string Text(common::ConstBytes record, common::CountedText<N> R::*field) {
    return common::ReadField(kEmployeeRecordFields, record, field).str();
}

// "3, 7, 12" (the first ten, then ", ...").
std::string SlotList(const std::vector<std::size_t>& slots) {
    std::string text;
    for (std::size_t k = 0; k < slots.size() && k < 10; ++k) {
        if (k) text += ", ";
        text += std::to_string(slots[k]);
    }
    if (slots.size() > 10) text += ", ...";
    return text;
}

constexpr std::string_view kNotOpened = common::kCompanyNotOpened;

// Gives only the finding, with no full stop, since each caller adds its own consequence: nothing
// is opened, or the new employee cannot be added.
std::string CountMismatchText(const fs::path& venit, std::size_t venit_count, const fs::path& evide,
                              std::size_t evide_count) {
    return "FISIERELE " + venit.string() + " (" + std::to_string(venit_count) +
           " INREGISTRARI) SI " + evide.string() + " (" + std::to_string(evide_count) +
           " INREGISTRARI) NU AU ACELASI NUMAR DE INREGISTRARI";
}

}  // namespace

fs::path EmployeeFile(const fs::path& company_folder) {
    return common::FileIn(company_folder, kEmployeeFileName);
}
fs::path IncomeFile(const fs::path& company_folder) {
    return common::FileIn(company_folder, kIncomeFileName);
}

// Two results mean no employee here: nullopt when the field does not read as a number, and a
// negative number for a deleted slot. Callers that want a live employee must test for both.
std::optional<std::int32_t> RecordEmployeeCode(common::ConstBytes record) {
    // Every record of an employee starts with the code, as VENIT.DAT's does.
    constexpr auto kCode = common::SpotOf(kEmployeeRecordFields, &R::employee_code);
    // The code's place is taken from the VENIT.DAT layout but is used on income records too. That
    // holds only while both layouts put the code at byte 0, so moving either one stops the build.
    static_assert(kCode.offset == 0 && I::kEmployeeCode == 0);
    return ParseEmployeeCode(common::ReadAt(record, kCode).str());
}

std::string RecordOwnerText(common::ConstBytes record) {
    const std::optional<std::int32_t> code = RecordEmployeeCode(record);
    // A record without a usable code adds nothing to the message, so a fault in a free slot is
    // reported by file and record number alone.
    return code && *code >= 0 ? " (MARCA " + std::to_string(*code) + ")" : std::string();
}

void RefuseDamagedRecord(const fs::path& file, std::size_t record, common::ConstBytes image,
                         common::RecordFault fault, std::string_view consequence) {
    // The fault test and the owner's text both work on the raw bytes, so a record can be refused
    // and named before it is decoded.
    if (auto f = fault(image)) {
        common::ThrowDamagedRecord(file, record, *f, consequence, RecordOwnerText(image));
    }
}

void ThrowRecordOfAnotherEmployee(const fs::path& path, std::size_t record, std::string_view code,
                                  std::string_view consequence) {
    throw common::FileError("INREGISTRAREA " + std::to_string(record) + " DIN " + path.string() +
                                " NU ESTE A MARCII " + std::string(code) + "; " +
                                std::string(consequence),
                            path);
}

void ThrowRecordOfAnotherEmployee(const fs::path& path, std::size_t record, std::int32_t code,
                                  std::string_view consequence) {
    ThrowRecordOfAnotherEmployee(path, record, std::to_string(code), consequence);
}

void ThrowMissingRecord(const fs::path& path, std::size_t record, std::optional<std::int32_t> code,
                        std::string_view consequence) {
    // With record 12 and code 57 the text starts "INREGISTRAREA 12 A MARCII 57 NU EXISTA IN";
    // without a code the middle part drops out.
    throw common::FileError("INREGISTRAREA " + std::to_string(record) +
                                (code ? " A MARCII " + std::to_string(*code) : std::string()) +
                                " NU EXISTA IN " + path.string() + "; " + std::string(consequence),
                            path);
}

// Blanks are dropped at the ends only, then one sign is accepted: " -1 " gives -1 and "+7" gives
// 7, while "1 2", a sign alone and an empty field give nullopt.
std::optional<std::int32_t> ParseEmployeeCode(std::string_view text) {
    std::size_t p = 0;
    std::size_t end = text.size();
    while (p < end && text[p] == ' ') ++p;
    while (end > p && text[end - 1] == ' ') --end;
    bool negative = false;
    if (p < end && (text[p] == '-' || text[p] == '+')) {
        negative = text[p] == '-';
        ++p;
    }
    // Nine digits reach at most 999999999, which fits in 32 bits, so the loop below cannot
    // overflow. Leading zeros count towards the nine.
    if (p == end || end - p > 9) return std::nullopt;
    std::int32_t value = 0;
    for (; p < end; ++p) {
        if (text[p] < '0' || text[p] > '9') return std::nullopt;
        value = value * 10 + (text[p] - '0');
    }
    return negative ? -value : value;
}

void BuildEmployeeIndex(const fs::path& company_folder, common::lnom_ob& list,
                        common::lnom_ob* cor_list, common::Operator& op) {
    // The list is emptied before the files are opened and filled only after the last slot is read,
    // so an error in between does not leave it half built.
    list.ClearList();
    // One pass in slot order, a window of records at a time: a few fields of
    // each record are wanted.
    const common::RecordFile venit(EmployeeFile(company_folder), kEmployeeRecordSize,
                                   common::RecordFile::Mode::kRead);
    const common::RecordFile evide(IncomeFile(company_folder), kEmployeeIncomeRecordSize,
                                   common::RecordFile::Mode::kRead);

    // A cut file, or two that do not pair, would pay some employees with the
    // records of others, or not at all: nothing is opened.
    common::RefusePartialRecord(venit.path(), venit.TailBytes(), kNotOpened);
    common::RefusePartialRecord(evide.path(), evide.TailBytes(), kNotOpened);
    // The counts are compared only after both tails have passed, so a cut file is reported as cut
    // and not as a difference in the number of records.
    const std::size_t count = venit.Count();
    if (count != evide.Count()) {
        common::ThrowDamagedFile(
            venit.path(), CountMismatchText(venit.path(), count, evide.path(), evide.Count()),
            kNotOpened);
    }
    common::RecordWindow venit_window(venit, count);
    common::RecordWindow evide_window(evide, count);

    std::vector<std::size_t> mismatched;
    std::vector<common::NomenEntry> entries;
    entries.reserve(count);
    for (std::size_t slot = 0; slot < count; ++slot) {
        const common::ConstBytes v = venit_window.Record(slot);
        const common::ConstBytes e = evide_window.Record(slot);
        // Both records are tested before the code is looked at, so a damaged record in a blank or
        // deleted slot also stops the opening.
        RefuseDamagedRecord(venit.path(), slot, v, EmployeeRecordFault, kNotOpened);
        RefuseDamagedRecord(evide.path(), slot, e, EmployeeIncomeRecordFault, kNotOpened);
        const std::optional<std::int32_t> code = RecordEmployeeCode(v);
        if (!code || *code < 0) continue;  // a blank or deleted slot
        // Optionals are compared, so an income record with an unreadable code counts as different
        // too. The employee is still listed, under the code from VENIT.DAT, and the slot is only
        // reported at the end.
        if (RecordEmployeeCode(e) != code) {
            mismatched.push_back(slot);
        }

        const std::string occupation_code = Text(v, &R::occupation_code);
        const std::string occupation_name = Text(v, &R::occupation_name);
        if (cor_list) {
            // Keyed by the occupation code: an occupation missing from the COR
            // list can then be found there under its own code.
            const std::int32_t cor_code = common::TextToInt(occupation_code);
            // Code 0 is not added. When several employees share an unlisted code, the first slot
            // gives the name and the later ones find the entry there.
            if (cor_code != 0 && !cor_list->FindByCode(cor_code)) {
                cor_list->AddEntry(cor_code, 2, occupation_code, occupation_name, ' ', ' ');
            }
        }

        const std::string name = DisplayName(Text(v, &R::surname), Text(v, &R::first_name));
        const char importance =
            ImportanceLetter(common::ReadField(kIncomeRecordFields, e, &I::importance));
        // The slot goes in as the entry's value, which is what WriteEmployeeSlot and
        // DeleteEmployee later use to reach the records.
        common::NomenEntry entry = common::lnom_ob::MakeEntry(
            *code, static_cast<std::int32_t>(slot), std::string(1, importance), name, ' ');
        // These two fields carry the occupation, its name in `other` and its short form in
        // `marca`; the employee's own code was already given to MakeEntry.
        entry.other = occupation_name;
        entry.marca = Text(v, &R::occupation_short);
        entries.push_back(std::move(entry));
    }
    // Name order, of equal names the later slot first.
    list.AssignInNameOrder(std::move(entries));

    // The message comes after the list is filled: differing codes warn the operator, while
    // differing counts stopped the opening above.
    if (!mismatched.empty()) {
        op.ShowMessage("FISIERELE " + venit.path().string() + " SI " + evide.path().string() +
                       " AU MARCI DIFERITE LA INREGISTRARILE " + SlotList(mismatched) + ".");
    }
}

void ReadEmployeeSlot(const fs::path& company_folder, std::int32_t slot, EmployeeRecord& employee,
                      EmployeeIncomeRecord& income) {
    const fs::path venit_path = EmployeeFile(company_folder);
    const fs::path evide_path = IncomeFile(company_folder);
    // Tested before the casts below, where a negative slot would turn into a huge record number.
    if (slot < 0) {
        throw common::FileError(
            "INREGISTRAREA " + std::to_string(slot) + " NU EXISTA IN " + venit_path.string(),
            venit_path);
    }
    std::array<std::uint8_t, kEmployeeRecordSize> v;
    std::array<std::uint8_t, kEmployeeIncomeRecordSize> e;
    {
        common::RecordFile venit(venit_path, kEmployeeRecordSize, common::RecordFile::Mode::kRead);
        venit.Read(static_cast<std::size_t>(slot), v);
    }
    {
        common::RecordFile evide(evide_path, kEmployeeIncomeRecordSize,
                                 common::RecordFile::Mode::kRead);
        evide.Read(static_cast<std::size_t>(slot), e);
    }
    // Decoding waits until both records have been read, so a read that throws leaves the caller's
    // pair as it was.
    employee = DecodeEmployeeRecord(v);
    income = DecodeEmployeeIncomeRecord(e);
}

// A slot of 0 or more is overwritten in place; a negative one means a new employee, appended to
// both files. The slot used is returned in both cases.
std::int32_t WriteEmployeeSlot(const fs::path& company_folder, std::int32_t slot,
                               const EmployeeRecord& employee, const EmployeeIncomeRecord& income) {
    const auto v = EncodeEmployeeRecord(employee);
    const auto e = EncodeEmployeeIncomeRecord(income);
    if (slot >= 0) {
        const auto n = static_cast<std::size_t>(slot);
        bool write_v = false;
        bool write_e = false;
        {
            // A record stored already as it is to be written is not written
            // again, nor its file opened for writing.
            const common::RecordFile venit(EmployeeFile(company_folder), kEmployeeRecordSize,
                                           common::RecordFile::Mode::kRead);
            const common::RecordFile evide(IncomeFile(company_folder), kEmployeeIncomeRecordSize,
                                           common::RecordFile::Mode::kRead);
            // Both files are checked before either is written, so a slot present in only one of
            // them changes nothing. With 40 records the last valid slot is 39.
            for (const common::RecordFile* f : {&venit, &evide}) {
                if (n >= f->Count()) {
                    throw common::FileError("INREGISTRAREA " + std::to_string(slot) +
                                                " NU EXISTA IN " + f->path().string() +
                                                "; DATELE NU S-AU SCRIS.",
                                            f->path());
                }
            }
            // The comparison is on encoded bytes. When neither record differs, no branch below
            // runs and the slot is returned without a write.
            write_v = !std::ranges::equal(venit.Read(n), v);
            write_e = !std::ranges::equal(evide.Read(n), e);
        }
        if (write_v && write_e) {
            // Both files are open before the first write: a second that cannot be opened
            // leaves the first unwritten.
            common::RecordFile venit(EmployeeFile(company_folder), kEmployeeRecordSize,
                                     common::RecordFile::Mode::kReadWrite);
            common::RecordFile evide(IncomeFile(company_folder), kEmployeeIncomeRecordSize,
                                     common::RecordFile::Mode::kReadWrite);
            venit.Write(n, v);
            evide.Write(n, e);
        } else if (write_v) {
            common::RecordFile(EmployeeFile(company_folder), kEmployeeRecordSize,
                               common::RecordFile::Mode::kReadWrite)
                .Write(n, v);
        } else if (write_e) {
            common::RecordFile(IncomeFile(company_folder), kEmployeeIncomeRecordSize,
                               common::RecordFile::Mode::kReadWrite)
                .Write(n, e);
        }
        return slot;
    }

    common::RecordFile venit(EmployeeFile(company_folder), kEmployeeRecordSize,
                             common::RecordFile::Mode::kReadWrite);
    common::RecordFile evide(IncomeFile(company_folder), kEmployeeIncomeRecordSize,
                             common::RecordFile::Mode::kReadWrite);
    const std::size_t venit_count = venit.Count();
    const std::size_t evide_count = evide.Count();

    // A new slot must get the same number in both files.
    if (venit_count != evide_count) {
        throw common::FileError(
            CountMismatchText(venit.path(), venit_count, evide.path(), evide_count) +
                "; MARCA NOUA NU SE POATE ADAUGA.",
            venit.path());
    }
    // Equal counts do not rule out a file ending in part of a record, so the tails are tested
    // separately, before the first write.
    for (const common::RecordFile* f : {&venit, &evide}) {
        if (f->HasPartialTail()) {
            throw common::FileError("FISIERUL " + f->path().string() +
                                        " SE TERMINA CU O INREGISTRARE INCOMPLETA; MARCA NOUA NU "
                                        "SE POATE ADAUGA.",
                                    f->path());
        }
    }
    // The old count is the new record's number: with 40 records in each file the new employee gets
    // slot 40 in both.
    venit.Write(venit_count, v);
    try {
        evide.Write(venit_count, e);
    } catch (...) {
        // If the second write fails, the first file is cut back to its old length, so the counts
        // stay equal and a later append is not refused. An error from the cut itself is dropped,
        // so that the caller sees the one that caused it.
        std::error_code ignored;
        // In a transaction the record went to its copy: the copy is cut back.
        fs::resize_file(common::TransactionReadPath(venit.path()),
                        venit_count * kEmployeeRecordSize, ignored);
        throw;
    }
    return static_cast<std::int32_t>(venit_count);
}

void WriteEmployeeSlot(const fs::path& company_folder, common::NomenEntry& entry,
                       const EmployeeRecord& employee, const EmployeeIncomeRecord& income) {
    // Every negative value is passed on as -1, an append. The entry then takes the slot returned,
    // so the next write through it overwrites that record and does not add a second one. If the
    // write throws, the entry keeps its old value.
    entry.value =
        WriteEmployeeSlot(company_folder, entry.value < 0 ? -1 : entry.value, employee, income);
}

std::string EmployeeSubject(const EmployeeRecord& employee) {
    return "DATELE ANGAJATULUI " + employee.employee_code.str() + " " + DisplayName(employee);
}

// Pairs each record's image as read earlier (`raw`) with the image encoded from its fields now.
// The slot must be 0 or more, as it is cast without a test here. SaveEmployeeSlot relies on the
// order: the employee record first, the income record second.
std::vector<common::RecordSave> EmployeeSlotSaves(const fs::path& company_folder, std::int32_t slot,
                                                  const EmployeeRecord& employee,
                                                  const EmployeeIncomeRecord& income) {
    const auto v = EncodeEmployeeRecord(employee);
    const auto e = EncodeEmployeeIncomeRecord(income);
    const auto n = static_cast<std::size_t>(slot);
    const std::string subject = EmployeeSubject(employee);
    std::vector<common::RecordSave> saves;
    saves.push_back({EmployeeFile(company_folder),
                     kEmployeeRecordSize,
                     n,
                     {employee.raw.begin(), employee.raw.end()},
                     {v.begin(), v.end()},
                     subject});
    saves.push_back({IncomeFile(company_folder),
                     kEmployeeIncomeRecordSize,
                     n,
                     {income.raw.begin(), income.raw.end()},
                     {e.begin(), e.end()},
                     subject});
    return saves;
}

// Passes on the images read earlier and not freshly encoded fields, so edits made only in memory
// do not count as a difference from the file.
void CheckEmployeeSlot(const fs::path& company_folder, std::int32_t slot,
                       const EmployeeRecord& employee, const EmployeeIncomeRecord& income) {
    const auto n = static_cast<std::size_t>(slot);
    const std::string subject = EmployeeSubject(employee);
    common::CheckStoredRecord(EmployeeFile(company_folder), kEmployeeRecordSize, n, employee.raw,
                              subject);
    common::CheckStoredRecord(IncomeFile(company_folder), kEmployeeIncomeRecordSize, n, income.raw,
                              subject);
}

bool SaveEmployeeSlot(const fs::path& company_folder, std::int32_t slot, EmployeeRecord& employee,
                      EmployeeIncomeRecord& income) {
    // A negative slot is a mistake of the calling code and not a file problem, hence the different
    // exception type. New employees go through WriteEmployeeSlot, which can append.
    if (slot < 0) {
        throw std::invalid_argument("SaveEmployeeSlot: a slot read earlier");
    }
    const std::vector<common::RecordSave> saves =
        EmployeeSlotSaves(company_folder, slot, employee, income);
    const std::size_t written =
        common::SaveRecordsIfUnchanged(company_folder, EmployeeSubject(employee), saves);
    // The copies in memory take over the images just saved. Without this, a second save of the
    // same records would compare the file with outdated images and take the first save for
    // somebody else's change. If the save throws, `raw` stays as it was.
    std::ranges::copy(saves[0].image, employee.raw.begin());
    std::ranges::copy(saves[1].image, income.raw.begin());
    return written > 0;
}

// Searches the file itself from slot 0, so the answer does not depend on a list loaded earlier;
// the first match wins. Give a code of 0 or more, because -1 would match a deleted record.
std::int32_t StoredSlotOfCode(const fs::path& company_folder, std::int32_t code) {
    RecordScan scan(EmployeeFile(company_folder), kEmployeeRecordSize);
    for (common::ConstBytes record = scan.Next(); !record.empty(); record = scan.Next()) {
        // Next() has already moved past the record it returned, so its own slot is one less than
        // the position.
        if (RecordEmployeeCode(record) == code)
            return static_cast<std::int32_t>(scan.Position() - 1);
    }
    return -1;
}

std::int32_t NextEmployeeCode(const common::lnom_ob& list) {
    return list.NextFreeCode();
}

bool IsActiveInMonth(const EmployeeDate& hire, const EmployeeDate& leave, int month, int year) {
    // Only months and years count, never the day, and both end months are included: hired in March
    // 2024 and gone in June 2024 means active from March to June.
    const bool hired = hire.year < year || (hire.year == year && hire.month <= month);
    const bool not_left = leave.year == kNoLeaveYear || year < leave.year ||
                          (year == leave.year && leave.month >= month);
    return hired && not_left;
}

bool IsActiveInMonth(const EmployeeRecord& employee, int month, int year) {
    return IsActiveInMonth(employee.hire_date, employee.leave_date, month, year);
}

// Returns false, with nothing changed, when the code is not in the list or either question is
// refused. File trouble is thrown instead, and the list entry is then still there.
bool DeleteEmployee(const fs::path& company_folder, common::lnom_ob& list, std::int32_t code,
                    const common::CalendarDate& working_date, common::Operator& op,
                    const std::function<void(std::int32_t)>& clear_month_lines) {
    common::NomenEntry* entry = list.FindByCode(code);
    if (!entry) {
        op.ShowMessage("NU GASESC MARCA. MAI INCERCATI");
        return false;
    }
    if (!op.Confirm(
            "SUNTETI SIGUR CA MARCA NU ARE VENITURI ? DACA DA REFACETI MAI INTAI STATELE")) {
        return false;
    }
    if (!op.Confirm("SUNTETI SIGUR CA VRETI SA STERGETI MARCA " + std::to_string(code) + " " +
                    entry->name() + "?")) {
        return false;
    }

    // The two slot records and the lines of every month go together, or none.
    common::FileTransaction tx(company_folder, "STERGERE", 0,
                               "STERGEREA MARCII " + std::to_string(code));
    // An entry without a slot has no records to blank; its month lines and its place in the list
    // are still removed.
    if (entry->value >= 0) {
        // The slot must still hold this employee: a stale index must not blank
        // somebody else.
        const fs::path venit_path = EmployeeFile(company_folder);
        common::RecordFile venit(venit_path, kEmployeeRecordSize, common::RecordFile::Mode::kRead);
        const auto slot = static_cast<std::size_t>(entry->value);
        constexpr std::string_view kNotDeleted = "STERGEREA NU S-A FACUT.";
        if (slot >= venit.Count()) {
            ThrowMissingRecord(venit_path, slot, std::nullopt, kNotDeleted);
        }
        // An unreadable code at the slot compares as different, so it is refused like another
        // employee's.
        if (RecordEmployeeCode(venit.Read(slot)) != code) {
            ThrowRecordOfAnotherEmployee(venit_path, slot, code, kNotDeleted);
        }
        // Deleting overwrites the pair with records of code -1 and does not shorten the files, so
        // every other employee keeps his slot number. BuildEmployeeIndex skips such slots.
        EmployeeRecord blank_employee;
        EmployeeIncomeRecord blank_income;
        InitEmployeeRecord(blank_employee, "-1", working_date);
        InitEmployeeIncomeRecord(blank_income, "-1", working_date);
        WriteEmployeeSlot(company_folder, entry->value, blank_employee, blank_income);
    }

    // Runs before the commit, so an exception from it leaves this function with the transaction
    // uncommitted and the list unchanged. An empty function is allowed and skips the month lines.
    if (clear_month_lines) clear_month_lines(code);
    tx.Commit();

    // The list changes once the files did.
    entry->value = -1;
    list.Remove(*entry);
    return true;
}

}  // namespace personnel
