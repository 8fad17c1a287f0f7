#pragma once
// The register data of one employee that the personnel window does not show
// (occupation, contracts, work book, hiring and leaving, address, identity
// card, phone), edited on copies of his two records without the window: every
// field's rule in one place, the leave numbers packed at the save.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/nomenclature.h"
#include "common/operator.h"
#include "personnel/employee_record.h"

namespace personnel {

inline constexpr std::string_view kWrongLeaveDateMessage =
    "DATA PLECARE ERONATA: INTRODUCETI DATA CORECTA SAU DEBIFATI PLECAT";
inline constexpr std::string_view kLeaveNumbersMessage =
    "ZILELE DE CONCEDIU SI VECHIMEA TREBUIE SA FIE INTRE 0 SI 999";

// The fields stored as they are typed, each one of the two records'.
enum class RegisterField {
    kOccupationName,
    kContractNumber,
    kContractDate,  // a date kept as its text
    kRegisteredContractNumber,
    kRegisteredContractDate,  // a date kept as its text
    kWorkBookSeries,
    kWorkBookNumber,
    kHireDate,
    kLeaveDate,
    kTerminationDecision,
    kTerminationDecisionDate,  // free text
    kLocality,
    kCounty,
    kStreet,
    kNumber,
    kPostalCode,
    kBlock,
    kStaircase,
    kFloor,
    kApartment,
    kSector,
    kPhone,
    kIdCardSeries,
    kIdCardNumber,
    kIdCardIssueDate,  // free text
    kIdCardIssuer,
};

// Asked to create an occupation code missing from the list (the new-element
// window); returns whether it was added.
using CreateOccupationCode = std::function<bool(std::int32_t code, const std::string& text)>;

enum class RegisterRefusal { kNone, kLeaveNumbers, kLeaveDate };

class RegisterSheet {
  public:
    static constexpr std::size_t kOccupationCodeLength =
        common::CapacityOf(&EmployeeRecord::occupation_code);
    static constexpr std::size_t kLeaveNumberLength = 6;  // the leave numbers' fields

    RegisterSheet(EmployeeRecord employee, EmployeeIncomeRecord income, int default_leave_days);

    const EmployeeRecord& employee() const { return employee_; }
    const EmployeeIncomeRecord& income() const { return income_; }

    // How many characters the field holds (a date: dd.mm.yyyy).
    static std::size_t Length(RegisterField field);
    // The field as shown: a date as dd.mm.yyyy, nothing for the leaving date
    // of an employee who has not left.
    std::string Text(RegisterField field) const;
    // A typed text stored by the field's rule: a text in upper case, cut to
    // its length; a date read with ParseDate (nothing typed: it stays).
    void Set(RegisterField field, std::string_view typed);

    // "FUNCTIE": a text starting with a letter takes the first occupation of
    // the list whose name starts so (none: nothing changes); a number takes
    // the list's occupation, a number missing from the list is offered to
    // `create` and else kept without a name. Nothing typed empties the code
    // (false: the fields stay as they are).
    bool SetOccupation(std::string_view typed, const common::lnom_ob& list, common::Operator& op,
                       const CreateOccupationCode& create);
    // "PLECAT": whether he has left (a leaving date of another year than
    // kNoLeaveYear); unticked, he is employed again.
    bool Left() const { return employee_.leave_date.year != kNoLeaveYear; }
    void SetLeft(bool left);
    // The leave numbers as shown (the yearly days 0 as the default).
    LeaveAndSeniority LeaveShown() const;
    // A leave number as its field shows it (typed: as read).
    static std::string LeaveNumberText(int number);
    static std::string LeaveNumberText(std::string_view typed);

    // SALVARE with the leave numbers typed and PLECAT: each number within
    // 0..999 and, for one who left, a real leaving date; else the message and
    // what was refused, nothing stored. Then the numbers are packed.
    RegisterRefusal Finish(const LeaveAndSeniority& typed, bool left, common::Operator& op);

  private:
    EmployeeRecord employee_;
    EmployeeIncomeRecord income_;
    int default_leave_days_;
};

}  // namespace personnel
