#pragma once
// Company master data: the text file NOMENSAL.DAT of the company folder (one value
// a line) and the CompanySettings that the payroll, the listings and the
// declarations read from it.
//
// Two views of the file: CompanySettingsFile holds the lines as stored (what the
// company window edits and writes back); CompanySettings holds the values read
// from them. Texts are the stored CP1250 bytes.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/counted_text.h"
#include "common/file_names.h"
#include "common/operator.h"

namespace company {

// ---- the file name -------------------------------------------------------------

inline constexpr std::string_view kSettingsFileName = common::kCompanySettingsFile;
inline constexpr std::string_view kLegacySettingsFileName = common::kNomenFile;

// The settings file name of the run: NOMENSAL.DAT unless switched.
const std::string& CompanySettingsFileName();
void SetCompanySettingsFileName(std::string_view name);

// The first command-line argument of the run, remembered at start. When it
// contains "2007", the company window switches the settings file name to
// NOMEN.DAT the first time it opens (SwitchSettingsFileNameOnFirstOpen), for
// itself and every later read of the run.
void NoteStartArgument(std::string_view first_argument);
void SwitchSettingsFileNameOnFirstOpen();

// ---- the lines as stored ---------------------------------------------------------

// The four counted lists of the file, in file order.
enum SettingsList : int {
    kListBonusPercentBase = 0,   // bonuses in percent of the base wage
    kListBonusPercentHours = 1,  // bonuses in percent of the pay for hours worked
    kListBonusFixed = 2,         // fixed-sum bonuses
    kListDeductionTypes = 3,     // deduction types: name (16 by convention), account
};
inline constexpr int kSettingsListCount = 4;

// Table capacities: 10 names a bonus group, 15 deduction types.
inline constexpr int kMaxBonusNames = 10;
inline constexpr int kMaxDeductionTypes = 15;
// At most this many bonuses in all (and in each group) are used.
inline constexpr int kMaxBonusesUsed = 9;
// Lines before the first count line.
inline constexpr int kSettingsHeadLines = 31;

// The lines before the lists, as indexes of CompanySettingsFile::head (line n
// of the file is index n - 1).
enum SettingsLine : int {
    kLineCompanyName = 0,
    kLineFiscalCode = 1,  // the code, a blank, the flag
    kLineLocality = 2,
    kLineCounty = 3,
    kLineStreet = 4,
    kLineStreetNumber = 5,
    kLinePostalCode = 6,
    kLineFloor = 7,
    kLineApartment = 8,
    kLineStaircase = 9,
    kLineBlock = 10,
    kLineSector = 11,
    kLineTradeRegisterNo = 12,
    kLineFirstBank = 13,  // four banks of three lines: name, branch, account
    kLineEmployerType = 25,
    kLinePayDay = 26,
    kLineTypes = 27,  // company type, card type, deduction mode: one digit each
    kLineRepresentativeName = 28,
    kLineRepresentativeFunction = 29,
    kLineLinesPerPage = 30,
};
inline constexpr int kBankCount = 4;
inline constexpr int kLinesPerBank = 3;
static_assert(kLineFirstBank + kBankCount * kLinesPerBank == kLineEmployerType);
// A bank's lines, in this order.
enum BankPart : int { kBankName = 0, kBankBranch = 1, kBankAccount = 2 };
inline constexpr int BankLine(int bank, BankPart part) {
    return kLineFirstBank + kLinesPerBank * bank + part;
}
static_assert(kLineLinesPerPage + 1 == kSettingsHeadLines);

// Label of each list as the window shows it and the writer puts it after the count.
inline constexpr std::array<std::string_view, kSettingsListCount> kSettingsListLabels = {
    "Nr. sporuri proc. la tarifar",
    "Nr. sporuri proc. la ore lucrate",
    "Nr. sporuri in suma fixa",
    " Nr. tipuri retineri (den:16, cont)",
};

inline constexpr int ListCapacity(int list) {
    return list == kListDeductionTypes ? kMaxDeductionTypes : kMaxBonusNames;
}

struct CompanySettingsFile {
    // Lines 1..31 (head[0] is line 1: company name ... head[30] line 31: lines/page).
    std::array<std::string, kSettingsHeadLines> head;
    // The names of each list; the count line is written from names.size().
    std::array<std::vector<std::string>, kSettingsListCount> lists;
    // The lines after the lists, in this order.
    std::string phone;
    std::string email;
    std::string signatures;
    std::string cas_county_line;  // "Cod judet CAS"
    std::string fax;

    friend bool operator==(const CompanySettingsFile&, const CompanySettingsFile&) = default;
};

// The lines a new file gets (the four counts 0, no list lines).
CompanySettingsFile CompanySettingsTemplate();

// Reads the lines of `path`. Missing lines read as empty texts and 0 counts; a
// count below 0 reads as 0; a count larger than the lines left takes what is
// there, padded with empty names up to the table capacity. Every list line of
// the file is kept (also beyond the table capacity).
// Throws common::FileError when the file exists but cannot be read.
CompanySettingsFile ReadCompanySettingsFile(const std::filesystem::path& path);

// The file's lines: head, then each list as its count line (count right-aligned
// in 5, four blanks, the list's label) and its names, then the five tail lines.
std::vector<std::string> FormatCompanySettingsFile(const CompanySettingsFile& file);
// Whole-file rewrite (temporary file renamed over the old one), CR LF.
void WriteCompanySettingsFile(const std::filesystem::path& path, const CompanySettingsFile& file);

// Creates the settings file from the template when it is absent or empty.
// Returns true when it was created.
bool EnsureCompanySettingsFile(const std::filesystem::path& company_folder);

// ---- the values ------------------------------------------------------------------

struct BankAccount {
    std::string name;     // "BANCA n"
    std::string branch;   // "FILIALA n"
    std::string account;  // "CONT n"
    friend bool operator==(const BankAccount&, const BankAccount&) = default;
};

struct DeductionType {
    common::CountedText<35> name;  // first 35 characters of the line
    double account = 0;            // first number of the line (TextToNumber)
    friend bool operator==(const DeductionType&, const DeductionType&) = default;
};

// Index of the bonus groups in bonus_names / bonus_count / bonus_flag.
inline constexpr int kBonusGroupPercentBase = 0;
inline constexpr int kBonusGroupPercentHours = 1;
inline constexpr int kBonusGroupFixed = 2;
inline constexpr int kBonusGroups = 3;

struct CompanySettings {
    std::string company_name;             // line 1; '$' prints as a blank in listing headers
    std::string fiscal_code;              // line 2, text before the first blank
    char fiscal_flag = '0';               // line 2, character after that blank: '0' or '1'
    std::string locality;                 // 3
    std::string county;                   // 4
    std::string street;                   // 5
    std::string street_number;            // 6
    std::string postal_code;              // 7
    std::string floor;                    // 8
    std::string apartment;                // 9
    std::string staircase;                // 10
    std::string block;                    // 11
    std::string sector;                   // 12
    std::string trade_register_no;        // 13, "Nr.inreg.:" of the listing headers
    std::array<BankAccount, 4> bank;      // lines 14-25 (bank[0] is "BANCA 1")
    int employer_type = 0;                // 26
    int pay_day = 20;                     // 27 (20 before the file is read)
    char company_type_flag = '0';         // 28, 1st character: '1' or '0'
    char card_type = '0';                 // 28, 2nd: '0' = no payment by bank card
    char deduction_mode = '0';            // 28, 3rd: '1'..'9' or '0'
    std::string representative_name;      // 29
    std::string representative_function;  // 30
    int lines_per_page = 66;              // 31 (0 gives 66)

    // The three bonus groups (kBonusGroup*): names, used count (at most 9 each)
    // and flags: '*' for a name of group 0 or 1 that begins with '*', 'x' for a
    // name of group 2 that begins with 'x', otherwise ' '.
    std::array<std::array<common::CountedText<35>, kMaxBonusNames>, kBonusGroups> bonus_names{};
    std::array<int, kBonusGroups> bonus_count{};
    std::array<std::array<char, kMaxBonusNames>, kBonusGroups> bonus_flag{};

    // Deduction types; a name that begins with '*' is deducted from the taxable base.
    std::array<DeductionType, kMaxDeductionTypes> deduction_types{};
    int deduction_count = 0;

    std::string phone;
    std::string email;
    std::string signatures;  // printed under listings
    common::CountedText<3> cas_county_code{"131"};
    std::string fax;

    CompanySettings();
    friend bool operator==(const CompanySettings&, const CompanySettings&) = default;
};

// Fills `settings` from the lines. The bonus and deduction tables are cleared
// first; cas_county_code keeps its value unless the county's first letter (B, C,
// I, S, T) or a valid "Cod judet CAS" line sets it. Returns true when the three
// bonus counts as stored add up to more than 9.
bool ParseCompanySettings(const CompanySettingsFile& file, CompanySettings& settings);

// The company settings file as a genuine one is (FileError naming the file
// and the line otherwise): not empty, text without control bytes. A missing
// file is no damage (the template is written for it), nor lines missing at
// its end (they read as empty texts and 0 counts).
void CheckCompanySettingsFile(const std::filesystem::path& path);

// Reads the settings file (CompanySettingsFileName()) of `company_folder` into
// `settings`, creating it from the template when it is absent; a damaged one
// (CheckCompanySettingsFile, an empty one included) is refused. More than 9
// bonuses in all: "Atentie! S-au depasit max. 9 sporuri", and reading goes
// on. Throws common::FileError on I/O errors.
void ReadCompanySettings(const std::filesystem::path& company_folder, CompanySettings& settings,
                         common::Operator& op);

// How the company window shows and writes back the numeric lines of the file.
// Line 27, the pay day: 1..31 as it stands, anything else shown as 20.
int ShownPayDay(std::string_view line);
// Line 31, lines per page: 0 or less shown as 60.
int ShownLinesPerPage(std::string_view line);
// Character `index` (0..2) of line 28 read as a number, 0 past its end.
int TypeDigit(std::string_view line, int index);
// Line 28 from the three type numbers: one digit each, anything else '0', so a
// larger number cannot shift the characters after it.
std::string PackTypeDigits(const std::array<int, 3>& digits);

// company_name with every '$' as a blank, as the listing headers print it.
std::string CompanyNameForHeader(const CompanySettings& settings);

// The company's health-insurance house (first line of CASE.DAT) and activity
// code (first line of CODCAEN.DAT); "" when the file is missing or empty.
std::string ReadFirstLine(const std::filesystem::path& path);
// Rewrites the file with `line` as its only line.
void WriteSingleLine(const std::filesystem::path& path, std::string_view line);
// Makes `line` the first line of CASE.DAT (the company's house). The other
// houses of the list stay after it, except those with the same code (the
// number the line begins with), so the employees' house codes keep their names.
void WriteCompanyHealthHouse(const std::filesystem::path& path, std::string_view line);
// The lines WriteCompanyHealthHouse writes over a CASE.DAT holding `houses`.
std::vector<std::string> CompanyHealthHouseLines(const std::vector<std::string>& houses,
                                                 std::string_view line);

}  // namespace company
