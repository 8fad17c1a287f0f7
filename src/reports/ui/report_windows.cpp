// The register, certificates and statistics windows, plugged into the dispatcher.

#include "reports/ui/report_windows.h"

#include "company/ui/module_registry.h"
#include "reports/ui/tadeverinta.h"
#include "reports/ui/tcomparatie.h"
#include "reports/ui/tregistru_ang.h"

namespace reports::ui {

// Each entry stores a factory, so a window is built when the dispatcher asks for it and not at
// registration. The windows keep references to the request's context and operator, so both must
// outlive them. The returned unique_ptr owns the dialog even though it also has a Qt parent, and
// must be released before that parent is destroyed.
void RegisterReportWindows() {
    company::ui::RegisterModuleWindow(
        4, 1, [](const company::ui::ModuleRequest& r) -> std::unique_ptr<QDialog> {
            return std::make_unique<Tregistru_ang>(r.context, r.op, r.parent);
        });
    company::ui::RegisterModuleWindow(
        4, 2, [](const company::ui::ModuleRequest& r) -> std::unique_ptr<QDialog> {
            return std::make_unique<Tadeverinta>(r.context, r.op, r.parent);
        });
    company::ui::RegisterModuleWindow(
        4, 3, [](const company::ui::ModuleRequest& r) -> std::unique_ptr<QDialog> {
            return std::make_unique<Tcomparatie>(r.context, r.op, r.parent);
        });
}

}  // namespace reports::ui
