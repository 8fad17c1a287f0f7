#pragma once
// The personnel window's working copy of one employee without the window: one
// setter per field, each applying the field's rule (texts in upper case, cut
// to the field's length), and the save into the working month.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "common/calendar_date.h"
#include "common/counted_text.h"
#include "common/encoding.h"
#include "common/nomenclature.h"
#include "common/operator.h"
#include "common/text_fit.h"
#include "personnel/month_lines.h"
#include "personnel/personnel_register.h"

namespace personnel {

// A typed text into its record field: upper case, cut to the field's length.
template <std::size_t N>
void TakeUpperText(std::string_view typed, common::CountedText<N>& field) {
    field = common::Cut(common::UpperStored(typed), N);
}

// The occupation: the list's entry gives its code and its name; a code not
// in the list (`entry` null) is kept as the number, without a name.
void TakeOccupation(EmployeeRecord& employee, const common::NomenEntry* entry, std::int32_t code);

// The three bonus grids of the line, in screen order.
enum class BonusGroup { kPercentOfBase, kPercentOfHours, kFixed };

class EmployeeEditor {
  public:
    // A card number as typed: the record's first field and its tail.
    static constexpr std::size_t kCardLength =
        common::CapacityOf(&EmployeeRecord::salary_card) +
        common::CapacityOf(&EmployeeRecord::salary_card_tail);

    void Load(EmployeeCopy copy) { copy_ = std::move(copy); }
    const EmployeeCopy& copy() const { return copy_; }

    // "MARCA SALARIAT" of a new employee: 1..999999 and not in the list, else
    // the message and the next free code. Returns the code taken.
    std::int32_t SetNewCode(std::int32_t typed, const common::lnom_ob& employees,
                            common::Operator& op);
    // Both records' code (the next free one, when another program took his).
    void SetCode(std::int32_t code);
    // "DATA ANGAJARE": a real date of a year 1900..2100 is taken (one after the
    // working month with its warning: he gets no line in it); another text is
    // refused with its message, the date unchanged. True when taken.
    bool SetHireDate(std::string_view typed, const common::CalendarDate& working_date,
                     common::Operator& op);
    void SetHireDate(const EmployeeDate& date);
    void SetSurname(std::string_view typed);
    void SetFirstName(std::string_view typed);
    // A wrong personal code is kept, with its message; true when it is right.
    bool SetPersonalCode(std::string_view typed, common::Operator& op);
    void SetPaymentPlace(std::int32_t place);
    void SetBaseSalary(double amount);
    // A, B or C from the first letter typed (nothing typed: C).
    void SetImportance(std::string_view typed);
    void SetOccupation(const common::NomenEntry* entry, std::int32_t code);
    void SetOccupationName(std::string_view typed);
    void SetOccupationShort(std::string_view typed);
    // Card numbers of up to 28 characters (the record keeps them in two fields).
    void SetSalaryCard(std::string_view typed);
    void SetDeductionCard(std::string_view typed);
    void SetBankNumber(std::int32_t number);
    void SetHealthHouse(std::int32_t code);
    void SetCategory(std::int32_t category);
    void SetWorkNorm(char code);
    void SetContractType(char code);
    // "FISA FISCALA 1": the employer keeps his fiscal sheet 1.
    void SetFiscalSheetOne(bool kept);
    void SetOtherIncomeSources(bool has);
    // A bonus of the line; an index past the ten bonuses is ignored.
    void SetBonus(BonusGroup group, std::size_t index, double value);
    // What one of the two sheets saved.
    void TakeRecords(const EmployeeRecord& employee, const EmployeeIncomeRecord& income);

    // SaveEmployee on the copy (afterwards holding the images stored).
    bool Save(const std::filesystem::path& folder, const common::CalendarDate& date,
              common::lnom_ob& employees, common::lnom_ob& places, const SaveOptions& options,
              MonthLines& lines, common::Operator& op);

    // Both records written at the employee's slot (SaveEmployeeSlot).
    bool SaveRecords(const std::filesystem::path& folder, std::int32_t slot);

  private:
    EmployeeCopy copy_;
};

}  // namespace personnel
