#include "personnel/employee_record.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "common/field_table.h"
#include "common/numeric.h"
#include "common/record_limits.h"
#include "personnel/employee_record_fields.h"

namespace personnel {

namespace {

using common::ConstBytes;
using R = EmployeeRecord;
using I = EmployeeIncomeRecord;

static_assert(R::kDependants + R::kDependantCount * DependantEntry::kSize == kEmployeeRecordSize);
static_assert(R::kMonthlyDeductions + 12 * MonthlyDeductionEntry::kSize == R::kDependants);
static_assert(I::HistoryOffset(MonthlyHistory::kRows, 1) == I::kContractCode);
static_assert(I::HistoryOffset(kBaseSalary, 12) == 1286);
static_assert(common::SpotOf(kIncomeRecordFields, &I::monthly_history)
                  .Member(kMonthlyHistoryFields, &MonthlyHistory::values)[kBaseSalary][11]
                  .offset == I::HistoryOffset(kBaseSalary, 12));
static_assert(I::kContractDate + 11 == kEmployeeIncomeRecordSize);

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

std::optional<common::FieldFault> EmployeeRecordFault(ConstBytes image) {
    return common::FirstFieldOutOfLimits(kEmployeeRecordFields, image);
}

std::optional<common::FieldFault> EmployeeIncomeRecordFault(ConstBytes image) {
    return common::FirstFieldOutOfLimits(kIncomeRecordFields, image);
}

EmployeeRecord DecodeEmployeeRecord(ConstBytes image) {
    return common::DecodeRecord(kEmployeeRecordFields, image, "EmployeeRecord");
}

std::array<std::uint8_t, kEmployeeRecordSize> EncodeEmployeeRecord(const EmployeeRecord& r) {
    return common::EncodeRecord(kEmployeeRecordFields, r);
}

EmployeeIncomeRecord DecodeEmployeeIncomeRecord(ConstBytes image) {
    return common::DecodeRecord(kIncomeRecordFields, image, "EmployeeIncomeRecord");
}

std::array<std::uint8_t, kEmployeeIncomeRecordSize> EncodeEmployeeIncomeRecord(
    const EmployeeIncomeRecord& r) {
    return common::EncodeRecord(kIncomeRecordFields, r);
}

void InitEmployeeRecord(EmployeeRecord& record, std::string_view employee_code,
                        const common::CalendarDate& working_date) {
    record = EmployeeRecord{};
    record.employee_code = employee_code;
    record.reserved_43 = "0";
    record.reserved_373 = {' ', ' '};
    record.personal_code = "0" + std::string(record.personal_code.kCapacity - 1, ' ');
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
    // The contract number starts as the code, cut as the code field cuts it.
    const std::string_view code = employee_code.substr(0, record.employee_code.kCapacity);
    record.employee_code = code;
    for (int m = 1; m <= MonthlyHistory::kColumns; ++m) {
        record.monthly_history.at(kSickPayRate, m) = 0.85;
    }
    record.contract_code = '0';
    record.part_time_code = '0';
    record.fiscal_sheet_code = '1';
    record.importance = 'C';
    record.payroll_state = '0';
    record.reserved_1729 = " ";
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

std::string EmployeeDateText(const EmployeeDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day % 100, d.month % 100, d.year % 10000);
    return text;
}

std::string DisplayName(std::string_view surname, std::string_view first_name) {
    std::string name = std::string(surname) + " " + std::string(first_name);
    if (name.size() > 41) name.resize(41);
    return name;
}

std::string DisplayName(const EmployeeRecord& record) {
    return DisplayName(record.surname.str(), record.first_name.str());
}

std::string ListedName(const EmployeeRecord& record) {
    return DisplayName(record).substr(0, record.surname.kCapacity);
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
