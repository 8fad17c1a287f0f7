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
//
// The values the rules of 2018 on need and the old program does not know stand
// on seven more lines after the eleven (so that it still reads the file), in lei:
// 12 the work insurance contribution (CAM), 13 the non-taxable amount and its
// gross threshold, 14 the meal ticket ceiling, 15 the personal deduction by
// dependants (lei until 2022, per cent of the minimum wage from 2023), 16 its
// band (full up to, none above, step, decrease per step; from 2023 the first
// two above the minimum wage), 17 the supplementary deductions (per cent of the
// minimum wage up to 26 years, lei per school child), 18 how a deduction ending
// in exactly 50 bani is rounded (0 down, 1 up).

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar_date.h"
#include "common/file_names.h"
#include "common/operator.h"

namespace company {

inline constexpr std::string_view kTaxTemplateFileName = common::kTaxTemplateFile;
inline constexpr int kTaxTableLines = 11;
// The lines after the eleven, and all lines (0-based: 11 .. 17 are the extra ones).
inline constexpr int kTaxExtraLines = 7;
inline constexpr int kTaxAllLines = kTaxTableLines + kTaxExtraLines;
inline constexpr int kTaxLineCam = 11;
inline constexpr int kTaxLineNonTaxable = 12;
inline constexpr int kTaxLineMealTicket = 13;
inline constexpr int kTaxLineDeductions = 14;
inline constexpr int kTaxLineDeductionBand = 15;
inline constexpr int kTaxLineExtraDeductions = 16;
inline constexpr int kTaxLineDeductionRounding = 17;
// Numbers on each line of the file.
inline constexpr std::array<int, kTaxAllLines> kTaxLineValueCounts = {1, 2, 2, 5, 2, 2, 1, 1, 1,
                                                                      1, 1, 1, 2, 1, 5, 4, 2, 1};
// Decimals each value is shown and written with (line 0-based, value index).
// The labour-inspection rate (line 7) gets 4, not 2: at 2 a rate such as
// 0.0075 would be saved as 0.01.
inline constexpr std::array<std::array<int, 5>, kTaxAllLines> kTaxValueDecimals = {{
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
    {4},
    {0, 0},
    {2},
    {1, 1, 1, 1, 1},
    {0, 0, 0, 2},
    {1, 0},
    {0},
}};

struct TaxTable {
    double income_tax_rate = 0.16;         // 1  "IMPOZIT PE SALARIU"
    double base_deduction = 0;             // 2  "DEDUCERE DE BAZA"
    double extra_deduction = 0;            // 2  "DEDUCERE SUPLIMENTARA" (per dependant)
    double minimum_wage = 0;               // 3  "SALARIU MINIM"
    double average_wage = 0;               // 3  "SALARIU MEDIU"
    double cas_normal = 0;                 // 4  "CAS COND.NORMALE" (employer + employee)
    double cas_difficult = 0;              // 4  "CAS COND.DEOSEBITE"
    double cas_special = 0;                // 4  "CAS COND.SPECIALE"
    double cas_employee = 0;               // 4  "CAS ASIGURAT"
    double work_accident_risk = 0;         // 4  "RISC - (COD CAEN))"
    double unemployment_employer = 0;      // 5 "SOCIETATE"
    double unemployment_employee = 0;      // 5 "ANGAJAT"
    double health_employer = 0;            // 6
    double health_employee = 0;            // 6
    double labour_inspection = 0;          // 7  "COEFICIENT FORTE DE MUNCA"
    double sick_leave_fund = 0;            // 8  "COEFICIENTI FNUASS"
    double wage_guarantee_fund = 0;        // 9  "FOND GARANTARE SOMAJ"
    int professional_expenses_switch = 0;  // 10 (1 = no professional expenses)
    int owes_risk_fund = 0;                // 11 "DATOREAZA FOND RISC"
    // From 2018, in lei.
    double work_insurance_rate = 0;                   // 12 CAM
    double non_taxable_amount = 0;                    // 13 for minimum-wage earners
    double non_taxable_threshold = 0;                 // 13 highest gross that gets it
    double meal_ticket_ceiling = 0;                   // 14 per ticket
    std::array<double, 5> deduction_by_dependants{};  // 15 0, 1, 2, 3, 4 or more
    double deduction_full_up_to = 0;                  // 16 gross with the whole deduction
    double deduction_none_above = 0;                  // 16 gross above which there is none
    double deduction_step = 0;                        // 16 width of a band
    double deduction_step_decrease = 0;               // 16 what each band started takes off
    double youth_deduction_percent = 0;               // 17 up to 26 years, of the minimum wage
    double school_child_deduction = 0;                // 17 per child at school
    int deduction_half_up = 0;                        // 18 1: 50 bani go up, 0: they are dropped

    friend bool operator==(const TaxTable&, const TaxTable&) = default;
};

// A coefficients file as stored (no period rules applied) with the comment of
// each line: the text after its numbers, leading blanks removed, at most 100
// characters. `extra_present[k]` tells whether the file has line 12 + k with a
// number on it; the extra lines are written only when one of them is present.
struct TaxTableFile {
    TaxTable values;
    std::array<std::string, kTaxAllLines> comments;
    std::array<bool, kTaxExtraLines> extra_present{};
    bool HasExtraLines() const;
    friend bool operator==(const TaxTableFile&, const TaxTableFile&) = default;
};

// The value `index` of line `line` (both 0-based, lines 0 .. 17); the switches
// of lines 10, 11 and 18 as numbers (the setter truncates them to integers).
double GetTaxValue(const TaxTable& table, int line, int index);
void SetTaxValue(TaxTable& table, int line, int index, double value);

// "IMP" + month as two digits + ".DAT".
std::string MonthTaxFileName(int month);

// Parses the lines: the numbers of each line are read one after another up to
// the first text that is not a number; missing numbers (and missing lines) read
// as 0. Lines 10 and 11 are read whole with TextToInt.
TaxTableFile ParseTaxTableLines(const std::vector<std::string>& lines);
// One line (0-based `line`) of a coefficients file into `file`: its values and
// comment; for an extra line whether it holds a number.
void ParseTaxTableLine(TaxTableFile& file, int line, const std::string& text);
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
// 0.0075 before 2007 (from 2018 the fund is part of the CAM and 0 stays 0); no
// wage-guarantee fund before 2007.
TaxTable ApplyPeriodRules(const TaxTable& stored, int month, int year);

// The first month (year * 100 + month) whose calculation reads the extra lines.
inline constexpr int kExtraLinesFrom = 201801;

// Makes sure the month's file exists: when IMPmm.DAT is absent or empty, it is
// copied line by line from IMPOZIT.DAT. Returns false when IMPOZIT.DAT is
// missing (nothing is written then). With a year from 2018 on, a copy of a
// template without the extra lines gets them from the values in force of the
// month (ValuesInForceFor), so that the month keeps the values it was opened with.
bool EnsureMonthTaxFile(const std::filesystem::path& folder, int month);
bool EnsureMonthTaxFile(const std::filesystem::path& folder, int month, int year);
// Asked by LoadTaxTable when it makes a month's file from 2018 on and the
// template's values are not those in force in the month: OK takes the values
// in force for the month's file, Cancel the template.
std::string ValuesInForceQuestion(int month, int year);

// Loads the month's coefficients from `folder`, creating IMPmm.DAT from
// IMPOZIT.DAT the first time. Missing IMPOZIT.DAT: "Nu exista impozitar!!!" and
// common::ApplicationEnd. From 2018 a new month's file may take the values in
// force (ValuesInForceQuestion), and the extra lines a month's file does not
// have are the values in force of the month; FileError when they are needed
// and the table of the installation cannot be found. I/O errors throw
// common::FileError.
TaxTable LoadTaxTable(const std::filesystem::path& folder, int month, int year,
                      common::Operator& op);
TaxTable LoadTaxTable(const std::filesystem::path& folder, const common::CalendarDate& month_date,
                      common::Operator& op);

// The month's coefficients file read without writing anything: IMPmm.DAT, else
// IMPOZIT.DAT (its path in `source`); from 2018 with the extra lines it lacks
// from the values in force (FileError when they cannot be found). No period
// rules applied. nullopt when neither file exists.
std::optional<TaxTableFile> ReadMonthTaxFile(const std::filesystem::path& folder, int month,
                                             int year, std::filesystem::path* source = nullptr);

}  // namespace company
