/*
 * Reads, completes and writes tax tables kept as text, where each line holds a fixed number of
 * values followed by a comment. A table of places maps a line and an index to a member of
 * TaxTable, and parsing, formatting and filling all go through it by way of GetTaxValue and
 * SetTaxValue. Loading a month makes its file from the template if needed, parses it, takes
 * missing extra lines from the values in force, and applies the period rules last. Those rules
 * change only the returned values, so the files keep the figures as stored.
 */
#include "company/tax_table.h"

#include <algorithm>
#include <array>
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

// Applied on reading, so a longer comment comes back cut if the table is written again.
constexpr std::size_t kCommentLimit = 100;
// Comments start at this column unless the numbers before them are wider.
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
    // strtod sets errno on a range error but does not clear it on success, so a value left from an
    // earlier call would reject a good number.
    errno = 0;
    const double parsed = std::strtod(token.c_str(), &stop);
    // The number must use up the whole token: "3%" stops at the percent sign and is refused,
    // though it starts with a digit.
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
    // Both outputs change only on success, so after a refusal pos still stands before the refused
    // token and the comment can begin there.
    value = parsed;
    pos = end;
    return true;
}

std::string CommentFrom(const std::string& line, std::size_t pos) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    return pos < line.size() ? line.substr(pos, kCommentLimit) : std::string();
}

std::string Fixed(double value, int decimals) {
    // The first call only measures, so a very large value is not cut by a fixed buffer. The second
    // may write size() + 1 characters because the string has room for the closing zero.
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    return text;
}

}  // namespace

namespace {

// Where each value of IMPOZIT.DAT is kept: its line (from 0), its place on
// the line, and the member that holds it.
struct TaxPlace {
    int line;
    int index;
    // One of the two pointers is set, by Real or by Whole; the code that uses a place tests `real`
    // and otherwise takes `whole`.
    double TaxTable::*real = nullptr;
    int TaxTable::*whole = nullptr;
};

constexpr TaxPlace Real(int line, int index, double TaxTable::*member) {
    return {line, index, member, nullptr};
}
constexpr TaxPlace Whole(int line, int index, int TaxTable::*member) {
    return {line, index, nullptr, member};
}

// The dependants' deductions are one array, the whole of their line.
constexpr int kDependantsLine = 14;

constexpr std::array kTaxPlaces = {
    Real(0, 0, &TaxTable::income_tax_rate),
    Real(1, 0, &TaxTable::base_deduction),
    Real(1, 1, &TaxTable::extra_deduction),
    Real(2, 0, &TaxTable::minimum_wage),
    Real(2, 1, &TaxTable::average_wage),
    Real(3, 0, &TaxTable::cas_normal),
    Real(3, 1, &TaxTable::cas_difficult),
    Real(3, 2, &TaxTable::cas_special),
    Real(3, 3, &TaxTable::cas_employee),
    Real(3, 4, &TaxTable::work_accident_risk),
    Real(4, 0, &TaxTable::unemployment_employer),
    Real(4, 1, &TaxTable::unemployment_employee),
    Real(5, 0, &TaxTable::health_employer),
    Real(5, 1, &TaxTable::health_employee),
    Real(6, 0, &TaxTable::labour_inspection),
    Real(7, 0, &TaxTable::sick_leave_fund),
    Real(8, 0, &TaxTable::wage_guarantee_fund),
    Whole(9, 0, &TaxTable::professional_expenses_switch),
    Whole(10, 0, &TaxTable::owes_risk_fund),
    Real(11, 0, &TaxTable::work_insurance_rate),
    Real(12, 0, &TaxTable::non_taxable_amount),
    Real(12, 1, &TaxTable::non_taxable_threshold),
    Real(13, 0, &TaxTable::meal_ticket_ceiling),
    Real(15, 0, &TaxTable::deduction_full_up_to),
    Real(15, 1, &TaxTable::deduction_none_above),
    Real(15, 2, &TaxTable::deduction_step),
    Real(15, 3, &TaxTable::deduction_step_decrease),
    Real(16, 0, &TaxTable::youth_deduction_percent),
    Real(16, 1, &TaxTable::school_child_deduction),
    Whole(17, 0, &TaxTable::deduction_half_up),
};

// Every value of every line has one place.
constexpr bool EveryValuePlaced() {
    // The counts of all lines must add up to the entries of kTaxPlaces plus the dependants'
    // values, and each index must be within its line's count. A line number past the array also
    // fails, since a constant expression may not read out of bounds.
    int values = 0;
    for (int count : kTaxLineValueCounts) values += count;
    for (const TaxPlace& p : kTaxPlaces) {
        if (p.line == kDependantsLine || p.index >= kTaxLineValueCounts[p.line]) return false;
    }
    return static_cast<int>(kTaxPlaces.size()) + kTaxLineValueCounts[kDependantsLine] == values;
}
static_assert(EveryValuePlaced());

const TaxPlace* FindTaxPlace(int line, int index) {
    for (const TaxPlace& p : kTaxPlaces) {
        if (p.line == line && p.index == index) return &p;
    }
    return nullptr;
}

bool IsDependantsPlace(const TaxTable& t, int line, int index) {
    return line == kDependantsLine && index >= 0 &&
           static_cast<std::size_t>(index) < t.deduction_by_dependants.size();
}

}  // namespace

// A place that does not exist reads as 0, and a whole-number member is widened to double.
double GetTaxValue(const TaxTable& t, int line, int index) {
    if (IsDependantsPlace(t, line, index)) {
        return t.deduction_by_dependants[static_cast<std::size_t>(index)];
    }
    const TaxPlace* p = FindTaxPlace(line, index);
    if (!p) return 0;
    return p->real ? t.*(p->real) : t.*(p->whole);
}

// A place that does not exist is ignored. For a whole-number member the fraction is dropped, so
// 1.9 is stored as 1.
void SetTaxValue(TaxTable& t, int line, int index, double value) {
    if (IsDependantsPlace(t, line, index)) {
        t.deduction_by_dependants[static_cast<std::size_t>(index)] = value;
        return;
    }
    const TaxPlace* p = FindTaxPlace(line, index);
    if (!p) return;
    if (p->real) {
        t.*(p->real) = value;
    } else {
        t.*(p->whole) = static_cast<int>(value);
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
        // Read only to move pos past the number, so that the comment starts after it. If the line
        // does not begin with a plain number, pos stays 0 and the whole text becomes the comment.
        double ignored = 0;
        ReadNumber(text, pos, ignored);
    } else {
        bool reading = true;
        int read = 0;
        for (int i = 0; i < kTaxLineValueCounts[line]; ++i) {
            double value = 0;
            // After the first token that is no number, reading stays off and the remaining values
            // become 0, even if numbers follow. On a line of five values, "1 2 x 4" gives 1, 2, 0,
            // 0, 0 and the comment "x 4".
            reading = reading && ReadNumber(text, pos, value);
            if (reading) ++read;
            SetTaxValue(file.values, line, i, reading ? value : 0);
        }
        // One number is enough for an extra line to count as present; a line with only a comment
        // counts as missing and can be filled later.
        if (line >= kTaxTableLines) file.extra_present[line - kTaxTableLines] = read > 0;
    }
    file.comments[line] = CommentFrom(text, pos);
}

TaxTableFile ParseTaxTableLines(const std::vector<std::string>& lines) {
    TaxTableFile file;
    file.values = TaxTable{};
    for (int line = 0; line < kTaxAllLines; ++line) {
        // Lines the text does not have are parsed as empty, which gives zeros and no comment.
        // Lines past kTaxAllLines are ignored.
        ParseTaxTableLine(file, line, line < static_cast<int>(lines.size()) ? lines[line] : "");
    }
    return file;
}

// Counts the leading numbers without storing them, which tells a value written as 0 from one that
// is not there. The parsed table shows 0 for both.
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
    // A missing or empty file gives a table of zeros with no extra lines, not an error.
    if (common::FileSizeOf(path) > 0) lines = common::ReadLines(path);
    return ParseTaxTableLines(lines);
}

std::vector<std::string> FormatTaxTableLines(const TaxTableFile& file) {
    std::vector<std::string> lines;
    // The extra lines are written together or not at all. With one of them present the others are
    // written too, with whatever values the table holds.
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

// Works on a copy and must be applied once to stored values: a second pass over its own result
// would scale the amounts again.
TaxTable ApplyPeriodRules(const TaxTable& stored, int month, int year) {
    TaxTable t = stored;
    // The change falls between June and July 2005. From July a stored minimum wage of 3100000
    // becomes 310; the two wages are rounded to whole units, the deductions are not.
    const bool new_currency = year > 2005 || (year == 2005 && month > 6);
    if (new_currency) {
        t.base_deduction *= 0.0001;
        t.extra_deduction *= 0.0001;
        t.minimum_wage = common::RoundDecimals(0, t.minimum_wage * 0.0001);
        t.average_wage = common::RoundDecimals(0, t.average_wage * 0.0001);
    }
    // Year and month joined as one number compare in calendar order: March 2018 is 201803.
    const bool in_cam = year * 100 + month >= kExtraLinesFrom;
    // Before 2007 the rate is set whatever the file says. From 2007 it replaces only a stored 0,
    // and once the extra lines apply a stored 0 stays 0.
    if ((t.sick_leave_fund == 0 && !in_cam) || year < 2007) t.sick_leave_fund = 0.0075;
    if (year < 2007) t.wage_guarantee_fund = 0;
    return t;
}

namespace {

bool HasAllExtraLines(const TaxTableFile& file) {
    return std::find(file.extra_present.begin(), file.extra_present.end(), false) ==
           file.extra_present.end();
}

// The extra lines the file lacks, from the values in force of the month.
void FillExtraLines(TaxTableFile& file, const fs::path& folder, int month, int year) {
    // A file that has all its extra lines does not need the values in force, so their absence is
    // an error only for a file with gaps.
    if (HasAllExtraLines(file)) return;
    const fs::path table = ValuesInForceFile(folder);
    const std::optional<TaxTableFile> in_force = ValuesInForceFor(table, month, year);
    if (!in_force) {
        throw common::FileError(NoValuesInForceMessage(month, year) + ": " + table.string(), table);
    }
    for (int k = 0; k < kTaxExtraLines; ++k) {
        if (file.extra_present[k]) continue;
        const int line = kTaxTableLines + k;
        for (int i = 0; i < kTaxLineValueCounts[line]; ++i) {
            SetTaxValue(file.values, line, i, GetTaxValue(in_force->values, line, i));
        }
        file.comments[line] = in_force->comments[line];
        // Marking the line present makes FormatTaxTableLines write it and keeps a later call from
        // filling it again.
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
        // The question is asked only when the whole set of values differs. A template without its
        // extra lines has zeros there and so differs from any non-zero value in force.
        if (in_force && in_force->values != file.values &&
            op->Confirm(ValuesInForceQuestion(month, year))) {
            return FormatTaxTableLines(*in_force);
        }
    }
    if (HasAllExtraLines(file)) return lines;
    FillExtraLines(file, folder, month, year);
    // The eleven lines stay as the template has them, byte for byte.
    lines.resize(kTaxTableLines);
    // Every extra line is present by now, so the formatted text runs to kTaxAllLines and its tail
    // can be copied from kTaxTableLines on.
    const std::vector<std::string> formatted = FormatTaxTableLines(file);
    lines.insert(lines.end(), formatted.begin() + kTaxTableLines, formatted.end());
    return lines;
}

bool MakeMonthFile(const fs::path& folder, int month, int year, common::Operator* op) {
    const fs::path month_file = common::FileIn(folder, MonthTaxFileName(month));
    // An empty month file holds no rates; it is made again like a missing one.
    if (common::FileSizeOf(month_file) > 0) return true;
    // The template is looked for only after the month file, so a month that has its file opens
    // without a template.
    if (common::FileSizeOf(common::FileIn(folder, kTaxTemplateFileName)) < 0) return false;
    // The lines are worked out before the write starts: if the values in force are missing, the
    // exception leaves the month file as it was.
    common::WriteLinesAtomic(month_file, NewMonthLines(folder, month, year, op));
    return true;
}

}  // namespace

bool EnsureMonthTaxFile(const fs::path& folder, int month) {
    // Year 0 makes the joined number at most 12, below kExtraLinesFrom, so the template is copied
    // as it stands.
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
    // A month file that already existed may lack the extra lines. They are filled in memory for
    // this load, and the file is not rewritten.
    if (year * 100 + month >= kExtraLinesFrom) FillExtraLines(file, folder, month, year);
    return ApplyPeriodRules(file.values, month, year);
}

// Looks at the month's file first and then at the template, without making a file or asking the
// operator. The values come back as stored: ApplyPeriodRules is not run on them. `source` is set
// only when a table is returned.
std::optional<TaxTableFile> ReadMonthTaxFile(const fs::path& folder, int month, int year,
                                             fs::path* source) {
    for (const std::string& name : {MonthTaxFileName(month), std::string(kTaxTemplateFileName)}) {
        const fs::path file = common::FileIn(folder, name);
        // An empty file is passed over like a missing one, so an empty month file does not hide
        // the template.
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
