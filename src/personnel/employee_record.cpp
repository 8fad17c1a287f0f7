/*
 * Converts the fixed-size images of the two personnel files to structs and back. One constexpr
 * table per record holds each field's offset, stored width, kind and limits, and the same table
 * serves the fault check, decoding and encoding, so the three cannot disagree. The reserved areas
 * are in no table and reach the file only through the record's raw image, which is why the Init
 * functions write some defaults there and the others into members. The remaining helpers turn
 * stored values into display texts and split or pack the leave figure.
 */
#include "personnel/employee_record.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "common/field_table.h"
#include "common/numeric.h"
#include "common/record_limits.h"

namespace personnel {

namespace {

using common::ConstBytes;
using R = EmployeeRecord;
using I = EmployeeIncomeRecord;

// Twenty entries of 130 bytes from offset 1048 end at 3648, the record size.
static_assert(R::kDependants + R::kDependantCount * DependantEntry::kSize == kEmployeeRecordSize);
// 400 + 12 * 54 = 1048: the deductions end exactly where the dependants begin.
static_assert(R::kMonthlyDeductions + 12 * MonthlyDeductionEntry::kSize == R::kDependants);
// Row 18 is one past the last, so its offset, 128 + 84 * 18 = 1640, is the first byte after the
// table.
static_assert(I::HistoryOffset(MonthlyHistory::kRows, 1) == I::kContractCode);
// Checks a cell inside the table, which a wrong row or column width would move: 128 + 84 * 13 + 6
// * 11 = 1286.
static_assert(I::HistoryOffset(kBaseSalary, 12) == 1286);
static_assert(I::kContractDate + 11 == kEmployeeIncomeRecordSize);

using common::Field;
using namespace common::field_kinds;
using common::Group;
using common::MakeFieldTable;

// Day, month, year.
constexpr auto kEmployeeDateFields = MakeFieldTable<EmployeeDate>(
    12, Field(0, 4, kInt32, &EmployeeDate::day), Field(4, 4, kInt32, &EmployeeDate::month),
    Field(8, 4, kInt32, &EmployeeDate::year));

// The limits are symmetric, so negative amounts such as corrections pass.
constexpr common::FieldLimits Amount(const char* label) {
    return common::InRange(label, -common::kMaxAmount, common::kMaxAmount);
}

// One field covers the whole array: 54 bytes are nine reals of 6 bytes.
constexpr auto kMonthlyDeductionFields = MakeFieldTable<MonthlyDeductionEntry>(
    MonthlyDeductionEntry::kSize,
    Field(0, 54, kReal6, &MonthlyDeductionEntry::values).Within(Amount("VALOAREA")));

using D = DependantEntry;
// A text takes one byte more in the image than its CountedText capacity, so CountedText<20> is 21
// wide here. The month units are twelve 6-byte reals, 72 bytes.
constexpr auto kDependantFields = MakeFieldTable<DependantEntry>(
    D::kSize, Field(D::kSurname, 21, kText, &D::surname),
    Field(D::kFirstName, 21, kText, &D::first_name),
    Field(D::kPersonalCode, 14, kText, &D::personal_code),
    Field(D::kMonthUnits, 72, kReal6, &D::month_units).Within(Amount("UNITATI DE DEDUCERE")),
    Field(D::kRelationship, 1, kChar, &D::relationship),
    Field(D::kDisabilityGrade, 1, kChar, &D::disability_grade));

// VENIT.DAT. The reserved areas at 43, 106, 154 and 373 are no member: their
// bytes stay as read.
constexpr auto kEmployeeFields = MakeFieldTable<EmployeeRecord>(
    R::kSize,
    Field(R::kEmployeeCode, 7, kText, &R::employee_code).Within(common::EmployeeCodeText("MARCA")),
    Field(R::kOccupationCode, 15, kText, &R::occupation_code),
    Field(R::kOccupationName, 21, kText, &R::occupation_name),
    Field(R::kSalaryCard, 21, kText, &R::salary_card),
    Field(R::kDeductionCard, 21, kText, &R::deduction_card),
    Field(R::kSalaryCardTail, 9, kText, &R::salary_card_tail),
    Field(R::kDeductionCardTail, 9, kText, &R::deduction_card_tail),
    Field(R::kOccupationShort, 9, kText, &R::occupation_short),
    Field(R::kPersonalCode, 14, kText, &R::personal_code),
    Field(R::kSurname, 21, kText, &R::surname), Field(R::kFirstName, 21, kText, &R::first_name),
    Field(R::kAddressLocality, 21, kText, &R::address_locality),
    Field(R::kAddressCounty, 21, kText, &R::address_county),
    Field(R::kAddressStreet, 21, kText, &R::address_street),
    Field(R::kAddressNumber, 9, kText, &R::address_number),
    Field(R::kAddressPostalCode, 9, kText, &R::address_postal_code),
    Field(R::kAddressFloor, 9, kText, &R::address_floor),
    Field(R::kAddressApartment, 9, kText, &R::address_apartment),
    Field(R::kAddressStaircase, 9, kText, &R::address_staircase),
    Field(R::kAddressBlock, 9, kText, &R::address_block),
    Field(R::kAddressSector, 9, kText, &R::address_sector),
    Field(R::kHasOtherIncome, 1, kChar, &R::has_other_income),
    Field(R::kDisabilityGrade, 1, kChar, &R::disability_grade),
    Group(R::kHireDate, 12, &R::hire_date, kEmployeeDateFields)
        .Within(common::RealDate("DATA ANGAJARII")),
    Group(R::kLeaveDate, 12, &R::leave_date, kEmployeeDateFields)
        .Within(common::RealDate("DATA PLECARII")),
    Group(R::kMonthlyDeductions, 12 * MonthlyDeductionEntry::kSize, &R::monthly_deductions,
          kMonthlyDeductionFields)
        .Within(common::Named("RETINERI LUNARE")),
    Group(R::kDependants, R::kDependantCount* D::kSize, &R::dependants, kDependantFields)
        .Within(common::Named("PERSOANA IN INTRETINERE")));
// Evaluated by the compiler, so a table that fails the check stops the build before it can touch a
// file.
static_assert(common::FieldTableIsSound(kEmployeeFields));

// The history is a single field of 18 * 84 = 1512 bytes, unused columns included, so those are
// read and written with the rest.
constexpr auto kMonthlyHistoryFields = MakeFieldTable<MonthlyHistory>(
    MonthlyHistory::kRows * MonthlyHistory::kRowSize,
    Field(0, MonthlyHistory::kRows* MonthlyHistory::kRowSize, kReal6, &MonthlyHistory::values)
        .Within(Amount("ISTORICUL LUNAR")));

// EVIDE.DAT. The reserved areas at 1729 and 1768 are no member.
constexpr auto kIncomeFields = MakeFieldTable<EmployeeIncomeRecord>(
    I::kSize,
    Field(I::kEmployeeCode, 7, kText, &I::employee_code).Within(common::EmployeeCodeText("MARCA")),
    Field(I::kIdCardSeries, 3, kText, &I::id_card_series),
    Field(I::kIdCardNumber, 16, kText, &I::id_card_number),
    Field(I::kIdCardIssueDate, 11, kText, &I::id_card_issue_date),
    Field(I::kIdCardIssuer, 21, kText, &I::id_card_issuer),
    Field(I::kRegisteredContractNumber, 14, kText, &I::registered_contract_number),
    Field(I::kTerminationDecision, 14, kText, &I::termination_decision),
    Field(I::kRegisteredContractDate, 21, kText, &I::registered_contract_date),
    Field(I::kTerminationDecisionDate, 21, kText, &I::termination_decision_date),
    Group(I::kMonthlyHistory, MonthlyHistory::kRows* MonthlyHistory::kRowSize, &I::monthly_history,
          kMonthlyHistoryFields),
    Field(I::kContractCode, 1, kChar, &I::contract_code),
    Field(I::kPartTimeCode, 1, kChar, &I::part_time_code),
    Field(I::kFiscalSheetCode, 1, kChar, &I::fiscal_sheet_code),
    Field(I::kImportance, 1, kChar, &I::importance),
    Field(I::kPayrollState, 1, kChar, &I::payroll_state), Field(I::kPhone, 21, kText, &I::phone),
    Field(I::kHealthHouseName, 21, kText, &I::health_house_name),
    Field(I::kWorkBookSeries, 21, kText, &I::work_book_series),
    Field(I::kWorkBookNumber, 21, kText, &I::work_book_number),
    Field(I::kBankNumber, 6, kReal6, &I::bank_number)
        .Within(common::InRange("CONT BANCAR", -common::kMaxCode, common::kMaxCode)),
    Field(I::kLeaveAndSeniority, 6, kReal6, &I::leave_and_seniority)
        .Within(Amount("CONCEDIU SI VECHIME")),
    Field(I::kSalaryMultiplier, 6, kReal6, &I::salary_multiplier)
        .Within(common::InRange("COEFICIENT SALAR", -common::kMaxBonusPercent,
                                common::kMaxBonusPercent)),
    Field(I::kHealthHouseCode, 6, kReal6, &I::health_house_code)
        .Within(common::InRange("CASA SANATATE", -common::kMaxCode, common::kMaxCode)),
    Field(I::kContractNumber, 11, kText, &I::contract_number),
    Field(I::kContractDate, 11, kText, &I::contract_date));
static_assert(common::FieldTableIsSound(kIncomeFields));

}  // namespace

double& MonthlyHistory::at(int row, int month) {
    // Tested before the casts below, which would turn a negative row or month into a huge index.
    if (row < 0 || row >= kRows || month < 1 || month > kColumns) {
        throw std::out_of_range("MonthlyHistory: row " + std::to_string(row) + " month " +
                                std::to_string(month));
    }
    // Rows count from 0 but months from 1: at(kBaseSalary, 12) is values[13][11].
    return values[static_cast<std::size_t>(row)][static_cast<std::size_t>(month - 1)];
}
double MonthlyHistory::at(int row, int month) const {
    // Casting const away lets both overloads share one range check; the other overload only
    // locates the element and changes nothing.
    return const_cast<MonthlyHistory*>(this)->at(row, month);
}

// Works on the raw bytes, so an image can be checked before it is decoded.
std::optional<common::FieldFault> EmployeeRecordFault(ConstBytes image) {
    return common::FirstFieldOutOfLimits(kEmployeeFields, image);
}

std::optional<common::FieldFault> EmployeeIncomeRecordFault(ConstBytes image) {
    return common::FirstFieldOutOfLimits(kIncomeFields, image);
}

EmployeeRecord DecodeEmployeeRecord(ConstBytes image) {
    return common::DecodeRecord(kEmployeeFields, image, "EmployeeRecord");
}

// The members reserved_43 and reserved_373 have no table field, so a value set in them does not
// reach the image. Change those bytes in raw.
std::array<std::uint8_t, kEmployeeRecordSize> EncodeEmployeeRecord(const EmployeeRecord& r) {
    return common::EncodeRecord(kEmployeeFields, r);
}

EmployeeIncomeRecord DecodeEmployeeIncomeRecord(ConstBytes image) {
    return common::DecodeRecord(kIncomeFields, image, "EmployeeIncomeRecord");
}

std::array<std::uint8_t, kEmployeeIncomeRecordSize> EncodeEmployeeIncomeRecord(
    const EmployeeIncomeRecord& r) {
    return common::EncodeRecord(kIncomeFields, r);
}

void InitEmployeeRecord(EmployeeRecord& record, std::string_view employee_code,
                        const common::CalendarDate& working_date) {
    // Clears raw as well, so it must come before the writes to the reserved areas below; after
    // them it would wipe them out.
    record = EmployeeRecord{};
    record.employee_code = employee_code.substr(0, 6);
    common::Bytes img(record.raw);
    common::PutTextStr(img, R::kReserved43, 20, "0");
    common::PutChar(img, R::kReserved373, ' ');
    common::PutChar(img, R::kReserved373 + 1, ' ');
    // One digit and twelve blanks fill all thirteen characters of the code.
    record.personal_code = "0" + std::string(12, ' ');
    record.has_other_income = ' ';
    record.disability_grade = '0';
    record.hire_date = {working_date.day, working_date.month, working_date.year};
    // Only the year carries the meaning "still employed"; day 0 is no calendar day.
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
    // Runs to 14, so the two unused columns get the rate too. The other history rows stay zero
    // from the reset above.
    for (int m = 1; m <= MonthlyHistory::kColumns; ++m) {
        record.monthly_history.at(kSickPayRate, m) = 0.85;
    }
    record.contract_code = '0';
    record.part_time_code = '0';
    record.fiscal_sheet_code = '1';
    record.importance = 'C';
    record.payroll_state = '0';
    // Written straight into raw, like the reserved areas of EmployeeRecord, since no table field
    // covers it.
    common::PutTextStr(common::Bytes(record.raw), I::kReserved1729, 20, " ");
    record.bank_number = 0;
    record.leave_and_seniority = 0;
    record.salary_multiplier = 1;
    record.health_house_code = 0;
    // A new slot starts with its employee code as the contract number; six characters fit the ten
    // available.
    record.contract_number = code;
    record.contract_date = common::FormatDate(working_date);
}

char ImportanceLetter(char stored) {
    // The test is case-sensitive: a stored 'a' reads as 'C'.
    return (stored == 'A' || stored == 'B' || stored == 'C') ? stored : 'C';
}

std::string EmployeeDateText(const EmployeeDate& d) {
    char text[16];
    // The remainders bound the length of each part, so the text fits the buffer whatever a damaged
    // date holds. The default leave date {0, 1, 1900} gives "00.01.1900".
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day % 100, d.month % 100, d.year % 10000);
    return text;
}

std::string DisplayName(const EmployeeRecord& record) {
    std::string name = record.surname.str() + " " + record.first_name.str();
    // Two names of 20 characters and the blank between them make exactly 41. An empty first name
    // still leaves the blank at the end.
    if (name.size() > 41) name.resize(41);
    return name;
}

// 5021012 splits into 5 remaining days, 21 yearly days and 12 years. The replaced values do not
// survive a repack: 5000060 with a default of 21 reads as 5, 21 and 0, which packs to 5021000.
LeaveAndSeniority SplitLeaveAndSeniority(double packed, int default_leave_days) {
    const common::Packed9 p = common::SplitPacked9(packed);
    LeaveAndSeniority v;
    v.remaining_days = p.high;
    v.yearly_days = p.middle == 0 ? default_leave_days : p.middle;
    v.seniority_years = p.low > 50 ? 0 : p.low;
    return v;
}

double PackLeaveAndSeniority(const LeaveAndSeniority& v) {
    // The double factors keep the products out of int arithmetic, where 2148 * 1000000 would
    // overflow. Yearly days and seniority have to stay within 0..999, or they carry into the next
    // group: 1000 yearly days would read back as one more remaining day.
    return v.remaining_days * 1000000.0 + v.yearly_days * 1000.0 + v.seniority_years;
}

}  // namespace personnel
