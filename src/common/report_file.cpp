/*
 * Builds listings in memory, writes each one whole when it is closed, and hands listings to a
 * print program. Text, page breaks and the directive line go through ReportFile::Write into one
 * buffer, which Close passes to WriteFileAtomic. Tables work row by row: InitTable sets the shape,
 * the cell writers fill the columns by a counter that the caller starts at 0 for the row, and
 * WriteRow turns the cells into a listing line and, on request, a TAB-separated one. The print
 * program comes from one setting shared by the whole process, which is split into program and
 * arguments at each use.
 */
#include "common/report_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "common/calendar_date.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/program_settings.h"
#include "common/record_file.h"
#include "common/text_fit.h"

namespace common {

namespace fs = std::filesystem;

namespace {

// A column width as a count of characters (none when 0 or less).
std::size_t Width(int width) {
    // A negative int cast straight to size_t would become a huge width: WriteRow asks for width -
    // 2, which is -1 for a text column of width 1.
    return width > 0 ? static_cast<std::size_t>(width) : 0;
}

// Folds ASCII letters only. Giving std::equal both ends makes texts of different length unequal
// instead of reading past the shorter one.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

// The file name part of a DOS or host path text.
std::string_view LastComponent(std::string_view text) {
    // The colon counts as a separator too, so "C:TIPAR.EXE" gives "TIPAR.EXE" just as
    // "\TP55\TIPAR.EXE" does.
    std::size_t slash = text.find_last_of("\\/:");
    return slash == std::string_view::npos ? text : text.substr(slash + 1);
}

// The result is never empty: when neither place has the program, the bare name goes back and the
// start itself has to fail.
fs::path OwnTipar() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = FindProgram(self.parent_path() / "tipar");
        if (!beside.empty()) return beside;
    }
    fs::path on_path = FindProgram("tipar");
    return on_path.empty() ? fs::path("tipar") : on_path;
}

std::string& ListPrinterSettingText() {
    static std::string setting = "\\TP55\\TIPAR.EXE";
    return setting;
}

}  // namespace

// ---------------------------------------------------------------------------
// ReportFile

ReportFile::ReportFile(fs::path path) : path_(std::move(path)) {}

void ReportFile::Write(std::string_view text) {
    // WriteLine, NewPage and WriteDirectiveLine all come through here first, so after Close they
    // throw before they change the text or the counts.
    if (closed_) throw std::logic_error("ReportFile written after Close: " + path_.string());
    text_ += text;
}

void ReportFile::WriteLine(std::string_view text) {
    Write(text);
    text_ += "\r\n";
    ++lines_on_page_;
}

void ReportFile::NewPage() {
    Write(std::string_view(&kFormFeed, 1));
    lines_on_page_ = 0;
}

void ReportFile::WriteDirectiveLine(std::string_view line, int page_length) {
    Write(line);
    text_ += "\r\n";
    page_length_ = page_length;
}

void ReportFile::Close() {
    if (closed_) return;
    WriteFileAtomic(path_, text_);
    // Set only after the write succeeded, so a Close that threw can be called again with the text
    // still in memory.
    closed_ = true;
}

// ---------------------------------------------------------------------------
// Headers

std::string ListingDirectiveLine(std::string_view cpi, std::string_view orientation,
                                 int page_length) {
    // For cpi "12", orientation "P" and 60 lines the text is "  @C12  @L60  @OP", five blanks and
    // the three closing bytes.
    std::string line = "  @C";
    line += cpi;
    line += "  @L";
    line += std::to_string(page_length);
    line += "  @O";
    line += orientation;
    line += "     ";
    line +=
        "\x1b"
        "M\x0f";
    return line;
}

void WriteListingDirectives(ReportFile& file, std::string_view cpi, std::string_view orientation,
                            int kind, int page_length, const ListingIdentity& company,
                            std::string_view date_stamp) {
    const bool directive = kind == 0 || kind == 1 || kind == 2 || kind == 5;
    const bool name = kind == 0 || kind == 1 || kind == 3 || kind == 4;
    const bool date = kind == 1 || kind == 3 || kind == 5;

    if (directive)
        file.WriteDirectiveLine(ListingDirectiveLine(cpi, orientation, page_length), page_length);
    if (name) {
        std::string line = company.company_name;
        // Done on a copy: the identity keeps its '$' separators for other users of the name.
        std::replace(line.begin(), line.end(), '$', ' ');
        file.WriteLine(line);
    }
    if (date) {
        std::string stamp = date_stamp.empty() ? DateTimeStamp() : std::string(date_stamp);
        file.WriteLine(RightAligned(stamp, orientation == "P" ? 100 : 120));
    }
}

void WriteCompanyHeader(ReportFile& file, int width, const ListingIdentity& company) {
    file.WriteLine(RightAligned(kProductBanner, Width(width)));
    file.WriteLine(company.company_name);
    file.WriteLine("Nr.inreg.:" + company.trade_register_no + "     CUI:" + company.fiscal_code);
}

// ---------------------------------------------------------------------------
// ReportTable

void InitTable(ReportTable& table, int columns, int line_width, int /*spare*/) {
    // Keeps WriteRow's loop inside the column array, and the line width fit to be a string length:
    // a negative one would turn into an enormous size.
    table.columns = std::clamp(columns, 0, ReportTable::kMaxColumns);
    table.line_width = std::max(line_width, 0);
    table.column.fill(ReportColumn{});
}

namespace {

// The column of the next cell; the row grows to hold it.
ReportColumn& NextCell(ReportTable& table, int& counter) {
    // Counter 0 becomes 1 and fills index 0; counter 199 stays 199 and fills index 198 again.
    counter = std::clamp(counter + 1, 1, ReportTable::kMaxColumns);
    table.columns = std::max(table.columns, counter);
    return table.column[counter - 1];
}

void SetCell(ReportColumn& column, std::string_view text) {
    column.cell.assign(text.substr(0, ReportTable::kMaxCellLength));
}

}  // namespace

void AddTextCell(ReportTable& table, int& counter, std::string_view text, int decimals, int kind,
                 int width) {
    ReportColumn& column = NextCell(table, counter);
    column.kind = kind;
    column.width = width;
    column.decimals = decimals;
    SetCell(column, text);
}

// Uses the kind and decimals the column already has, from InitTable or from an earlier AddTextCell
// on the same column; a caller sets a column's format by a text cell before its number cells. The
// format survives from row to row, as only InitTable resets it.
void AddNumberCell(ReportTable& table, int& counter, std::string_view suffix, double value) {
    ReportColumn& column = NextCell(table, counter);
    std::string cell;
    if (column.decimals < 0) {
        cell = suffix;
    } else if (column.kind == ReportTable::kGroupedAmount) {
        cell = FormatAmount(value, 1, column.decimals) + std::string(suffix);
    } else {
        cell = FormatFixed(value, 0, column.decimals) + std::string(suffix);
    }
    SetCell(column, cell);
}

void WriteRow(const ReportTable& table, ReportFile& listing, ReportFile* tab_file, char line_before,
              char line_after) {
    const std::string rule_before(table.line_width, line_before);
    const std::string rule_after(table.line_width, line_after);

    if (line_before != ' ') listing.WriteLine(rule_before);
    std::string line;
    for (int c = 0; c < table.columns; ++c) {
        const ReportColumn& column = table.column[c];
        if (column.kind == ReportTable::kText) {
            // Width 10 with a 12-byte cell gives a blank, 8 bytes and 2 blanks, 11 characters in
            // all.
            const std::string_view cell = Cut(column.cell, Width(column.width - 2));
            line += ' ';
            line += cell;
            // Compared as int, so a width of 0 or less adds no padding instead of a huge count.
            if (column.width > static_cast<int>(cell.size()))
                line.append(column.width - cell.size(), ' ');
        } else {
            line += RightAligned(Cut(column.cell, Width(column.width)), Width(column.width));
        }
    }
    listing.WriteLine(line);
    if (line_after != ' ') listing.WriteLine(rule_after);

    if (tab_file == nullptr) return;
    std::string tab_line;
    for (int c = 0; c < table.columns; ++c) {
        const ReportColumn& column = table.column[c];
        std::string cell = column.cell;
        if (column.kind == ReportTable::kGroupedAmount) {
            // The grouping points must go before the comma becomes a point: "1.234,50" turns into
            // "1234,50" and then "1234.50". In the other order the decimal point would be erased
            // as well.
            std::erase(cell, '.');
            std::replace(cell.begin(), cell.end(), ',', '.');
        }
        tab_line += cell;
        tab_line += '\t';
    }
    // The rules stay out of this file, and its cells are not cut to the column width, only to the
    // limit set when they were stored.
    tab_file->WriteLine(tab_line);
}

// ---------------------------------------------------------------------------
// External programs

void SetListPrinterProgram(std::string_view setting) {
    ListPrinterSettingText() = std::string(setting);
}

const std::string& ListPrinterSetting() {
    return ListPrinterSettingText();
}

fs::path ListPrinterProgram() {
    const std::vector<std::string> words = SplitCommandText(ListPrinterSetting());
    const std::string program = words.empty() ? std::string() : words.front();
    // An empty setting is treated like the default name and also leads to our own program.
    if (program.empty() || EqualsNoCase(LastComponent(program), "TIPAR.EXE")) {
        return OwnTipar();
    }
    return ProgramPath(program);
}

bool PrintListing(Operator& op, const fs::path& listing) {
    // An absolute path: the list printer runs in its own folder, and a name can
    // never be taken for an option.
    std::error_code ec;
    fs::path file = fs::absolute(listing, ec);
    if (ec) file = listing;
    // The setting's own arguments come first, the listing last.
    std::vector<std::string> args = SplitCommandText(ListPrinterSetting());
    // The first word is the program, which ListPrinterProgram works out separately; left here it
    // would be passed as an argument too. An empty setting has no word to drop.
    if (!args.empty()) args.erase(args.begin());
    args.push_back(file.string());
    return op.StartProgram(ListPrinterProgram(), args);
}

bool RunProgram(Operator& op, std::string_view program, const std::vector<std::string>& arguments) {
    if (program.empty()) return false;
    return op.StartProgram(ProgramPath(program), arguments);
}

}  // namespace common
