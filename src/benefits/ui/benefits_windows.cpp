// The leave windows, plugged into the dispatcher.

#include "benefits/ui/benefits_windows.h"

#include "benefits/ui/tconc_medical.h"
#include "benefits/ui/tlista_co.h"
#include "company/ui/module_registry.h"

namespace benefits::ui {

namespace {

// A window with no employee in its grid is not shown.
template <class Window>
std::unique_ptr<QDialog> OpenIfEmployees(const company::ui::ModuleRequest& r) {
    auto window = std::make_unique<Window>(r.context, r.op, r.parent);
    if (!window->HasEmployees()) return nullptr;
    return window;
}

}  // namespace

void RegisterBenefitsWindows() {
    company::ui::RegisterModuleWindow(1, 6, OpenIfEmployees<Tlista_co>);
    company::ui::RegisterModuleWindow(1, 7, OpenIfEmployees<Tconc_medical>);
}

}  // namespace benefits::ui
