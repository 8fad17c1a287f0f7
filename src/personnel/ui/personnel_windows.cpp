// The personnel windows and the nomenclature editors, plugged into the dispatcher.

#include "personnel/ui/personnel_windows.h"

#include "common/ui/tnomenclator.h"
#include "company/ui/module_registry.h"
#include "personnel/ui/tevide_pers.h"

namespace personnel::ui {

namespace {

// Returns a pointer into the context, not a copy, so the editor works on the very list the context
// holds. An unknown kind gives null.
common::lnom_ob* EditedList(company::WorkContext& ctx, int kind) {
    switch (kind) {
        case 1:
            return &ctx.CorList;
        case 2:
            return &ctx.PaymentPlaceList;
        case 3:
            return &ctx.HealthHouseList;
        default:
            return nullptr;
    }
}

}  // namespace

void RegisterPersonnelWindows(personnel::MonthLines& lines) {
    using company::ui::ModuleRequest;
    // `lines` is captured by reference and used each time the window is opened, so it must outlive
    // the registration.
    company::ui::RegisterModuleWindow(
        0, 1, [&lines](const ModuleRequest& r) -> std::unique_ptr<QDialog> {
            return std::make_unique<Tevide_pers>(r.context, lines, r.op, r.parent);
        });
    for (int kind = 1; kind <= 3; ++kind) {
        company::ui::RegisterModuleWindow(
            5, kind, [](const ModuleRequest& r) -> std::unique_ptr<QDialog> {
                // The kind comes from the request's entry, not from the loop variable, which
                // serves only as the registration key. For a kind outside 1..3 no dialog is made
                // and the caller receives null.
                common::lnom_ob* list = EditedList(r.context, r.entry.nomenclator_kind);
                if (!list) return nullptr;
                return std::make_unique<common::ui::Tnomenclator>(
                    r.entry.nomenclator_kind, *list, r.context.CompanyFolder, r.op, r.parent);
            });
    }
}

}  // namespace personnel::ui
