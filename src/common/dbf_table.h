#pragma once
// dBASE tables (the bank's FCARD.DBF), read and written through shapelib. This
// is the only place that knows the library; callers see plain fields and values.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace common {

struct DbfField {
    std::string name;  // at most 10 characters
    char type = 'C';   // native dBASE type: 'C' text, 'N' or 'F' number, 'D' date, 'L' logical
    int width = 1;
    int decimals = 0;
    friend bool operator==(const DbfField&, const DbfField&) = default;
};

struct DbfTableLayout {
    std::vector<DbfField> fields;
    // The table's code page as shapelib reports it ("LDID/200", or a .cpg
    // text); empty for none.
    std::string code_page;
};

// Empty: a blank field. A text goes to 'C' fields (stored bytes, as they
// are); a number to 'N' and 'F' fields, and to 'D' fields as yyyymmdd.
using DbfValue = std::variant<std::monostate, std::string, double>;

// The layout of an existing table: nullopt when no file has that name;
// FileError when it exists but is not a dBASE table that can be read.
std::optional<DbfTableLayout> ReadDbfLayout(const std::filesystem::path& file);

// Whether `value` can be stored in `field` whole: a text no longer than the
// width, in a text field; a number whose text with the field's decimals fits
// the width, in a numeric or date field.
bool DbfValueFits(const DbfField& field, const DbfValue& value);

// The bytes of the whole table (for a caller that writes several files as one
// operation). Errors as WriteDbfTable.
std::string BuildDbfTable(const DbfTableLayout& layout,
                          const std::vector<std::vector<DbfValue>>& records);

// Writes the whole table: built aside, then written to a temporary file in the
// target's folder and renamed over `file` (WriteFileAtomic), so a failure
// leaves the old table whole. Each record holds one value per field.
// std::invalid_argument (nothing written) for a record of the wrong size or a
// value that does not fit (DbfValueFits); FileError when writing fails.
void WriteDbfTable(const std::filesystem::path& file, const DbfTableLayout& layout,
                   const std::vector<std::vector<DbfValue>>& records);

// Every record's fields as texts (blanks trimmed), for checks and tools.
std::vector<std::vector<std::string>> ReadDbfRecords(const std::filesystem::path& file);

}  // namespace common
