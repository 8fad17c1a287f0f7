/*
 * Edits one employee's register data on copies of his two records that the sheet owns. Length,
 * Text and Set all go through OnField, which picks the record member for a field and wraps it in a
 * kind type; their generic lambdas then choose the field's rule at compile time from that type.
 * The occupation, the left mark and the leave numbers have methods of their own, since they need a
 * list, the operator or a packed form. Typed leave numbers reach the income record only in Finish,
 * so the records are complete for saving once it has returned kNone.
 */
#include "personnel/register_sheet.h"

#include <optional>
#include <type_traits>

#include "common/calendar_date.h"
#include "common/numeric.h"
#include "common/text_fit.h"
#include "personnel/employee_editor.h"
#include "personnel/personnel_register.h"

namespace personnel {

namespace {

// The three kinds of field, holding the record's member.
template <class T>
struct TextKind {
    // A reference, so that Set writes into the record itself and Text can compare addresses. From
    // a const record T is deduced as a const type, which lets one OnField serve both reading and
    // writing.
    T& field;
};
template <class T>
struct DateTextKind {  // a date kept as the text dd.mm.yyyy
    T& field;
};
template <class T>
struct DateKind {  // day, month and year
    T& field;
};

template <class K>
struct IsDate : std::false_type {};
template <class T>
struct IsDate<DateKind<T>> : std::true_type {};
// Only Set asks this. Length and Text treat a date kept as text like any other text, because its
// capacity and its characters are already what the field shows.
template <class K>
struct IsDateText : std::false_type {};
template <class T>
struct IsDateText<DateTextKind<T>> : std::true_type {};

// A date as its field shows it: dd.mm.yyyy.
constexpr std::size_t kDateLength = 10;

// Calls `on` with the field's kind and member: the one place that knows
// which member of which record each field is.
template <class E, class I, class F>
decltype(auto) OnField(RegisterField field, E& e, I& i, F&& on) {
    using R = RegisterField;
    // The return type is deduced, so `on` must return the same type for every kind of member; this
    // is why the lambdas of Length and Text spell out theirs.
    switch (field) {
        case R::kOccupationName:
            return on(TextKind{e.occupation_name});
        case R::kContractNumber:
            return on(TextKind{i.contract_number});
        case R::kContractDate:
            return on(DateTextKind{i.contract_date});
        case R::kRegisteredContractNumber:
            return on(TextKind{i.registered_contract_number});
        case R::kRegisteredContractDate:
            return on(DateTextKind{i.registered_contract_date});
        case R::kWorkBookSeries:
            return on(TextKind{i.work_book_series});
        case R::kWorkBookNumber:
            return on(TextKind{i.work_book_number});
        case R::kHireDate:
            return on(DateKind{e.hire_date});
        case R::kLeaveDate:
            return on(DateKind{e.leave_date});
        case R::kTerminationDecision:
            return on(TextKind{i.termination_decision});
        case R::kTerminationDecisionDate:
            return on(TextKind{i.termination_decision_date});
        case R::kLocality:
            return on(TextKind{e.address_locality});
        case R::kCounty:
            return on(TextKind{e.address_county});
        case R::kStreet:
            return on(TextKind{e.address_street});
        case R::kNumber:
            return on(TextKind{e.address_number});
        case R::kPostalCode:
            return on(TextKind{e.address_postal_code});
        case R::kBlock:
            return on(TextKind{e.address_block});
        case R::kStaircase:
            return on(TextKind{e.address_staircase});
        case R::kFloor:
            return on(TextKind{e.address_floor});
        case R::kApartment:
            return on(TextKind{e.address_apartment});
        case R::kSector:
            return on(TextKind{e.address_sector});
        case R::kPhone:
            return on(TextKind{i.phone});
        case R::kIdCardSeries:
            return on(TextKind{i.id_card_series});
        case R::kIdCardNumber:
            return on(TextKind{i.id_card_number});
        case R::kIdCardIssueDate:
            return on(TextKind{i.id_card_issue_date});
        case R::kIdCardIssuer:
            return on(TextKind{i.id_card_issuer});
    }
    return on(TextKind{e.occupation_name});  // not reached: every field is above
}

bool HasDigits(std::string_view text) {
    return text.find_first_of("0123456789") != std::string_view::npos;
}

// A typed date: nullopt for a field without digits (the stored date stays).
std::optional<common::CalendarDate> TypedDate(std::string_view text) {
    // A field holding only separators, such as "  .  .", counts as not typed. Set therefore can't
    // empty a date; a leaving date is taken back with SetLeft(false).
    if (!HasDigits(text)) return std::nullopt;
    common::CalendarDate d;
    common::ParseDate(d, text);
    return d;
}

bool LeaveNumberValid(int n) {
    return n >= 0 && n <= 999;
}

}  // namespace

RegisterSheet::RegisterSheet(EmployeeRecord employee, EmployeeIncomeRecord income,
                             int default_leave_days)
    : employee_(std::move(employee)),
      income_(std::move(income)),
      default_leave_days_(default_leave_days) {}

std::size_t RegisterSheet::Length(RegisterField field) {
    // Blank records, needed only to give OnField something to bind to: the length comes from the
    // member's type, never from its contents.
    const EmployeeRecord e;
    const EmployeeIncomeRecord i;
    return OnField(field, e, i, [](auto kind) -> std::size_t {
        if constexpr (IsDate<decltype(kind)>::value) {
            return kDateLength;
        } else {
            return std::remove_cvref_t<decltype(kind.field)>::kCapacity;
        }
    });
}

std::string RegisterSheet::Text(RegisterField field) const {
    return OnField(field, employee_, income_, [&](auto kind) -> std::string {
        if constexpr (IsDate<decltype(kind)>::value) {
            // The hiring and leaving dates have the same type, so the kind can't tell them apart;
            // the member's address does. A hire date is shown whatever its year.
            const bool employed =
                &kind.field == &employee_.leave_date && kind.field.year == kNoLeaveYear;
            return employed ? std::string() : EmployeeDateText(kind.field);
        } else {
            return kind.field.str();
        }
    });
}

void RegisterSheet::Set(RegisterField field, std::string_view typed) {
    OnField(field, employee_, income_, [&](auto kind) {
        using Kind = decltype(kind);
        if constexpr (IsDate<Kind>::value) {
            if (auto d = TypedDate(typed)) kind.field = {d->day, d->month, d->year};
        } else if constexpr (IsDateText<Kind>::value) {
            // What is stored is the parsed date written out again, not the characters typed, so
            // the text keeps one format.
            if (auto d = TypedDate(typed)) kind.field = common::FormatDate(*d);
        } else {
            TakeUpperText(typed, kind.field);
        }
    });
}

bool RegisterSheet::SetOccupation(std::string_view typed, const common::lnom_ob& list,
                                  common::Operator& op, const CreateOccupationCode& create) {
    // Upper case and the cut come first, so the letter test, the name search and the number below
    // all work on the same text that could be stored as a code.
    const std::string text(common::Cut(common::UpperStored(typed), kOccupationCodeLength));
    if (text.empty()) {
        employee_.occupation_code = text;
        return false;
    }
    if (text[0] >= 'A' && text[0] <= 'Z') {
        for (const common::NomenEntry& e : list) {
            // Compares just the first text.size() characters, and the first match in list order
            // wins: "ING" takes whichever name starting so comes first. The match is exact, so a
            // list name in lower case is not found by the upper-cased text.
            if (e.name().compare(0, text.size(), text) == 0) {
                TakeOccupation(employee_, &e, e.code());
                break;
            }
        }
        // True even when no name matched and the record is unchanged; false is kept for an empty
        // field.
        return true;
    }
    const std::int32_t code = common::TextToInt(text);
    const common::NomenEntry* found = list.FindByCode(code);
    // The order matters: the operator is asked only about a positive code that is missing, and
    // `create` runs only after he agrees and if one was supplied. The list is then searched again,
    // because `found` is still null from before the entry was added.
    if (!found && code > 0 && op.Confirm(kCreateCodeQuestion) && create && create(code, text)) {
        found = list.FindByCode(code);
    }
    // `found` is still null here when the question was declined or nothing was created; the typed
    // code is handed over all the same.
    TakeOccupation(employee_, found, code);
    return true;
}

void RegisterSheet::SetLeft(bool left) {
    // Ticking changes nothing by itself: Left() stays false until Set stores a leaving date.
    // Finish therefore takes the tick as its own argument.
    if (!left) employee_.leave_date = {1, 1, kNoLeaveYear};
}

LeaveAndSeniority RegisterSheet::LeaveShown() const {
    return SplitLeaveAndSeniority(income_.leave_and_seniority, default_leave_days_);
}

std::string RegisterSheet::LeaveNumberText(int number) {
    return common::RightAligned(number, kLeaveNumberLength);
}

std::string RegisterSheet::LeaveNumberText(std::string_view typed) {
    // Passes through the number, so the typed text comes back in the field's layout: "21" becomes
    // 21 right-aligned in 6 characters.
    return LeaveNumberText(common::TextToInt(typed));
}

RegisterRefusal RegisterSheet::Finish(const LeaveAndSeniority& typed, bool left,
                                      common::Operator& op) {
    // Both checks come before the single write at the end, so a refusal leaves the records as they
    // were. The numbers go first: with 1000 days and a wrong date, only the message about the
    // numbers appears.
    if (!LeaveNumberValid(typed.seniority_years) || !LeaveNumberValid(typed.yearly_days) ||
        !LeaveNumberValid(typed.remaining_days)) {
        op.ShowMessage(kLeaveNumbersMessage);
        return RegisterRefusal::kLeaveNumbers;
    }
    if (left) {
        const EmployeeDate& d = employee_.leave_date;
        common::CalendarDate check;
        // PLECAT ticked with no date typed still has kNoLeaveYear and is refused by the first
        // test. Any other date is written as text and parsed back, so ParseDate decides whether
        // the day exists in that month.
        const bool valid =
            d.year != kNoLeaveYear && d.year > 0 && common::ParseDate(check, EmployeeDateText(d));
        if (!valid) {
            op.ShowMessage(kWrongLeaveDateMessage);
            return RegisterRefusal::kLeaveDate;
        }
    }
    // With `left` false the leaving date is neither checked nor reset here; SetLeft(false) does
    // the reset.
    income_.leave_and_seniority = PackLeaveAndSeniority(typed);
    return RegisterRefusal::kNone;
}

}  // namespace personnel
