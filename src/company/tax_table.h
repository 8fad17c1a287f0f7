#pragma once
// The coefficients table: the legal rates and amounts of a month. IMPOZIT.DAT in
// the company folder is the template; each month opened gets its own copy
// IMPmm.DAT, made from the template the first time, so that later changes of the
// template do not alter months already computed.
//
// File: 11 text lines, each one or more numbers separated by blanks, then a free
// comment. Rates are fractions (0.16 is 16 per cent). The amounts of lines 2 and
// 3 are stored in the old currency unit (10000 old units to one new) and are
// converted when a month after June 2005 is loaded.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar_date.h"
#include "common/file_names.h"
#include "common/operator.h"

namespace company {

inline constexpr std::string_view kTaxTemplateFileName = common::kTaxTemplateFile;
inline constexpr int kTaxTableLines = 11;
// Numbers on each line of the file.
inline constexpr std::array<int, kTaxTableLines> kTaxLineValueCounts = {1, 2, 2, 5, 2, 2,
                                                                        1, 1, 1, 1, 1};
// Decimals each value is shown and written with (line 0-based, value index).
// The labour-inspection rate (line 7) gets 4, not 2: at 2 a rate such as
// 0.0075 would be saved as 0.01.
inline constexpr std::array<std::array<int, 5>, kTaxTableLines> kTaxValueDecimals = {{
    {2},
    {0, 0},
    {1, 1},
    {4, 3, 3, 4, 5},
    {3, 3},
    {3, 3},
    {4},
    {4},
    {4},
    {0},
    {0},
}};

struct TaxTable {
    double incomeTaxRate = 0.16;         // 1  "IMPOZIT PE SALARIU"
    double baseDeduction = 0;            // 2  "DEDUCERE DE BAZA"
    double extraDeduction = 0;           // 2  "DEDUCERE SUPLIMENTARA" (per dependant)
    double minimumWage = 0;              // 3  "SALARIU MINIM"
    double averageWage = 0;              // 3  "SALARIU MEDIU"
    double casNormal = 0;                // 4  "CAS COND.NORMALE" (employer + employee)
    double casDifficult = 0;             // 4  "CAS COND.DEOSEBITE"
    double casSpecial = 0;               // 4  "CAS COND.SPECIALE"
    double casEmployee = 0;              // 4  "CAS ASIGURAT"
    double workAccidentRisk = 0;         // 4  "RISC - (COD CAEN))"
    double unemploymentEmployer = 0;     // 5 "SOCIETATE"
    double unemploymentEmployee = 0;     // 5 "ANGAJAT"
    double healthEmployer = 0;           // 6
    double healthEmployee = 0;           // 6
    double labourInspection = 0;         // 7  "COEFICIENT FORTE DE MUNCA"
    double sickLeaveFund = 0;            // 8  "COEFICIENTI FNUASS"
    double wageGuaranteeFund = 0;        // 9  "FOND GARANTARE SOMAJ"
    int professionalExpensesSwitch = 0;  // 10 (1 = no professional expenses)
    int owesRiskFund = 0;                // 11 "DATOREAZA FOND RISC"

    friend bool operator==(const TaxTable&, const TaxTable&) = default;
};

// A coefficients file as stored (no period rules applied) with the comment of
// each line: the text after its numbers, leading blanks removed, at most 100
// characters.
struct TaxTableFile {
    TaxTable values;
    std::array<std::string, kTaxTableLines> comments;
    friend bool operator==(const TaxTableFile&, const TaxTableFile&) = default;
};

// The value `index` of line `line` (both 0-based); the switches of lines 10 and
// 11 as numbers (the setter truncates them to integers).
double GetTaxValue(const TaxTable& table, int line, int index);
void SetTaxValue(TaxTable& table, int line, int index, double value);

// "IMP" + month as two digits + ".DAT".
std::string MonthTaxFileName(int month);

// Parses the lines: the numbers of each line are read one after another up to
// the first text that is not a number; missing numbers (and missing lines) read
// as 0. Lines 10 and 11 are read whole with TextToInt.
TaxTableFile ParseTaxTableLines(const std::vector<std::string>& lines);
// How many numbers line `line` (0-based) of a coefficients file starts with,
// read as ParseTaxTableLines reads them, up to the count the line has.
int TaxLineValuesPresent(const std::vector<std::string>& lines, int line);
// Reads a coefficients file; FileError when it exists but cannot be read, a
// missing file reads as empty lines.
TaxTableFile ReadTaxTableFile(const std::filesystem::path& path);

// The file's lines as the window writes them: the values with their decimals
// (minimal width), each followed by two blanks (line 1: the value alone), padded
// with blanks to 40 characters, then the comment.
std::vector<std::string> FormatTaxTableLines(const TaxTableFile& file);
// Whole-file rewrite, CR LF.
void WriteTaxTableFile(const std::filesystem::path& path, const TaxTableFile& file);

// The rules of the month: amounts of lines 2-3 from old units for months after
// June 2005 (line 3 rounded to whole units); sick-leave fund 0 -> 0.0075 and
// 0.0075 before 2007; no wage-guarantee fund before 2007.
TaxTable ApplyPeriodRules(const TaxTable& stored, int month, int year);

// Makes sure the month's file exists: when IMPmm.DAT is absent or empty, it is
// copied line by line from IMPOZIT.DAT. Returns false when IMPOZIT.DAT is
// missing (nothing is written then).
bool EnsureMonthTaxFile(const std::filesystem::path& folder, int month);

// Loads the month's coefficients from `folder`, creating IMPmm.DAT from
// IMPOZIT.DAT the first time. Missing IMPOZIT.DAT: "Nu exista impozitar!!!" and
// common::ApplicationEnd. I/O errors throw common::FileError.
TaxTable LoadTaxTable(const std::filesystem::path& folder, int month, int year,
                      common::Operator& op);
TaxTable LoadTaxTable(const std::filesystem::path& folder, const common::CalendarDate& month_date,
                      common::Operator& op);

}  // namespace company
