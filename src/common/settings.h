#pragma once
// Keyed settings files: a line containing a key token such as "{#101 ", and the
// value on the line after it. Other lines are free text.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar_date.h"
#include "common/file_names.h"

namespace common {

// The value after the first line that contains `key` anywhere in it, read with
// TextToInt. A file that cannot be opened or has no such line gives
// default_value; a key on the last line gives 0 (its value line is empty).
// An empty key matches nothing. Lines end in CR LF or LF.
int ReadIntSetting(const std::filesystem::path& file, std::string_view key, int default_value);

// The same, giving the value line without its leading blanks and tabs.
std::string ReadTextSetting(const std::filesystem::path& file, std::string_view key,
                            std::string_view default_value);

// Sets the value line of `key` in `file`: the line after the first line that
// contains the key is replaced (added when the key is on the last line); with
// no such line, the key line and the value are appended. Every other line is
// kept as it was. The file is created when missing and rewritten whole
// (WriteLinesAtomic). FileError when it cannot be read or written.
void WriteTextSetting(const std::filesystem::path& file, std::string_view key,
                      std::string_view value);
// The lines of a settings file with the value of `key` set as WriteTextSetting sets it.
std::vector<std::string> WithTextSetting(std::vector<std::string> lines, std::string_view key,
                                         std::string_view value);

// Files and keys in use, in the company folder.
// kPayrollSettingsFile (GEST_SAL.CFG) and kGeneralSettingsFile (GEST.CFG) of
// common/file_names.h.

// Non-zero: the timesheet accepts a salary percentage other than 0 and 1.
inline constexpr std::string_view kAllowSalaryPercentKey = "{#101 ";
inline constexpr int kAllowSalaryPercentDefault = 0;
// Vacation days a year for an employee whose own entitlement is 0.
inline constexpr std::string_view kDefaultLeaveDaysKey = "{#102 ";
inline constexpr int kDefaultLeaveDaysDefault = 21;
// From this date on the salary calculation applies its newer rule.
inline constexpr std::string_view kRuleCutoffDateKey = "{#201 ";
inline constexpr std::string_view kRuleCutoffDateDefault = "30.07.2010";
// The five-digit client code the bank gave the company (CODOIS of the bank
// card file). No default: the bank file is refused until it is set.
inline constexpr std::string_view kBankClientCodeKey = "{#301 ";
// Exactly five decimal digits.
bool IsBankClientCode(std::string_view text);
// "{#301 " of GEST_SAL.CFG in `folder`, blanks around it removed ("" when unset).
std::string ReadBankClientCode(const std::filesystem::path& folder);

// Non-zero: only operators of level 50 or more open the operators nomenclature.
inline constexpr std::string_view kRestrictOperatorEditingKey = "{#990 ";
inline constexpr int kRestrictOperatorEditingDefault = 0;

// 30.07.2010, the earliest cut-off date there can be.
CalendarDate DefaultRuleCutoffDate();

// "{#201 " of GEST_SAL.CFG in `folder`, read with ParseDate (which sets the
// February entry of MonthLengths); a date before July 2010 becomes 30.07.2010.
// No file or no key: `current` unchanged.
CalendarDate ReadRuleCutoffDate(const std::filesystem::path& folder, const CalendarDate& current);

struct CompanyKeySettings {
    int allow_salary_percent = kAllowSalaryPercentDefault;
    int default_leave_days = kDefaultLeaveDaysDefault;
    CalendarDate rule_cutoff_date = DefaultRuleCutoffDate();
    int restrict_operator_editing = kRestrictOperatorEditingDefault;
};

// Reads GEST_SAL.CFG and GEST.CFG of the company `folder` into `inout`; a field
// whose file or key is missing is left as it was.
void ReadCompanyKeySettings(const std::filesystem::path& folder, CompanyKeySettings& inout);

}  // namespace common
