/*
 * Holds the board's buttons, menu items and windows as constant tables and decides whether a
 * window may open. A control carries a group and a kind, FindModule turns that pair into the
 * window's entry, and CheckModule makes the checks that come before opening. The other functions
 * set the working date and month in the shared context, from typed text, from the clock or after a
 * window closes, and give them back as text.
 */
#include "shell/dispatcher.h"

#include <array>
#include <ctime>

#include "common/calendar_date.h"
#include "common/journal.h"
#include "common/numeric.h"
#include "common/operator.h"
#include "company/operators.h"
#include "company/work_context.h"
#include "payroll/month_context.h"

namespace shell {

namespace {

using S = ModuleSetting;

// Supplies the defaults for the settings, so that a row of the table names only what differs from
// a plain window.
constexpr ModuleEntry Module(int group, int kind, std::string_view window, std::string_view title,
                             ModuleSetting setting = ModuleSetting::kNone,
                             std::string_view setting_text = {}, int nomenclator_kind = 0) {
    return ModuleEntry{group, kind, window, title, setting, setting_text, nomenclator_kind};
}

// A pair may stand here only once, because FindModule returns the first match. One window can
// serve several pairs and is then told apart by its setting: Tlista_pontaj opens for 1,8 without
// one and for 1,9 with the text LICHIDARE. The last number of the Tnomenclator rows must be a case
// of NomenclatorList.
constexpr std::array kModules = {
    Module(0, 1, "Tevide_pers", "personnel register"),
    Module(0, 2, "Timport_fisier", "the month's inputs from a spreadsheet file"),
    Module(1, 4, "Tlista_stat", "payroll lists"),
    Module(1, 5, "Tlista_avans", "advances"),
    Module(1, 6, "Tlista_co", "vacation leave"),
    Module(1, 7, "Tconc_medical", "medical leave"),
    Module(1, 8, "Tlista_pontaj", "timesheet entry"),
    Module(1, 9, "Tlista_pontaj", "timesheet entry, liquidation", S::kModeText, "LICHIDARE"),
    Module(1, 10, "Tretineri", "deductions"),
    Module(1, 11, "Tfoaie_pontaj", "timesheet sheets"),
    Module(1, 12, "Tint_tich", "meal tickets and other values"),
    Module(1, 13, "Tlista_stat", "liquidation payroll", S::kListKind, "L"),
    Module(2, 1, "Tfisa_2007", "annual fiscal sheets", S::kTextParameter, " "),
    Module(2, 2, "Tdeclar_fiscal", "fiscal declarations"),
    Module(3, 1, "Tprel_an_nou", "year roll-over", S::kProgramFolder),
    Module(3, 2, "Tncasier", "operators nomenclature", S::kAccessRule),
    Module(3, 3, "Tjurnal_modificari", "journal of changes"),
    Module(4, 1, "Tregistru_ang", "employee register"),
    Module(4, 2, "Tadeverinta", "certificates"),
    Module(4, 3, "Tcomparatie", "statistics"),
    Module(5, 1, "Tnomenclator", "COR occupations", S::kNomenclatorList, "", 1),
    Module(5, 2, "Tnomenclator", "payment places", S::kNomenclatorList, "", 2),
    Module(5, 3, "Tnomenclator", "health-insurance houses", S::kNomenclatorList, "", 3),
    Module(7, 1, "Treformare_stat", "re-forming the month's payroll"),
    Module(7, 2, "Tsoc_noua", "company master data"),
    Module(7, 3, "Tcoef_imp", "coefficients and tax table"),
};

using A = BoardAction;

// Group and kind stay 0 for actions that open no module; the pair 0,0 has no row in kModules.
constexpr BoardControl Control(std::string_view control, std::string_view menu,
                               std::string_view caption, BoardAction action, int group = 0,
                               int kind = 0) {
    return BoardControl{control, menu, caption, action, group, kind};
}

// The pair of a control must exist in kModules, otherwise FindModule gives nullptr for it. The
// menu text must equal an entry of kMenus letter for letter, since it is the only link between an
// item and its menu.
constexpr std::array kControls = {
    Control("Button1", "", "OPERATOR", A::kOperator),
    Control("Button2", "", "APELATOR FIRME", A::kChooseCompany),
    Control("Button3", "", "TERMINARE", A::kEnd),
    Control("Button4", "", "EVIDENTA DE PERSONAL", A::kOpenModule, 0, 1),
    Control("Button5", "", "INTRODUCERE/MODIFICARE DATE SOCIETATE", A::kOpenCompanyData, 7, 2),
    Control("Button6", "", "MODIFICARE COEFICIENTI / IMPOZITAR", A::kOpenModule, 7, 3),
    Control("Button7", "", "FISE FISCALE", A::kOpenModule, 2, 1),
    Control("Button8", "", "DECLARATII FISCALE", A::kOpenModule, 2, 2),
    Control("Button9", "", "REFORMARE STAT LUNA", A::kOpenModule, 7, 1),
    Control("Button10", "", "CALCUL AVANSURI IN LUNA", A::kOpenModule, 1, 5),
    Control("Button11", "", "CONCEDII MEDICALE", A::kOpenModule, 1, 7),
    Control("Button12", "", "CONCEDII DE ODIHNA", A::kOpenModule, 1, 6),
    Control("Button13", "", "PONTAJE ", A::kOpenModule, 1, 8),
    Control("Button14", "", "STAT DE PLATA ", A::kOpenModule, 1, 4),
    Control("Button15", "", "EVIDENTA RETINERI", A::kOpenModule, 1, 10),
    Control("Button16", "", "PONTAJE LICHIDARE", A::kOpenModule, 1, 9),
    Control("Button17", "", "FOI PONTAJE", A::kOpenModule, 1, 11),
    Control("Button18", "", "EVIDENTA TICHETE SI ALTE VALORI", A::kOpenModule, 1, 12),
    Control("Button19", "", "STAT DE PLATA PENTRU LICHIDARI", A::kOpenModule, 1, 13),
    Control("PRELUAREDATELAANNOU1", "INTRETINERE", "PRELUARE DATE LA AN NOU", A::kOpenModule, 3, 1),
    Control("NOMENCLATORCASIERI1", "INTRETINERE", "NOMENCLATOR CASIERI", A::kOpenModule, 3, 2),
    Control("DESCHIDERESOCIETATENOUA1", "INTRETINERE", "DESCHIDERE SOCIETATE NOUA", A::kNewCompany,
            7, 2),
    Control("JURNALMODIFICARI1", "INTRETINERE", "JURNAL MODIFICARI", A::kOpenModule, 3, 3),
    // Group 0: new hires go into a company without employees; the window checks the month.
    Control("IMPORTDINFISIER1", "INTRETINERE", "IMPORT DIN FISIER", A::kOpenModule, 0, 2),
    Control("REGISTRUANGAJATI1", "LISTARI DIVERSE", "REGISTRU ANGAJATI", A::kOpenModule, 4, 1),
    Control("ADEVERINTE1", "LISTARI DIVERSE", "ADEVERINTE", A::kOpenModule, 4, 2),
    Control("SITUATIISTATISTICE1", "LISTARI DIVERSE", "SITUATII STATISTICE", A::kOpenModule, 4, 3),
    Control("NOMENCLATORFUNCTIICOR1", "NOMENCLATOARE", "NOMENCLATOR FUNCTII COR", A::kOpenModule, 5,
            1),
    Control("LOCURIDEPLATA1", "NOMENCLATOARE", "LOCURI DE PLATA", A::kOpenModule, 5, 2),
    Control("CASEDESANATATE1", "NOMENCLATOARE", "CASE DE SANATATE", A::kOpenModule, 5, 3),
};

// The size is written out, so a new menu needs the number changed as well as its text added.
constexpr std::array<std::string_view, 3> kMenus = {"INTRETINERE", "LISTARI DIVERSE",
                                                    "NOMENCLATOARE"};

}  // namespace

std::span<const ModuleEntry> ModuleTable() {
    return kModules;
}

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const ModuleEntry* FindModule(int group, int kind) {
    for (const ModuleEntry& e : kModules) {
        if (e.group == group && e.kind == kind) return &e;
    }
    return nullptr;
}

// Gives the address of the context's own list, not a copy: edits through it change the list the
// rest of the program reads, and the pointer lives as long as the context.
common::lnom_ob* NomenclatorList(WorkContext& ctx, int nomenclator_kind) {
    switch (nomenclator_kind) {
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

std::span<const BoardControl> BoardControls() {
    return kControls;
}

std::span<const std::string_view> BoardMenus() {
    return kMenus;
}

// The first check that fails decides the answer, so at most one refusal is shown. The order
// matters for a new company: pair 1,4 is refused for the missing payroll before the missing
// employees are looked at.
ModuleGate CheckModule(const WorkContext& ctx, common::Operator& op, int group, int kind) {
    if (group == 1 || group == 2 || group == 4) {
        if (!payroll::CheckMonthPayroll(ctx, op, ctx.WorkingDate))
            return ModuleGate::kNoMonthPayroll;
    }
    // The journal is read whatever the company holds.
    const bool journal = group == 3 && kind == 3;
    // Groups 0 and 7 must pass with an empty list, since they hold the personnel register and the
    // company's master data, with which an empty company is filled. Pair 5,1 is refused until
    // there is an employee.
    if (group != 0 && group != 7 && !journal && ctx.EmployeeList.empty()) {
        op.ShowMessage(kNoEmployeesMessage);
        return ModuleGate::kNoEmployees;
    }
    // Tested after the employee check, so with an empty list the clerk sees that message and not
    // the silent denial.
    if (group == 3 && kind == 2 && !OperatorsNomenclatureAllowed(ctx)) return ModuleGate::kDenied;
    // A window that changes the month's data opens on a closed month for its
    // lists only: the clerk is told before typing anything.
    const bool changes_month = (group == 1 && kind >= 5 && kind <= 12 && kind != 11) ||
                               (group == 0 && kind == 2) || (group == 7 && kind == 1);
    // The result does not alter the gate. In group 1 the kinds 5 to 10 and 12 count as changing
    // the month; the payroll lists 4 and 13 and the timesheet sheets 11 do not.
    if (changes_month) common::ToldMonthClosed(ctx.CompanyFolder, ctx.WorkingMonth, op);
    return ModuleGate::kOpen;
}

// The year comes from WorkingDate and not from WorkingYear: month 2 with a date in 2012 gives
// 29.02.2012.
void ResetWorkingDateToMonthEnd(WorkContext& ctx) {
    ctx.WorkingDate = company::LastDayOfMonth(ctx.WorkingMonth, ctx.WorkingDate.year);
}

namespace {

// Moves the three fields together; setting the date alone would leave month and year pointing at
// another payroll.
void SetWorkingDate(WorkContext& ctx, const common::CalendarDate& date) {
    ctx.WorkingDate = date;
    ctx.WorkingYear = date.year;
    ctx.WorkingMonth = date.month;
}

}  // namespace

// The text is parsed into a local date, so a refused text cannot leave a half-read date in the
// context.
bool SetWorkingDateFromText(WorkContext& ctx, common::Operator& op, std::string_view text) {
    common::CalendarDate date;
    if (!common::ParseRealDate(date, text)) {
        op.ShowMessage(kNotADateMessage);
        // February of the table follows the date kept, as after any date set.
        common::SetDate(ctx.WorkingDate, ctx.WorkingDate.day, ctx.WorkingDate.month,
                        ctx.WorkingDate.year);
        return false;
    }
    SetWorkingDate(ctx, date);
    return true;
}

// The range is tested before the first assignment. With WorkingDate 15.03.2011 the text "4" gives
// WorkingMonth 4 and the date 30.04.2011; the year does not change.
bool SetWorkingMonthFromText(WorkContext& ctx, common::Operator& op, std::string_view text) {
    const int month = common::TextToInt(text);
    if (month < 1 || month > 12) {
        op.ShowMessage(kMonthOutOfRangeMessage);
        return false;
    }
    ctx.WorkingMonth = month;
    ctx.WorkingDate = company::LastDayOfMonth(month, ctx.WorkingDate.year);
    return true;
}

std::string WorkingDateText(const WorkContext& ctx) {
    return common::FormatDate(ctx.WorkingDate);
}

std::string WorkingMonthText(const WorkContext& ctx) {
    return std::to_string(ctx.WorkingMonth);
}

std::string OperatorCaption(const WorkContext& ctx) {
    return " CASIER " + ctx.CurrentOperator.name;
}

// The clock's local time is written out as text and read back by ParseDate, the day standing first
// as in the format string. Going through SetWorkingDate makes month and year follow the date.
void SetWorkingDateToday(WorkContext& ctx) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M", &local);
    common::CalendarDate today;
    common::ParseDate(today, text);
    SetWorkingDate(ctx, today);
}

}  // namespace shell
