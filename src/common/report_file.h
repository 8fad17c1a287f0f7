#pragma once
// Listings: plain text files in the stored code page, CR LF lines, a form feed
// before each new page, and a directive line on top that tells the list printer
// how to lay the pages out. Also the table-row writer that writes a listing row
// and its TAB-separated twin (.XLS) at once, and the hand-over of a listing to
// the list printer and of other work to external programs.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/operator.h"

namespace common {

// A listing being written. Everything goes to memory; Close() writes the whole
// file at once through a temporary file renamed over the old one, so a listing
// that fails half way leaves the previous one whole. A ReportFile destroyed
// without Close() writes nothing.
class ReportFile {
  public:
    static constexpr char kFormFeed = '\f';

    explicit ReportFile(std::filesystem::path path);
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Room for `bytes` of text, for a writer that knows its listing is long.
    void Reserve(std::size_t bytes) { text_.reserve(bytes); }
    // Texts are stored code-page bytes, written as they are.
    void Write(std::string_view text);
    void WriteLine(std::string_view text = {});  // text, then CR LF
    // A form feed; the page's header lines follow it on the same line.
    void NewPage();
    // The directive line: ended like any line but not counted in LinesOnPage();
    // page_length is what it announces.
    void WriteDirectiveLine(std::string_view line, int page_length);
    // Writes the file (FileError on failure). Nothing may be written after it.
    void Close();

    const std::filesystem::path& path() const { return path_; }
    const std::string& text() const { return text_; }
    bool closed() const { return closed_; }
    // Lines ended since the last NewPage() (or the start), not counting the
    // directive line; lets a writer decide where to break against page_length().
    int LinesOnPage() const { return lines_on_page_; }
    // As announced by WriteListingDirectives; 0 when it was not called.
    int page_length() const { return page_length_; }

  private:
    std::filesystem::path path_;
    std::string text_;
    int lines_on_page_ = 0;
    int page_length_ = 0;
    bool closed_ = false;
};

// The company texts the listing headers print, as stored (code-page bytes).
// Filled from the company settings by the caller.
struct ListingIdentity {
    std::string company_name;       // may hold '$' separators
    std::string trade_register_no;  // "J12/345/2001"
    std::string fiscal_code;        // "RO123456"
};

// The directive line: "  @C<cpi>  @L<lines>  @O<P|L>", five blanks, ESC 'M' SI.
std::string ListingDirectiveLine(std::string_view cpi, std::string_view orientation,
                                 int page_length);

// The header lines selected by kind (others write nothing):
//   kind 0: directive, company   1: directive, company, date   2: directive
//        3: company, date        4: company                    5: directive, date
// The company line is the name with every '$' as a blank; the date line is the
// stamp right-aligned in 100 characters for orientation "P", else in 120.
// An empty date_stamp means DateTimeStamp() of now.
void WriteListingDirectives(ReportFile& file, std::string_view cpi, std::string_view orientation,
                            int kind, int page_length, const ListingIdentity& company,
                            std::string_view date_stamp = {});

// The product banner that heads WriteCompanyHeader.
inline constexpr std::string_view kProductBanner = "SALARII - evidenta si calculul salariilor";

// Three lines: the banner right-aligned in width, the company name as stored,
// "Nr.inreg.:" + register number + "     CUI:" + fiscal code.
void WriteCompanyHeader(ReportFile& file, int width, const ListingIdentity& company);

// Table-row writer. Column kinds: 0 text, 3 grouped amount, others plain number.
// A column with decimals -1 holds text cells.
struct ReportColumn {
    int kind = 1;
    int width = 1;
    int decimals = 0;
    std::string cell;  // the current row's cell, at most kMaxCellLength bytes
};

struct ReportTable {
    static constexpr int kMaxColumns = 199;
    static constexpr std::size_t kMaxCellLength = 200;
    static constexpr int kText = 0;
    static constexpr int kGroupedAmount = 3;

    int columns = 0;     // columns written by WriteRow
    int line_width = 0;  // length of the rule lines
    std::array<ReportColumn, kMaxColumns> column{};
};

// Every column gets kind 1, width 1, decimals 0 and an empty cell. `spare` is
// accepted for the callers' sake and not used.
void InitTable(ReportTable& table, int columns, int line_width, int spare = 0);
// Puts the next cell of the row (counter counts the row's cells, starts at 0 and
// stops at 199: further cells overwrite the last column; a cell beyond
// `columns` widens the row to it) and sets that column's kind, width and decimals.
void AddTextCell(ReportTable& table, int& counter, std::string_view text, int decimals, int kind,
                 int width);
// Puts the next cell as the value formatted by its column: decimals -1 gives the
// suffix alone; kind 3 FormatAmount(value, 1, decimals) + suffix; any other kind
// the value in fixed notation with the column's decimals + suffix.
void AddNumberCell(ReportTable& table, int& counter, std::string_view suffix, double value);
// Writes the row to the listing (a rule of line_before before it and of
// line_after after it unless they are blanks; text columns as a blank, the cell
// cut to width - 2 and padded to width; other columns cut to width and
// right-aligned in it) and, when tab_file is given, the same cells to it, each
// followed by a TAB, whole, with grouped amounts as plain numbers (1234.50).
void WriteRow(const ReportTable& table, ReportFile& listing, ReportFile* tab_file,
              char line_before = ' ', char line_after = ' ');

// The list printer program. The setting holds a DOS text as the data files do
// ("\TP55\TIPAR.EXE" by default) or a host path, maybe followed by its own
// arguments (given before the listing); the default, and any program whose
// file name is TIPAR.EXE (any case), is our own tipar: the one beside the
// running program, else "tipar" on PATH.
void SetListPrinterProgram(std::string_view setting);
const std::string& ListPrinterSetting();
std::filesystem::path ListPrinterProgram();

// Starts the list printer on the listing and returns at once; false when it
// could not be started (no message: the listing stays where it was written).
bool PrintListing(Operator& op, const std::filesystem::path& listing);

// Starts a program with an argument vector (never through a shell) without
// waiting for it. The program is a DOS text of the settings or a host path.
// Returns whether it started; no caller needs more.
bool RunProgram(Operator& op, std::string_view program, const std::vector<std::string>& arguments);

}  // namespace common
