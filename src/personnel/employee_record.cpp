#include "personnel/employee_record.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/numeric.h"

namespace personnel {

namespace {

using common::Bytes;
using common::ConstBytes;
using R = EmployeeRecord;
using I = EmployeeIncomeRecord;

static_assert(R::kDependants + R::kDependantCount * DependantEntry::kSize == kEmployeeRecordSize);
static_assert(R::kMonthlyDeductions + 12 * MonthlyDeductionEntry::kSize == R::kDependants);
static_assert(I::HistoryOffset(MonthlyHistory::kRows, 1) == I::kContractCode);
static_assert(I::HistoryOffset(kBaseSalary, 12) == 1286);
static_assert(I::kContractDate + 11 == kEmployeeIncomeRecordSize);

EmployeeDate GetEmployeeDate(ConstBytes rec, std::size_t off) {
    return {common::GetI32(rec, off), common::GetI32(rec, off + 4), common::GetI32(rec, off + 8)};
}
void PutEmployeeDate(Bytes rec, std::size_t off, const EmployeeDate& d) {
    common::PutI32(rec, off, d.day);
    common::PutI32(rec, off + 4, d.month);
    common::PutI32(rec, off + 8, d.year);
}

}  // namespace

double& MonthlyHistory::at(int row, int month) {
    if (row < 0 || row >= kRows || month < 1 || month > kColumns) {
        throw std::out_of_range("MonthlyHistory: row " + std::to_string(row) + " month " +
                                std::to_string(month));
    }
    return values[static_cast<std::size_t>(row)][static_cast<std::size_t>(month - 1)];
}
double MonthlyHistory::at(int row, int month) const {
    return const_cast<MonthlyHistory*>(this)->at(row, month);
}

EmployeeRecord DecodeEmployeeRecord(ConstBytes image) {
    common::CheckImageSize(image, kEmployeeRecordSize, "EmployeeRecord");
    using namespace common;
    EmployeeRecord r;
    std::copy(image.begin(), image.end(), r.raw.begin());
    r.employee_code = GetText<6>(image, R::kEmployeeCode);
    r.occupation_code = GetText<14>(image, R::kOccupationCode);
    r.occupation_name = GetText<20>(image, R::kOccupationName);
    r.salary_card = GetText<20>(image, R::kSalaryCard);
    r.deduction_card = GetText<20>(image, R::kDeductionCard);
    r.salary_card_tail = GetText<8>(image, R::kSalaryCardTail);
    r.deduction_card_tail = GetText<8>(image, R::kDeductionCardTail);
    r.occupation_short = GetText<8>(image, R::kOccupationShort);
    r.personal_code = GetText<13>(image, R::kPersonalCode);
    r.surname = GetText<20>(image, R::kSurname);
    r.first_name = GetText<20>(image, R::kFirstName);
    r.address_locality = GetText<20>(image, R::kAddressLocality);
    r.address_county = GetText<20>(image, R::kAddressCounty);
    r.address_street = GetText<20>(image, R::kAddressStreet);
    r.address_number = GetText<8>(image, R::kAddressNumber);
    r.address_postal_code = GetText<8>(image, R::kAddressPostalCode);
    r.address_floor = GetText<8>(image, R::kAddressFloor);
    r.address_apartment = GetText<8>(image, R::kAddressApartment);
    r.address_staircase = GetText<8>(image, R::kAddressStaircase);
    r.address_block = GetText<8>(image, R::kAddressBlock);
    r.address_sector = GetText<8>(image, R::kAddressSector);
    r.has_other_income = GetChar(image, R::kHasOtherIncome);
    r.disability_grade = GetChar(image, R::kDisabilityGrade);
    r.hire_date = GetEmployeeDate(image, R::kHireDate);
    r.leave_date = GetEmployeeDate(image, R::kLeaveDate);
    for (std::size_t m = 0; m < 12; ++m) {
        const std::size_t base = R::kMonthlyDeductions + m * MonthlyDeductionEntry::kSize;
        for (std::size_t k = 0; k < 9; ++k) {
            r.monthly_deductions[m].values[k] = GetReal6(image, base + 6 * k);
        }
    }
    for (std::size_t d = 0; d < R::kDependantCount; ++d) {
        const std::size_t base = R::kDependants + d * DependantEntry::kSize;
        DependantEntry& e = r.dependants[d];
        e.surname = GetText<20>(image, base + DependantEntry::kSurname);
        e.first_name = GetText<20>(image, base + DependantEntry::kFirstName);
        e.personal_code = GetText<13>(image, base + DependantEntry::kPersonalCode);
        for (std::size_t m = 0; m < 12; ++m) {
            e.month_units[m] = GetReal6(image, base + DependantEntry::kMonthUnits + 6 * m);
        }
        e.relationship = GetChar(image, base + DependantEntry::kRelationship);
        e.disability_grade = GetChar(image, base + DependantEntry::kDisabilityGrade);
    }
    return r;
}

std::array<std::uint8_t, kEmployeeRecordSize> EncodeEmployeeRecord(const EmployeeRecord& r) {
    using namespace common;
    std::array<std::uint8_t, kEmployeeRecordSize> out = r.raw;
    Bytes img(out);
    PutText(img, R::kEmployeeCode, r.employee_code);
    PutText(img, R::kOccupationCode, r.occupation_code);
    PutText(img, R::kOccupationName, r.occupation_name);
    PutText(img, R::kSalaryCard, r.salary_card);
    PutText(img, R::kDeductionCard, r.deduction_card);
    PutText(img, R::kSalaryCardTail, r.salary_card_tail);
    PutText(img, R::kDeductionCardTail, r.deduction_card_tail);
    PutText(img, R::kOccupationShort, r.occupation_short);
    PutText(img, R::kPersonalCode, r.personal_code);
    PutText(img, R::kSurname, r.surname);
    PutText(img, R::kFirstName, r.first_name);
    PutText(img, R::kAddressLocality, r.address_locality);
    PutText(img, R::kAddressCounty, r.address_county);
    PutText(img, R::kAddressStreet, r.address_street);
    PutText(img, R::kAddressNumber, r.address_number);
    PutText(img, R::kAddressPostalCode, r.address_postal_code);
    PutText(img, R::kAddressFloor, r.address_floor);
    PutText(img, R::kAddressApartment, r.address_apartment);
    PutText(img, R::kAddressStaircase, r.address_staircase);
    PutText(img, R::kAddressBlock, r.address_block);
    PutText(img, R::kAddressSector, r.address_sector);
    PutChar(img, R::kHasOtherIncome, r.has_other_income);
    PutChar(img, R::kDisabilityGrade, r.disability_grade);
    PutEmployeeDate(img, R::kHireDate, r.hire_date);
    PutEmployeeDate(img, R::kLeaveDate, r.leave_date);
    for (std::size_t m = 0; m < 12; ++m) {
        const std::size_t base = R::kMonthlyDeductions + m * MonthlyDeductionEntry::kSize;
        for (std::size_t k = 0; k < 9; ++k) {
            PutReal6Kept(img, base + 6 * k, r.monthly_deductions[m].values[k]);
        }
    }
    for (std::size_t d = 0; d < R::kDependantCount; ++d) {
        const std::size_t base = R::kDependants + d * DependantEntry::kSize;
        const DependantEntry& e = r.dependants[d];
        PutText(img, base + DependantEntry::kSurname, e.surname);
        PutText(img, base + DependantEntry::kFirstName, e.first_name);
        PutText(img, base + DependantEntry::kPersonalCode, e.personal_code);
        for (std::size_t m = 0; m < 12; ++m) {
            PutReal6Kept(img, base + DependantEntry::kMonthUnits + 6 * m, e.month_units[m]);
        }
        PutChar(img, base + DependantEntry::kRelationship, e.relationship);
        PutChar(img, base + DependantEntry::kDisabilityGrade, e.disability_grade);
    }
    return out;
}

EmployeeIncomeRecord DecodeEmployeeIncomeRecord(ConstBytes image) {
    common::CheckImageSize(image, kEmployeeIncomeRecordSize, "EmployeeIncomeRecord");
    using namespace common;
    EmployeeIncomeRecord r;
    std::copy(image.begin(), image.end(), r.raw.begin());
    r.employee_code = GetText<6>(image, I::kEmployeeCode);
    r.id_card_series = GetText<2>(image, I::kIdCardSeries);
    r.id_card_number = GetText<15>(image, I::kIdCardNumber);
    r.id_card_issue_date = GetText<10>(image, I::kIdCardIssueDate);
    r.id_card_issuer = GetText<20>(image, I::kIdCardIssuer);
    r.registered_contract_number = GetText<13>(image, I::kRegisteredContractNumber);
    r.termination_decision = GetText<13>(image, I::kTerminationDecision);
    r.registered_contract_date = GetText<20>(image, I::kRegisteredContractDate);
    r.termination_decision_date = GetText<20>(image, I::kTerminationDecisionDate);
    for (int row = 0; row < MonthlyHistory::kRows; ++row) {
        for (int m = 1; m <= MonthlyHistory::kColumns; ++m) {
            r.monthly_history
                .values[static_cast<std::size_t>(row)][static_cast<std::size_t>(m - 1)] =
                GetReal6(image, I::HistoryOffset(row, m));
        }
    }
    r.contract_code = GetChar(image, I::kContractCode);
    r.part_time_code = GetChar(image, I::kPartTimeCode);
    r.fiscal_sheet_code = GetChar(image, I::kFiscalSheetCode);
    r.importance = GetChar(image, I::kImportance);
    r.payroll_state = GetChar(image, I::kPayrollState);
    r.phone = GetText<20>(image, I::kPhone);
    r.health_house_name = GetText<20>(image, I::kHealthHouseName);
    r.work_book_series = GetText<20>(image, I::kWorkBookSeries);
    r.work_book_number = GetText<20>(image, I::kWorkBookNumber);
    r.bank_number = GetReal6(image, I::kBankNumber);
    r.leave_and_seniority = GetReal6(image, I::kLeaveAndSeniority);
    r.salary_multiplier = GetReal6(image, I::kSalaryMultiplier);
    r.health_house_code = GetReal6(image, I::kHealthHouseCode);
    r.contract_number = GetText<10>(image, I::kContractNumber);
    r.contract_date = GetText<10>(image, I::kContractDate);
    return r;
}

std::array<std::uint8_t, kEmployeeIncomeRecordSize> EncodeEmployeeIncomeRecord(
    const EmployeeIncomeRecord& r) {
    using namespace common;
    std::array<std::uint8_t, kEmployeeIncomeRecordSize> out = r.raw;
    Bytes img(out);
    PutText(img, I::kEmployeeCode, r.employee_code);
    PutText(img, I::kIdCardSeries, r.id_card_series);
    PutText(img, I::kIdCardNumber, r.id_card_number);
    PutText(img, I::kIdCardIssueDate, r.id_card_issue_date);
    PutText(img, I::kIdCardIssuer, r.id_card_issuer);
    PutText(img, I::kRegisteredContractNumber, r.registered_contract_number);
    PutText(img, I::kTerminationDecision, r.termination_decision);
    PutText(img, I::kRegisteredContractDate, r.registered_contract_date);
    PutText(img, I::kTerminationDecisionDate, r.termination_decision_date);
    for (int row = 0; row < MonthlyHistory::kRows; ++row) {
        for (int m = 1; m <= MonthlyHistory::kColumns; ++m) {
            PutReal6Kept(img, I::HistoryOffset(row, m), r.monthly_history.at(row, m));
        }
    }
    PutChar(img, I::kContractCode, r.contract_code);
    PutChar(img, I::kPartTimeCode, r.part_time_code);
    PutChar(img, I::kFiscalSheetCode, r.fiscal_sheet_code);
    PutChar(img, I::kImportance, r.importance);
    PutChar(img, I::kPayrollState, r.payroll_state);
    PutText(img, I::kPhone, r.phone);
    PutText(img, I::kHealthHouseName, r.health_house_name);
    PutText(img, I::kWorkBookSeries, r.work_book_series);
    PutText(img, I::kWorkBookNumber, r.work_book_number);
    PutReal6Kept(img, I::kBankNumber, r.bank_number);
    PutReal6Kept(img, I::kLeaveAndSeniority, r.leave_and_seniority);
    PutReal6Kept(img, I::kSalaryMultiplier, r.salary_multiplier);
    PutReal6Kept(img, I::kHealthHouseCode, r.health_house_code);
    PutText(img, I::kContractNumber, r.contract_number);
    PutText(img, I::kContractDate, r.contract_date);
    return out;
}

void InitEmployeeRecord(EmployeeRecord& record, std::string_view employee_code,
                        const common::CalendarDate& working_date) {
    record = EmployeeRecord{};
    record.employee_code = employee_code.substr(0, 6);
    common::Bytes img(record.raw);
    common::PutTextStr(img, R::kReserved43, 20, "0");
    common::PutChar(img, R::kReserved373, ' ');
    common::PutChar(img, R::kReserved373 + 1, ' ');
    record.personal_code = "0" + std::string(12, ' ');
    record.has_other_income = ' ';
    record.disability_grade = '0';
    record.hire_date = {working_date.day, working_date.month, working_date.year};
    record.leave_date = {0, 1, kNoLeaveYear};
    for (DependantEntry& d : record.dependants) {
        d.relationship = '0';
        d.disability_grade = '0';
    }
}

void InitEmployeeIncomeRecord(EmployeeIncomeRecord& record, std::string_view employee_code,
                              const common::CalendarDate& working_date) {
    record = EmployeeIncomeRecord{};
    const std::string_view code = employee_code.substr(0, 6);
    record.employee_code = code;
    for (int m = 1; m <= MonthlyHistory::kColumns; ++m) {
        record.monthly_history.at(kSickPayRate, m) = 0.85;
    }
    record.contract_code = '0';
    record.part_time_code = '0';
    record.fiscal_sheet_code = '1';
    record.importance = 'C';
    record.payroll_state = '0';
    common::PutTextStr(common::Bytes(record.raw), I::kReserved1729, 20, " ");
    record.bank_number = 0;
    record.leave_and_seniority = 0;
    record.salary_multiplier = 1;
    record.health_house_code = 0;
    record.contract_number = code;
    record.contract_date = common::FormatDate(working_date);
}

char ImportanceLetter(char stored) {
    return (stored == 'A' || stored == 'B' || stored == 'C') ? stored : 'C';
}

std::string DisplayName(const EmployeeRecord& record) {
    std::string name = record.surname.str() + " " + record.first_name.str();
    if (name.size() > 41) name.resize(41);
    return name;
}

LeaveAndSeniority SplitLeaveAndSeniority(double packed, int default_leave_days) {
    const common::Packed9 p = common::SplitPacked9(packed);
    LeaveAndSeniority v;
    v.remaining_days = p.high;
    v.yearly_days = p.middle == 0 ? default_leave_days : p.middle;
    v.seniority_years = p.low > 50 ? 0 : p.low;
    return v;
}

double PackLeaveAndSeniority(const LeaveAndSeniority& v) {
    return v.remaining_days * 1000000.0 + v.yearly_days * 1000.0 + v.seniority_years;
}

}  // namespace personnel
