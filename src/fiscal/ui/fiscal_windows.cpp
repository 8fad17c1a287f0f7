/*
 * Hooks the declarations dialog into the dispatcher under the pair 2, 2, building a new one for
 * each request.
 */
#include "fiscal/ui/fiscal_windows.h"

#include "company/ui/module_registry.h"
#include "fiscal/ui/tdeclar_fiscal.h"

namespace fiscal::ui {

void RegisterFiscalWindows() {
    company::ui::RegisterModuleWindow(
        2, 2, [](const company::ui::ModuleRequest& r) -> std::unique_ptr<QDialog> {
            return std::make_unique<Tdeclar_fiscal>(r.context, r.op, r.parent);
        });
}

}  // namespace fiscal::ui
