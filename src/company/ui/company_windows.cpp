// The company's function windows, plugged into the dispatcher.

#include "company/ui/company_windows.h"

#include "company/ui/module_registry.h"
#include "company/ui/tcoef_imp.h"
#include "company/ui/tjurnal_modificari.h"
#include "company/ui/tncasier.h"
#include "company/ui/tsoc_noua.h"

namespace company::ui {

// Fills four slots of the dispatcher's table, each with a factory that runs only when its (group,
// kind) pair is opened; no window is built here. The factories read the folder and month from the
// request at that moment, so a window gets the company then in work. This must run before the
// pairs are first looked up; a second run merely replaces the factories.
void RegisterCompanyWindows() {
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
    RegisterModuleWindow(3, 3, [](const ModuleRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tjurnal_modificari>(r.context.CompanyFolder, r.op, r.parent);
    });
}

}  // namespace company::ui
