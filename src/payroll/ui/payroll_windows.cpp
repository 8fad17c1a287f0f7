/*
 * Registers factories that build the payroll windows on request. Each factory passes on the
 * request's context, operator and parent, and some also read a mode from the menu entry's setting
 * text.
 */
#include "payroll/ui/payroll_windows.h"

#include "company/ui/module_registry.h"
#include "payroll/ui/tlista_pontaj.h"
#include "payroll/ui/tlista_stat.h"
#include "payroll/ui/tprel_an_nou.h"

namespace payroll::ui {

void RegisterPayrollWindows() {
    using company::ui::ModuleRequest;
    using company::ui::RegisterModuleWindow;
    // Both kinds share one factory, so the setting text, not the kind number, decides whether the
    // liquidation variant opens.
    for (const int kind : {8, 9}) {
        RegisterModuleWindow(1, kind, [](const ModuleRequest& r) -> std::unique_ptr<QDialog> {
            return std::make_unique<Tlista_pontaj>(r.context, r.op,
                                                   r.entry.setting_text == "LICHIDARE", r.parent);
        });
    }
    for (const int kind : {4, 13}) {
        RegisterModuleWindow(1, kind, [](const ModuleRequest& r) -> std::unique_ptr<QDialog> {
            // Any setting text other than exactly "L" gives the blank mode.
            const char mode = r.entry.setting_text == "L" ? 'L' : ' ';
            return std::make_unique<Tlista_stat>(r.context, r.op, mode, r.parent);
        });
    }
    RegisterModuleWindow(3, 1, [](const ModuleRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tprel_an_nou>(r.context, r.op, r.parent);
    });
}

}  // namespace payroll::ui
