/*
 * Holds the rules for an employee's data and saves him to the files. SaveEmployee runs the
 * refusals first, each with a message, then takes the company lock, compares the stored data with
 * what the copy was read from, and writes the employee record, the month's line and, if asked, the
 * earlier months. The nomenclature entry and the copy are then brought in step with the files, so
 * that the next save starts from the right state. The small functions before it give defaults,
 * checks and conversions for single fields.
 */
#include "personnel/personnel_register.h"

#include <algorithm>
#include <optional>

#include "common/company_lock.h"
#include "common/date_entry.h"
#include "common/file_transaction.h"
#include "common/stale_check.h"
#include "common/text_fit.h"
#include "personnel/employee_files.h"

namespace personnel {

bool ValidNewEmployeeCode(std::int32_t code) {
    return code >= 1 && code <= 999999;
}

// Categories outside the two groups don't decide the contract type, so the present value is kept.
char ContractTypeForCategory(std::int32_t category, char current) {
    switch (category) {
        case 1:
        case 4:
            return '3';
        case 3:
        case 5:
        case 9:
        case 11:
        case 18:
        case 19:
            return '2';
        default:
            return current;
    }
}

// A blank means the category asks for no special place, and PlaceMatchesCategory then accepts any.
// Categories can share a group: 4 and 6 both give '4'.
char PlaceGroupForCategory(std::int32_t category) {
    switch (category) {
        case 0:
        case 2:
        case 10:
            return '0';
        case 1:
            return '1';
        case 3:
            return '3';
        case 4:
        case 6:
            return '4';
        case 5:
            return '5';
        case 7:
        case 8:
            return '7';
        case 9:
            return '9';
        case 11:
            return '2';
        default:
            return ' ';
    }
}

// More than a test: the first employee at a place without a group gives it one, in the list passed
// in. If category 4 comes first the place becomes '4'; category 6 then fits, and category 5 is
// refused. An unknown place is accepted.
bool PlaceMatchesCategory(common::lnom_ob& places, std::int32_t place, std::int32_t category) {
    const char wanted = PlaceGroupForCategory(category);
    if (wanted == ' ') return true;
    common::NomenEntry* entry = places.FindByCode(place);
    if (!entry) return true;
    char group = entry->payload ? entry->payload->group : ' ';
    // The group in the payload comes first. The entry's mark stands in when that is blank, except
    // '*', which is not a group.
    if (group == ' ' && entry->mark != ' ' && entry->mark != '*') group = entry->mark;
    if (group == ' ') {
        // The first employee seen at the place sets its group.
        if (!entry->payload) entry->payload = common::MonthLink{};
        entry->payload->group = wanted;
        entry->mark = wanted;
        return true;
    }
    return group == wanted;
}

EmployeeDate DefaultHireDate(const common::CalendarDate& working_date) {
    return {1, working_date.month, working_date.year};
}

bool HireDateValid(const EmployeeDate& hire) {
    // Packs the date as yyyymmdd, so 1 March 2024 is 20240301. Day 0 is refused separately,
    // whatever PackedDateValid answers.
    const std::int32_t packed = hire.year * 10000 + hire.month * 100 + hire.day;
    return hire.day != 0 && common::PackedDateValid(packed);
}

bool HiredAfterMonth(const EmployeeDate& hire, const common::CalendarDate& working_date) {
    // Counts months, so the year's end needs no special case: December 2023 is 24288 and January
    // 2024 is 24289. The day plays no part.
    return hire.year * 12 + hire.month > working_date.year * 12 + working_date.month;
}

std::string CodeText(std::int32_t code, int width) {
    return common::RightAligned(code, static_cast<std::size_t>(width));
}

std::string LineOccupation(const EmployeeRecord& employee) {
    const std::string shortname = employee.occupation_short.str();
    const std::string source = shortname.empty() ? employee.occupation_code.str() : shortname;
    // The month's line gets six characters at most; the code stands in for an empty short name.
    return std::string(common::Cut(source, 6));
}

void SplitCardNumber(std::string_view text, common::CountedText<20>& head,
                     common::CountedText<8>& tail) {
    head = common::Cut(text, 20);
    // A text of 25 characters is split into 20 and 5; characters after the 28th are dropped, and
    // 20 or fewer leave the tail empty.
    tail = text.size() > 20 ? text.substr(20, 8) : std::string_view();
}

namespace {

// Repeats in the income record what it shares with the month's line, so both are written with the
// same values. The code is rewritten from its number, which removes leading zeros or spaces.
void Complete(EmployeeCopy& copy, std::int32_t code, int month) {
    const std::string code_text = std::to_string(code);
    copy.employee.employee_code = code_text;
    copy.income.employee_code = code_text;
    copy.income.part_time_code = copy.line.part_time_code;
    copy.income.contract_code = copy.line.contract_code;
    copy.income.monthly_history.base_salary(month) = copy.line.base_salary;
}

}  // namespace

bool SaveEmployee(const std::filesystem::path& folder, const common::CalendarDate& date,
                  common::lnom_ob& employees, common::lnom_ob& places, EmployeeCopy& copy,
                  const SaveOptions& options, MonthLines& lines, common::Operator& op) {
    const int month = date.month;
    if (options.new_employee && options.earlier_months) {
        op.ShowMessage(kNewEmployeeEarlierMonthsMessage);
        return false;
    }
    // Every check before the first write: no half-saved employee.
    if (!lines.MonthExists(folder, month)) {
        op.ShowMessage(kNoMonthPayrollMessage);
        return false;
    }
    // A text that is no code becomes 0, which ValidNewEmployeeCode refuses for a new employee.
    const std::int32_t code =
        ParseEmployeeCode(copy.employee.employee_code.str()).value_or(0);
    common::NomenEntry* entry = employees.FindByCode(code);
    if (options.new_employee) {
        if (!ValidNewEmployeeCode(code)) {
            op.ShowMessage(kCodeOutOfRangeMessage);
            return false;
        }
        if (entry) {
            op.ShowMessage(kCodeExistsMessage);
            return false;
        }
        if (!HireDateValid(copy.employee.hire_date)) {
            op.ShowMessage(kHireDateWrongMessage);
            return false;
        }
    } else if (!entry) {
        op.ShowMessage(kCodeNotFoundMessage);
        return false;
    }
    // Last of the checks because it can set the group of a place: a save refused earlier leaves
    // the places as they were.
    if (!options.earlier_months &&
        !PlaceMatchesCategory(places, copy.line.payment_place, copy.line.category)) {
        op.ShowMessage(kPlaceCategoryMismatchMessage);
        return false;
    }

    Complete(copy, code, month);
    const std::int32_t line_index = entry && entry->payload && entry->payload->line_index >= 0
                                        ? entry->payload->line_index
                                        : -1;
    // An existing line is rewritten even if the employee is no longer active; a new one is made
    // just for an employee active in the month.
    const bool writes_line = line_index >= 0 || IsActiveInMonth(copy.employee, month, date.year);

    // From the check of what is stored to the last write: one operation for
    // the other programs; for a window, all of it or nothing in the files.
    const std::string what = "DATELE MARCII " + std::to_string(code);
    const common::CompanyLock lock(folder, common::LockKind::kExclusive, what);
    // Declared after the lock, so it is destroyed before it: the transaction ends while the lock
    // is still held.
    std::optional<common::FileTransaction> tx;
    if (options.read_earlier) tx.emplace(folder, "PERSONAL", month, what);
    const std::string subject = EmployeeSubject(copy.employee);
    if (!entry) {
        // The code was free in the list in memory, but another program may have stored it since,
        // so the file itself is asked under the lock.
        if (options.read_earlier && StoredSlotOfCode(folder, code) >= 0) {
            common::ThrowChangedElsewhere("MARCA " + std::to_string(code) + " A FOST ADAUGATA",
                                          EmployeeFile(folder));
        }
    } else if (entry->value >= 0) {
        CheckEmployeeSlot(folder, entry->value, copy.employee, copy.income);
    }
    if (writes_line && (line_index >= 0 || options.read_earlier)) {
        lines.CheckLine(folder, month, line_index, code, copy.line_image, subject);
    }

    const char importance = ImportanceLetter(copy.income.importance);
    if (!entry) {
        // Added after the stale checks, so a save they stop leaves no entry behind. The slot
        // starts at -1 and is read back from the entry once WriteEmployeeSlot has run.
        entry = &employees.AddEntry(code, -1, std::string(1, importance),
                                    DisplayName(copy.employee), ' ', ' ');
    }
    WriteEmployeeSlot(folder, *entry, copy.employee, copy.income);
    copy.slot = entry->value;

    std::int32_t written_line = -1;
    if (writes_line) {
        // The index returned is the one to keep, since `line_index` is -1 for an employee who had
        // no line.
        written_line = lines.WriteLine(folder, month, line_index, copy.employee, copy.line,
                                       LineOccupation(copy.employee));
        common::MonthLink link = entry->payload.value_or(common::MonthLink{});
        link.line_index = written_line;
        link.payment_place = copy.line.payment_place;
        // A group already set is kept, even if the category has changed.
        if (link.group == ' ') link.group = PlaceGroupForCategory(copy.line.category);
        entry->payload = link;
        entry->mark = '*';
    }
    if (options.earlier_months) lines.WriteEarlierMonths(folder, month, code, copy.line);
    // Earlier months are written before this, so they belong to the same transaction as the record
    // and the line.
    if (tx) tx->Commit();

    // The copy is now what is stored: a later save of it checks against that.
    copy.line_index = written_line;
    std::ranges::copy(EncodeEmployeeRecord(copy.employee), copy.employee.raw.begin());
    std::ranges::copy(EncodeEmployeeIncomeRecord(copy.income), copy.income.raw.begin());
    copy.line_image = lines.StoredLine(folder, month, written_line);

    // The names shown in the list change after the commit, so a failed write does not leave new
    // names over old data.
    employees.SetName(*entry, DisplayName(copy.employee));
    entry->ext_code = std::string(1, importance);
    entry->other = copy.employee.occupation_name.str();
    entry->marca = copy.employee.occupation_short.str();
    return true;
}

}  // namespace personnel
