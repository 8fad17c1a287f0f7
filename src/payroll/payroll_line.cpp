#include "payroll/payroll_line.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/field_table.h"
#include "common/paths.h"
#include "common/record_limits.h"
#include "personnel/employee_files.h"
#include "personnel/personnel_register.h"

namespace payroll {

namespace {

using common::ConstBytes;
using L = PayrollLine;

static_assert(L::kBonusPercentHours == L::kBonusPercentBase + 6 * L::kBonusCount);
static_assert(L::kSalaryPercent == L::kBonusHours + 6 * L::kBonusCount);
static_assert(L::kTechUnemploymentHours == L::kDeductions + 6 * L::kDeductionCount);
static_assert(L::kPartTimeCode == L::kReserved648 + 18);
static_assert(L::kContractCode + 1 == kPayrollLineSize);
static_assert(L::kEmployeeCode == 0);  // read by personnel::RecordEmployeeCode

thread_local std::int32_t default_norm_hours = kInitialNormHours;

using common::Field;
using namespace common::field_kinds;

constexpr common::FieldLimits Amount(const char* label) {
    return common::InRange(label, -common::kMaxAmount, common::kMaxAmount);
}
constexpr common::FieldLimits Hours(const char* label) {
    return common::InRange(label, 0, common::kMaxMonthHours);
}
constexpr common::FieldLimits Percent(const char* label) {
    return common::InRange(label, -common::kMaxBonusPercent, common::kMaxBonusPercent);
}

constexpr auto kLineFields = common::MakeFieldTable<PayrollLine>(
    L::kSize,
    Field(L::kEmployeeCode, 7, kText, &L::employee_code).Within(common::EmployeeCodeText("MARCA")),
    Field(L::kOccupationCode, 7, kText, &L::occupation_code),
    Field(L::kSurname, 21, kText, &L::surname), Field(L::kFirstName, 21, kText, &L::first_name),
    Field(L::kCategory, 4, kInt32, &L::category).Within(common::InRange("CATEGORIA", 0, 99)),
    Field(L::kPaymentPlace, 4, kInt32, &L::payment_place),
    Field(L::kCalcType, 4, kInt32, &L::calc_type)
        .Within(common::InRange("TIPUL CALCULULUI", 0, 99)),
    Field(L::kHoursWorked, 4, kInt32, &L::hours_worked).Within(Hours("ORE LUCRATE")),
    Field(L::kNormHours, 4, kInt32, &L::norm_hours).Within(Hours("NORMA DE ORE")),
    Field(L::kPersonalCode, 14, kText, &L::personal_code),
    Field(L::kBaseSalary, 6, kReal6, &L::base_salary)
        .Within(common::InRange("SALARIUL DE BAZA", 0, common::kMaxAmount)),
    Field(L::kAdvance, 6, kReal6, &L::advance).Within(Amount("AVANS")),
    Field(L::kDeductionType, 6, kReal6, &L::deduction_type)
        .Within(common::InRange("TIPUL DEDUCERII", 0, 99)),
    Field(L::kRestToPay, 6, kReal6, &L::rest_to_pay).Within(Amount("REST DE PLATA")),
    Field(L::kInsuredCode, 6, kReal6, &L::insured_code)
        .Within(common::InRange("CODUL DE ASIGURAT", 0, 9999)),
    Field(L::kGross, 6, kReal6, &L::gross).Within(Amount("REALIZAT")),
    Field(L::kIncomeTax, 6, kReal6, &L::income_tax).Within(Amount("IMPOZIT")),
    Field(L::kHealthContribution, 6, kReal6, &L::health_contribution).Within(Amount("SANATATE")),
    Field(L::kPensionBase, 6, kReal6, &L::pension_base).Within(Amount("BAZA CAS")),
    Field(L::kUnemploymentContribution, 6, kReal6, &L::unemployment_contribution)
        .Within(Amount("SOMAJ")),
    Field(L::kPensionContribution, 6, kReal6, &L::pension_contribution).Within(Amount("CAS")),
    Field(L::kReserved156, 6, kReal6, &L::reserved_156).Within(Amount("REZERVAT")),
    Field(L::kBonusPercentBase, 60, kReal6, &L::bonus_percent_base)
        .Within(Percent("PROCENT SPOR DIN SALAR")),
    Field(L::kBonusPercentHours, 60, kReal6, &L::bonus_percent_hours)
        .Within(Percent("PROCENT SPOR ORAR")),
    Field(L::kBonusFixed, 60, kReal6, &L::bonus_fixed).Within(Amount("SPOR IN SUMA FIXA")),
    Field(L::kBonusHours, 60, kReal6, &L::bonus_hours)
        .Within(common::InRange("ORE CU SPOR", -common::kMaxMonthHours, common::kMaxMonthHours)),
    Field(L::kSalaryPercent, 6, kReal6, &L::salary_percent)
        .Within(common::InRange("PROCENT DIN SALAR", 0, common::kMaxPayFactor)),
    Field(L::kVacationPay, 6, kReal6, &L::vacation_pay).Within(Amount("VALOARE CO")),
    Field(L::kSickPay, 6, kReal6, &L::sick_pay).Within(Amount("VALOARE CM")),
    Field(L::kSickPayFund, 6, kReal6, &L::sick_pay_fund).Within(Amount("CM DIN CAS")),
    Field(L::kPremiums, 6, kReal6, &L::premiums).Within(Amount("PRIME")),
    Field(L::kVacationPaid, 6, kReal6, &L::vacation_paid).Within(Amount("CO PLATIT")),
    Field(L::kSickPaid, 6, kReal6, &L::sick_paid).Within(Amount("CM PLATIT")),
    Field(L::kPremiumsPaid, 6, kReal6, &L::premiums_paid).Within(Amount("PRIME PLATITE")),
    Field(L::kAdjustments, 6, kReal6, &L::adjustments).Within(Amount("REGULARIZARI")),
    Field(L::kDeductions, 180, kReal6, &L::deductions).Within(Amount("RETINERI")),
    Field(L::kTechUnemploymentHours, 6, kReal6, &L::tech_unemployment_hours)
        .Within(common::InRange("ORE SOMAJ TEHNIC", 0, common::kMaxMonthHours)),
    Field(L::kTechUnemploymentPay, 6, kReal6, &L::tech_unemployment_pay)
        .Within(Amount("SUMA SOMAJ TEHNIC")),
    Field(L::kReserved648, 18, kReal6, &L::reserved_648).Within(Amount("REZERVAT")),
    Field(L::kPartTimeCode, 1, kChar, &L::part_time_code),
    Field(L::kContractCode, 1, kChar, &L::contract_code));
static_assert(common::FieldTableIsSound(kLineFields));

}  // namespace

std::optional<common::FieldFault> PayrollLineFault(common::ConstBytes image) {
    return common::FirstFieldOutOfLimits(kLineFields, image);
}

void ThrowStaleMonthLink(const std::filesystem::path& path, std::size_t record,
                         std::int32_t code, bool missing) {
    const std::string consequence = std::string(kRebuildIndex) + " STATUL NU S-A CALCULAT.";
    if (missing) personnel::ThrowMissingRecord(path, record, code, consequence);
    personnel::ThrowRecordOfAnotherEmployee(path, record, code, consequence);
}

std::string PayrollFileName(int month) {
    if (month < 1 || month > 12) {
        throw std::out_of_range("PayrollFileName: month " + std::to_string(month));
    }
    return std::string("STAT") + static_cast<char>('0' + month / 10) +
           static_cast<char>('0' + month % 10) + ".DAT";
}

std::filesystem::path PayrollFile(const std::filesystem::path& company_folder, int month) {
    return common::FileIn(company_folder, PayrollFileName(month));
}

std::string_view EmployeeCategoryText(std::int32_t category) {
    switch (category) {
        case kCategoryNormal:
            return "ANGAJATI CAS NORMAL";
        case kCategoryOwner:
            return "PATRON";
        case kCategoryTaxExempt:
            return "SCUTITI DE IMPOZIT";
        case kCategoryConventions:
            return "CONVENTII";
        case kCategoryAuditors:
            return "CENZORI,  C.A. SI  CONTR.MANAG.";
        case kCategoryPensionerConventions:
            return "PENSIONARI IN CONVENTIE";
        case kCategoryConventionsWithCas:
            return "CONVENTII CU  CAS";
        case kCategoryPensionersWithContract:
            return "PENSIONARI CU CONTRACT";
        case kCategoryConventionsTaxed16:
            return "CONVENTII IMPOZITATE CU 16%";
        case kCategoryCopyrightContracts:
            return "CONTRACTE DREPTURI AUTOR";
        case kCategoryCivilCodeContracts:
            return "CONTR.INCHETIATE CF.COD CIVIL";
        default:
            return "";
    }
}

char CategoryGroup(std::int32_t category, char previous_group) {
    if (category == 18 || category == 19) return 'X';
    const char group = personnel::PlaceGroupForCategory(category);
    return group == ' ' ? previous_group : group;
}

PayrollLine DecodePayrollLine(ConstBytes image) {
    return common::DecodeRecord(kLineFields, image, "PayrollLine");
}

std::array<std::uint8_t, kPayrollLineSize> EncodePayrollLine(const PayrollLine& l) {
    return common::EncodeRecord(kLineFields, l);
}

std::int32_t DefaultNormHours() {
    return default_norm_hours;
}
void SetDefaultNormHours(std::int32_t hours) {
    default_norm_hours = hours;
}

void InitPayrollLine(PayrollLine& l, bool keep_identity, std::int32_t norm_hours) {
    if (!keep_identity) {
        l.employee_code = "";
        l.occupation_code = "";
        l.surname = "";
        l.first_name = "";
        l.personal_code = std::string(13, ' ');
        l.category = 0;
        l.payment_place = 0;
        l.base_salary = 0;
        l.advance = 0;
        l.deduction_type = 15;
        l.part_time_code = ' ';
        l.contract_code = ' ';
        l.bonus_percent_base.fill(0);
        l.bonus_percent_hours.fill(0);
        l.bonus_fixed.fill(0);
    }
    l.calc_type = 0;
    l.hours_worked = 0;
    l.norm_hours = norm_hours;
    l.income_tax = 0;
    l.health_contribution = 0;
    l.pension_base = 0;
    l.reserved_156 = 0;
    l.unemployment_contribution = 0;
    l.pension_contribution = 0;
    l.rest_to_pay = 0;
    l.insured_code = 0;
    l.gross = 0;
    l.bonus_hours.fill(0);
    l.salary_percent = 0;
    l.vacation_pay = 0;
    l.sick_pay = 0;
    l.sick_pay_fund = 0;
    l.premiums = 0;
    l.adjustments = 0;
    l.premiums_paid = 0;
    l.sick_paid = 0;
    l.vacation_paid = 0;
    l.deductions.fill(0);
    l.tech_unemployment_hours = 0;
    l.tech_unemployment_pay = 0;
    l.reserved_648.fill(0);
    // Every real cleared here is written as six zero bytes, as a stored 0 is,
    // not as a stored value that merely reads as 0 (exponent byte 0).
    const auto zero = [&l](std::size_t from, std::size_t to) {
        std::fill(l.raw.begin() + from, l.raw.begin() + to, 0);
    };
    if (!keep_identity) {
        zero(L::kBaseSalary, L::kDeductionType);     // base salary, advance
        zero(L::kBonusPercentBase, L::kBonusHours);  // the three bonus lists
    }
    zero(L::kRestToPay, L::kBonusPercentBase);  // rest to pay .. reserved at 156
    zero(L::kBonusHours, L::kPartTimeCode);     // bonus hours .. reserved at 648
}

std::int32_t PartTimeNorm(std::int32_t norm_hours, char part_time_code) {
    int k = 8;
    switch (part_time_code) {
        case '1':
            k = 2;
            break;
        case '2':
            k = 4;
            break;
        case '3':
            k = 6;
            break;
        case '4':
            k = 3;
            break;
        case '5':
            k = 5;
            break;
        case '6':
            k = 7;
            break;
        case '7':
            k = 1;
            break;
        default:
            return norm_hours;
    }
    return static_cast<std::int32_t>(static_cast<std::int64_t>(norm_hours) * k / 8);
}

}  // namespace payroll
