#include "company/tax_table.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"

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
        default:
            break;
    }
}

std::string MonthTaxFileName(int month) {
    char name[16];
    std::snprintf(name, sizeof name, "IMP%02d.DAT", month);
    return name;
}

TaxTableFile ParseTaxTableLines(const std::vector<std::string>& lines) {
    TaxTableFile file;
    file.values = TaxTable{};
    for (int line = 0; line < kTaxTableLines; ++line) {
        const std::string text = line < static_cast<int>(lines.size()) ? lines[line] : "";
        std::size_t pos = 0;
        if (line >= 9) {
            // The two switches: the first integer of the whole line.
            SetTaxValue(file.values, line, 0, common::TextToInt(text));
            double ignored = 0;
            ReadNumber(text, pos, ignored);
        } else {
            bool reading = true;
            for (int i = 0; i < kTaxLineValueCounts[line]; ++i) {
                double value = 0;
                reading = reading && ReadNumber(text, pos, value);
                SetTaxValue(file.values, line, i, reading ? value : 0);
            }
        }
        file.comments[line] = CommentFrom(text, pos);
    }
    return file;
}

int TaxLineValuesPresent(const std::vector<std::string>& lines, int line) {
    if (line < 0 || line >= kTaxTableLines || line >= static_cast<int>(lines.size())) return 0;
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
    for (int line = 0; line < kTaxTableLines; ++line) {
        std::string text;
        const int count = kTaxLineValueCounts[line];
        for (int i = 0; i < count; ++i) {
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
    if (t.sickLeaveFund == 0 || year < 2007) t.sickLeaveFund = 0.0075;
    if (year < 2007) t.wageGuaranteeFund = 0;
    return t;
}

bool EnsureMonthTaxFile(const fs::path& folder, int month) {
    const fs::path month_file = common::FileIn(folder, MonthTaxFileName(month));
    // An empty month file holds no rates; it is made again like a missing one.
    if (common::FileSizeOf(month_file) > 0) return true;
    const fs::path template_file = common::FileIn(folder, kTaxTemplateFileName);
    if (common::FileSizeOf(template_file) < 0) return false;
    common::WriteLinesAtomic(month_file, common::ReadLines(template_file));
    return true;
}

TaxTable LoadTaxTable(const fs::path& folder, int month, int year, common::Operator& op) {
    if (!EnsureMonthTaxFile(folder, month)) {
        op.ShowMessage("Nu exista impozitar!!!");
        throw common::ApplicationEnd("Nu exista impozitar!!!", 1);
    }
    const TaxTableFile file = ReadTaxTableFile(common::FileIn(folder, MonthTaxFileName(month)));
    return ApplyPeriodRules(file.values, month, year);
}

TaxTable LoadTaxTable(const fs::path& folder, const common::CalendarDate& month_date,
                      common::Operator& op) {
    return LoadTaxTable(folder, month_date.month, month_date.year, op);
}

}  // namespace company
