// The function windows of this build, plugged into the dispatcher. A new
// function window adds its registration here.

#include "shell/ui/module_registry.h"
#include "shell/ui/tcoef_imp.h"
#include "shell/ui/tncasier.h"
#include "shell/ui/torbit_sal.h"
#include "shell/ui/tsoc_noua.h"

namespace shell::ui {

void RegisterShellModuleWindows() {
    RegisterModuleWindow(7, 2, [](const ModuleRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tsoc_noua>(r.context.CompanyFolder, r.context.WorkingMonth, r.op,
                                           r.parent);
    });
    RegisterModuleWindow(7, 3, [](const ModuleRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tcoef_imp>(r.context.CompanyFolder, r.context.WorkingMonth, r.op,
                                           r.parent);
    });
    RegisterModuleWindow(3, 2, [](const ModuleRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tncasier>(r.context, r.op, Tncasier::Mode::kEditing, r.parent);
    });
}

void RegisterModuleWindows() {
    RegisterShellModuleWindows();
}

}  // namespace shell::ui
