/*
 * Edits one employee in a working copy made of his personal record, his income record and his
 * month's payroll line. Setters bring typed values to their stored form and change only that copy;
 * those that can refuse or doubt a value tell the operator. Nothing reaches the files until one of
 * the two save methods hands the copy on, and they differ in whether the payroll line goes with
 * it.
 */
#include "personnel/employee_editor.h"

#include <string>

#include "personnel/employee_files.h"
#include "personnel/personal_code.h"

namespace personnel {

// Without a nomenclature entry the typed code is still kept, but the name is emptied so that the
// previous occupation's name does not stay beside the new code.
void TakeOccupation(EmployeeRecord& employee, const common::NomenEntry* entry, std::int32_t code) {
    if (entry) {
        employee.occupation_code = std::to_string(entry->code());
        employee.occupation_name =
            common::Cut(entry->name(), common::CapacityOf(&EmployeeRecord::occupation_name));
    } else {
        employee.occupation_code = std::to_string(code);
        employee.occupation_name = "";
    }
}

// A refused code is replaced, not rejected: the next code from the list is stored and returned, so
// the caller must show the returned value instead of the typed one.
std::int32_t EmployeeEditor::SetNewCode(std::int32_t typed, const common::lnom_ob& employees,
                                        common::Operator& op) {
    std::int32_t code = typed;
    if (!ValidNewEmployeeCode(code)) {
        op.ShowMessage(kCodeOutOfRangeMessage);
        code = NextEmployeeCode(employees);
    } else if (employees.FindByCode(code)) {
        op.ShowMessage(kCodeExistsMessage);
        code = NextEmployeeCode(employees);
    }
    SetCode(code);
    return code;
}

// The code is held in both records and must change in both, or the pair would name two different
// employees.
void EmployeeEditor::SetCode(std::int32_t code) {
    copy_.employee.employee_code = std::to_string(code);
    copy_.income.employee_code = std::to_string(code);
}

bool EmployeeEditor::SetHireDate(std::string_view typed, const common::CalendarDate& working_date,
                                 common::Operator& op) {
    common::CalendarDate date;
    const bool real = common::ParseRealDate(date, typed);
    const EmployeeDate hire{date.day, date.month, date.year};
    // The text must be a real calendar date and also pass the hire date rule; on failure the copy
    // keeps its previous date.
    if (!real || !HireDateValid(hire)) {
        op.ShowMessage(kHireDateWrongMessage);
        return false;
    }
    copy_.employee.hire_date = hire;
    // Taken: he is saved without a line in this month.
    if (HiredAfterMonth(hire, working_date)) op.ShowMessage(kHireDateAfterMonthMessage);
    return true;
}

// Stores the date as given, with no check and no message, unlike the typed form above.
void EmployeeEditor::SetHireDate(const EmployeeDate& date) {
    copy_.employee.hire_date = date;
}

void EmployeeEditor::SetSurname(std::string_view typed) {
    TakeUpperText(typed, copy_.employee.surname);
}

void EmployeeEditor::SetFirstName(std::string_view typed) {
    TakeUpperText(typed, copy_.employee.first_name);
}

// The code is stored before it is checked, and the check reads the stored form. A wrong code
// therefore stays in the copy; false only reports it.
bool EmployeeEditor::SetPersonalCode(std::string_view typed, common::Operator& op) {
    TakeUpperText(typed, copy_.employee.personal_code);
    const bool valid = PersonalCodeValid(copy_.employee.personal_code.str());
    if (!valid) op.ShowMessage(kWrongPersonalCodeMessage);
    return valid;
}

void EmployeeEditor::SetPaymentPlace(std::int32_t place) {
    copy_.line.payment_place = place;
}

void EmployeeEditor::SetBaseSalary(double amount) {
    copy_.line.base_salary = amount;
}

void EmployeeEditor::SetImportance(std::string_view typed) {
    // Only the first character counts, in upper case, and an empty text gives 'C'.
    const std::string text(common::Cut(common::UpperStored(typed), 1));
    copy_.income.importance = text.empty() ? 'C' : ImportanceLetter(text[0]);
}

void EmployeeEditor::SetOccupation(const common::NomenEntry* entry, std::int32_t code) {
    TakeOccupation(copy_.employee, entry, code);
}

void EmployeeEditor::SetOccupationName(std::string_view typed) {
    TakeUpperText(typed, copy_.employee.occupation_name);
}

void EmployeeEditor::SetOccupationShort(std::string_view typed) {
    TakeUpperText(typed, copy_.employee.occupation_short);
}

void EmployeeEditor::SetSalaryCard(std::string_view typed) {
    // The number is cut to the card length first, then divided between the main field and its
    // tail, which together hold one card number.
    SplitCardNumber(common::Cut(common::UpperStored(typed), kCardLength),
                    copy_.employee.salary_card, copy_.employee.salary_card_tail);
}

void EmployeeEditor::SetDeductionCard(std::string_view typed) {
    SplitCardNumber(common::Cut(common::UpperStored(typed), kCardLength),
                    copy_.employee.deduction_card, copy_.employee.deduction_card_tail);
}

void EmployeeEditor::SetBankNumber(std::int32_t number) {
    copy_.income.bank_number = number;
}

void EmployeeEditor::SetHealthHouse(std::int32_t code) {
    copy_.income.health_house_code = code;
}

void EmployeeEditor::SetCategory(std::int32_t category) {
    copy_.line.category = category;
}

void EmployeeEditor::SetWorkNorm(char code) {
    copy_.line.part_time_code = code;
}

void EmployeeEditor::SetContractType(char code) {
    copy_.line.contract_code = code;
}

void EmployeeEditor::SetFiscalSheetOne(bool kept) {
    // The two states are '1' and '2' here, while the other-income flag below uses '1' and '0'.
    copy_.income.fiscal_sheet_code = kept ? '1' : '2';
}

void EmployeeEditor::SetOtherIncomeSources(bool has) {
    copy_.employee.has_other_income = has ? '1' : '0';
}

void EmployeeEditor::SetBonus(BonusGroup group, std::size_t index, double value) {
    // An index past the last bonus changes nothing; the three groups share the same index range.
    if (index >= MonthLineFields::kBonusCount) return;
    switch (group) {
        case BonusGroup::kPercentOfBase:
            copy_.line.bonus_percent_base[index] = value;
            break;
        case BonusGroup::kPercentOfHours:
            copy_.line.bonus_percent_hours[index] = value;
            break;
        case BonusGroup::kFixed:
            copy_.line.bonus_fixed[index] = value;
            break;
    }
}

// Replaces both records whole, including edits already made to them, and leaves the payroll line
// as it is.
void EmployeeEditor::TakeRecords(const EmployeeRecord& employee,
                                 const EmployeeIncomeRecord& income) {
    copy_.employee = employee;
    copy_.income = income;
}

bool EmployeeEditor::Save(const std::filesystem::path& folder, const common::CalendarDate& date,
                          common::lnom_ob& employees, common::lnom_ob& places,
                          const SaveOptions& options, MonthLines& lines, common::Operator& op) {
    // The list of employees, the places and the month's lines are passed on as modifiable
    // references, so the caller's own objects take part in the save.
    return SaveEmployee(folder, date, employees, places, copy_, options, lines, op);
}

// Writes the two records into a known slot without the payroll line; edits to category, salary,
// bonuses and the like are not saved this way.
bool EmployeeEditor::SaveRecords(const std::filesystem::path& folder, std::int32_t slot) {
    return SaveEmployeeSlot(folder, slot, copy_.employee, copy_.income);
}

}  // namespace personnel
