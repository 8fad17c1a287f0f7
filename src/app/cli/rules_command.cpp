// salarii-cli rules --date DD.MM.YYYY [--company DIR] [--root DIR]: the rules
// and values a month is computed with. With a company, its coefficients of the
// month (IMPmm.DAT, or IMPOZIT.DAT for a month not yet opened) with what the
// installation's values in force add; without, the values in force. Writes
// nothing.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "benefits/medical_leave.h"
#include "common/calendar_date.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/paths.h"
#include "company/tax_table.h"
#include "company/values_in_force.h"
#include "demo/demo_installation.h"
#include "payroll/period_rules.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

// The table of the installation, else the one shipped with the program.
fs::path TableFile(const fs::path& company_folder) {
    // The installation's table comes first. An empty one (size 0) counts as no table, and the
    // search goes on to the shipped data.
    const fs::path table = company::ValuesInForceFile(company_folder);
    if (common::FileSizeOf(table) > 0) return table;
    if (const auto shipped = demo::ShippedDataFolder()) {
        return common::FileIn(*shipped, company::kValuesInForceFile);
    }
    // With no shipped data either, the installation's own path is returned although nothing usable
    // was found there. RunRules then names that path in its error, so the message points at the
    // place where the table was looked for.
    return table;
}

// Builds the sick leave line by asking the benefit rules about sample cases instead of holding a
// rule of its own: a 10-day leave for the split of days, and leaves of 7, 14 and 15 days for the
// rates.
std::string SickLeaveLine(int month, int year) {
    const benefits::SickLeaveDays split = benefits::SplitSickLeaveDays(10, month, year);
    std::string text = "CONCEDII MEDICALE COD 01: ";
    const double short_rate = benefits::OrdinaryIllnessRate(7, 1, month, year);
    const double long_rate = benefits::OrdinaryIllnessRate(15, 1, month, year);
    char rates[96];
    // Equal rates for 7 and 15 days are shown as one figure. Otherwise three bands are printed,
    // and the 14-day sample gives the rate of the 8-14 band.
    if (short_rate == long_rate) {
        // The rates are fractions: 0.75 is printed as "75 %".
        std::snprintf(rates, sizeof rates, "%.0f %%", long_rate * 100);
    } else {
        std::snprintf(rates, sizeof rates,
                      "%.0f %% PANA LA 7 ZILE, %.0f %% 8-14 ZILE, %.0f %% DE LA 15",
                      short_rate * 100, benefits::OrdinaryIllnessRate(14, 1, month, year) * 100,
                      long_rate * 100);
    }
    text += rates;
    // Only the unpaid part of the split chooses the text. An unpaid first day moves the employer's
    // five days from 1-5 to 2-6, and the fund's start from day 6 to day 7.
    text += split.unpaid > 0 ? "; PRIMA ZI NEPLATITA, ZILELE 2-6 ANGAJATORUL, FNUASS DE LA A 7-A"
                             : "; PRIMELE 5 ZILE ANGAJATORUL, FNUASS DE LA A 6-A";
    return text;
}

}  // namespace

// Collects the whole text first and prints it last, so a wrong option or a table that can't be
// read ends in an exception before anything is written to the output.
int RunRules(const std::vector<std::string>& words) {
    const Args args(words, {}, {"date", "company", "root"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    const int month = date.month;
    const int year = date.year;

    // Stays empty without --company, and that emptiness is what chooses the source of the values
    // further down.
    fs::path company_folder;
    if (args.Has("company")) company_folder = CompanyFolderOption(args);
    const fs::path table = TableFile(company_folder);

    company::TaxTableFile file;
    std::string source;
    if (!company_folder.empty()) {
        // Receives the path of the file that was really read, since the month may come from one of
        // two files. It is printed as the source of the coefficients.
        fs::path read_from;
        const auto read = company::ReadMonthTaxFile(company_folder, month, year, &read_from);
        if (!read) {
            throw common::FileError("Nu exista impozitar!!! " + company_folder.string(),
                                    company_folder);
        }
        file = *read;
        source = read_from.string();
    } else {
        const auto in_force = company::ValuesInForceFor(table, month, year);
        if (!in_force) throw common::FileError(company::NoValuesInForceMessage(month, year), table);
        file = *in_force;
        source = table.string() + " (VALORI IN VIGOARE)";
    }

    // Both sources go through the same period rules, so the description below doesn't depend on
    // where the values came from.
    const company::TaxTable tax = company::ApplyPeriodRules(file.values, month, year);
    std::vector<std::string> lines = payroll::DescribeMonthRules(tax, month, year);
    // The source goes under the first line of the description, which therefore must hold at least
    // one line.
    lines.insert(lines.begin() + 1, "COEFICIENTI: " + source);
    // Year and month are joined into one number that sorts by time: March 2018 gives 2018 * 100 +
    // 3 = 201803.
    if (payroll::Rules2018(year * 100 + month)) {
        // For a month after kLastDeclarationFormMonth the sick leave line goes just before the
        // last line of the description; up to and including that month it is added at the end.
        lines.insert(
            lines.end() - (year * 100 + month > payroll::kLastDeclarationFormMonth ? 1 : 0),
            SickLeaveLine(month, year));
    }
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace cli
