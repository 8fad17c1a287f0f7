#pragma once
// The listings of the payroll-lists window: the payroll list with its
// calculation sheet and cash-desk signature list, the pay slips, the error
// list, the deductions centralizer, and the liquidation payroll. Each is built
// in memory from the month as the run left it (payroll_run.h) and returned as
// a file to commit; nothing here writes a data file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/report_file.h"
#include "payroll/payroll_run.h"
#include "payroll/run_files.h"

namespace company {
struct WorkContext;
struct CompanySettings;
}  // namespace company

namespace payroll {

// "TIP LISTARE ANGAJATI SALARII".
enum class PaymentChoice { kAll = 0, kCash = 1, kCard = 2 };

struct ListingOptions {
    // Payment places listed; empty: every place ("TOATE LOCURILE DE PLATA").
    std::vector<std::int32_t> places;
    // The places were marked in the window's grid ("SELECTIE LOCURI DE PLATA")
    // rather than typed as one code.
    bool selection = false;
    PaymentChoice payment = PaymentChoice::kAll;
    bool page_break = true;  // "Salt de pagina la fiecare loc plata"
    // Where the .LST files go (the company folder when empty).
    std::filesystem::path folder;
    // The date line of the listing heads; the working date when empty, so
    // that the same month gives the same files.
    std::string date_stamp;
};

// What the listings share: the company identity, the filter text, the folder.
struct ListingContext {
    const company::WorkContext& ctx;
    const PayrollMonth& month;
    const ListingOptions options;
    common::ListingIdentity identity;
    std::string date_stamp;
    std::string filter_label;  // "TOATE LOCURILE DE PLATA", the selection or the place name

    ListingContext(const company::WorkContext& ctx, const PayrollMonth& month,
                   const ListingOptions& options);
    std::filesystem::path File(std::string_view name) const;
    bool PlaceListed(std::int32_t code) const;
    // The employee passes the payment choice (the result's card column).
    bool PaymentListed(const PayrollResult& r) const;
    std::string MonthTitle() const;  // "Martie 2011"
};

// The net pay of the payroll list ("Ven.net"): gross and the bonuses outside
// it, less the contributions and the tax.
double NetPay(const PayrollResult& r);

// The company's deduction types in use (0..15), and the sum of a result's
// deductions of those types.
int DeductionCount(const company::WorkContext& ctx);
double DeductionsOf(const PayrollResult& r, int count);

// STAT.LST, FOI.LST and SEMN.LST (one pass; "STAT DE LICHIDARE" in liquidation mode).
std::vector<OutputFile> PayrollListFiles(const ListingContext& lc);
// FLUT.LST.
OutputFile PaySlipsFile(const ListingContext& lc);

// One amount of "*** Realizari ***"; hours shown beside it when `hours` is set.
struct SlipEarning {
    std::string label;  // stored code page, as the company settings hold it
    char flag = ' ';    // the bonus's mark ('*', 'x'); its name may begin with it
    double amount = 0;
    std::optional<double> hours;
};
// Every amount "Total realizari" sums (gross + the bonuses outside it), in
// print order: the pay for the hours, each bonus paid by its name (the 'x'
// ones too), leave, premiums and adjustments.
std::vector<SlipEarning> PaySlipEarnings(const company::CompanySettings& cs,
                                         const PayrollLine& line, const PayrollResult& r);
// The employees of FLUT.LST, in its order.
std::vector<const RunEmployee*> PaySlipEmployees(const ListingContext& lc);
// One employee's slip of FLUT.LST with the directive line, as stored.
std::string PaySlipText(const ListingContext& lc, const RunEmployee& e);

// One employee's slip of FLUT.LST as a listing of its own: the directive line,
// then the slip, as stored (code page bytes).
struct EmployeePaySlip {
    std::int32_t code = 0;
    std::string name;  // stored code page
    std::string text;
};
// The slips of FLUT.LST, in its order.
std::vector<EmployeePaySlip> EmployeePaySlips(const ListingContext& lc);
// MESAJE.LST: every employee with a line, payment-place order.
OutputFile ErrorListFile(const ListingContext& lc);
// CENRET.LST.
OutputFile DeductionsFile(const ListingContext& lc);

}  // namespace payroll
