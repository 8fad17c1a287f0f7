#include "transfer/ui/transfer_windows.h"

#include "company/ui/module_registry.h"
#include "payroll/month_context.h"
#include "transfer/ui/timport_fisier.h"

namespace transfer::ui {

void RegisterTransferWindows() {
    // The import writes into the working month: without its payroll file nothing opens.
    company::ui::RegisterModuleWindow(
        0, 2, [](const company::ui::ModuleRequest& r) -> std::unique_ptr<QDialog> {
            if (!payroll::CheckMonthPayroll(r.context, r.op, r.context.WorkingDate)) return nullptr;
            return std::make_unique<Timport_fisier>(r.context, r.op, r.parent);
        });
}

}  // namespace transfer::ui
