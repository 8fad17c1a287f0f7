#include "shell/ui/shell_windows.h"

#include "benefits/ui/advance_windows.h"
#include "benefits/ui/benefits_windows.h"
#include "company/ui/company_windows.h"
#include "company/ui/module_registry.h"
#include "fiscal/ui/fiscal_sheet_windows.h"
#include "fiscal/ui/fiscal_windows.h"
#include "payroll/month_context.h"
#include "payroll/ui/payroll_windows.h"
#include "payroll/ui/reform_windows.h"
#include "personnel/ui/personnel_windows.h"
#include "reports/ui/report_windows.h"
#include "shell/ui/timport_fisier.h"
#include "shell/ui/tprel_an_nou.h"

namespace shell::ui {

void RegisterEveryWindow(personnel::MonthLines& lines) {
    company::ui::RegisterCompanyWindows();
    personnel::ui::RegisterPersonnelWindows(lines);
    RegisterShellWindows();
    payroll::ui::RegisterReformingWindow();
    benefits::ui::RegisterBenefitsWindows();
    benefits::ui::RegisterAdvanceWindows();
    payroll::ui::RegisterPayrollWindows();
    fiscal::ui::RegisterFiscalWindows();
    reports::ui::RegisterReportWindows();
    fiscal::ui::RegisterFiscalSheetWindows();
}

void RegisterShellWindows() {
    company::ui::RegisterModuleWindow(
        3, 1, [](const company::ui::ModuleRequest& r) -> std::unique_ptr<QDialog> {
            return std::make_unique<Tprel_an_nou>(r.context, r.op, r.parent);
        });
    // The import writes into the working month: without its payroll file nothing opens.
    company::ui::RegisterModuleWindow(
        0, 2, [](const company::ui::ModuleRequest& r) -> std::unique_ptr<QDialog> {
            if (!payroll::CheckMonthPayroll(r.context, r.op, r.context.WorkingDate)) return nullptr;
            return std::make_unique<Timport_fisier>(r.context, r.op, r.parent);
        });
}

}  // namespace shell::ui
