#include "shell/ui/shell_windows.h"

#include "company/ui/module_registry.h"
#include "shell/ui/tprel_an_nou.h"

namespace shell::ui {

void RegisterShellWindows() {
    company::ui::RegisterModuleWindow(
        3, 1, [](const company::ui::ModuleRequest& r) -> std::unique_ptr<QDialog> {
            return std::make_unique<Tprel_an_nou>(r.context, r.op, r.parent);
        });
}

}  // namespace shell::ui
