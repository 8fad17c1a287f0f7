#include "personnel/journal_layouts.h"

#include <array>
#include <string>
#include <string_view>

#include "common/journal_layout.h"
#include "common/numeric.h"
#include "personnel/employee_record.h"

namespace personnel {

namespace {

using common::JournalValue;
constexpr JournalValue kText = JournalValue::kText;
constexpr JournalValue kChar = JournalValue::kChar;
constexpr JournalValue kInt = JournalValue::kInt32;
constexpr JournalValue kReal = JournalValue::kReal6;

// The rows of MonthlyHistory, in file order.
constexpr std::array<std::string_view, 18> kHistoryRows = {
    "hours_worked", "sick_hours_fund", "vacation_hours", "sick_hours",     "vacation_pay",
    "sick_pay",     "sick_pay_rate",   "adjustments",    "vacation_bonus", "premiums",
    "other_income", "advance",         "gross",          "base_salary",    "sick_pay_fund",
    "reserved_15",  "paid_total",      "death_aid"};

// The twelve months' deduction entries and the dependants, a group each.
void AddGroups(common::RecordLayout& venit) {
    using D = MonthlyDeductionEntry;
    for (int m = 1; m <= 12; ++m) {
        const std::size_t at = EmployeeRecord::kMonthlyDeductions + D::kSize * (m - 1);
        const std::string month = "monthly_deductions[" + common::TwoDigits(m) + "].";
        for (std::size_t i = 0; i < D::kSize / 6; ++i) {
            const std::string value = i == D::kOwnUnits         ? "own_units"
                                      : i == D::kDependantUnits ? "dependant_units"
                                                                : "value_" + std::to_string(i);
            common::AddJournalFields(venit, at + 6 * i, 6, kReal, month + value);
            venit.fields.back().month = m;
        }
    }
    using P = DependantEntry;
    for (std::size_t d = 0; d < EmployeeRecord::kDependantCount; ++d) {
        const std::size_t at = EmployeeRecord::kDependants + P::kSize * d;
        const std::string who = "dependants[" + std::to_string(d + 1) + "].";
        common::AddJournalFields(venit, at + P::kSurname, P::kFirstName - P::kSurname, kText,
                                 who + "surname");
        common::AddJournalFields(venit, at + P::kFirstName, P::kPersonalCode - P::kFirstName, kText,
                                 who + "first_name");
        common::AddJournalFields(venit, at + P::kPersonalCode, P::kMonthUnits - P::kPersonalCode,
                                 kText, who + "personal_code");
        common::AddJournalFields(venit, at + P::kMonthUnits, 6, kReal, who + "month_units", 12,
                                 true);
        common::AddJournalFields(venit, at + P::kRelationship, 1, kChar, who + "relationship");
        common::AddJournalFields(venit, at + P::kDisabilityGrade, 1, kChar,
                                 who + "disability_grade");
    }
}

}  // namespace

void RegisterJournalLayouts() {
    using E = EmployeeRecord;
    common::RecordLayout venit =
        common::MakeLayout("VENIT.DAT", E::kSize,
                           {{E::kEmployeeCode, kText, "employee_code"},
                            {E::kOccupationCode, kText, "occupation_code"},
                            {E::kOccupationName, kText, "occupation_name"},
                            {E::kReserved43, kText, "reserved_43"},
                            {E::kSalaryCard, kText, "salary_card"},
                            {E::kDeductionCard, kText, "deduction_card"},
                            {E::kReserved106, kText, "reserved_106"},
                            {E::kSalaryCardTail, kText, "salary_card_tail"},
                            {E::kDeductionCardTail, kText, "deduction_card_tail"},
                            {E::kOccupationShort, kText, "occupation_short"},
                            {E::kReserved154, kText, "reserved_154", 4},
                            {E::kPersonalCode, kText, "personal_code"},
                            {E::kSurname, kText, "surname"},
                            {E::kFirstName, kText, "first_name"},
                            {E::kAddressLocality, kText, "address_locality"},
                            {E::kAddressCounty, kText, "address_county"},
                            {E::kAddressStreet, kText, "address_street"},
                            {E::kAddressNumber, kText, "address_number"},
                            {E::kAddressPostalCode, kText, "address_postal_code"},
                            {E::kAddressFloor, kText, "address_floor"},
                            {E::kAddressApartment, kText, "address_apartment"},
                            {E::kAddressStaircase, kText, "address_staircase"},
                            {E::kAddressBlock, kText, "address_block"},
                            {E::kAddressSector, kText, "address_sector"},
                            {E::kHasOtherIncome, kChar, "has_other_income"},
                            {E::kReserved373, kChar, "reserved_373", 2},
                            {E::kDisabilityGrade, kChar, "disability_grade"},
                            {E::kHireDate, kInt, "hire_date.day"},
                            {E::kHireDate + 4, kInt, "hire_date.month"},
                            {E::kHireDate + 8, kInt, "hire_date.year"},
                            {E::kLeaveDate, kInt, "leave_date.day"},
                            {E::kLeaveDate + 4, kInt, "leave_date.month"},
                            {E::kLeaveDate + 8, kInt, "leave_date.year"},
                            {E::kMonthlyDeductions, kReal, "", 1, false, false, true}});
    AddGroups(venit);
    venit.code_offset = E::kEmployeeCode;
    common::RegisterRecordLayout(std::move(venit));

    using I = EmployeeIncomeRecord;
    common::RecordLayout evide =
        common::MakeLayout("EVIDE.DAT", I::kSize,
                           {{I::kEmployeeCode, kText, "employee_code"},
                            {I::kIdCardSeries, kText, "id_card_series"},
                            {I::kIdCardNumber, kText, "id_card_number"},
                            {I::kIdCardIssueDate, kText, "id_card_issue_date"},
                            {I::kIdCardIssuer, kText, "id_card_issuer"},
                            {I::kRegisteredContractNumber, kText, "registered_contract_number"},
                            {I::kTerminationDecision, kText, "termination_decision"},
                            {I::kRegisteredContractDate, kText, "registered_contract_date"},
                            {I::kTerminationDecisionDate, kText, "termination_decision_date"},
                            {I::kMonthlyHistory, kReal, "", 1, false, false, true},
                            {I::kContractCode, kChar, "contract_code"},
                            {I::kPartTimeCode, kChar, "part_time_code"},
                            {I::kFiscalSheetCode, kChar, "fiscal_sheet_code"},
                            {I::kImportance, kChar, "importance"},
                            {I::kPayrollState, kChar, "payroll_state"},
                            {I::kPhone, kText, "phone"},
                            {I::kHealthHouseName, kText, "health_house_name"},
                            {I::kWorkBookSeries, kText, "work_book_series"},
                            {I::kWorkBookNumber, kText, "work_book_number"},
                            {I::kReserved1729, kText, "reserved_1729"},
                            {I::kBankNumber, kReal, "bank_number"},
                            {I::kLeaveAndSeniority, kReal, "leave_and_seniority"},
                            {I::kSalaryMultiplier, kReal, "salary_multiplier"},
                            {I::kReserved1768, kReal, "reserved_1768", 6},
                            {I::kHealthHouseCode, kReal, "health_house_code"},
                            {I::kContractNumber, kText, "contract_number"},
                            {I::kContractDate, kText, "contract_date"}});
    for (std::size_t r = 0; r < kHistoryRows.size(); ++r) {
        const bool key = kHistoryRows[r] == "gross" || kHistoryRows[r] == "paid_total";
        common::AddJournalFields(evide, I::kMonthlyHistory + MonthlyHistory::kRowSize * r, 6, kReal,
                                 "monthly_history." + std::string(kHistoryRows[r]),
                                 MonthlyHistory::kColumns, true, key);
    }
    evide.code_offset = I::kEmployeeCode;
    common::RegisterRecordLayout(std::move(evide));
}

}  // namespace personnel
