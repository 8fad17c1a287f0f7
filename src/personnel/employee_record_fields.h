/*
 * Ties byte ranges of the two stored employee records to members of EmployeeRecord and
 * EmployeeIncomeRecord through constant tables. A Field gives offset, width, storage kind and
 * member; a Group lays a smaller table over a block inside the record, which is why the date,
 * deduction, dependant and history tables must be defined before the record tables that use them.
 * Within attaches a rule for the values, with the Romanian label that goes with it. The tables are
 * compile-time constants with no state to set up, and the assertions at the end stop the build
 * when a record table does not pass.
 */
#pragma once
// The field tables of the two employee records, VENIT.DAT and EVIDE.DAT: the
// layouts, and what a genuine record holds in each field. Beside the records'
// codecs, they serve the passes over whole files that read or write a few
// fields of stored records (common::ReadField, common::SpotOf).

#include "common/field_table.h"
#include "common/record_limits.h"
#include "personnel/employee_record.h"

namespace personnel {

namespace record_fields {

using R = EmployeeRecord;
using I = EmployeeIncomeRecord;
using common::Field;
using namespace common::field_kinds;
using common::Group;
using common::MakeFieldTable;

// Day, month, year.
inline constexpr auto kEmployeeDateFields = MakeFieldTable<EmployeeDate>(
    12, Field(0, 4, kInt32, &EmployeeDate::day), Field(4, 4, kInt32, &EmployeeDate::month),
    Field(8, 4, kInt32, &EmployeeDate::year));

using common::Amount;

// A single Field spans the whole array: 54 bytes at 6 bytes a real make nine values, all under the
// same Amount rule. The journal layout walks the same entry in steps of 6, so a change of width or
// value kind here has to be matched there. The record table repeats the entry twelve times, once
// for a month.
inline constexpr auto kMonthlyDeductionFields = MakeFieldTable<MonthlyDeductionEntry>(
    MonthlyDeductionEntry::kSize,
    Field(0, 54, kReal6, &MonthlyDeductionEntry::values).Within(Amount("VALOAREA")));

using D = DependantEntry;
// Offsets come from DependantEntry while widths are written out, so moving a member needs only its
// constant, but resizing one needs the number here changed too. The month units take 72 bytes,
// which is twelve reals of 6 bytes, one for a month. Only they carry a rule of their own; the
// record table puts its label on the dependants as a group.
inline constexpr auto kDependantFields = MakeFieldTable<DependantEntry>(
    D::kSize, Field(D::kSurname, 21, kText, &D::surname),
    Field(D::kFirstName, 21, kText, &D::first_name),
    Field(D::kPersonalCode, 14, kText, &D::personal_code),
    Field(D::kMonthUnits, 72, kReal6, &D::month_units).Within(Amount("UNITATI DE DEDUCERE")),
    Field(D::kRelationship, 1, kChar, &D::relationship),
    Field(D::kDisabilityGrade, 1, kChar, &D::disability_grade));

// VENIT.DAT. The reserved areas at 106 and 154 are no member: their bytes stay
// as read.
inline constexpr auto kEmployeeRecordFields = MakeFieldTable<EmployeeRecord>(
    R::kSize,
    Field(R::kEmployeeCode, 7, kText, &R::employee_code).Within(common::EmployeeCodeText("MARCA")),
    Field(R::kOccupationCode, 15, kText, &R::occupation_code),
    Field(R::kOccupationName, 21, kText, &R::occupation_name),
    Field(R::kReserved43, 21, kText, &R::reserved_43),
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
    Field(R::kReserved373, 2, kChar, &R::reserved_373),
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

// The rows are stored one after another, so one Field of kRows * kRowSize bytes covers the block.
// Its single Amount rule therefore applies to hours and rates as well as to money. The rule sits
// on this inner field, and the income record's Group adds none. What a row means is not recorded
// here: the journal layout names the rows by their position.
inline constexpr auto kMonthlyHistoryFields = MakeFieldTable<MonthlyHistory>(
    MonthlyHistory::kRows * MonthlyHistory::kRowSize,
    Field(0, MonthlyHistory::kRows* MonthlyHistory::kRowSize, kReal6, &MonthlyHistory::values)
        .Within(Amount("ISTORICUL LUNAR")));

// EVIDE.DAT. The reserved area at 1768 is no member.
inline constexpr auto kIncomeRecordFields = MakeFieldTable<EmployeeIncomeRecord>(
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
    Field(I::kReserved1729, 21, kText, &I::reserved_1729),
    Field(I::kBankNumber, 6, kReal6, &I::bank_number)
        .Within(common::InRange("CONT BANCAR", -common::kMaxCode, common::kMaxCode)),
    Field(I::kLeaveAndSeniority, 6, kReal6, &I::leave_and_seniority)
        .Within(Amount("CONCEDIU SI VECHIME")),
    Field(I::kSalaryMultiplier, 6, kReal6, &I::salary_multiplier)
        .Within(common::BonusPercent("COEFICIENT SALAR")),
    Field(I::kHealthHouseCode, 6, kReal6, &I::health_house_code)
        .Within(common::InRange("CASA SANATATE", -common::kMaxCode, common::kMaxCode)),
    Field(I::kContractNumber, 11, kText, &I::contract_number),
    Field(I::kContractDate, 11, kText, &I::contract_date));

}  // namespace record_fields

using record_fields::kEmployeeDateFields;
using record_fields::kEmployeeRecordFields;
using record_fields::kIncomeRecordFields;
using record_fields::kMonthlyDeductionFields;
using record_fields::kMonthlyHistoryFields;
// Checked while compiling, so a table that fails never reaches a program that reads or writes the
// file. The smaller tables have no assertion of their own here; they take part as groups of the
// record tables.
static_assert(common::FieldTableIsSound(kEmployeeRecordFields));
// The same check for the income record. An area left out of the table on purpose, such as the one
// at 1768, has no member to read into or write from, so code working through the table does not
// see it.
static_assert(common::FieldTableIsSound(kIncomeRecordFields));

}  // namespace personnel
