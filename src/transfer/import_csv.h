#pragma once
// Spreadsheet files of the import: CSV read with libcsv, the separator taken
// from the header line, the text converted to the stored code page, numbers
// with a decimal comma or point, dates dd.mm.yyyy.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar_date.h"

namespace transfer {

struct CsvRow {
    int line = 0;                     // line of the file, from 1 (the header is line 1)
    std::vector<std::string> fields;  // stored code page, spaces around trimmed
};

struct CsvTable {
    char separator = ';';
    bool utf8 = false;                // else the bytes were already of the stored code page
    std::vector<std::string> header;  // upper case, trimmed
    std::vector<CsvRow> rows;         // empty lines left out
    std::string error;                // "" when read
};

// ';', ',' or TAB: the one found most often outside quotes in the first line
// (';' when none or on a tie).
char DetectSeparator(std::string_view first_line);
// UTF-8 when it starts with a BOM or is valid UTF-8 with a byte above 127.
bool LooksUtf8(std::string_view bytes);

// UTF-16 with its byte-order mark is read as the UTF-8 it holds.
CsvTable ParseCsv(std::string_view bytes);
CsvTable ReadCsvFile(const std::filesystem::path& file);

// A control byte in a text of the file: below 0x20 (NUL, ESC that begins a
// terminal sequence, a line break or a TAB inside a cell) or DEL. No such byte
// may reach a stored name or a message; blanks, TABs and line breaks around a
// cell are trimmed and do not count.
struct CsvControlByte {
    int line = 0;              // line of the file (1: the header)
    std::size_t column = 0;    // from 0
    std::size_t position = 0;  // of the byte in the trimmed cell, from 1
    unsigned char byte = 0;
};
// The first control byte of each cell (the header's names too), in file order.
std::vector<CsvControlByte> FindControlBytes(const CsvTable& table);

// "1234,56", "1234.56", "1.234,56", "-3": the number; nullopt otherwise.
std::optional<double> ParseDecimal(std::string_view text);
std::optional<std::int32_t> ParseWhole(std::string_view text);
// dd.mm.yyyy (d.m.yyyy too), a real date of the calendar, the year as
// written (a hire date of 1985 stays 1985).
std::optional<common::CalendarDate> ParseDayDate(std::string_view text);

}  // namespace transfer
