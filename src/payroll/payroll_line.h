#pragma once
// PayrollLine: the 668-byte record of a month's payroll file STATmm.DAT, one per
// employee paid in the month. It keeps the image it was decoded from, so
// reserved bytes and text tails survive a read and write-back unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/counted_text.h"
#include "common/field_table.h"
#include "common/record_codec.h"

namespace payroll {

inline constexpr std::size_t kPayrollLineSize = 668;

// "STAT" + the month as two digits + ".DAT" (month 1..12, else std::out_of_range),
// and that file in a company folder (found whatever the case of its name).
std::string PayrollFileName(int month);
std::filesystem::path PayrollFile(const std::filesystem::path& company_folder, int month);

// What the clerk is told to do when a line or slot no longer matches the month index.
inline constexpr std::string_view kRebuildIndex = "REFACETI INDEXUL (REDESCHIDETI SOCIETATEA).";

// A month link that no longer holds its employee stops the month's computation:
// a FileError naming `path` (record `record` missing, or of another employee).
[[noreturn]] void ThrowStaleMonthLink(const std::filesystem::path& path, std::size_t record,
                                      std::int32_t code, bool missing);

// Values of PayrollLine::category. Codes 6, 7 and 8 have no text but are
// accepted: the calculation treats 7 like 0, 8 like 2 and 6 like the conventions.
enum EmployeeCategory : std::int32_t {
    kCategoryNormal = 0,                   // "ANGAJATI CAS NORMAL"
    kCategoryOwner = 1,                    // "PATRON"
    kCategoryTaxExempt = 2,                // "SCUTITI DE IMPOZIT"
    kCategoryConventions = 3,              // "CONVENTII"
    kCategoryAuditors = 4,                 // "CENZORI,  C.A. SI  CONTR.MANAG."
    kCategoryPensionerConventions = 5,     // "PENSIONARI IN CONVENTIE"
    kCategoryUnnamed6 = 6,                 // no text; computed like 3
    kCategoryUnnamedEmployees = 7,         // no text; computed like 0
    kCategoryUnnamedTaxExempt = 8,         // no text; computed like 2
    kCategoryConventionsWithCas = 9,       // "CONVENTII CU  CAS"
    kCategoryPensionersWithContract = 10,  // "PENSIONARI CU CONTRACT"
    kCategoryConventionsTaxed16 = 11,      // "CONVENTII IMPOZITATE CU 16%"
    kCategoryCopyrightContracts = 18,      // "CONTRACTE DREPTURI AUTOR"
    kCategoryCivilCodeContracts = 19,      // "CONTR.INCHETIATE CF.COD CIVIL"
};

// The category's text, "" for a code without one.
std::string_view EmployeeCategoryText(std::int32_t category);

// The recapitulation group of a category: 0, 2, 10 -> '0'; 1 -> '1'; 3 -> '3';
// 4, 6 -> '4'; 5 -> '5'; 7, 8 -> '7'; 9 -> '9'; 11 -> '2'; 18, 19 -> 'X'; any
// other code keeps `previous_group` (the group of the line before).
char CategoryGroup(std::int32_t category, char previous_group);

struct PayrollLine {
    static constexpr std::size_t kSize = kPayrollLineSize;
    // Field offsets.
    static constexpr std::size_t kEmployeeCode = 0;
    static constexpr std::size_t kOccupationCode = 7;
    static constexpr std::size_t kSurname = 14;
    static constexpr std::size_t kFirstName = 35;
    static constexpr std::size_t kCategory = 56;
    static constexpr std::size_t kPaymentPlace = 60;
    static constexpr std::size_t kCalcType = 64;
    static constexpr std::size_t kHoursWorked = 68;
    static constexpr std::size_t kNormHours = 72;
    static constexpr std::size_t kPersonalCode = 76;
    static constexpr std::size_t kBaseSalary = 90;
    static constexpr std::size_t kAdvance = 96;
    static constexpr std::size_t kDeductionType = 102;
    static constexpr std::size_t kRestToPay = 108;
    static constexpr std::size_t kInsuredCode = 114;
    static constexpr std::size_t kGross = 120;
    static constexpr std::size_t kIncomeTax = 126;
    static constexpr std::size_t kHealthContribution = 132;
    static constexpr std::size_t kPensionBase = 138;
    static constexpr std::size_t kUnemploymentContribution = 144;
    static constexpr std::size_t kPensionContribution = 150;
    static constexpr std::size_t kReserved156 = 156;
    static constexpr std::size_t kBonusPercentBase = 162;
    static constexpr std::size_t kBonusPercentHours = 222;
    static constexpr std::size_t kBonusFixed = 282;
    static constexpr std::size_t kBonusHours = 342;
    static constexpr std::size_t kSalaryPercent = 402;
    static constexpr std::size_t kVacationPay = 408;
    static constexpr std::size_t kSickPay = 414;
    static constexpr std::size_t kSickPayFund = 420;
    static constexpr std::size_t kPremiums = 426;
    static constexpr std::size_t kVacationPaid = 432;
    static constexpr std::size_t kSickPaid = 438;
    static constexpr std::size_t kPremiumsPaid = 444;
    static constexpr std::size_t kAdjustments = 450;
    static constexpr std::size_t kDeductions = 456;
    static constexpr std::size_t kTechUnemploymentHours = 636;
    static constexpr std::size_t kTechUnemploymentPay = 642;
    static constexpr std::size_t kReserved648 = 648;
    static constexpr std::size_t kPartTimeCode = 666;
    static constexpr std::size_t kContractCode = 667;

    static constexpr std::size_t kBonusCount = 10;
    static constexpr std::size_t kDeductionCount = 30;

    common::CountedText<6> employee_code;    // marca, decimal digits: the key of the line
    common::CountedText<6> occupation_code;  // printed in the "Func." column
    common::CountedText<20> surname;
    common::CountedText<20> first_name;
    std::int32_t category = 0;       // EmployeeCategory
    std::int32_t payment_place = 0;  // code in PaymentPlaceList
    // 0 normal, 1 reverse from rest to pay, 2 from realised gross, 3 reverse on base salary.
    std::int32_t calc_type = 0;
    std::int32_t hours_worked = 0;
    std::int32_t norm_hours = 0;  // full-time norm of the month
    common::CountedText<13> personal_code;
    double base_salary = 0;
    double advance = 0;
    double deduction_type = 15;  // 15 (default), 0, 30, 31, 32
    double rest_to_pay = 0;
    double insured_code = 0;
    double gross = 0;
    double income_tax = 0;
    double health_contribution = 0;
    double pension_base = 0;
    double unemployment_contribution = 0;
    double pension_contribution = 0;
    double reserved_156 = 0;
    std::array<double, kBonusCount> bonus_percent_base{};
    std::array<double, kBonusCount> bonus_percent_hours{};
    std::array<double, kBonusCount> bonus_fixed{};
    std::array<double, kBonusCount> bonus_hours{};
    // 1 means 100 %; 0 means no timesheet was entered for the month.
    double salary_percent = 0;
    double vacation_pay = 0;
    double sick_pay = 0;
    double sick_pay_fund = 0;
    double premiums = 0;
    double vacation_paid = 0;
    double sick_paid = 0;
    double premiums_paid = 0;
    double adjustments = 0;
    // Deduction i of the company's deduction list; slot 29 also carries the
    // pension contribution of category 9.
    std::array<double, kDeductionCount> deductions{};
    double tech_unemployment_hours = 0;
    double tech_unemployment_pay = 0;
    // The first holds, from 2024, the month's medical-leave pay on which no
    // health contribution is owed (set with the medical leave; see
    // sick_pay_cass_exempt()). The old program leaves them 0.
    std::array<double, 3> reserved_648{};
    // '0' full 8 h/day, '1' 2 h, '2' 4 h, '3' 6 h, '4' 3 h, '5' 5 h, '6' 7 h,
    // '7' 1 h; ' ' not yet set.
    char part_time_code = ' ';
    // '0' NEDETERMINAT, '1' DETERMINATA, '2' CONVENTIE CIVILA, '3' CONTR.SUSPENDAT,
    // '4' SOMAJ TEHNIC; ' ' not yet set.
    char contract_code = ' ';

    // The image the line was decoded from (zeros for a fresh line).
    std::array<std::uint8_t, kSize> raw{};

    double& sick_pay_cass_exempt() { return reserved_648[0]; }
    double sick_pay_cass_exempt() const { return reserved_648[0]; }
};

// Decoding takes an image of exactly 668 bytes (std::invalid_argument
// otherwise). Encoding writes every field over a copy of `raw`; a real whose
// value did not change keeps its stored bytes. Throws common::Real6RangeError
// (nothing produced) for a value the 6-byte real cannot hold.
PayrollLine DecodePayrollLine(common::ConstBytes image);
// The first field of a 668-byte image that no genuine line holds (an
// employee code that is not a number, hours beyond a month's, amounts beyond
// common::kMaxAmount, ...); nothing for a sound line.
std::optional<common::FieldFault> PayrollLineFault(common::ConstBytes image);
std::array<std::uint8_t, kPayrollLineSize> EncodePayrollLine(const PayrollLine& line);

// The norm hours a new line gets: 176 until a month index of this thread sets
// it (each thread its own, for companies computed side by side).
inline constexpr std::int32_t kInitialNormHours = 176;
std::int32_t DefaultNormHours();
void SetDefaultNormHours(std::int32_t hours);

// Clears a line. With keep_identity false the identification and the
// employee's entered data go too (codes, names, category, payment place, base
// salary, advance, deduction type back to 15, work norm and contract ' ', the
// bonus percentages and fixed bonuses; personal code thirteen blanks). Both
// modes reset the calculation type, the hours, every output, every leave and
// premium amount, the salary coefficient (no timesheet), the 30 deductions and
// the reserved amounts, and set norm_hours to `norm_hours`.
void InitPayrollLine(PayrollLine& line, bool keep_identity, std::int32_t norm_hours);
inline void InitPayrollLine(PayrollLine& line, bool keep_identity) {
    InitPayrollLine(line, keep_identity, DefaultNormHours());
}

// The norm for a work-norm code: norm * k / 8 with k = 2, 4, 6, 3, 5, 7, 1 for
// '1'..'7', truncated; any other code leaves the norm unchanged.
std::int32_t PartTimeNorm(std::int32_t norm_hours, char part_time_code);

}  // namespace payroll
