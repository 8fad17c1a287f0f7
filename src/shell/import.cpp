/*
 * Takes a table read from a spreadsheet file into one month's payroll, as timesheets, advances,
 * deductions, meal tickets or vacation. ImportTable checks the header, opens the month and sends
 * the rows through Import::Pass twice: first as a check that lists errors and expected changes,
 * then, when the check found none and it is not a dry run, to store them. Pass gives each row to
 * the handler of its kind, which reads cells through RowReader and works on the shared Timesheet
 * or on the benefits functions. Errors and changes gather in one report.
 */
#include "shell/import.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "benefits/advances.h"
#include "benefits/deductions.h"
#include "benefits/meal_tickets.h"
#include "benefits/other_values_record.h"
#include "benefits/vacation_leave.h"
#include "payroll/payroll_file.h"
#include "common/encoding.h"
#include "common/operator.h"
#include "company/work_context.h"
#include "payroll/payroll_line.h"
#include "payroll/timesheet.h"

namespace shell {

namespace {

// Texts that several handlers share; those ending in a colon and a space, or in LINIA and a space,
// get the cell or the line number appended.
constexpr std::string_view kUnknownCodeMessage = "MARCA NU EXISTA IN STATUL LUNII";
constexpr std::string_view kDuplicateRowMessage = "MARCA APARE DE DOUA ORI IN FISIER, PRIMA DATA PE LINIA ";
constexpr std::string_view kNotNumberMessage = "VALOAREA NU ESTE UN NUMAR: ";
constexpr std::string_view kNotWholeMessage = "VALOAREA NU ESTE UN NUMAR INTREG: ";
constexpr std::string_view kNegativeMessage = "VALOAREA NU POATE FI NEGATIVA";
constexpr std::string_view kTooLargeMessage = "VALOAREA ESTE PREA MARE";
constexpr std::string_view kListedLiquidationMessage =
    "ANGAJATUL APARE CU STATUL DE LICHIDARE LISTAT: SE MODIFICA DIN FEREASTRA PONTAJ";

// The windows' questions answered as the file asks: a percent the file gives
// is meant; anything else (a listed liquidation reopened) is not done here.
class ImportOperator : public common::Operator {
  public:
    // Messages are collected instead of shown. Handlers clear the list before a call whose answer
    // they need and take the last entry as the reason for a refusal.
    std::vector<std::string> messages;
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    // Only the percent question gets a yes. Comparing the whole text means that a question added
    // later is answered no until it is listed here.
    bool Confirm(std::string_view text) override { return text == payroll::kPercentQuestion; }
    void ShowWait(std::string_view, int) override {}
    void AdvanceWait(int) override {}
    void CloseWait() override {}
    std::string ChooseFile(std::string_view initial_name, std::string_view) override {
        return std::string(initial_name);
    }
    bool StartProgram(const std::filesystem::path&, const std::vector<std::string>&) override {
        return false;
    }
};

// Two decimals at most, without useless zeros: 12.50 becomes 12.5 and 100.00 becomes 100. The loop
// stops once the dot is removed, otherwise 100 would go on shrinking to 1.
std::string Number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
        const bool dot = s.back() == '.';
        s.pop_back();
        if (dot) break;
    }
    return s;
}

// The columns of a kind, in the order the window takes its fields.
const std::vector<std::string>& ColumnsOf(ImportKind kind) {
    // The handlers ask for cells by these same names, so a name changed here must change there
    // too. ImportTable compares the header with them exactly and refuses a column that is not in
    // the kind's list.
    static const std::vector<std::string> timesheet = {
        "MARCA", "ORE_LUCRATE", "PROCENT", "ORE_SOMAJ_TEHNIC", "PRIME", "REGULARIZARI",
        "AJUTOR_DECES"};
    static const std::vector<std::string> advances = {"MARCA", "AVANS", "PROCENT"};
    static const std::vector<std::string> deductions = {"MARCA", "TIP", "SUMA"};
    static const std::vector<std::string> tickets = {"MARCA", "NUMAR", "VALOARE"};
    static const std::vector<std::string> vacation = {"MARCA", "ORE_CO", "PRIMA"};
    switch (kind) {
        case ImportKind::kTimesheet: return timesheet;
        case ImportKind::kAdvances: return advances;
        case ImportKind::kDeductions: return deductions;
        case ImportKind::kTickets: return tickets;
        case ImportKind::kVacation: break;
    }
    // kVacation leaves the switch and ends here, which gives the function a return value on every
    // path.
    return vacation;
}

// The changes a row adds get its line, whichever way the row's handling ends.
class RowChanges {
  public:
    // Remembers how many changes there were before the row. The list may only grow while this
    // object lives, otherwise the stored start would no longer mark the row's first change.
    RowChanges(std::vector<ImportChange>& changes, int line)
        : changes_(changes), from_(changes.size()), line_(line) {}
    // Stamps the line at the end, so the handlers can push changes without knowing which row they
    // came from.
    ~RowChanges() {
        for (std::size_t i = from_; i < changes_.size(); ++i) changes_[i].line = line_;
    }
    RowChanges(const RowChanges&) = delete;
    RowChanges& operator=(const RowChanges&) = delete;

  private:
    std::vector<ImportChange>& changes_;
    std::size_t from_;
    int line_;
};

// One row being read: its cells by column, the errors it gives.
class RowReader {
  public:
    // Keeps references to the row, the column map and the error list, so all three must outlive
    // the reader; Pass makes a new one for each row.
    RowReader(const CsvRow& row, const std::map<std::string, std::size_t>& columns,
              std::vector<ImportError>& errors)
        : row_(row), columns_(columns), errors_(errors) {}

    int line() const { return row_.line; }
    // The cell, "" when the column is absent or the row is short.
    std::string Cell(const std::string& column) const {
        const auto it = columns_.find(column);
        if (it == columns_.end() || it->second >= row_.fields.size()) return {};
        return row_.fields[it->second];
    }
    // An empty cell counts as not given, just like a missing column. For the optional fields this
    // means that the stored value stays, so clearing one takes an explicit 0.
    bool Given(const std::string& column) const { return !Cell(column).empty(); }
    // Listing an error also marks the row as failed for good; the handlers look at ok() before
    // they store.
    void Error(const std::string& column, std::string_view text) {
        errors_.push_back({row_.line, column, std::string(text)});
        ok_ = false;
    }
    bool ok() const { return ok_; }
    // A number of the column; nullopt (error listed) when unreadable or negative.
    std::optional<double> Amount(const std::string& column, bool negative_allowed = false) {
        // The tests run from unreadable to negative to too large, so a cell gives one error at
        // most. The size is tested on the absolute value, since a negative amount may be allowed:
        // -5 passes for REGULARIZARI and is refused for PRIME.
        const std::string cell = Cell(column);
        const auto v = ParseDecimal(cell);
        if (!v) {
            Error(column, std::string(kNotNumberMessage) + "\"" + cell + "\"");
        } else if (*v < 0 && !negative_allowed) {
            Error(column, kNegativeMessage);
        } else if (std::fabs(*v) >= 1e11) {
            Error(column, kTooLargeMessage);
        } else {
            return v;
        }
        return std::nullopt;
    }
    std::optional<std::int32_t> Whole(const std::string& column) {
        // Same order as Amount, for whole numbers from 0 upwards; a cell such as 7.5 is meant for
        // Amount. The codes of employees, hours and ticket counts come through here.
        const std::string cell = Cell(column);
        const auto v = ParseWhole(cell);
        if (!v) {
            Error(column, std::string(kNotWholeMessage) + "\"" + cell + "\"");
        } else if (*v < 0) {
            Error(column, kNegativeMessage);
        } else {
            return v;
        }
        return std::nullopt;
    }

  private:
    const CsvRow& row_;
    const std::map<std::string, std::size_t>& columns_;
    std::vector<ImportError>& errors_;
    bool ok_ = true;
};

// State shared by the rows of both passes. One employee at a time is loaded in the sheet, and each
// handler that loads one drops it again before the next row.
struct Import {
    company::WorkContext& ctx;
    const common::CalendarDate& date;
    ImportReport& report;
    // Must stay declared before the sheet: members are built in this order, and the sheet's
    // constructor is given this operator.
    ImportOperator op;
    payroll::Timesheet sheet;
    // The caller's own operator, used for the progress window alone; messages and questions of the
    // import go to op. Null means that no progress is shown.
    common::Operator* progress = nullptr;

    Import(company::WorkContext& c, const common::CalendarDate& d, ImportReport& r)
        : ctx(c), date(d), report(r), sheet(c, op, d, false) {}

    // Needs the employee's data in the sheet, as the name is taken from there. Equal values add
    // nothing, so importing the same file again reports no such change.
    void Change(std::int32_t code, const std::string& column, double before, double after) {
        if (before == after) return;
        const auto& e = sheet.month().employee;
        report.changes.push_back({code, e.surname.str() + " " + e.first_name.str(), column,
                                  Number(before), Number(after)});
    }

    // The employee loaded in the timesheet; false (error listed) when it
    // cannot be: unknown, without a line, a listed liquidation.
    bool LoadEmployee(RowReader& r, std::int32_t code) {
        // Emptied here so that texts left by the previous employee are not taken as reasons for
        // this one.
        op.messages.clear();
        if (!sheet.Load(code)) {
            r.Error("MARCA", kListedLiquidationMessage);
            return false;
        }
        // Load can succeed for a code that has no payroll line or no slot; both are needed to
        // change and save the month. The sheet is dropped here because the caller returns at once
        // on false.
        if (sheet.month().line_index < 0 || sheet.month().slot < 0) {
            r.Error("MARCA", kUnknownCodeMessage);
            sheet.Drop();
            return false;
        }
        return true;
    }

    // The line as stored would refuse an out-of-range value: refused here
    // before anything is written.
    bool Encodable(RowReader& r) {
        // The encoding is done only to see whether it throws; its result is thrown away. The error
        // names no column, since the line is encoded as a whole.
        try {
            (void)payroll::EncodePayrollLine(sheet.month().line);
            return true;
        } catch (const std::exception&) {
            r.Error("", kTooLargeMessage);
            return false;
        }
    }

    // The timesheet fields of a row, set as the window sets them.
    void TimesheetRow(RowReader& r, std::int32_t code, bool save) {
        // The setters change the sheet in memory, and a bad cell does not stop the others, so one
        // check lists all the wrong cells of the row. The fields are taken in a fixed order
        // whatever the order of the columns in the file.
        if (!LoadEmployee(r, code)) return;
        auto& line = sheet.month().line;
        auto& history = sheet.month().income.monthly_history;
        if (r.Given("ORE_LUCRATE")) {
            if (const auto v = r.Whole("ORE_LUCRATE")) {
                const double before = line.hours_worked;
                // The setter refuses hours over the norm by returning false. The change is then
                // read back from the line, not from the cell, so the report shows what the sheet
                // holds.
                if (!sheet.SetHoursWorked(*v)) {
                    r.Error("ORE_LUCRATE", payroll::kOverNormMessage);
                } else {
                    Change(code, "ORE_LUCRATE", before, line.hours_worked);
                }
            }
        }
        if (r.Given("PROCENT")) {
            if (const auto v = r.Amount("PROCENT")) {
                const double before = line.salary_percent;
                op.messages.clear();
                // The setter answers with the percent it kept, so a different value means that it
                // refused. The reason is its last message, or the general text when it gave none.
                if (sheet.SetSalaryPercent(*v) != *v) {
                    r.Error("PROCENT", op.messages.empty() ? std::string(payroll::kNoPercentMessage)
                                                           : op.messages.back());
                } else {
                    Change(code, "PROCENT", before, line.salary_percent);
                }
            }
        }
        if (r.Given("ORE_SOMAJ_TEHNIC")) {
            if (const auto v = r.Amount("ORE_SOMAJ_TEHNIC")) {
                const double before = line.tech_unemployment_hours;
                if (!sheet.SetTechUnemploymentHours(*v)) {
                    r.Error("ORE_SOMAJ_TEHNIC", payroll::kOverNormMessage);
                } else {
                    Change(code, "ORE_SOMAJ_TEHNIC", before, *v);
                }
            }
        }
        // For fields without a setter of their own: the old value is reported before it is
        // overwritten, and the line is recalculated at once so that the totals follow. The last
        // argument allows negative amounts, which only the adjustments take.
        const auto stored = [&](const std::string& column, double& field, bool negative) {
            if (!r.Given(column)) return;
            if (const auto v = r.Amount(column, negative)) {
                Change(code, column, field, *v);
                field = *v;
                sheet.Recalculate();
            }
        };
        stored("PRIME", line.premiums, false);
        stored("REGULARIZARI", line.adjustments, true);
        if (r.Given("AJUTOR_DECES")) {
            if (const auto v = r.Amount("AJUTOR_DECES")) {
                // The old amount lives in the employee's monthly history, not in the line, and
                // must be read before the setter replaces it.
                Change(code, "AJUTOR_DECES", history.death_aid(date.month), *v);
                sheet.SetDeathAllowance(*v);
            }
        }
        // One wrong cell discards the whole row, including the fields that were accepted before
        // it. The encoding is tried only on a row without errors, so a size error is not added to
        // others.
        if (!r.ok() || !Encodable(r)) {
            sheet.Drop();
            return;
        }
        // The check pass comes this far too, but drops the sheet without saving.
        if (save && !sheet.Save()) r.Error("MARCA", kUnknownCodeMessage);
        sheet.Drop();
    }

    // The advance of a row, stored as the advances window stores a typed one,
    // and the line computed again as the timesheet computes it.
    void AdvanceRow(RowReader& r, std::int32_t code, bool save,
                    std::map<std::int32_t, benefits::AdvanceRow>& rows) {
        // The row prepared by Pass supplies the base salary and is what the store function
        // updates; a code without one has no line in the month.
        const auto it = rows.find(code);
        if (it == rows.end()) {
            r.Error("MARCA", kUnknownCodeMessage);
            return;
        }
        // True when both cells are given and also when neither is. The error is put on PROCENT in
        // the first case and on AVANS in the second.
        if (r.Given("AVANS") == r.Given("PROCENT")) {
            r.Error(r.Given("AVANS") ? "PROCENT" : "AVANS",
                    "SE DA FIE AVANSUL (AVANS), FIE PROCENTUL DIN SALARIU (PROCENT)");
            return;
        }
        std::optional<double> value;
        if (r.Given("AVANS")) {
            value = r.Amount("AVANS");
        } else if (const auto percent = r.Amount("PROCENT")) {
            // A percent is turned into an amount here, so the steps below handle both forms alike.
            value = benefits::AdvanceForPercent(*percent, it->second.base_salary);
        }
        if (!value) return;
        // Loaded even in the check pass, because it brings the old advance and refuses a listed
        // liquidation before anything is stored.
        if (!LoadEmployee(r, code)) return;
        const double before = sheet.month().line.advance;
        sheet.Drop();
        if (!save) {
            // Nothing is stored yet, so the new value is predicted by rounding to whole units:
            // 250.6 is reported as 251, and against a stored 251 it is no change.
            if (std::round(*value) != before) {
                const auto& e = sheet.month().employee;
                report.changes.push_back({code, e.surname.str() + " " + e.first_name.str(),
                                          "AVANS", Number(before), Number(std::round(*value))});
            }
            return;
        }
        // Writes to the company's files without the sheet, which is why the sheet was dropped
        // first; one still loaded would hold the old advance.
        if (!benefits::StoreAdvanceValue(ctx.CompanyFolder, date.month, it->second,
                                         benefits::AdvanceField::kAdvance, *value, op)) {
            r.Error("AVANS", op.messages.empty() ? std::string(benefits::kNegativeAdvanceMessage)
                                                 : op.messages.back());
            return;
        }
        // Loaded again to bring in the advance just stored, then saved so that the rest of the
        // line is computed with it. The change reports the value read back.
        if (LoadEmployee(r, code)) {
            Change(code, "AVANS", before, sheet.month().line.advance);
            sheet.Save();
        }
    }

    // The deduction type of a row: its number 1..count or its name.
    std::optional<int> DeductionType(RowReader& r) {
        // The number of types comes from the company's settings, so the same file can be accepted
        // for one company and refused for another.
        const int count = benefits::DeductionTypeCount(ctx.CompanySettings);
        const std::string cell = r.Cell("TIP");
        // A cell that reads as a number is taken only as a number: with 5 types, 7 is refused and
        // not looked up among the names.
        if (const auto n = ParseWhole(cell)) {
            if (*n >= 1 && *n <= count) return *n;
        } else {
            const std::string wanted = common::UpperStored(cell);
            for (int type = 1; type <= count; ++type) {
                // Names are compared in upper case and without the spaces that pad them at the
                // end. Types without a name are passed over, so an empty cell does not match one
                // of them. With equal names the lowest number wins.
                std::string name = common::UpperStored(benefits::DeductionTypeName(ctx.CompanySettings, type));
                while (!name.empty() && name.back() == ' ') name.pop_back();
                if (!name.empty() && name == wanted) return type;
            }
        }
        r.Error("TIP", "TIP DE RETINERE NECUNOSCUT: \"" + cell + "\"");
        return std::nullopt;
    }

    // One deduction amount, stored as the deductions window stores it, and
    // the line computed again.
    void DeductionRow(RowReader& r, std::int32_t code, int type, bool save,
                      std::map<std::int32_t, benefits::DeductionRow>& rows) {
        // Takes the steps of AdvanceRow: load for the old value, drop, store, then load and save
        // again for the computed line. The type has already been resolved by Pass.
        const auto it = rows.find(code);
        if (it == rows.end()) {
            r.Error("MARCA", kUnknownCodeMessage);
            return;
        }
        if (!r.Given("SUMA")) {
            r.Error("SUMA", "LIPSESTE SUMA");
            return;
        }
        const std::optional<double> value = r.Amount("SUMA");
        if (!value || !LoadEmployee(r, code)) return;
        // Types count from 1 and the array from 0: type 3 is deductions[2]. DeductionType has
        // already limited the type to 1..count.
        const auto index = static_cast<std::size_t>(type - 1);
        const double before = sheet.month().line.deductions[index];
        // Rounded to two decimals for the report of the check pass: 12.346 times 100 is 1234.6,
        // rounded 1235, which gives 12.35.
        const double after = std::round(value.value() * 100) / 100;
        sheet.Drop();
        const std::string column = "TIP " + std::to_string(type);
        if (!save) {
            Change(code, column, before, after);
            return;
        }
        if (!benefits::StoreDeduction(ctx.CompanyFolder, date.month, it->second, type,
                                      benefits::DeductionTypeCount(ctx.CompanySettings), *value)) {
            r.Error("MARCA", kUnknownCodeMessage);
            return;
        }
        // Reading the line back makes the report show the stored amount, and Save writes the line
        // computed with the new deduction.
        if (LoadEmployee(r, code)) {
            Change(code, column, before, sheet.month().line.deductions[index]);
            sheet.Save();
        }
    }

    // The meal tickets of a row, stored as the tickets window stores a typed
    // count, with the row's unit value or the month's current one.
    void TicketRow(RowReader& r, std::int32_t code, bool save,
                   const std::map<std::int32_t, benefits::AdvanceRow>& lines,
                   std::map<std::int32_t, benefits::TicketRow>& rows, double current_value) {
        // Whether the employee is in the month is decided by the payroll rows, not by the ticket
        // rows, since the latter can be empty while the file of other values does not exist.
        if (!lines.contains(code)) {
            r.Error("MARCA", kUnknownCodeMessage);
            return;
        }
        if (!r.Given("NUMAR")) {
            r.Error("NUMAR", "LIPSESTE NUMARUL DE TICHETE");
            return;
        }
        const auto count = r.Whole("NUMAR");
        // A row without its own unit value takes the month's. A value that is given but wrong
        // comes back empty and stops the row below, so it is not replaced by the month's.
        const auto value = r.Given("VALOARE") ? r.Amount("VALOARE") : current_value;
        if (!count || !value) return;
        const auto it = rows.find(code);
        // Without a ticket row the old count is 0, so a first import reports its counts as new.
        const double before = it == rows.end() ? 0 : it->second.count;
        const std::string name = lines.at(code).name;
        if (before != *count) {
            report.changes.push_back({code, name, "NUMAR", Number(before), Number(*count)});
        }
        if (!save || it == rows.end()) return;
        op.messages.clear();
        // The store function takes the count as text, as typed in the window, so the checked
        // number is turned back into digits. A refusal comes with a message in op.
        if (!benefits::StoreTicketField(ctx.CompanyFolder, date.month, it->second,
                                        benefits::TicketField::kCount, std::to_string(*count),
                                        *value, op)) {
            r.Error("NUMAR", op.messages.empty() ? std::string(kNegativeMessage) : op.messages.back());
        }
    }

    // The vacation of a row through the vacation window's entry: the pay
    // computed from the hours as there, the line computed with it.
    void VacationRow(RowReader& r, std::int32_t code, bool save,
                     const std::map<std::int32_t, benefits::AdvanceRow>& lines) {
        // This kind does not use the sheet: the entry opened below holds its own copy of the
        // employee's month, and the payroll rows only supply the test and the name.
        if (!lines.contains(code)) {
            r.Error("MARCA", kUnknownCodeMessage);
            return;
        }
        op.messages.clear();
        auto entry = benefits::OpenVacationEntry(
            payroll::ReadEmployeeMonth(ctx.CompanyFolder, date, ctx.EmployeeList, code), date.month,
            ctx.CompanySettings, op);
        if (!entry) {
            r.Error("MARCA", op.messages.empty() ? std::string(kUnknownCodeMessage) : op.messages.back());
            return;
        }
        const std::string name = lines.at(code).name;
        // Kept to compare with the same sum after the changes, because new hours also alter the
        // computed pay, which the file does not give.
        const double pay_before = entry->pay + entry->bonus;
        if (r.Given("ORE_CO")) {
            if (const auto hours = r.Whole("ORE_CO")) {
                const double before = entry->hours;
                // Cleared right before the call, so that a message found afterwards can only
                // concern these hours.
                op.messages.clear();
                benefits::SetLeaveHours(*entry, *hours, op);
                // The window only warns; a file's hours over the norm are refused.
                if (!op.messages.empty()) r.Error("ORE_CO", op.messages.back());
                if (before != *hours) {
                    report.changes.push_back({code, name, "ORE_CO", Number(before), Number(*hours)});
                }
            }
        }
        if (r.Given("PRIMA")) {
            if (const auto bonus = r.Amount("PRIMA")) {
                if (entry->bonus != *bonus) {
                    report.changes.push_back(
                        {code, name, "PRIMA", Number(entry->bonus), Number(*bonus)});
                }
                benefits::SetVacationBonus(*entry, *bonus);
            }
        }
        // Both cells have been read by now, so the errors of both are listed; a row with one is
        // neither applied nor saved.
        if (!r.ok()) return;
        const payroll::EngineInputs inputs{ctx.TaxTable, ctx.CompanySettings, ctx.RuleCutoffDate};
        // The effect on the vacation pay gets a line of its own under VAL.CO, which is a computed
        // value and not a column of the file.
        if (pay_before != entry->pay + entry->bonus) {
            report.changes.push_back({code, name, "VAL.CO", Number(pay_before),
                                      Number(entry->pay + entry->bonus)});
        }
        if (!save) {
            // The check applies the vacation to the local entry and tries to encode the line, so a
            // value that does not fit shows up before the storing pass. The entry is then
            // discarded.
            benefits::ApplyVacation(*entry, inputs, date);
            try {
                (void)payroll::EncodePayrollLine(entry->records.line);
            } catch (const std::exception&) {
                r.Error("", kTooLargeMessage);
            }
            return;
        }
        benefits::SaveVacation(*entry, ctx.CompanyFolder, inputs, date);
    }

    // Every row once; save false only checks. Returns false on any error.
    bool Pass(ImportKind kind, const CsvTable& table,
              const std::map<std::string, std::size_t>& columns, bool save) {
        // Line on which each key was first met. It starts empty in each pass, otherwise the second
        // one would take every row for a duplicate.
        std::map<std::string, int> seen;
        std::map<std::int32_t, benefits::AdvanceRow> advance_rows;
        std::map<std::int32_t, benefits::DeductionRow> deduction_rows;
        std::map<std::int32_t, benefits::TicketRow> ticket_rows;
        double ticket_value = 0;
        // Tickets and vacation load the advance rows as well, as their list of employees with a
        // line in the month. The timesheet kind needs no rows here, since the sheet finds the
        // employee itself.
        if (kind == ImportKind::kAdvances || kind == ImportKind::kTickets ||
            kind == ImportKind::kVacation) {
            for (auto& row : benefits::LoadAdvanceRows(ctx.CompanyFolder, date.month,
                                                       ctx.EmployeeList)) {
                advance_rows[row.code] = row;
            }
        } else if (kind == ImportKind::kDeductions) {
            for (auto& row : benefits::LoadDeductionRows(ctx.CompanyFolder, date.month,
                                                         ctx.EmployeeList)) {
                deduction_rows[row.code] = row;
            }
        }
        // Loading the ticket rows creates ALTEmm.DAT when missing: only when storing.
        if (kind == ImportKind::kTickets &&
            (save || std::filesystem::exists(
                         ctx.CompanyFile(benefits::OtherValuesFileName(date.month))))) {
            auto rows = benefits::LoadTicketRows(ctx.CompanyFolder, date.month, ctx.EmployeeList,
                                                 benefits::kAllPaymentPlaces, false);
            // Taken once, before the first row is stored, so all rows without their own value get
            // the same one.
            ticket_value = benefits::CurrentUnitValue(rows);
            for (auto& row : rows) ticket_rows[row.code] = row;
        } else if (kind == ImportKind::kTickets) {
            // Reached only by the check pass while the file is missing: the value for an empty
            // list of rows stands in, and the file is not created.
            ticket_value = benefits::CurrentUnitValue({});
        }
        // Success is measured by the errors added in this pass, not by the size of the whole list.
        const std::size_t errors_before = report.errors.size();
        // Only a long file shows how far it is.
        constexpr std::size_t kProgressFrom = 100;
        std::optional<common::WaitWindow> wait;
        // Needs a caller that shows progress and at least 100 rows. The window object lives until
        // the end of the pass, whichever way the rows end.
        if (progress && table.rows.size() >= kProgressFrom) {
            wait.emplace(*progress, save ? "IMPORT DATE" : "VERIFICARE FISIER",
                         static_cast<int>(table.rows.size()));
        }
        int done = 0;
        for (const CsvRow& row : table.rows) {
            if (wait) wait->Advance(++done);
            const RowChanges row_changes(report.changes, row.line);
            RowReader r(row, columns, report.errors);
            // Surplus cells have no column name and are refused, as they point to a shifted row. A
            // row shorter than the header is accepted, its missing cells counting as not given.
            if (row.fields.size() > table.header.size()) {
                r.Error("", "LINIA ARE MAI MULTE VALORI DECAT ANTETUL");
                continue;
            }
            if (!r.Given("MARCA")) {
                r.Error("MARCA", "LIPSESTE MARCA");
                continue;
            }
            const auto code = r.Whole("MARCA");
            if (!code) continue;
            // A deduction row is one type of an employee: the pair may not repeat.
            std::optional<int> type;
            // The error is already listed when no type is found. The type is settled before the
            // duplicate test because it is part of the key.
            if (kind == ImportKind::kDeductions && !(type = DeductionType(r))) continue;
            // Built from the parsed numbers: employee 12 with type 3 gives 12/3, and 12 alone for
            // the other kinds. Two types for one employee therefore do not collide.
            const std::string key = std::to_string(*code) + (type ? "/" + std::to_string(*type) : "");
            // The key is recorded before the handler runs, so a second row counts as a duplicate
            // even when the first one fails. The message names the first line.
            if (const auto [it, fresh] = seen.emplace(key, row.line); !fresh) {
                r.Error("MARCA", std::string(kDuplicateRowMessage) + std::to_string(it->second));
                continue;
            }
            switch (kind) {
                case ImportKind::kTimesheet: TimesheetRow(r, *code, save); break;
                case ImportKind::kAdvances: AdvanceRow(r, *code, save, advance_rows); break;
                case ImportKind::kDeductions: DeductionRow(r, *code, *type, save, deduction_rows); break;
                case ImportKind::kTickets:
                    TicketRow(r, *code, save, advance_rows, ticket_rows, ticket_value);
                    break;
                case ImportKind::kVacation: VacationRow(r, *code, save, advance_rows); break;
            }
        }
        return report.errors.size() == errors_before;
    }
};

}  // namespace

// Exact, lower-case names. They must match the list in ImportKindNames, from which ImportKinds is
// cut; a kind added to one place only would be offered but not recognised, or the reverse.
std::optional<ImportKind> ImportKindByName(std::string_view name) {
    if (name == "pontaj") return ImportKind::kTimesheet;
    if (name == "avansuri") return ImportKind::kAdvances;
    if (name == "retineri") return ImportKind::kDeductions;
    if (name == "tichete") return ImportKind::kTickets;
    if (name == "concedii") return ImportKind::kVacation;
    return std::nullopt;
}

std::string ImportKindNames() { return "pontaj, avansuri, retineri, tichete, concedii"; }

// Cuts the list of names at the commas, so the names are not kept a second time here. In "pontaj,
// avansuri" the first comma is at 6; the next name starts at 8, after the space.
std::vector<std::string> ImportKinds() {
    std::vector<std::string> kinds;
    const std::string names = ImportKindNames();
    for (std::size_t from = 0; from < names.size();) {
        // After the last name find gives npos, which the minimum turns into the end of the text;
        // the start then lies past the end and the loop stops.
        const std::size_t comma = std::min(names.find(',', from), names.size());
        kinds.push_back(names.substr(from, comma - from));
        from = comma + 1;
        while (from < names.size() && names[from] == ' ') ++from;
    }
    return kinds;
}

const std::vector<std::string>& ImportColumns(ImportKind kind) { return ColumnsOf(kind); }

std::string FormatImportError(const ImportError& error) {
    std::string text;
    if (error.line > 0) text = "Linia " + std::to_string(error.line);
    if (!error.column.empty()) text += (text.empty() ? "Coloana " : ", coloana ") + error.column;
    return text.empty() ? error.text : text + ": " + error.text;
}

// Each stage returns before the next when it finds errors: the table, then the header, then the
// month, then the rows. Only the last pass stores, so errors found up to there mean that no row
// was written.
ImportReport ImportTable(company::WorkContext& ctx, const common::CalendarDate& date,
                         ImportKind kind, const CsvTable& table, bool dry_run,
                         common::Operator* progress) {
    ImportReport report;
    if (!table.error.empty()) {
        report.errors.push_back({0, "", table.error});
        return report;
    }
    const std::vector<std::string>& known = ColumnsOf(kind);
    std::map<std::string, std::size_t> columns;
    for (std::size_t i = 0; i < table.header.size(); ++i) {
        const std::string& name = table.header[i];
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            report.errors.push_back({1, name, "COLOANA NECUNOSCUTA"});
        } else if (!columns.emplace(name, i).second) {
            report.errors.push_back({1, name, "COLOANA APARE DE DOUA ORI"});
        }
    }
    // The employee code is the one column that must be there; which others a row needs is decided
    // by its handler.
    if (!columns.contains("MARCA")) report.errors.push_back({1, "MARCA", "LIPSESTE COLOANA"});
    if (!report.errors.empty()) return report;

    Import import(ctx, date, report);
    import.progress = progress;
    // Opens the month once for both passes. The reason is the sheet's last message, or the general
    // text when it gave none.
    if (!import.sheet.Open()) {
        report.errors.push_back({0, "", import.op.messages.empty() ? "LUNA NU ARE STAT DE PLATA"
                                                                   : import.op.messages.back()});
        return report;
    }
    // In a dry run the report leaves here with the expected changes and written still false.
    if (!import.Pass(kind, table, columns, false) || dry_run) return report;
    // The changes of the check are dropped, otherwise each would be listed twice; the storing pass
    // lists them again, in part from values read back.
    report.changes.clear();
    import.Pass(kind, table, columns, true);
    report.written = true;
    return report;
}

}  // namespace shell
