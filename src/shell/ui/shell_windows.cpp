#include "shell/ui/shell_windows.h"

#include "company/ui/module_registry.h"
#include "payroll/month_context.h"
#include "shell/ui/timport_fisier.h"
#include "shell/ui/tprel_an_nou.h"

namespace shell::ui {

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
