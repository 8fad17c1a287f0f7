/*
 * Registers with the module registry, under 7, 1, a factory that builds a new re-forming dialog
 * from each request's context, operator and parent.
 */
#include "payroll/ui/reform_windows.h"

#include "company/ui/module_registry.h"
#include "payroll/ui/treformare_stat.h"

namespace payroll::ui {

void RegisterReformingWindow() {
    company::ui::RegisterModuleWindow(
        7, 1, [](const company::ui::ModuleRequest& r) -> std::unique_ptr<QDialog> {
            return std::make_unique<Treformare_stat>(r.context, r.op, r.parent);
        });
}

}  // namespace payroll::ui
