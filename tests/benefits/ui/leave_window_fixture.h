#pragma once
// The leave fixture company opened as the dispatcher leaves it for a window:
// the context's folder, date, lists and settings, IMPOZIT.DAT for the month's
// coefficients.

#include <QTableWidget>
#include <fstream>

#include "benefits/leave_common.h"
#include "benefits/leave_month_fixture.h"
#include "common/record_file.h"
#include "common/ui/grid_helpers.h"
#include "company/work_context.h"
#include "personnel/ui/employee_grid.h"
#include "support/tax_table_2011.h"
#include "support/ui/test_application.h"

class LeaveWindowTest : public LeaveMonthTest {
  protected:
    company::WorkContext ctx;

    void OpenContext() {
        fixture::App();
        Index();
        std::ofstream(company.folder() / "IMPOZIT.DAT", std::ios::binary) << fixture::kTaxTable2011;
        ctx.CompanyFolder = company.folder();
        ctx.WorkingDate = date;
        ctx.WorkingMonth = kMonth;
        ctx.WorkingYear = 2011;
        ctx.CompanySettings = settings;
        ctx.EmployeeList = employees;
        ctx.PaymentPlaceList.AddEntry(1, 0, "", "SEDIU", 'C', ' ');
    }
    // The grid row of an employee code (0 when not shown).
    static int RowOf(const QTableWidget* grid, std::int32_t code) {
        for (int r = 1; r <= common::ui::GridDataRows(grid); ++r) {
            if (personnel::ui::GridRowCode(grid, r) == code) return r;
        }
        return 0;
    }
};
