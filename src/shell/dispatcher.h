#pragma once
// The main window's dispatcher as data: which window each (group, kind) pair
// opens and with which setting, the controls of the board that start them, and
// the checks made before a window opens. The windows themselves plug in on the
// Qt side (company/ui/module_registry.h).

#include <span>
#include <string>
#include <string_view>

#include "common/nomenclature.h"
#include "company/module_entry.h"

namespace common {
class Operator;
}

namespace company {
struct WorkContext;
}

namespace shell {

using company::WorkContext;

using company::ModuleEntry;
using company::ModuleSetting;

// Every pair the dispatcher knows, in table order. Group 6 is not used.
std::span<const ModuleEntry> ModuleTable();
// The entry of the pair, or nullptr: such a pair opens nothing.
const ModuleEntry* FindModule(int group, int kind);

// The list a Tnomenclator pair edits (kind 1..3); nullptr for another kind.
common::lnom_ob* NomenclatorList(WorkContext& ctx, int nomenclator_kind);

// What a control of the board does.
enum class BoardAction {
    kOpenModule,       // OpenModule(group, kind)
    kOpenCompanyData,  // OpenModule(7, 2), then ReadCompanySettings
    kNewCompany,       // CreateEmptyCompanyFiles, OpenModule(7, 2), ReadCompanySettings
    kOperator,         // login again
    kChooseCompany,    // the company register
    kEnd,              // the application ends
};

struct BoardControl {
    std::string_view control;  // "Button4", or the menu item's name
    std::string_view menu;     // "" for a button, else the menu it is in
    std::string_view caption;  // exact text of the button or item
    BoardAction action = BoardAction::kOpenModule;
    int group = 0;
    int kind = 0;
};

// Buttons 1..19 and the menu items, buttons first, menus in menu order.
std::span<const BoardControl> BoardControls();
// The menus of MainMenu1, in order.
std::span<const std::string_view> BoardMenus();

// The checks of OpenModule before anything is hidden or opened.
enum class ModuleGate {
    kOpen,            // open the pair's window
    kDenied,          // the access rule of pair 3,2 failed: open nothing, say nothing
    kNoMonthPayroll,  // "Reformati statul din contextul anterior" was shown
    kNoEmployees,     // "NU ATI INTRODUS EVIDENTA" was shown
};

// Groups 1, 2 and 4 first need the working month's payroll file; then every
// group but 0 and 7 needs employees; pair 3,2 then needs its access rule. A
// window that changes the month's data on a closed month is opened after the
// month's closing is shown (its saves are refused).
ModuleGate CheckModule(const WorkContext& ctx, common::Operator& op, int group, int kind);

// After kOpen and kDenied the main window is hidden, shown again and its working
// fields refreshed; after the two refusals nothing more happens.
inline bool RunsAfterSteps(ModuleGate gate) {
    return gate == ModuleGate::kOpen || gate == ModuleGate::kDenied;
}

inline constexpr std::string_view kNoEmployeesMessage = "NU ATI INTRODUS EVIDENTA";

// ---- the two working fields ----------------------------------------------------

// After a function window: WorkingDate becomes the last day of WorkingMonth in
// WorkingDate's year.
void ResetWorkingDateToMonthEnd(WorkContext& ctx);

// The date field left: a real date (common::ParseRealDate) becomes WorkingDate,
// and WorkingYear and WorkingMonth follow it. Anything else is refused with
// kNotADateMessage and the previous date stays. Returns whether it was taken.
bool SetWorkingDateFromText(WorkContext& ctx, common::Operator& op, std::string_view text);

inline constexpr std::string_view kNotADateMessage =
    "DATA DE LUCRU NU ESTE O DATA CALENDARISTICA. SCRIETI ZZ.LL.AAAA, DE EXEMPLU 31.03.2011";

// The month field left: the text read as an integer. A month outside 1..12 is
// refused with kMonthOutOfRangeMessage and nothing changes; else WorkingMonth
// and WorkingDate (the month's last day) are set. Returns whether it was taken.
bool SetWorkingMonthFromText(WorkContext& ctx, common::Operator& op, std::string_view text);

inline constexpr std::string_view kMonthOutOfRangeMessage = "LUNA TREBUIE SA FIE INTRE 1 SI 12";

// The working fields as shown: "dd.mm.yyyy" and the month as a plain number.
std::string WorkingDateText(const WorkContext& ctx);
std::string WorkingMonthText(const WorkContext& ctx);
// " CASIER " + the operator's name.
std::string OperatorCaption(const WorkContext& ctx);

// Start of the run: today's date ("dd/mm/yyyy hh:mm" of the clock, parsed) as
// WorkingDate, WorkingMonth and WorkingYear from it.
void SetWorkingDateToday(WorkContext& ctx);

}  // namespace shell
