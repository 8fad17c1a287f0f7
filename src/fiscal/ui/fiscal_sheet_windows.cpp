// The annual fiscal sheets window, plugged into the dispatcher.

#include "fiscal/ui/fiscal_sheet_windows.h"

#include "company/ui/module_registry.h"
#include "fiscal/ui/tfisa_2007.h"

namespace fiscal::ui {

void RegisterFiscalSheetWindows() {
    company::ui::RegisterModuleWindow(
        2, 1, [](const company::ui::ModuleRequest& r) -> std::unique_ptr<QDialog> {
            return std::make_unique<Tfisa_2007>(r.context, r.op, r.parent);
        });
}

}  // namespace fiscal::ui
