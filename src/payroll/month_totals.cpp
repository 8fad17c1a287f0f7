/*
 * Reduces a month's payroll results to a handful of sums. The stored results file is read whole,
 * cut into fixed-size records, and each record is checked, decoded and added to one running total.
 * A file that cannot be used gives no totals at all, never partial ones.
 */
#include "payroll/month_totals.h"

#include <string>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "payroll/payroll_listings.h"
#include "payroll/payroll_run.h"

namespace payroll {

// Adds to what `t` already holds, so the caller starts from a fresh MonthTotals, whose fields
// begin at zero.
void AddToTotals(MonthTotals& t, const PayrollResult& r) {
    const double contributions =
        r.pension_contribution + r.unemployment_contribution + r.health_contribution;
    t.gross += r.gross;
    t.employee_contributions += contributions;
    t.income_tax += r.income_tax;
    t.net += NetPay(r);
    t.persons += r.person_count;
}

std::optional<MonthTotals> StoredMonthTotals(const std::filesystem::path& company_folder,
                                             int month) {
    const std::filesystem::path file = common::FileIn(company_folder, ResultsFileName(month));
    // Missing (negative) and empty (zero) files end here alike, so a month without results is not
    // shown as a month of zero pay.
    if (common::FileSizeOf(file) <= 0) return std::nullopt;
    MonthTotals t;
    try {
        const std::string bytes = common::ReadWholeFile(file);
        // A view into `bytes`, which has to stay alive and unchanged through the loop.
        const common::ConstBytes all(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                     bytes.size());
        for (std::size_t at = 0; at + kPayrollResultSize <= all.size(); at += kPayrollResultSize) {
            const common::ConstBytes image = all.subspan(at, kPayrollResultSize);
            // One faulty record discards the sums gathered so far.
            if (PayrollResultFault(image)) return std::nullopt;
            AddToTotals(t, DecodePayrollResult(image));
        }
    } catch (const common::FileError&) {
        return std::nullopt;
    }
    return t;
}

}  // namespace payroll
