#pragma once
// One employee's pay slip as a PDF page: the typeset slip (the company, the
// employee, tables of earnings, contributions and deductions, the rest to pay
// and how, the employer's cost, the year so far) or the slip of FLUT.LST as
// the list printer shows it. The figures are those of FLUT.LST and STAT.LST,
// printed as they print them.

#include <string>

#include "common/pdf_document.h"
#include "payroll/payroll_listings.h"

namespace payroll {

enum class SlipLayout { kTypeset, kListing };

// A4 portrait. `e` is one of lc.month.employees.
common::pdf::Document PaySlipDocument(const ListingContext& lc, const RunEmployee& e,
                                      SlipLayout layout);

// "*********1234": every digit but the last `shown` hidden (the personal code,
// the account on a slip that may be seen by others).
std::string MaskedTail(const std::string& text, std::size_t shown);

}  // namespace payroll
