#pragma once
// A function window as the main window's dispatcher opens it: its (group,
// kind) pair, its class and the setting applied before it is shown. The table
// of every pair is the dispatcher's (shell/dispatcher.h); the windows register
// against a pair (company/ui/module_registry.h).

#include <string_view>

namespace company {

// What the dispatcher sets on a window before it is shown.
enum class ModuleSetting {
    kNone,
    kModeText,         // Tlista_pontaj: "LICHIDARE"
    kListKind,         // Tlista_stat: 'L', liquidation payroll
    kTextParameter,    // Tfisa_2007: a single blank
    kProgramFolder,    // Tprel_an_nou: WorkContext::ProgramFolder
    kNomenclatorList,  // Tnomenclator: a copy of a list and its kind 1..3
    kAccessRule,       // the operators nomenclature: opened only under its access rule
};

struct ModuleEntry {
    int group = 0;
    int kind = 0;
    std::string_view window;  // the window class, e.g. "Tevide_pers"
    std::string_view title;   // what it is, for people reading a board or a log
    ModuleSetting setting = ModuleSetting::kNone;
    std::string_view setting_text;  // "LICHIDARE", "L", " "
    int nomenclator_kind = 0;       // 1 CorList, 2 PaymentPlaceList, 3 HealthHouseList
};

}  // namespace company
