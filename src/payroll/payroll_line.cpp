/*
 * Turns the 668-byte stored image of a month's line into a PayrollLine and back, checks an image
 * against its limits, names the month's file and holds the rules for categories, cleared lines and
 * part-time norms. Decoding, encoding, checking and the zeroing of amounts all walk
 * kPayrollLineFields, so one wrong entry there affects all four. The state kept between calls is
 * the default norm, which InitPayrollLine uses when it is given none; a thread therefore builds
 * its month index before it creates lines.
 */
#include "payroll/payroll_line.h"

#include <stdexcept>
#include <string>

#include "common/field_table.h"
#include "common/paths.h"
#include "common/record_limits.h"
#include "payroll/payroll_line_fields.h"
#include "personnel/employee_files.h"
#include "personnel/personnel_register.h"

namespace payroll {

namespace {

using common::ConstBytes;
using L = PayrollLine;

// A stored real takes 6 bytes, so each array must end where the next field starts: 162 + 6 * 10 =
// 222 here, 456 + 6 * 30 = 636 for the deductions.
static_assert(L::kBonusPercentHours == L::kBonusPercentBase + 6 * L::kBonusCount);
static_assert(L::kSalaryPercent == L::kBonusHours + 6 * L::kBonusCount);
static_assert(L::kTechUnemploymentHours == L::kDeductions + 6 * L::kDeductionCount);
static_assert(L::kPartTimeCode == L::kReserved648 + 18);
static_assert(L::kContractCode + 1 == kPayrollLineSize);
static_assert(L::kEmployeeCode == 0);  // read by personnel::RecordEmployeeCode

// A newly started thread begins at 176 again, whatever another thread has set.
thread_local std::int32_t default_norm_hours = kInitialNormHours;

}  // namespace

std::optional<common::FieldFault> PayrollLineFault(common::ConstBytes image) {
    return common::FirstFieldOutOfLimits(kPayrollLineFields, image);
}

// The first call must not return: there is no else, and falling through would report a missing
// record as one of another employee.
void ThrowStaleMonthLink(const std::filesystem::path& path, std::size_t record, std::int32_t code,
                         bool missing) {
    const std::string consequence = std::string(kRebuildIndex) + " STATUL NU S-A CALCULAT.";
    if (missing) personnel::ThrowMissingRecord(path, record, code, consequence);
    personnel::ThrowRecordOfAnotherEmployee(path, record, code, consequence);
}

// Both digits are written, so month 7 gives STAT07.DAT and month 12 gives STAT12.DAT.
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

// 18 and 19 are settled before the personnel lookup; a blank from that lookup means the category
// has no group of its own, so the result depends on line order: category 12 after a line of group
// '3' gives '3'.
char CategoryGroup(std::int32_t category, char previous_group) {
    if (category == 18 || category == 19) return 'X';
    const char group = personnel::PlaceGroupForCategory(category);
    return group == ' ' ? previous_group : group;
}

PayrollLine DecodePayrollLine(ConstBytes image) {
    return common::DecodeRecord(kPayrollLineFields, image, "PayrollLine");
}

std::array<std::uint8_t, kPayrollLineSize> EncodePayrollLine(const PayrollLine& l) {
    return common::EncodeRecord(kPayrollLineFields, l);
}

std::int32_t DefaultNormHours() {
    return default_norm_hours;
}
void SetDefaultNormHours(std::int32_t hours) {
    default_norm_hours = hours;
}

// The members passed to ClearReals are the reals it spares, so a real added to the field table is
// zeroed in both modes unless it is named here. `raw` is not touched: a decoded line that is
// cleared still encodes over its old image.
void InitPayrollLine(PayrollLine& l, bool keep_identity, std::int32_t norm_hours) {
    if (keep_identity) {
        // What was entered for the employee stays.
        common::ClearReals(kPayrollLineFields, l, &L::base_salary, &L::advance, &L::deduction_type,
                           &L::bonus_percent_base, &L::bonus_percent_hours, &L::bonus_fixed);
    } else {
        l.employee_code = "";
        l.occupation_code = "";
        l.surname = "";
        l.first_name = "";
        l.personal_code = std::string(l.personal_code.kCapacity, ' ');
        l.category = 0;
        l.payment_place = 0;
        l.part_time_code = ' ';
        l.contract_code = ' ';
        common::ClearReals(kPayrollLineFields, l, &L::deduction_type);
        l.deduction_type = 15;
    }
    // These are integers, which ClearReals does not reach, so both modes set them by hand.
    l.calc_type = 0;
    l.hours_worked = 0;
    l.norm_hours = norm_hours;
}

// The product is taken in 64 bits so that it cannot overflow before the division. Norm 176 with
// code '1' gives 176 * 2 / 8 = 44; norm 170 with code '5' gives 850 / 8 = 106, the fraction
// dropped.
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
