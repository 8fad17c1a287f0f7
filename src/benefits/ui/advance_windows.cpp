/*
 * Registers with the dispatcher one factory for each of four number pairs, each building its
 * dialog from the request's context, operator and parent and handing it over as a unique_ptr.
 */
#include "benefits/ui/advance_windows.h"

#include "benefits/ui/tfoaie_pontaj.h"
#include "benefits/ui/tint_tich.h"
#include "benefits/ui/tlista_avans.h"
#include "benefits/ui/tretineri.h"
#include "company/ui/module_registry.h"

namespace benefits::ui {

using company::ui::ModuleRequest;
using company::ui::RegisterModuleWindow;

// Unlike the leave windows, these are returned without a test for employees, so no factory here
// gives nullptr.
void RegisterAdvanceWindows() {
    RegisterModuleWindow(1, 5, [](const ModuleRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tlista_avans>(r.context, r.op, r.parent);
    });
    RegisterModuleWindow(1, 10, [](const ModuleRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tretineri>(r.context, r.op, r.parent);
    });
    RegisterModuleWindow(1, 11, [](const ModuleRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfoaie_pontaj>(r.context, r.op, r.parent);
    });
    RegisterModuleWindow(1, 12, [](const ModuleRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tint_tich>(r.context, r.op, r.parent);
    });
}

}  // namespace benefits::ui
