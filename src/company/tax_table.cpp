#include "company/tax_table.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "company/values_in_force.h"

namespace company {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCommentLimit = 100;
constexpr std::size_t kNumbersWidth = 40;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The next blank-separated token of `line` from `pos` as a number; false (pos
// unchanged) when the token is not wholly a number.
bool ReadNumber(const std::string& line, std::size_t& pos, double& value) {
    std::size_t start = pos;
    while (start < line.size() && IsBlank(line[start])) ++start;
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    if (end == start) return false;
    const std::string token = line.substr(start, end - start);
    char* stop = nullptr;
    errno = 0;
    const double parsed = std::strtod(token.c_str(), &stop);
    if (stop != token.c_str() + token.size() || errno == ERANGE || !std::isfinite(parsed)) {
        return false;
    }
    // Only plain decimal numbers: no hex, inf or nan spellings.
    for (char c : token) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E')) {
            return false;
        }
    }
    value = parsed;
    pos = end;
    return true;
}

std::string CommentFrom(const std::string& line, std::size_t pos) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    return pos < line.size() ? line.substr(pos, kCommentLimit) : std::string();
}

std::string Fixed(double value, int decimals) {
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    return text;
}

}  // namespace

double GetTaxValue(const TaxTable& t, int line, int index) {
    switch (line * 10 + index) {
        case 0:
            return t.incomeTaxRate;
        case 10:
            return t.baseDeduction;
        case 11:
            return t.extraDeduction;
        case 20:
            return t.minimumWage;
        case 21:
            return t.averageWage;
        case 30:
            return t.casNormal;
        case 31:
            return t.casDifficult;
        case 32:
            return t.casSpecial;
        case 33:
            return t.casEmployee;
        case 34:
            return t.workAccidentRisk;
        case 40:
            return t.unemploymentEmployer;
        case 41:
            return t.unemploymentEmployee;
        case 50:
            return t.healthEmployer;
        case 51:
            return t.healthEmployee;
        case 60:
            return t.labourInspection;
        case 70:
            return t.sickLeaveFund;
        case 80:
            return t.wageGuaranteeFund;
        case 90:
            return t.professionalExpensesSwitch;
        case 100:
            return t.owesRiskFund;
        case 110:
            return t.workInsuranceRate;
        case 120:
            return t.nonTaxableAmount;
        case 121:
            return t.nonTaxableThreshold;
        case 130:
            return t.mealTicketCeiling;
        case 140:
        case 141:
        case 142:
        case 143:
        case 144:
            return t.deductionByDependants[static_cast<std::size_t>(index)];
        case 150:
            return t.deductionFullUpTo;
        case 151:
            return t.deductionNoneAbove;
        case 152:
            return t.deductionStep;
        case 153:
            return t.deductionStepDecrease;
        case 160:
            return t.youthDeductionPercent;
        case 161:
            return t.schoolChildDeduction;
        case 170:
            return t.deductionHalfUp;
        default:
            return 0;
    }
}

void SetTaxValue(TaxTable& t, int line, int index, double value) {
    switch (line * 10 + index) {
        case 0:
            t.incomeTaxRate = value;
            break;
        case 10:
            t.baseDeduction = value;
            break;
        case 11:
            t.extraDeduction = value;
            break;
        case 20:
            t.minimumWage = value;
            break;
        case 21:
            t.averageWage = value;
            break;
        case 30:
            t.casNormal = value;
            break;
        case 31:
            t.casDifficult = value;
            break;
        case 32:
            t.casSpecial = value;
            break;
        case 33:
            t.casEmployee = value;
            break;
        case 34:
            t.workAccidentRisk = value;
            break;
        case 40:
            t.unemploymentEmployer = value;
            break;
        case 41:
            t.unemploymentEmployee = value;
            break;
        case 50:
            t.healthEmployer = value;
            break;
        case 51:
            t.healthEmployee = value;
            break;
        case 60:
            t.labourInspection = value;
            break;
        case 70:
            t.sickLeaveFund = value;
            break;
        case 80:
            t.wageGuaranteeFund = value;
            break;
        case 90:
            t.professionalExpensesSwitch = static_cast<int>(value);
            break;
        case 100:
            t.owesRiskFund = static_cast<int>(value);
            break;
        case 110:
            t.workInsuranceRate = value;
            break;
        case 120:
            t.nonTaxableAmount = value;
            break;
        case 121:
            t.nonTaxableThreshold = value;
            break;
        case 130:
            t.mealTicketCeiling = value;
            break;
        case 140:
        case 141:
        case 142:
        case 143:
        case 144:
            t.deductionByDependants[static_cast<std::size_t>(index)] = value;
            break;
        case 150:
            t.deductionFullUpTo = value;
            break;
        case 151:
            t.deductionNoneAbove = value;
            break;
        case 152:
            t.deductionStep = value;
            break;
        case 153:
            t.deductionStepDecrease = value;
            break;
        case 160:
            t.youthDeductionPercent = value;
            break;
        case 161:
            t.schoolChildDeduction = value;
            break;
        case 170:
            t.deductionHalfUp = static_cast<int>(value);
            break;
        default:
            break;
    }
}

std::string MonthTaxFileName(int month) {
    char name[16];
    std::snprintf(name, sizeof name, "IMP%02d.DAT", month);
    return name;
}

bool TaxTableFile::HasExtraLines() const {
    return std::find(extra_present.begin(), extra_present.end(), true) != extra_present.end();
}

void ParseTaxTableLine(TaxTableFile& file, int line, const std::string& text) {
    if (line < 0 || line >= kTaxAllLines) return;
    std::size_t pos = 0;
    if (line == 9 || line == 10) {
        // The two switches: the first integer of the whole line.
        SetTaxValue(file.values, line, 0, common::TextToInt(text));
        double ignored = 0;
        ReadNumber(text, pos, ignored);
    } else {
        bool reading = true;
        int read = 0;
        for (int i = 0; i < kTaxLineValueCounts[line]; ++i) {
            double value = 0;
            reading = reading && ReadNumber(text, pos, value);
            if (reading) ++read;
            SetTaxValue(file.values, line, i, reading ? value : 0);
        }
        if (line >= kTaxTableLines) file.extra_present[line - kTaxTableLines] = read > 0;
    }
    file.comments[line] = CommentFrom(text, pos);
}

TaxTableFile ParseTaxTableLines(const std::vector<std::string>& lines) {
    TaxTableFile file;
    file.values = TaxTable{};
    for (int line = 0; line < kTaxAllLines; ++line) {
        ParseTaxTableLine(file, line, line < static_cast<int>(lines.size()) ? lines[line] : "");
    }
    return file;
}

int TaxLineValuesPresent(const std::vector<std::string>& lines, int line) {
    if (line < 0 || line >= kTaxAllLines || line >= static_cast<int>(lines.size())) return 0;
    std::size_t pos = 0;
    int present = 0;
    double ignored = 0;
    while (present < kTaxLineValueCounts[line] && ReadNumber(lines[line], pos, ignored)) ++present;
    return present;
}

TaxTableFile ReadTaxTableFile(const fs::path& path) {
    std::vector<std::string> lines;
    if (common::FileSizeOf(path) > 0) lines = common::ReadLines(path);
    return ParseTaxTableLines(lines);
}

std::vector<std::string> FormatTaxTableLines(const TaxTableFile& file) {
    std::vector<std::string> lines;
    const int count = file.HasExtraLines() ? kTaxAllLines : kTaxTableLines;
    for (int line = 0; line < count; ++line) {
        std::string text;
        for (int i = 0; i < kTaxLineValueCounts[line]; ++i) {
            text += Fixed(GetTaxValue(file.values, line, i), kTaxValueDecimals[line][i]);
            if (line != 0) text += "  ";
        }
        if (text.size() < kNumbersWidth) text.resize(kNumbersWidth, ' ');
        // Numbers wider than the column must not run into the comment.
        if (text.back() != ' ' && !file.comments[line].empty()) text += ' ';
        text += file.comments[line];
        lines.push_back(std::move(text));
    }
    return lines;
}

void WriteTaxTableFile(const fs::path& path, const TaxTableFile& file) {
    common::WriteLinesAtomic(path, FormatTaxTableLines(file));
}

TaxTable ApplyPeriodRules(const TaxTable& stored, int month, int year) {
    TaxTable t = stored;
    const bool new_currency = year > 2005 || (year == 2005 && month > 6);
    if (new_currency) {
        t.baseDeduction *= 0.0001;
        t.extraDeduction *= 0.0001;
        t.minimumWage = common::RoundDecimals(0, t.minimumWage * 0.0001);
        t.averageWage = common::RoundDecimals(0, t.averageWage * 0.0001);
    }
    const bool in_cam = year * 100 + month >= kExtraLinesFrom;
    if ((t.sickLeaveFund == 0 && !in_cam) || year < 2007) t.sickLeaveFund = 0.0075;
    if (year < 2007) t.wageGuaranteeFund = 0;
    return t;
}

namespace {

bool HasAllExtraLines(const TaxTableFile& file) {
    return std::find(file.extra_present.begin(), file.extra_present.end(), false) ==
           file.extra_present.end();
}

// The extra lines the file lacks, from the values in force of the month.
void FillExtraLines(TaxTableFile& file, const fs::path& folder, int month, int year) {
    if (HasAllExtraLines(file)) return;
    const fs::path table = ValuesInForceFile(folder);
    const std::optional<TaxTableFile> in_force = ValuesInForceFor(table, month, year);
    if (!in_force) {
        throw common::FileError(NoValuesInForceMessage(month, year) + ": " + table.string(),
                                table);
    }
    for (int k = 0; k < kTaxExtraLines; ++k) {
        if (file.extra_present[k]) continue;
        const int line = kTaxTableLines + k;
        for (int i = 0; i < kTaxLineValueCounts[line]; ++i) {
            SetTaxValue(file.values, line, i, GetTaxValue(in_force->values, line, i));
        }
        file.comments[line] = in_force->comments[line];
        file.extra_present[k] = true;
    }
}

// The lines of a new month file: the template's, from 2018 with the extra
// lines it lacks; with `op`, when the values in force of the month differ from
// the template's, the operator chooses them instead.
std::vector<std::string> NewMonthLines(const fs::path& folder, int month, int year,
                                       common::Operator* op) {
    std::vector<std::string> lines =
        common::ReadLines(common::FileIn(folder, kTaxTemplateFileName));
    if (year * 100 + month < kExtraLinesFrom) return lines;
    TaxTableFile file = ParseTaxTableLines(lines);
    if (op != nullptr) {
        const auto in_force = ValuesInForceFor(ValuesInForceFile(folder), month, year);
        if (in_force && in_force->values != file.values &&
            op->Confirm(ValuesInForceQuestion(month, year))) {
            return FormatTaxTableLines(*in_force);
        }
    }
    if (HasAllExtraLines(file)) return lines;
    FillExtraLines(file, folder, month, year);
    // The eleven lines stay as the template has them, byte for byte.
    lines.resize(kTaxTableLines);
    const std::vector<std::string> formatted = FormatTaxTableLines(file);
    lines.insert(lines.end(), formatted.begin() + kTaxTableLines, formatted.end());
    return lines;
}

bool MakeMonthFile(const fs::path& folder, int month, int year, common::Operator* op) {
    const fs::path month_file = common::FileIn(folder, MonthTaxFileName(month));
    // An empty month file holds no rates; it is made again like a missing one.
    if (common::FileSizeOf(month_file) > 0) return true;
    if (common::FileSizeOf(common::FileIn(folder, kTaxTemplateFileName)) < 0) return false;
    common::WriteLinesAtomic(month_file, NewMonthLines(folder, month, year, op));
    return true;
}

}  // namespace

bool EnsureMonthTaxFile(const fs::path& folder, int month) {
    return MakeMonthFile(folder, month, 0, nullptr);
}

bool EnsureMonthTaxFile(const fs::path& folder, int month, int year) {
    return MakeMonthFile(folder, month, year, nullptr);
}

std::string ValuesInForceQuestion(int month, int year) {
    return "IMPOZITARUL SOCIETATII (IMPOZIT.DAT) DIFERA DE VALORILE IN VIGOARE IN LUNA " +
           common::TwoDigits(month) + "." + std::to_string(year) +
           ". SE DESCHIDE LUNA CU VALORILE IN VIGOARE? ";
}

TaxTable LoadTaxTable(const fs::path& folder, int month, int year, common::Operator& op) {
    if (!MakeMonthFile(folder, month, year, &op)) {
        op.ShowMessage("Nu exista impozitar!!!");
        throw common::ApplicationEnd("Nu exista impozitar!!!", 1);
    }
    TaxTableFile file = ReadTaxTableFile(common::FileIn(folder, MonthTaxFileName(month)));
    if (year * 100 + month >= kExtraLinesFrom) FillExtraLines(file, folder, month, year);
    return ApplyPeriodRules(file.values, month, year);
}

std::optional<TaxTableFile> ReadMonthTaxFile(const fs::path& folder, int month, int year,
                                             fs::path* source) {
    for (const std::string& name : {MonthTaxFileName(month), std::string(kTaxTemplateFileName)}) {
        const fs::path file = common::FileIn(folder, name);
        if (common::FileSizeOf(file) <= 0) continue;
        TaxTableFile read = ReadTaxTableFile(file);
        if (year * 100 + month >= kExtraLinesFrom) FillExtraLines(read, folder, month, year);
        if (source != nullptr) *source = file;
        return read;
    }
    return std::nullopt;
}

TaxTable LoadTaxTable(const fs::path& folder, const common::CalendarDate& month_date,
                      common::Operator& op) {
    return LoadTaxTable(folder, month_date.month, month_date.year, op);
}

}  // namespace company
