/*
 * Looks up and replaces values in text files where a line holding a key token is followed by its
 * value line. Reads go through FindValueLine, which reopens and scans the file on each call and
 * keeps "no such key" apart from "key with an empty value", so callers apply their default only to
 * the first case. Writes load all lines, change them in memory and replace the whole file.
 */
#include "common/settings.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"

namespace common {

namespace {

// The line after the first line containing `key`: "" when the key is on the
// last line, nullopt when the file cannot be opened or holds no such line.
std::optional<std::string> FindValueLine(const std::filesystem::path& file, std::string_view key) {
    // Without this test an empty key would match the first line, since find("") succeeds at
    // position 0.
    if (key.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const auto read_line = [&in](std::string& line) {
        if (!std::getline(in, line)) {
            line.clear();
            return false;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    std::string line;
    while (read_line(line)) {
        if (line.find(key) != std::string::npos) {
            std::string value;
            // The result is ignored on purpose: at end of file read_line clears the string, so a
            // key on the last line yields "" and not nullopt.
            read_line(value);
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

int ReadIntSetting(const std::filesystem::path& file, std::string_view key, int default_value) {
    const auto value = FindValueLine(file, key);
    return value ? TextToInt(*value) : default_value;
}

std::string ReadTextSetting(const std::filesystem::path& file, std::string_view key,
                            std::string_view default_value) {
    const auto value = FindValueLine(file, key);
    if (!value) return std::string(default_value);
    const std::size_t first = value->find_first_not_of(" \t");
    // A value line of only blanks counts as set and gives "", not default_value.
    return first == std::string::npos ? std::string() : value->substr(first);
}

void WriteTextSetting(const std::filesystem::path& file, std::string_view key,
                      std::string_view value) {
    std::vector<std::string> lines;
    // A negative size skips the read, so the file is then built from just the key line and its
    // value.
    if (FileSizeOf(file) >= 0) lines = ReadLines(file);
    WriteLinesAtomic(file, WithTextSetting(std::move(lines), key, value));
}

std::vector<std::string> WithTextSetting(std::vector<std::string> lines, std::string_view key,
                                         std::string_view value) {
    // Stops at the first key line, or at lines.size() when none matches; the three branches below
    // depend on which.
    std::size_t at = 0;
    while (at < lines.size() && (key.empty() || lines[at].find(key) == std::string::npos)) ++at;
    if (at == lines.size()) {
        lines.emplace_back(key);
        lines.emplace_back(value);
    } else if (at + 1 == lines.size()) {
        lines.emplace_back(value);
    } else {
        lines[at + 1] = std::string(value);
    }
    return lines;
}

bool IsBankClientCode(std::string_view text) {
    return text.size() == 5 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ReadBankClientCode(const std::filesystem::path& folder) {
    // Leading blanks are already gone here; the loop strips the trailing ones. The digits are not
    // checked, which is left to IsBankClientCode.
    std::string code =
        ReadTextSetting(FileIn(folder, kPayrollSettingsFile), kBankClientCodeKey, "");
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) code.pop_back();
    return code;
}

CalendarDate DefaultRuleCutoffDate() {
    // Built by hand: SetDate here would touch MonthLengths during start-up.
    CalendarDate date;
    date.day = 30;
    date.month = 7;
    date.year = 2010;
    // Must agree with the three fields above: 2010 * 10000 + 7 * 100 + 30.
    date.packed = 20100730;
    return date;
}

CalendarDate ReadRuleCutoffDate(const std::filesystem::path& folder, const CalendarDate& current) {
    const auto value = FindValueLine(FileIn(folder, kPayrollSettingsFile), kRuleCutoffDateKey);
    if (!value) return current;
    CalendarDate date;
    ParseDate(date, *value);
    // Compares by month, not day: 30.06.2010 is replaced, while 15.07.2010 stays as read.
    if (date.YearMonth() < 201007) SetDate(date, 30, 7, 2010);
    return date;
}

void ReadCompanyKeySettings(const std::filesystem::path& folder, CompanyKeySettings& inout) {
    const auto payroll = FileIn(folder, kPayrollSettingsFile);
    // Passing the field's present value as the default is what leaves it unchanged when the key is
    // missing.
    inout.allow_salary_percent =
        ReadIntSetting(payroll, kAllowSalaryPercentKey, inout.allow_salary_percent);
    inout.default_leave_days =
        ReadIntSetting(payroll, kDefaultLeaveDaysKey, inout.default_leave_days);
    inout.rule_cutoff_date = ReadRuleCutoffDate(folder, inout.rule_cutoff_date);
    inout.restrict_operator_editing =
        ReadIntSetting(FileIn(folder, kGeneralSettingsFile), kRestrictOperatorEditingKey,
                       inout.restrict_operator_editing);
}

}  // namespace common
