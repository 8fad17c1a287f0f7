#pragma once
// The payroll-lists window without its window: the run, the centralizer set
// and every listing of the window, as one operation that writes its files at
// the end. The command line and the window call this.

#include <filesystem>
#include <optional>
#include <vector>

#include "common/calendar_date.h"
#include "common/operator.h"
#include "payroll/centralizer.h"
#include "payroll/payroll_listings.h"

namespace company {
struct WorkContext;
}

namespace payroll {

struct PayrollListsResult {
    std::vector<std::filesystem::path> written;  // in the order written
    DeclarationTotals totals;                    // normal mode
    std::size_t kept = 0;                        // employees computed by the run
};

// Normal mode: the run, then CEN.LST, RECAP.LST, NOTA.LST with NSALmm.NOT,
// REPCONT.LST, STAT.LST, FOI.LST, SEMN.LST, FLUT.LST, MESAJE.LST and
// CENRET.LST. Liquidation mode: the run of the leavers, then STAT.LST ("STAT
// DE LICHIDARE"), FOI.LST, SEMN.LST and FLUT.LST. A note or a cost
// distribution that cannot be made leaves no older file of its name behind.
// nullopt when the month cannot be opened (the operator was told why).
std::optional<PayrollListsResult> RunPayrollLists(company::WorkContext& ctx, common::Operator& op,
                                                  const common::CalendarDate& date,
                                                  bool liquidation, const ListingOptions& options);

// The month's pay slips, one per employee, as FLUT.LST holds them, from a run
// that writes nothing. nullopt when the month cannot be opened.
std::optional<std::vector<EmployeePaySlip>> MonthPaySlips(company::WorkContext& ctx,
                                                          common::Operator& op,
                                                          const common::CalendarDate& date,
                                                          const ListingOptions& options);

}  // namespace payroll
