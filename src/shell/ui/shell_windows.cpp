/*
 * Gathers the window registrations of the company, personnel, payroll, benefits, fiscal, report
 * and transfer subsystems behind one call, so its caller needs none of their headers. It keeps no
 * state and catches nothing: an exception from one registration leaves the ones after it undone.
 */
#include "shell/ui/shell_windows.h"

#include "benefits/ui/advance_windows.h"
#include "benefits/ui/benefits_windows.h"
#include "company/ui/company_windows.h"
#include "fiscal/ui/fiscal_sheet_windows.h"
#include "fiscal/ui/fiscal_windows.h"
#include "payroll/ui/payroll_windows.h"
#include "payroll/ui/reform_windows.h"
#include "personnel/ui/personnel_windows.h"
#include "reports/ui/report_windows.h"
#include "transfer/ui/transfer_windows.h"

namespace shell::ui {

void RegisterEveryWindow(personnel::MonthLines& lines) {
    company::ui::RegisterCompanyWindows();
    personnel::ui::RegisterPersonnelWindows(lines);
    payroll::ui::RegisterReformingWindow();
    benefits::ui::RegisterBenefitsWindows();
    benefits::ui::RegisterAdvanceWindows();
    payroll::ui::RegisterPayrollWindows();
    fiscal::ui::RegisterFiscalWindows();
    reports::ui::RegisterReportWindows();
    fiscal::ui::RegisterFiscalSheetWindows();
    transfer::ui::RegisterTransferWindows();
}

}  // namespace shell::ui
