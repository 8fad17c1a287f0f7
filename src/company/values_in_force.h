#pragma once
// The values in force by month: the table VIGOARE.TXT the installation ships
// with its common files. Each entry is a line
//
//     LL.AAAA  N  numbers...  comment
//
// the first month it holds, the coefficients-file line it sets (1 .. 18) and
// that line as a coefficients file has it. A month takes, for every line, the
// entry of the latest month not after it (of two for the same month, the later
// in the file): a value holds until an entry changes it. A value that changes
// during a month is entered for the month whose last day it holds on. Lines
// that begin with ';' and empty lines are notes.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "company/tax_table.h"

namespace company {

inline constexpr std::string_view kValuesInForceFile = "VIGOARE.TXT";

struct ValuesInForceEntry {
    int from = 0;      // year * 100 + month
    int line = 0;      // 0-based line of the coefficients file
    std::string text;  // the line's numbers and comment
};

struct ValuesInForceTable {
    std::vector<ValuesInForceEntry> entries;
};

// The table's entries; FileError naming the file and line for a line that is
// not an entry (a month, a line number 1 .. 18 and at least one number), and
// when the file cannot be read.
ValuesInForceTable ParseValuesInForce(const std::vector<std::string>& lines,
                                      const std::filesystem::path& file);
ValuesInForceTable ReadValuesInForce(const std::filesystem::path& file);

// The values of a month: each line from its entry, `from[line]` the month the
// entry holds from (0 for a line without one).
struct MonthValues {
    TaxTableFile file;
    std::array<int, kTaxAllLines> from{};
    bool Complete() const;  // every line has a value
};
MonthValues ValuesOfMonth(const ValuesInForceTable& table, int month, int year);

// The installation's table: VIGOARE.TXT in the common folder; when it is not
// there, the one of the installation that holds `company_folder`
// (company_folder/../../TP55/SAL2010).
std::filesystem::path ValuesInForceFile(const std::filesystem::path& company_folder = {});

// A whole coefficients file of the values in force of the month (extra lines
// present), or nullopt when `table_file` is missing or does not give every line
// for that month. FileError for a damaged table.
std::optional<TaxTableFile> ValuesInForceFor(const std::filesystem::path& table_file, int month,
                                             int year);

// What the clerk is told when a month has no values in force.
std::string NoValuesInForceMessage(int month, int year);

}  // namespace company
