#include "payroll/input_checks.h"

#include <cstdio>
#include <string>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/record_file.h"
#include "company/tax_table.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"

namespace payroll {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotComputed = " STATUL NU S-A CALCULAT.";

enum class Kind { kReal, kInt32 };

// A field of a record: `count` values `step` bytes apart from `offset`.
struct FieldBound {
    const char* label;
    std::size_t offset;
    Kind kind;
    double low;
    double high;
    int count = 1;
    std::size_t step = 6;
};

using L = PayrollLine;
constexpr double kAny = kMaxAmount;
constexpr double kHours = kMaxMonthHours;
constexpr std::uint8_t kSmallRealExponent = 129 + 35;
static_assert(68719476736.0 < kMaxAmount, "2^36 is within the amount bound");

const FieldBound kLineFields[] = {
    {"CATEGORIA", L::kCategory, Kind::kInt32, 0, 99},
    {"TIPUL CALCULULUI", L::kCalcType, Kind::kInt32, 0, 99},
    {"ORE LUCRATE", L::kHoursWorked, Kind::kInt32, 0, kHours},
    {"NORMA DE ORE", L::kNormHours, Kind::kInt32, 0, kHours},
    {"SALARIUL DE BAZA", L::kBaseSalary, Kind::kReal, 0, kAny},
    {"AVANS", L::kAdvance, Kind::kReal, -kAny, kAny},
    {"TIPUL DEDUCERII", L::kDeductionType, Kind::kReal, 0, 99},
    {"REST DE PLATA", L::kRestToPay, Kind::kReal, -kAny, kAny},
    {"CODUL DE ASIGURAT", L::kInsuredCode, Kind::kReal, 0, 9999},
    // Gross .. the reserved real at 156: the last computation's amounts.
    {"SUMELE CALCULATE", L::kGross, Kind::kReal, -kAny, kAny, 7},
    {"PROCENT SPOR DIN SALAR", L::kBonusPercentBase, Kind::kReal, -kMaxBonusPercent,
     kMaxBonusPercent, L::kBonusCount},
    {"PROCENT SPOR ORAR", L::kBonusPercentHours, Kind::kReal, -kMaxBonusPercent, kMaxBonusPercent,
     L::kBonusCount},
    {"SPOR IN SUMA FIXA", L::kBonusFixed, Kind::kReal, -kAny, kAny, L::kBonusCount},
    {"ORE CU SPOR", L::kBonusHours, Kind::kReal, -kHours, kHours, L::kBonusCount},
    {"PROCENT DIN SALAR", L::kSalaryPercent, Kind::kReal, 0, kMaxPayFactor},
    // Vacation pay .. adjustments: eight amounts.
    {"SUME DIN PONTAJ", L::kVacationPay, Kind::kReal, -kAny, kAny, 8},
    {"RETINERI", L::kDeductions, Kind::kReal, -kAny, kAny, L::kDeductionCount},
    {"ORE SOMAJ TEHNIC", L::kTechUnemploymentHours, Kind::kReal, 0, kHours},
    {"SUMA SOMAJ TEHNIC", L::kTechUnemploymentPay, Kind::kReal, -kAny, kAny},
    {"REZERVAT", L::kReserved648, Kind::kReal, -kAny, kAny, 3},
};

using E = personnel::EmployeeRecord;
const FieldBound kEmployeeFields[] = {
    {"RETINERI LUNARE", E::kMonthlyDeductions, Kind::kReal, -kAny, kAny, 12 * 9},
};

using I = personnel::EmployeeIncomeRecord;
using H = personnel::MonthlyHistory;
constexpr int kHistoryValues = H::kRows * H::kColumns;
const FieldBound kIncomeFields[] = {
    {"ISTORICUL LUNAR", I::kMonthlyHistory, Kind::kReal, -kAny, kAny, kHistoryValues},
    {"COEFICIENT SALAR", I::kSalaryMultiplier, Kind::kReal, -kMaxBonusPercent, kMaxBonusPercent},
};

// A text read from a damaged record, shown without its unprintable bytes.
std::string Printable(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
    }
    return text;
}

std::string Number(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

[[noreturn]] void Damaged(const fs::path& file, const std::string& where, const std::string& what) {
    throw common::FileError(
        "DATE DETERIORATE IN " + file.string() + ", " + where + ": " + what + "." + kNotComputed,
        file);
}

void CheckFields(const fs::path& file, std::size_t record, std::int32_t code,
                 common::ConstBytes bytes, const FieldBound* first, const FieldBound* end) {
    for (const FieldBound* f = first; f != end; ++f) {
        for (int i = 0; i < f->count; ++i) {
            const std::size_t at = f->offset + f->step * static_cast<std::size_t>(i);
            // A 6-byte real below 2^36 (exponent byte up to 164) is within any
            // amount bound: most values need no decoding.
            if (f->kind == Kind::kReal && f->low == -kAny && bytes[at] <= kSmallRealExponent) {
                continue;
            }
            const double value =
                f->kind == Kind::kInt32 ? common::GetI32(bytes, at) : common::GetReal6(bytes, at);
            if (value >= f->low && value <= f->high) continue;
            std::string field = f->label;
            if (f->count > 1) field += " " + std::to_string(i + 1);
            Damaged(file,
                    "INREGISTRAREA " + std::to_string(record) + " (MARCA " + std::to_string(code) +
                        "), CAMPUL " + field + " (OCTETUL " + std::to_string(at) + ")",
                    "VALOAREA " + Number(value) + " NU ESTE INTRE " + Number(f->low) + " SI " +
                        Number(f->high));
        }
    }
}

template <std::size_t N>
void CheckTable(const fs::path& file, std::size_t record, std::int32_t code,
                common::ConstBytes bytes, const FieldBound (&table)[N]) {
    CheckFields(file, record, code, bytes, table, table + N);
}

}  // namespace

void CheckTaxTableInputs(const fs::path& file) {
    if (common::FileSizeOf(file) <= 0) return;
    const std::vector<std::string> lines = common::ReadLines(file);
    const company::TaxTable values = company::ParseTaxTableLines(lines).values;
    for (int line = 0; line < company::kTaxTableLines; ++line) {
        const std::string where = "LINIA " + std::to_string(line + 1);
        const int wanted = line >= 9 ? 1 : company::kTaxLineValueCounts[line];
        if (line >= static_cast<int>(lines.size())) Damaged(file, where, "LIPSESTE");
        const int present = company::TaxLineValuesPresent(lines, line);
        if (present < wanted) {
            Damaged(file, where,
                    "ARE " + std::to_string(present) + " NUMERE DIN " + std::to_string(wanted));
        }
        for (int i = 0; i < wanted; ++i) {
            const double value = company::GetTaxValue(values, line, i);
            // Lines 2 and 3 are amounts, 10 and 11 switches, the others rates.
            const bool amount = line == 1 || line == 2;
            const bool flag = line >= 9;
            const double high = amount ? kMaxTaxTableAmount : 1;
            if (value >= 0 && value <= high && (!flag || value == 0 || value == 1)) continue;
            Damaged(file, where + ", VALOAREA " + std::to_string(i + 1),
                    Number(value) + (flag     ? " NU ESTE 0 SAU 1"
                                     : amount ? " NU ESTE O SUMA INTRE 0 SI " + Number(high)
                                              : " NU ESTE O COTA INTRE 0 SI 1"));
        }
    }
}

void CheckEmployeeInputs(const EmployeeInputs& in) {
    // Parallel records: the same employee at the same record number.
    const std::string income_code = common::GetTextStr(in.income, I::kEmployeeCode, 6);
    if (personnel::ParseEmployeeCode(income_code) != in.code) {
        Damaged(in.income_file, "INREGISTRAREA " + std::to_string(in.slot),
                "MARCA \"" + Printable(income_code) + "\" IN LOC DE " + std::to_string(in.code) +
                    " (" + in.employee_file.string() + " ARE MARCA " + std::to_string(in.code) +
                    " LA ACEEASI INREGISTRARE)");
    }
    CheckTable(in.month_file, in.line_index, in.code, in.line, kLineFields);
    CheckTable(in.employee_file, in.slot, in.code, in.employee, kEmployeeFields);
    for (std::size_t d = 0; d < E::kDependantCount; ++d) {
        const FieldBound units{"UNITATI DE DEDUCERE ALE PERSOANEI IN INTRETINERE",
                               E::kDependants + 130 * d + 56,
                               Kind::kReal,
                               -kAny,
                               kAny,
                               12};
        CheckFields(in.employee_file, in.slot, in.code, in.employee, &units, &units + 1);
    }
    CheckTable(in.income_file, in.slot, in.code, in.income, kIncomeFields);
}

MonthHours HoursOfMonth(const PayrollLine& line, double vacation_hours, double sick_hours) {
    return {static_cast<double>(line.hours_worked), vacation_hours, sick_hours,
            PartTimeNorm(line.norm_hours, line.part_time_code)};
}

std::string OverNormSaveWarning(const MonthHours& h) {
    if (!h.over_norm()) return {};
    const auto whole = [](double x) { return common::FormatFixed(x, 0, 0); };
    return "Atentie, ati depasit nr. ore etalon: ore lucrate " + whole(h.worked) + " + ore CO " +
           whole(h.vacation) + " + ore CM " + whole(h.sick) + " = " + whole(h.total()) +
           ", norma " + std::to_string(h.norm) + " (pontajul se salveaza)";
}

}  // namespace payroll
