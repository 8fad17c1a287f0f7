#pragma once
// The year's fiscal sheets (form 210) from the monthly fiscal results stored
// in the employee records: the printed sheets, the bordereau, the monthly tax
// totals and the comma-separated export file 210_yyyy.TXT with its copy for
// filing.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "common/operator.h"

namespace company {
struct WorkContext;
}

namespace fiscal {

enum class SheetMode { kExport = 0, kSheets = 1, kBordereau = 2, kTaxes = 3 };

// Payment place and category of an employee's last line with a salary in the
// months indexed. Kept by the caller: the working month's links stay as they are.
struct YearLink {
    std::int32_t payment_place = 0;
    std::int32_t category = 0;
};
using YearLinks = std::map<std::int32_t, YearLink>;  // by employee code

// Months 1..to_month of the company folder (a missing month is skipped).
YearLinks IndexYearMonths(const company::WorkContext& ctx, int to_month);

struct FiscalSheetRequest {
    int year = 0;
    int to_month = 12;  // the last month included, 0..12
    SheetMode mode = SheetMode::kSheets;
    std::int32_t employee = -1;         // -1 all, -2 the marked ones, else one code
    std::int32_t place = -1;            // -1 all, -2 the marked ones, else one code
    bool taxable_gross = false;         // show the stored taxable amount as gross
    std::filesystem::path copy_folder;  // export: where the copy for filing goes (empty: none)
    std::string date_stamp;
};

struct FiscalSheetOutput {
    bool written = false;
    std::filesystem::path file;          // 210_yyyy.TXT
    std::filesystem::path copy;          // the copy for filing, when made
    int employees = 0;                   // sheets, lines or records written
    std::array<int, 2> sheets{};         // bordereau: by sheet type '1', '2'
    std::array<double, 2> tax{};         // bordereau: annual tax by type
    std::array<double, 12> month_tax{};  // monthly taxes: the month totals
};

// "210_" + year + ".TXT".
std::string OutputFileName(int year);
// The copy for filing: "210_" + year + "_" + the digits of the fiscal code + ".TXT".
std::string FilingCopyName(int year, std::string_view fiscal_code);
// A text of the export: '#', ',' and line breaks become blanks so no text can
// end its field or its record.
std::string ExportText(std::string_view text);

// Writes 210_yyyy.TXT in the company folder in the given mode. Only the
// working year is accepted (its folder holds the stored months). The export
// takes every employee of every payment place and a month 1..12. False
// `written`, with the operator told, otherwise.
FiscalSheetOutput WriteYearFile(const company::WorkContext& ctx, common::Operator& op,
                                const FiscalSheetRequest& request, const YearLinks& links);

}  // namespace fiscal
