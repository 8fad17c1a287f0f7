/*
 * Turns the bytes of a spreadsheet export into a table of trimmed cells in the stored code page,
 * and cell text into numbers and dates. ReadCsvFile loads a file and hands its bytes to ParseCsv,
 * which settles encoding and separator before libcsv cuts the text; OnField and OnRecord gather
 * the pieces in one ParseState, whose records then move into the table. A file that cannot be
 * opened or cut is told in the table's error text, so look at that before the rows. The number and
 * date parsers keep no state and answer nullopt for text they do not accept.
 */
#include "transfer/import_csv.h"

#include <csv.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/encoding.h"

namespace transfer {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Trims only ASCII blanks, so a no-break space at either end of a cell stays; ParseDecimal skips
// it by itself.
std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

// The no-break space of the stored code page, a thousands separator of some sheets.
constexpr char kNoBreakSpace = '\xA0';

// "3.500", "-12.000.000": 1 to 3 digits, not a lone 0, then groups of a point and 3 digits.
bool PointsGroupThousands(std::string_view t) {
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    const auto first = t.find('.');
    // Without a point, first is npos and fails the "> 3" test. "0.500" is refused here and so
    // stays one half, and "1234.567" has too many digits before its point.
    if (first == 0 || first > 3 || (first == 1 && t.front() == '0')) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool point_here = i >= first && (i - first) % 4 == 0;
        if (point_here ? t[i] != '.' : (t[i] < '0' || t[i] > '9')) return false;
    }
    // The last group must be whole: "3.500" leaves 4 characters from the first point and passes,
    // "3.50" leaves 3 and does not.
    return (t.size() - first) % 4 == 0;
}

// Carried through libcsv's void pointer: fields fills until the record ends, then moves into
// records.
struct ParseState {
    bool utf8 = false;
    int line = 1;              // line where the current record started
    bool record_ended = true;  // the next bytes begin a record
    std::vector<std::string> fields;
    std::vector<CsvRow> records;
};

void OnField(void* data, std::size_t size, void* state) {
    auto& s = *static_cast<ParseState*>(state);
    const std::string_view raw(static_cast<const char*>(data), data ? size : 0);
    // Trimmed after the conversion, so every later step sees cells in the stored code page,
    // whatever the file's encoding was.
    s.fields.push_back(Trim(s.utf8 ? common::Utf8ToStored(raw) : std::string(raw)));
}

void OnRecord(int, void* state) {
    auto& s = *static_cast<ParseState*>(state);
    // Also true for a record without fields, so blank lines and rows of bare separators like ";;;"
    // are dropped.
    const bool empty = std::all_of(s.fields.begin(), s.fields.end(),
                                   [](const std::string& f) { return f.empty(); });
    if (!empty) s.records.push_back({s.line, std::move(s.fields)});
    // Moved-from or dropped, the vector must be empty before the next record's first field
    // arrives.
    s.fields.clear();
    s.record_ended = true;
}

// UTF-16 with its byte-order mark (a spreadsheet's "Unicode text") as UTF-8
// with a BOM; nullopt for other bytes.
std::optional<std::string> Utf16ToUtf8(std::string_view bytes) {
    const bool little = bytes.starts_with("\xFF\xFE");
    if (!little && !bytes.starts_with("\xFE\xFF")) return std::nullopt;
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(little ? a | b << 8 : a << 8 | b);
    };
    // The mark in front makes LooksUtf8 answer true at once when ParseCsv reads this text, even if
    // it is all ASCII.
    std::string out(kBom);
    // Starts after the 2-byte mark; an odd byte at the end is ignored.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half of the pair gives 10 bits: D83D DE00 becomes 0x10000 + 0xF400 + 0x200
                // = 0x1F600. The extra step of i passes over the low half.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (c >= 0xD800 && c <= 0xDFFF) c = '?';  // half of a pair
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

// Counts candidates outside quotes up to the first line end, so a quoted header cell with a comma
// or a line break does not mislead it. A tab must beat both others and a comma must beat the
// semicolon; a tie such as "a,b;c", or a line with none of them, gives ';'.
char DetectSeparator(std::string_view first_line) {
    int semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    for (char c : first_line) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        semicolons += c == ';';
        commas += c == ',';
        tabs += c == '\t';
    }
    if (tabs > semicolons && tabs > commas) return '\t';
    if (commas > semicolons) return ',';
    return ';';
}

// True for a BOM, or when every high byte belongs to a well-formed sequence and there is at least
// one. Plain ASCII gives false, and its bytes are then taken as they are. A single stray high
// byte, usual in a one-byte code page, is enough for false.
bool LooksUtf8(std::string_view bytes) {
    if (bytes.starts_with(kBom)) return true;
    bool high = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        int follow = 0;
        if (c < 0x80) {
            ++i;
            // Lead bytes C0 and C1 could only start overlong forms and those above F4 would pass
            // U+10FFFF, so both fall to the refusal below.
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text counts as not UTF-8, and the check keeps the
        // loop below inside the buffer.
        if (i + follow >= bytes.size()) return false;
        for (int k = 1; k <= follow; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        high = true;
        i += follow + 1;
    }
    return high;
}

CsvTable ParseCsv(std::string_view bytes) {
    // Goes only one level deep: the converted text begins with the UTF-8 mark, which is not a
    // UTF-16 one.
    if (const auto utf8 = Utf16ToUtf8(bytes)) return ParseCsv(*utf8);
    CsvTable table;
    table.utf8 = LooksUtf8(bytes);
    // Removed after LooksUtf8 has used it and before the cutting, else it would stick to the first
    // column's name.
    if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
    table.separator = DetectSeparator(bytes);

    csv_parser parser;
    // Empty lines reported too (and left out by OnRecord): each ends a record.
    if (csv_init(&parser, CSV_APPEND_NULL | CSV_REPALL_NL) != 0) {
        table.error = "Nu se poate citi fisierul CSV";
        return table;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(table.separator));
    ParseState state;
    state.utf8 = table.utf8;
    // Fed line by line so that every record knows the line it started on.
    std::size_t start = 0;
    int line = 1;
    while (start < bytes.size()) {
        // A line ends with LF, CR LF or a CR alone (older Mac exports).
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        } else {
            end += bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        }
        // A quoted first cell may go on over lines: the record began where it began.
        if (state.record_ended) {
            state.line = line;
            state.record_ended = false;
        }
        // csv_parse returns the bytes it took; fewer than given means an error, and the table goes
        // back with no header or rows.
        if (csv_parse(&parser, bytes.data() + start, end - start, OnField, OnRecord, &state) !=
            end - start) {
            table.error = "Linia " + std::to_string(line) + ": " + csv_strerror(csv_error(&parser));
            csv_free(&parser);
            return table;
        }
        start = end;
        ++line;
    }
    // Hands over a last record that has no line end; without this call that row would be lost.
    csv_fini(&parser, OnField, OnRecord, &state);
    csv_free(&parser);
    if (state.records.empty()) {
        table.error = "Fisierul nu are linia de antet";
        return table;
    }
    // The first record that is not blank is the header, put in capitals so that the case typed in
    // the file does not matter.
    for (const std::string& name : state.records.front().fields) {
        table.header.push_back(common::UpperStored(name));
    }
    table.rows.assign(std::make_move_iterator(state.records.begin() + 1),
                      std::make_move_iterator(state.records.end()));
    return table;
}

CsvTable ReadCsvFile(const std::filesystem::path& file) {
    // A folder, a pipe or a device is refused before opening: reading a pipe
    // chosen by mistake would wait for ever.
    namespace fs = std::filesystem;
    std::error_code ec;
    // A missing file passes this test and is reported by the failed open below.
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        CsvTable table;
        table.error = "Nu este un fisier de date: " + file.string();
        return table;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        CsvTable table;
        table.error = "Nu se poate deschide fisierul " + file.string();
        return table;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseCsv(bytes);
}

// Reports at most one byte a cell, the first found. The column counts from 0 but the position in
// the cell from 1: a control byte after "AB" gives 3. Positions are those of the trimmed,
// converted cell, not of the file.
std::vector<CsvControlByte> FindControlBytes(const CsvTable& table) {
    std::vector<CsvControlByte> found;
    const auto scan = [&](int line, const std::vector<std::string>& cells) {
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const std::string& cell = cells[column];
            const auto at = std::find_if(cell.begin(), cell.end(), [](char ch) {
                const auto c = static_cast<unsigned char>(ch);
                return c < 0x20 || c == 0x7F;
            });
            if (at == cell.end()) continue;
            found.push_back({line, column, static_cast<std::size_t>(at - cell.begin()) + 1,
                             static_cast<unsigned char>(*at)});
        }
    };
    scan(1, table.header);
    for (const CsvRow& row : table.rows) scan(row.line, row.fields);
    return found;
}

// "1.234,56" and "1,234.56" both give 1234.56, "3.500" gives 3500, "3,500" gives 3.5 and "12.5"
// stays 12.5.
std::optional<double> ParseDecimal(std::string_view text) {
    std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    const auto comma = t.rfind(',');
    const auto point = t.rfind('.');
    // The last of comma and point is the decimal mark; the other groups thousands.
    // Points alone that group whole thousands ("3.500", "1.234.567") are the
    // thousands of a decimal-comma sheet, as a Romanian spreadsheet writes 3500.
    char decimal = '.';
    if (comma != std::string::npos && (point == std::string::npos || comma > point)) decimal = ',';
    if (comma == std::string::npos && point != std::string::npos && PointsGroupThousands(t)) {
        decimal = ',';
    }
    const char group = decimal == ',' ? '.' : ',';
    std::string clean;
    bool seen_decimal = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == group || c == ' ' || c == kNoBreakSpace) continue;
        if (c == decimal) {
            // A second decimal mark refuses the text: "1.2.3" does not group thousands, so its
            // point is decimal and comes twice.
            if (seen_decimal) return std::nullopt;
            seen_decimal = true;
            clean += '.';
        } else if ((c == '-' || c == '+') && i == 0) {
            clean += c;
        } else if (c >= '0' && c <= '9') {
            clean += c;
        } else {
            return std::nullopt;
        }
    }
    if (clean.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    try {
        std::size_t used = 0;
        const double v = std::stod(clean, &used);
        // A text read only in part gives nullopt rather than a shortened number; one too large for
        // a double throws in stod and ends in the catch.
        if (used != clean.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::int32_t> ParseWhole(std::string_view text) {
    const auto v = ParseDecimal(text);
    // The 2e9 bound lies below the 32-bit limit of 2147483647, so the cast cannot overflow. "8,0"
    // gives 8 and "7,5" gives nullopt.
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 2e9) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::optional<common::CalendarDate> ParseDayDate(std::string_view text) {
    const std::string t = Trim(text);
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (char c : t) {
        if (c == '.') {
            if (++part > 2) return std::nullopt;
        } else if (c >= '0' && c <= '9') {
            // Four digits at most keep each part within 9999, which fits the 16-bit fields of the
            // date.
            if (++digits[part] > 4) return std::nullopt;
            parts[part] = parts[part] * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    // Counts digits, not values: "1.3.2024" and "01.03.2024" pass, "01.03.24" does not.
    if (part != 2 || digits[0] == 0 || digits[0] > 2 || digits[1] == 0 || digits[1] > 2 ||
        digits[2] != 4) {
        return std::nullopt;
    }
    // The year as written: a hire date of 1985 is not 2085 (the typed-date pivot).
    const int day = parts[0], month = parts[1], year = parts[2];
    if (month < 1 || month > 12 || day < 1 || year < 1) return std::nullopt;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // 29.02.2000 and 29.02.2024 are accepted, 29.02.1900 is not.
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    common::CalendarDate date;
    date.day = static_cast<std::uint16_t>(day);
    date.month = static_cast<std::uint16_t>(month);
    date.year = static_cast<std::uint16_t>(year);
    // Holds the same day as the three fields, as year, month, day: 1.3.2024 gives 20240301, so
    // packed values sort by date.
    date.packed = year * 10000 + month * 100 + day;
    return date;
}

}  // namespace transfer
