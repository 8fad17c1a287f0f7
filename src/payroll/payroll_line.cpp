#include "payroll/payroll_line.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

#include "common/paths.h"
#include "personnel/personnel_register.h"

namespace payroll {

namespace {

using common::Bytes;
using common::ConstBytes;
using L = PayrollLine;

static_assert(L::kBonusPercentHours == L::kBonusPercentBase + 6 * L::kBonusCount);
static_assert(L::kSalaryPercent == L::kBonusHours + 6 * L::kBonusCount);
static_assert(L::kTechUnemploymentHours == L::kDeductions + 6 * L::kDeductionCount);
static_assert(L::kPartTimeCode == L::kReserved648 + 18);
static_assert(L::kContractCode + 1 == kPayrollLineSize);

std::atomic<std::int32_t> default_norm_hours{kInitialNormHours};

template <std::size_t N>
void GetReals(ConstBytes rec, std::size_t off, std::array<double, N>& values) {
    for (std::size_t i = 0; i < N; ++i) values[i] = common::GetReal6(rec, off + 6 * i);
}
template <std::size_t N>
void PutReals(Bytes rec, std::size_t off, const std::array<double, N>& values) {
    for (std::size_t i = 0; i < N; ++i) common::PutReal6Kept(rec, off + 6 * i, values[i]);
}

}  // namespace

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
    common::CheckImageSize(image, kPayrollLineSize, "PayrollLine");
    using namespace common;
    PayrollLine l;
    std::copy(image.begin(), image.end(), l.raw.begin());
    l.employee_code = GetText<6>(image, L::kEmployeeCode);
    l.occupation_code = GetText<6>(image, L::kOccupationCode);
    l.surname = GetText<20>(image, L::kSurname);
    l.first_name = GetText<20>(image, L::kFirstName);
    l.category = GetI32(image, L::kCategory);
    l.payment_place = GetI32(image, L::kPaymentPlace);
    l.calc_type = GetI32(image, L::kCalcType);
    l.hours_worked = GetI32(image, L::kHoursWorked);
    l.norm_hours = GetI32(image, L::kNormHours);
    l.personal_code = GetText<13>(image, L::kPersonalCode);
    l.base_salary = GetReal6(image, L::kBaseSalary);
    l.advance = GetReal6(image, L::kAdvance);
    l.deduction_type = GetReal6(image, L::kDeductionType);
    l.rest_to_pay = GetReal6(image, L::kRestToPay);
    l.insured_code = GetReal6(image, L::kInsuredCode);
    l.gross = GetReal6(image, L::kGross);
    l.income_tax = GetReal6(image, L::kIncomeTax);
    l.health_contribution = GetReal6(image, L::kHealthContribution);
    l.pension_base = GetReal6(image, L::kPensionBase);
    l.unemployment_contribution = GetReal6(image, L::kUnemploymentContribution);
    l.pension_contribution = GetReal6(image, L::kPensionContribution);
    l.reserved_156 = GetReal6(image, L::kReserved156);
    GetReals(image, L::kBonusPercentBase, l.bonus_percent_base);
    GetReals(image, L::kBonusPercentHours, l.bonus_percent_hours);
    GetReals(image, L::kBonusFixed, l.bonus_fixed);
    GetReals(image, L::kBonusHours, l.bonus_hours);
    l.salary_percent = GetReal6(image, L::kSalaryPercent);
    l.vacation_pay = GetReal6(image, L::kVacationPay);
    l.sick_pay = GetReal6(image, L::kSickPay);
    l.sick_pay_fund = GetReal6(image, L::kSickPayFund);
    l.premiums = GetReal6(image, L::kPremiums);
    l.vacation_paid = GetReal6(image, L::kVacationPaid);
    l.sick_paid = GetReal6(image, L::kSickPaid);
    l.premiums_paid = GetReal6(image, L::kPremiumsPaid);
    l.adjustments = GetReal6(image, L::kAdjustments);
    GetReals(image, L::kDeductions, l.deductions);
    l.tech_unemployment_hours = GetReal6(image, L::kTechUnemploymentHours);
    l.tech_unemployment_pay = GetReal6(image, L::kTechUnemploymentPay);
    GetReals(image, L::kReserved648, l.reserved_648);
    l.part_time_code = GetChar(image, L::kPartTimeCode);
    l.contract_code = GetChar(image, L::kContractCode);
    return l;
}

std::array<std::uint8_t, kPayrollLineSize> EncodePayrollLine(const PayrollLine& l) {
    using namespace common;
    std::array<std::uint8_t, kPayrollLineSize> out = l.raw;
    Bytes img(out);
    PutText(img, L::kEmployeeCode, l.employee_code);
    PutText(img, L::kOccupationCode, l.occupation_code);
    PutText(img, L::kSurname, l.surname);
    PutText(img, L::kFirstName, l.first_name);
    PutI32(img, L::kCategory, l.category);
    PutI32(img, L::kPaymentPlace, l.payment_place);
    PutI32(img, L::kCalcType, l.calc_type);
    PutI32(img, L::kHoursWorked, l.hours_worked);
    PutI32(img, L::kNormHours, l.norm_hours);
    PutText(img, L::kPersonalCode, l.personal_code);
    PutReal6Kept(img, L::kBaseSalary, l.base_salary);
    PutReal6Kept(img, L::kAdvance, l.advance);
    PutReal6Kept(img, L::kDeductionType, l.deduction_type);
    PutReal6Kept(img, L::kRestToPay, l.rest_to_pay);
    PutReal6Kept(img, L::kInsuredCode, l.insured_code);
    PutReal6Kept(img, L::kGross, l.gross);
    PutReal6Kept(img, L::kIncomeTax, l.income_tax);
    PutReal6Kept(img, L::kHealthContribution, l.health_contribution);
    PutReal6Kept(img, L::kPensionBase, l.pension_base);
    PutReal6Kept(img, L::kUnemploymentContribution, l.unemployment_contribution);
    PutReal6Kept(img, L::kPensionContribution, l.pension_contribution);
    PutReal6Kept(img, L::kReserved156, l.reserved_156);
    PutReals(img, L::kBonusPercentBase, l.bonus_percent_base);
    PutReals(img, L::kBonusPercentHours, l.bonus_percent_hours);
    PutReals(img, L::kBonusFixed, l.bonus_fixed);
    PutReals(img, L::kBonusHours, l.bonus_hours);
    PutReal6Kept(img, L::kSalaryPercent, l.salary_percent);
    PutReal6Kept(img, L::kVacationPay, l.vacation_pay);
    PutReal6Kept(img, L::kSickPay, l.sick_pay);
    PutReal6Kept(img, L::kSickPayFund, l.sick_pay_fund);
    PutReal6Kept(img, L::kPremiums, l.premiums);
    PutReal6Kept(img, L::kVacationPaid, l.vacation_paid);
    PutReal6Kept(img, L::kSickPaid, l.sick_paid);
    PutReal6Kept(img, L::kPremiumsPaid, l.premiums_paid);
    PutReal6Kept(img, L::kAdjustments, l.adjustments);
    PutReals(img, L::kDeductions, l.deductions);
    PutReal6Kept(img, L::kTechUnemploymentHours, l.tech_unemployment_hours);
    PutReal6Kept(img, L::kTechUnemploymentPay, l.tech_unemployment_pay);
    PutReals(img, L::kReserved648, l.reserved_648);
    PutChar(img, L::kPartTimeCode, l.part_time_code);
    PutChar(img, L::kContractCode, l.contract_code);
    return out;
}

std::int32_t DefaultNormHours() {
    return default_norm_hours.load();
}
void SetDefaultNormHours(std::int32_t hours) {
    default_norm_hours.store(hours);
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
