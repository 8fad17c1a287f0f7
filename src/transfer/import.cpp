#include "transfer/import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "benefits/advances.h"
#include "benefits/deductions.h"
#include "benefits/leave_common.h"
#include "benefits/meal_tickets.h"
#include "benefits/medical_leave.h"
#include "benefits/other_values_record.h"
#include "benefits/vacation_leave.h"
#include "common/encoding.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/file_transaction.h"
#include "common/numeric.h"
#include "common/operator.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/safe_write.h"
#include "common/written_files.h"
#include "company/tax_table.h"
#include "company/work_context.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_line.h"
#include "payroll/payroll_run.h"
#include "payroll/personnel_month_lines.h"
#include "payroll/timesheet.h"
#include "personnel/employee_files.h"
#include "personnel/personal_code.h"
#include "personnel/personnel_register.h"
#include "transfer/import_month.h"

namespace transfer {

namespace {

// The interruption marker's name of an import (INTRERUPT.IMPORT.mm).
constexpr std::string_view kImportOperation = "IMPORT";
// What a company file error that stops an import adds to its message.
constexpr std::string_view kNothingImportedText = ": NU S-A MODIFICAT NIMIC";
constexpr std::string_view kInterruptedImportText =
    ": IMPORTUL A FOST INTRERUPT, SE TERMINA LA URMATOAREA DESCHIDERE A SOCIETATII";

constexpr std::string_view kUnknownCodeMessage = "MARCA NU EXISTA IN STATUL LUNII";
constexpr std::string_view kDuplicateRowMessage =
    "MARCA APARE DE DOUA ORI IN FISIER, PRIMA DATA PE LINIA ";
constexpr std::string_view kNotNumberMessage = "VALOAREA NU ESTE UN NUMAR: ";
constexpr std::string_view kNotWholeMessage = "VALOAREA NU ESTE UN NUMAR INTREG: ";
constexpr std::string_view kNegativeMessage = "VALOAREA NU POATE FI NEGATIVA";
constexpr std::string_view kTooLargeMessage = "VALOAREA ESTE PREA MARE";
constexpr std::string_view kMissingValueMessage = "LIPSESTE VALOAREA";
constexpr std::string_view kTooLongMessage = "TEXTUL ARE MAI MULT DE ";
constexpr std::string_view kPersonalCodeTwiceMessage =
    "CNP-UL APARE DE DOUA ORI IN FISIER, PRIMA DATA PE LINIA ";
constexpr std::string_view kListedLiquidationMessage =
    "ANGAJATUL APARE CU STATUL DE LICHIDARE LISTAT: SE MODIFICA DIN FEREASTRA PONTAJ";

// The windows' questions answered as the file asks: a percent the file gives
// is meant; anything else (a listed liquidation reopened) is not done here.
class ImportOperator : public common::Operator {
  public:
    std::vector<std::string> messages;
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    bool Confirm(std::string_view text) override { return text == payroll::kPercentQuestion; }
    void ShowWait(std::string_view, int) override {}
    void AdvanceWait(int) override {}
    void CloseWait() override {}
    std::string ChooseFile(std::string_view initial_name, std::string_view) override {
        return std::string(initial_name);
    }
    bool StartProgramIn(const std::filesystem::path&, const std::vector<std::string>&,
                        const std::filesystem::path&) override {
        return false;
    }
};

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
    static const std::vector<std::string> timesheet = {
        "MARCA", "ORE_LUCRATE",  "PROCENT",     "ORE_SOMAJ_TEHNIC",
        "PRIME", "REGULARIZARI", "AJUTOR_DECES"};
    static const std::vector<std::string> advances = {"MARCA", "AVANS", "PROCENT"};
    static const std::vector<std::string> deductions = {"MARCA", "TIP", "SUMA"};
    static const std::vector<std::string> tickets = {"MARCA", "NUMAR", "VALOARE"};
    static const std::vector<std::string> vacation = {"MARCA", "ORE_CO", "PRIMA"};
    static const std::vector<std::string> employees = {
        "MARCA",     "NUME",      "PRENUME", "CNP",          "DATA_ANGAJARE",
        "LOC_PLATA", "CATEGORIE", "NORMA",   "SALARIU_BAZA", "CARD"};
    static const std::vector<std::string> medical = {
        "MARCA", "SERIE", "NUMAR", "DATA_INCEPUT", "DATA_SFARSIT", "TIP", "ORE", "ORE_FOND"};
    switch (kind) {
        case ImportKind::kTimesheet:
            return timesheet;
        case ImportKind::kAdvances:
            return advances;
        case ImportKind::kDeductions:
            return deductions;
        case ImportKind::kTickets:
            return tickets;
        case ImportKind::kEmployees:
            return employees;
        case ImportKind::kMedical:
            return medical;
        case ImportKind::kVacation:
            break;
    }
    return vacation;
}

// The changes a row adds get its line, whichever way the row's handling ends.
class RowChanges {
  public:
    RowChanges(std::vector<ImportChange>& changes, int line)
        : changes_(changes), from_(changes.size()), line_(line) {}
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
    bool Given(const std::string& column) const { return !Cell(column).empty(); }
    void Error(const std::string& column, std::string_view text) {
        errors_.push_back({row_.line, column, std::string(text)});
        ok_ = false;
    }
    bool ok() const { return ok_; }
    // A number of the column; nullopt (error listed) when unreadable or negative.
    std::optional<double> Amount(const std::string& column, bool negative_allowed = false) {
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
    // A text of the column in upper case; nullopt (error listed) when longer
    // than the field keeps.
    std::optional<std::string> Text(const std::string& column, std::size_t width) {
        std::string text = common::UpperStored(Cell(column));
        // '?' is what a letter the stored code page lacks became: not kept silently.
        if (text.find('?') != std::string::npos) {
            Error(column,
                  "TEXTUL ARE UN SEMN NEPERMIS (?), POATE O LITERA FARA ECHIVALENT IN "
                  "SETUL DE CARACTERE AL PROGRAMULUI");
            return std::nullopt;
        }
        if (text.size() > width) {
            Error(column, std::string(kTooLongMessage) + std::to_string(width) + " DE CARACTERE");
            return std::nullopt;
        }
        return text;
    }
    // False (error listed) when the cell is empty.
    bool Required(const std::string& column) {
        if (Given(column)) return true;
        Error(column, kMissingValueMessage);
        return false;
    }
    std::optional<std::int32_t> Whole(const std::string& column) {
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

// dd.mm.yyyy of a date of the employee records.
std::string DateText(const personnel::EmployeeDate& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
    return text;
}

// The work-norm code of a number of hours a day: 8 (or 0) the full norm '0',
// 2 '1', 4 '2', 6 '3', 3 '4', 5 '5', 7 '6', 1 '7'.
std::optional<char> NormCodeForHours(std::int32_t hours) {
    if (hours == 0) return '0';
    for (char code = '0'; code <= '7'; ++code) {
        if (benefits::DailyHours(code) == hours) return code;
    }
    return std::nullopt;
}

// What the personnel window makes of a copy when it shows it and reads its
// controls back on save: the work norm and contract type of the line, else of
// the income record, else the first item; the two check boxes.
void AsTheWindowShowsIt(personnel::EmployeeCopy& copy) {
    auto& line = copy.line;
    if (line.part_time_code == ' ') line.part_time_code = copy.income.part_time_code;
    if (line.part_time_code == ' ') line.part_time_code = '0';
    if (line.contract_code == ' ') line.contract_code = copy.income.contract_code;
    if (line.contract_code == ' ') line.contract_code = '0';
    copy.income.fiscal_sheet_code = copy.income.fiscal_sheet_code == '2' ? '2' : '1';
    copy.employee.has_other_income = copy.employee.has_other_income == '0' ? '0' : '1';
}

// A name or code as compared with a stored one: upper case, blanks around dropped.
std::string Key(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return common::UpperStored(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

const common::NomenEntry* FindByName(const common::lnom_ob& list, std::string_view name) {
    const std::string wanted = Key(name);
    for (const common::NomenEntry& e : list) {
        if (!wanted.empty() && Key(e.name()) == wanted) return &e;
    }
    return nullptr;
}

// Youngest age at hiring a personal code may show.
constexpr int kMinimumHireAge = 15;

// What a pass over new and changed employees carries from row to row.
struct EmployeeState {
    payroll::PayrollMonthLines lines;
    // The check works on a copy of the payment places: the first employee
    // seen at a place gives it its category group, as saving does.
    std::optional<common::lnom_ob> places_copy;
    common::lnom_ob* places = nullptr;
    std::set<std::int32_t> codes_given;  // MARCA cells of the file
    std::int32_t next_code = 1;
    std::map<std::int32_t, int> seen;  // code -> line of the file
    // Personal code -> employee of the month, shared by the passes.
    const std::map<std::string, std::int32_t>* active_codes = nullptr;
    std::map<std::string, int> codes_in_file;  // personal code -> line of the file

    // Rows without MARCA take the next codes after the company's, skipping
    // those the file gives.
    std::int32_t NextFree() {
        while (codes_given.contains(next_code)) ++next_code;
        return next_code++;
    }
};

// What a pass over medical certificates carries from row to row.
struct MedicalState {
    // The month's certificates by employee, in the file's order, as the file
    // holds them: a row saved puts its employee's in their place.
    std::map<std::int32_t, std::vector<benefits::MedicalCertificate>> of_employee;
    // Series and number of the month's certificates as the pass began -> the
    // employee code of the first that has them.
    std::map<std::string, std::string> in_month;
    // The check's employees with the certificates of the rows before.
    std::map<std::int32_t, benefits::MedicalEntry> checked;
    std::map<std::string, int> seen;  // series and number -> line of the file

    void Take(const std::vector<benefits::MedicalCertificate>& month_file) {
        for (const benefits::MedicalCertificate& c : month_file) {
            if (const auto code = personnel::ParseEmployeeCode(c.employee_code.str())) {
                of_employee[*code].push_back(c);
            }
            in_month.emplace(Key(c.series.str()) + '\n' + Key(c.number.str()),
                             c.employee_code.str());
        }
    }
    // The employee's certificates as the file holds them once `saved` is written.
    void Saved(std::int32_t code, const std::vector<benefits::MedicalCertificate>& saved) {
        std::vector<benefits::MedicalCertificate>& rows = of_employee[code];
        rows.clear();
        for (const benefits::MedicalCertificate& c : saved) {
            rows.push_back(benefits::DecodeMedicalCertificate(c.raw));
            rows.back().file_position = c.file_position;
        }
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a.file_position < b.file_position;
        });
    }
};

struct Import {
    company::WorkContext& ctx;
    const common::CalendarDate& date;
    ImportReport& report;
    ImportOperator op;
    payroll::Timesheet sheet;
    common::Operator* progress = nullptr;
    // The month's files held open by an import whose rows only change
    // employees' lines and records (timesheet, advances, deductions): those
    // rows are checked and kept in memory in one pass, written at the end.
    ImportMonth* month = nullptr;
    // The personal codes of the month's employees, read once for both passes.
    std::optional<std::map<std::string, std::int32_t>> active_codes;

    Import(company::WorkContext& c, const common::CalendarDate& d, ImportReport& r)
        : ctx(c), date(d), report(r), sheet(c, op, d, false) {}

    void Change(std::int32_t code, const std::string& column, double before, double after) {
        if (before == after) return;
        const auto& e = sheet.month().employee;
        report.changes.push_back({code, e.surname.str() + " " + e.first_name.str(), column,
                                  Number(before), Number(after)});
    }

    // The employee loaded in the timesheet: `records` when given, else read
    // (from the month's files held open, or the files); false (error listed)
    // when it cannot be: unknown, without a line, a listed liquidation.
    bool LoadEmployee(RowReader& r, std::int32_t code,
                      std::optional<payroll::EmployeeMonth> records = std::nullopt) {
        if (!records && month) records = month->Read(code);
        op.messages.clear();
        if (!(records ? sheet.Load(std::move(*records)) : sheet.Load(code))) {
            r.Error("MARCA", kListedLiquidationMessage);
            return false;
        }
        if (sheet.month().line_index < 0 || sheet.month().slot < 0) {
            r.Error("MARCA", kUnknownCodeMessage);
            sheet.Drop();
            return false;
        }
        return true;
    }

    // The loaded employee as the timesheet's SALVARE stores him, kept with
    // the month's files; a value the records cannot hold is the row's error.
    void SaveEmployeeMonth(RowReader& r) {
        try {
            payroll::EmployeeMonth saved;
            if (!sheet.Save(saved)) {
                r.Error("MARCA", kUnknownCodeMessage);
                return;
            }
            month->Put(saved);
        } catch (const common::Real6RangeError&) {
            r.Error("", kTooLargeMessage);
        }
    }

    // The line as stored would refuse an out-of-range value: refused here
    // before anything is written.
    bool Encodable(RowReader& r) {
        try {
            (void)payroll::EncodePayrollLine(sheet.month().line);
            return true;
        } catch (const std::exception&) {
            r.Error("", kTooLargeMessage);
            return false;
        }
    }

    // The timesheet fields of a row, set as the window sets them.
    void TimesheetRow(RowReader& r, std::int32_t code) {
        if (!LoadEmployee(r, code)) return;
        auto& line = sheet.month().line;
        auto& history = sheet.month().income.monthly_history;
        if (r.Given("ORE_LUCRATE")) {
            if (const auto v = r.Whole("ORE_LUCRATE")) {
                const double before = line.hours_worked;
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
                if (sheet.SetSalaryPercent(*v) != *v) {
                    r.Error("PROCENT", op.messages.empty() ? std::string(payroll::kNoPercentMessage)
                                                           : op.messages.back());
                } else {
                    Change(code, "PROCENT", before, line.salary_percent);
                }
            }
        }
        if (r.Given("ORE_SOMAJ_TEHNIC")) {
            // Whole hours, as the window keeps them.
            if (const auto v = r.Whole("ORE_SOMAJ_TEHNIC")) {
                const double before = line.tech_unemployment_hours;
                if (!sheet.SetTechUnemploymentHours(*v)) {
                    r.Error("ORE_SOMAJ_TEHNIC", payroll::kOverNormMessage);
                } else {
                    Change(code, "ORE_SOMAJ_TEHNIC", before, *v);
                }
            }
        }
        // A line without a timesheet yet (PROCENT 0, a new hire) is left out
        // of the payroll: hours the file gives are its timesheet, at 100 %.
        if (!r.Given("PROCENT") && line.salary_percent == 0 &&
            ((r.Given("ORE_LUCRATE") && line.hours_worked > 0) ||
             (r.Given("ORE_SOMAJ_TEHNIC") && line.tech_unemployment_hours > 0))) {
            sheet.SetSalaryPercent(1);
            Change(code, "PROCENT", 0, line.salary_percent);
        }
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
                Change(code, "AJUTOR_DECES", history.death_aid(date.month), *v);
                sheet.SetDeathAllowance(*v);
            }
        }
        if (!r.ok() || !Encodable(r)) {
            sheet.Drop();
            return;
        }
        SaveEmployeeMonth(r);
        sheet.Drop();
    }

    // The advance of a row, stored as the advances window stores a typed one
    // (the line's advance and the month's history, as StoreAdvanceValue
    // writes them), and the line computed again as the timesheet computes it.
    void AdvanceRow(RowReader& r, std::int32_t code) {
        if (!month->HasLine(code)) {
            r.Error("MARCA", kUnknownCodeMessage);
            return;
        }
        if (r.Given("AVANS") == r.Given("PROCENT")) {
            r.Error(r.Given("AVANS") ? "PROCENT" : "AVANS",
                    "SE DA FIE AVANSUL (AVANS), FIE PROCENTUL DIN SALARIU (PROCENT)");
            return;
        }
        // As stored, for the store itself: the timesheet's load computes the line.
        payroll::EmployeeMonth stored = month->Read(code);
        std::optional<double> value;
        if (r.Given("AVANS")) {
            value = r.Amount("AVANS");
        } else if (const auto percent = r.Amount("PROCENT")) {
            value = benefits::AdvanceForPercent(*percent, stored.line.base_salary);
        }
        if (!value) return;
        if (!LoadEmployee(r, code, stored)) return;
        const double before = sheet.month().line.advance;
        sheet.Drop();
        const double amount = common::RoundDecimals(0, *value);
        if (amount < 0) {
            r.Error("AVANS", benefits::kNegativeAdvanceMessage);
            return;
        }
        stored.line.advance = amount;
        stored.line.salary_percent =
            benefits::SalaryPercentWithAdvance(stored.line.salary_percent, amount);
        stored.income.monthly_history.advance(date.month) = amount;
        // What StoreAdvanceValue writes, read back as the timesheet reads it.
        constexpr int kStored = ImportMonth::kLine | ImportMonth::kIncome;
        try {
            month->Put(stored, kStored);
        } catch (const common::Real6RangeError&) {
            r.Error("AVANS", kTooLargeMessage);
            return;
        }
        month->Reread(stored, kStored);
        if (LoadEmployee(r, code, std::move(stored))) {
            Change(code, "AVANS", before, sheet.month().line.advance);
            SaveEmployeeMonth(r);
        }
    }

    // The deduction type of a row: its number 1..count or its name.
    std::optional<int> DeductionType(RowReader& r) {
        const int count = benefits::DeductionTypeCount(ctx.CompanySettings);
        const std::string cell = r.Cell("TIP");
        if (const auto n = ParseWhole(cell)) {
            if (*n >= 1 && *n <= count) return *n;
        } else {
            const std::string wanted = Key(cell);
            for (int type = 1; type <= count; ++type) {
                if (!wanted.empty() &&
                    Key(benefits::DeductionTypeName(ctx.CompanySettings, type)) == wanted) {
                    return type;
                }
            }
        }
        r.Error("TIP", "TIP DE RETINERE NECUNOSCUT: \"" + cell + "\"");
        return std::nullopt;
    }

    // One deduction amount, stored as the deductions window stores it (as
    // StoreDeduction writes the line), and the line computed again.
    void DeductionRow(RowReader& r, std::int32_t code, int type) {
        if (!month->HasLine(code)) {
            r.Error("MARCA", kUnknownCodeMessage);
            return;
        }
        if (!r.Given("SUMA")) {
            r.Error("SUMA", "LIPSESTE SUMA");
            return;
        }
        const std::optional<double> value = r.Amount("SUMA");
        if (!value) return;
        payroll::EmployeeMonth stored = month->Read(code);
        if (!LoadEmployee(r, code, stored)) return;
        const auto index = static_cast<std::size_t>(type - 1);
        const double before = sheet.month().line.deductions[index];
        sheet.Drop();
        stored.line.deductions[index] = common::RoundDecimals(2, *value);
        // What StoreDeduction writes, read back as the timesheet reads it.
        try {
            month->Put(stored, ImportMonth::kLine);
        } catch (const common::Real6RangeError&) {
            r.Error("SUMA", kTooLargeMessage);
            return;
        }
        month->Reread(stored, ImportMonth::kLine);
        if (LoadEmployee(r, code, std::move(stored))) {
            Change(code, "TIP " + std::to_string(type), before,
                   sheet.month().line.deductions[index]);
            SaveEmployeeMonth(r);
        }
    }

    // The meal tickets of a row, stored as the tickets window stores a typed
    // count, with the month's unit value: the file's (`file_value`, the
    // first row's that gives one) or the current one.
    void TicketRow(RowReader& r, std::int32_t code, bool save,
                   const std::map<std::int32_t, benefits::AdvanceRow>& lines,
                   std::map<std::int32_t, benefits::TicketRow>& rows, double current_value,
                   const std::optional<std::pair<double, int>>& file_value) {
        if (!lines.contains(code)) {
            r.Error("MARCA", kUnknownCodeMessage);
            return;
        }
        if (!r.Given("NUMAR")) {
            r.Error("NUMAR", "LIPSESTE NUMARUL DE TICHETE");
            return;
        }
        const auto count = r.Whole("NUMAR");
        const auto value = r.Given("VALOARE") ? r.Amount("VALOARE")
                           : file_value       ? file_value->first
                                              : current_value;
        if (!count || !value) return;
        // The window keeps one unit value for the month: another one in a
        // later row would be lost when the tickets enter the payroll.
        if (r.Given("VALOARE") && file_value && *value != file_value->first) {
            r.Error("VALOARE", "VALOAREA TICHETULUI DIFERA DE CEA DE PE LINIA " +
                                   std::to_string(file_value->second) +
                                   ": LUNA ARE O SINGURA VALOARE A TICHETULUI");
            return;
        }
        const auto it = rows.find(code);
        const double before = it == rows.end() ? 0 : it->second.count;
        const std::string name = lines.at(code).name;
        if (before != *count) {
            report.changes.push_back({code, name, "NUMAR", Number(before), Number(*count)});
        }
        if (r.Given("VALOARE") && *value != current_value) {
            report.changes.push_back(
                {code, name, "VALOARE", Number(current_value), Number(*value)});
        }
        if (!save || it == rows.end()) return;
        op.messages.clear();
        if (!benefits::StoreTicketField(ctx.CompanyFolder, date.month, it->second,
                                        benefits::TicketField::kCount, std::to_string(*count),
                                        *value, op)) {
            r.Error("NUMAR",
                    op.messages.empty() ? std::string(kNegativeMessage) : op.messages.back());
        }
    }

    // The vacation of a row through the vacation window's entry: the pay
    // computed from the hours as there, the line computed with it.
    void VacationRow(RowReader& r, std::int32_t code, bool save,
                     const std::map<std::int32_t, benefits::AdvanceRow>& lines) {
        if (!lines.contains(code)) {
            r.Error("MARCA", kUnknownCodeMessage);
            return;
        }
        op.messages.clear();
        auto entry = benefits::OpenVacationEntry(
            payroll::ReadEmployeeMonth(ctx.CompanyFolder, date, ctx.EmployeeList, code), date.month,
            ctx.CompanySettings, op);
        if (!entry) {
            r.Error("MARCA",
                    op.messages.empty() ? std::string(kUnknownCodeMessage) : op.messages.back());
            return;
        }
        const std::string name = lines.at(code).name;
        const double pay_before = entry->pay + entry->bonus;
        if (r.Given("ORE_CO")) {
            if (const auto hours = r.Whole("ORE_CO")) {
                const double before = entry->hours;
                op.messages.clear();
                benefits::SetLeaveHours(*entry, *hours, op);
                // The window only warns; a file's hours over the norm are refused.
                if (!op.messages.empty()) r.Error("ORE_CO", op.messages.back());
                if (before != *hours) {
                    report.changes.push_back(
                        {code, name, "ORE_CO", Number(before), Number(*hours)});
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
        if (!r.ok()) return;
        const payroll::EngineInputs inputs{ctx.TaxTable, ctx.CompanySettings, ctx.RuleCutoffDate};
        if (pay_before != entry->pay + entry->bonus) {
            report.changes.push_back(
                {code, name, "VAL.CO", Number(pay_before), Number(entry->pay + entry->bonus)});
        }
        if (!save) {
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

    // The row's cells into the copy, as the window's fields take them.
    void TakeEmployeeFields(RowReader& r, personnel::EmployeeCopy& copy, EmployeeState& st,
                            std::int32_t code, bool fresh) {
        auto& e = copy.employee;
        auto& line = copy.line;
        if (fresh) {
            for (const char* column : {"NUME", "PRENUME", "CNP"}) r.Required(column);
        }
        if (r.Given("NUME")) {
            if (const auto t = r.Text("NUME", e.surname.kCapacity)) e.surname = *t;
        }
        if (r.Given("PRENUME")) {
            if (const auto t = r.Text("PRENUME", e.first_name.kCapacity)) e.first_name = *t;
        }
        if (r.Given("CNP")) {
            const std::string cnp = r.Cell("CNP");
            const auto holder = st.active_codes->find(cnp);
            if (!personnel::PersonalCodeValid(cnp)) {
                r.Error("CNP", personnel::kWrongPersonalCodeMessage);
            } else if (const auto [it, first] = st.codes_in_file.emplace(cnp, r.line()); !first) {
                r.Error("CNP", std::string(kPersonalCodeTwiceMessage) + std::to_string(it->second));
            } else if (holder != st.active_codes->end() && holder->second != code) {
                r.Error("CNP",
                        "CNP-UL ESTE AL ANGAJATULUI CU MARCA " + std::to_string(holder->second));
            } else {
                e.personal_code = cnp;
            }
        }
        if (r.Given("DATA_ANGAJARE")) {
            const std::string cell = r.Cell("DATA_ANGAJARE");
            if (const auto hired = ParseDayDate(cell)) {
                e.hire_date = {hired->day, hired->month, hired->year};
            } else {
                r.Error("DATA_ANGAJARE", "DATA NU ESTE DE FORMA ZZ.LL.AAAA: \"" + cell + "\"");
            }
        }
        if (r.Given("LOC_PLATA")) {
            const std::string cell = r.Cell("LOC_PLATA");
            const auto number = ParseWhole(cell);
            const common::NomenEntry* place = number ? ctx.PaymentPlaceList.FindByCode(*number)
                                                     : FindByName(ctx.PaymentPlaceList, cell);
            if (!place) {
                r.Error("LOC_PLATA", "LOCUL DE PLATA NU EXISTA: \"" + cell + "\"");
            } else {
                line.payment_place = place->code();
            }
        }
        if (r.Given("CATEGORIE")) {
            if (const auto category = r.Whole("CATEGORIE")) {
                if (payroll::EmployeeCategoryText(*category).empty()) {
                    r.Error("CATEGORIE", "CATEGORIA NU EXISTA: " + std::to_string(*category));
                } else {
                    // As choosing it in the window: the contract type follows.
                    line.category = *category;
                    line.contract_code =
                        personnel::ContractTypeForCategory(*category, line.contract_code);
                }
            }
        }
        if (r.Given("NORMA")) {
            if (const auto hours = r.Whole("NORMA")) {
                if (const auto norm = NormCodeForHours(*hours)) {
                    line.part_time_code = *norm;
                } else {
                    r.Error("NORMA", "NORMA ESTE NUMARUL DE ORE PE ZI, DE LA 1 LA 8");
                }
            }
        }
        if (r.Given("SALARIU_BAZA")) {
            if (const auto salary = r.Amount("SALARIU_BAZA")) line.base_salary = *salary;
        }
        if (r.Given("CARD")) {
            // An account written in groups (an IBAN as printed) is one number.
            std::string card = r.Cell("CARD");
            std::erase(card, ' ');
            constexpr std::size_t kCardWidth = 28;
            if (card.size() > kCardWidth) {
                r.Error("CARD", std::string(kTooLongMessage) + std::to_string(kCardWidth) +
                                    " DE CARACTERE");
            } else {
                personnel::SplitCardNumber(common::UpperStored(card), e.salary_card,
                                           e.salary_card_tail);
            }
        }
    }

    // What needs the whole row: the hire date against the month and the
    // person's age, the payment place against the category, the records as stored.
    void CheckEmployee(RowReader& r, const personnel::EmployeeCopy& copy, common::lnom_ob& places,
                       bool fresh) {
        const auto& e = copy.employee;
        const auto& line = copy.line;
        if (fresh || r.Given("DATA_ANGAJARE") || r.Given("CNP")) {
            const auto& h = e.hire_date;
            const std::string cnp = e.personal_code.str();
            if (h.year * 100 + h.month > date.YearMonth()) {
                r.Error("DATA_ANGAJARE", "DATA ANGAJARII ESTE DUPA LUNA DE LUCRU");
            } else if (personnel::PersonalCodeValid(cnp) &&
                       personnel::FullYearsFromPersonalCode(cnp, h.day, h.month, h.year) <
                           kMinimumHireAge) {
                r.Error("DATA_ANGAJARE", "LA DATA ANGAJARII PERSOANA AVEA MAI PUTIN DE " +
                                             std::to_string(kMinimumHireAge) + " ANI");
            } else if (h.year < 1900) {
                r.Error("DATA_ANGAJARE", "DATA ANGAJARII ESTE INAINTE DE 1900");
            }
        }
        if (!personnel::PlaceMatchesCategory(places, line.payment_place, line.category)) {
            r.Error(r.Given("CATEGORIE") ? "CATEGORIE" : "LOC_PLATA",
                    personnel::kPlaceCategoryMismatchMessage);
        }
        try {
            (void)personnel::EncodeEmployeeRecord(e);
            (void)personnel::EncodeEmployeeIncomeRecord(copy.income);
        } catch (const std::exception&) {
            r.Error("", kTooLargeMessage);
        }
    }

    // The row's changes as the window would show them; a new employee's
    // values with nothing before.
    void ListEmployeeChanges(const RowReader& r, std::int32_t code, bool fresh,
                             const personnel::EmployeeCopy& before,
                             const personnel::EmployeeCopy& copy) {
        const auto& e = copy.employee;
        const auto& line = copy.line;
        const std::string name = personnel::DisplayName(e);
        if (fresh) report.changes.push_back({code, name, "MARCA", "", "NOUA"});
        const auto note = [&](const char* column, const std::string& was, const std::string& is) {
            if (r.Given(column) && (fresh || was != is)) {
                report.changes.push_back({code, name, column, fresh ? "" : was, is});
            }
        };
        note("NUME", before.employee.surname.str(), e.surname.str());
        note("PRENUME", before.employee.first_name.str(), e.first_name.str());
        note("CNP", before.employee.personal_code.str(), e.personal_code.str());
        note("DATA_ANGAJARE", DateText(before.employee.hire_date), DateText(e.hire_date));
        note("LOC_PLATA", std::to_string(before.line.payment_place),
             std::to_string(line.payment_place));
        note("CATEGORIE", std::to_string(before.line.category), std::to_string(line.category));
        note("NORMA", std::to_string(benefits::DailyHours(before.line.part_time_code)),
             std::to_string(benefits::DailyHours(line.part_time_code)));
        note("SALARIU_BAZA", Number(before.line.base_salary), Number(line.base_salary));
        note("CARD", before.employee.salary_card.str() + before.employee.salary_card_tail.str(),
             e.salary_card.str() + e.salary_card_tail.str());
    }

    // A row without MARCA of a person employed in the month is a hire the
    // company has already (the file imported before, perhaps cut short): the
    // row is left out and said so, not refused. True when it is left out.
    bool AlreadyEmployed(RowReader& r, EmployeeState& st) {
        const std::string cnp = r.Cell("CNP");
        const auto holder = st.active_codes->find(cnp);
        if (cnp.empty() || holder == st.active_codes->end()) return false;
        if (const auto [it, first] = st.codes_in_file.emplace(cnp, r.line()); !first) {
            r.Error("CNP", std::string(kPersonalCodeTwiceMessage) + std::to_string(it->second));
            return true;
        }
        const common::NomenEntry* employee = ctx.EmployeeList.FindByCode(holder->second);
        report.skipped.push_back({holder->second, employee ? employee->name() : std::string(),
                                  "CNP", cnp, std::string(kAlreadyEmployedText), r.line()});
        return true;
    }

    // A new employee (MARCA empty or not yet in the company) or a change of
    // an existing one, saved as the personnel window saves it into the working
    // month; the line then computed again as the timesheet computes it.
    void EmployeeRow(RowReader& r, bool save, EmployeeState& st) {
        std::int32_t code = 0;
        if (r.Given("MARCA")) {
            const auto given = r.Whole("MARCA");
            if (!given) return;
            code = *given;
            if (const auto [it, fresh] = st.seen.emplace(code, r.line()); !fresh) {
                r.Error("MARCA", std::string(kDuplicateRowMessage) + std::to_string(it->second));
                return;
            }
        } else if (AlreadyEmployed(r, st)) {
            return;
        } else {
            code = st.NextFree();
        }
        const bool fresh = ctx.EmployeeList.FindByCode(code) == nullptr;
        if (fresh && !personnel::ValidNewEmployeeCode(code)) {
            r.Error("MARCA", personnel::kCodeOutOfRangeMessage);
            return;
        }
        personnel::EmployeeCopy copy =
            st.lines.Read(ctx.CompanyFolder, date, ctx.EmployeeList, code);
        if (!fresh && copy.income.payroll_state == payroll::kStateLiquidationListed) {
            r.Error("MARCA", kListedLiquidationMessage);
            return;
        }
        AsTheWindowShowsIt(copy);
        const personnel::EmployeeCopy before = copy;
        TakeEmployeeFields(r, copy, st, code, fresh);
        if (!r.ok()) return;
        CheckEmployee(r, copy, *st.places, fresh);
        if (!r.ok()) return;
        ListEmployeeChanges(r, code, fresh, before, copy);
        if (!save) return;

        op.messages.clear();
        personnel::SaveOptions options;
        options.new_employee = fresh;
        if (!personnel::SaveEmployee(ctx.CompanyFolder, date, ctx.EmployeeList,
                                     ctx.PaymentPlaceList, copy, options, st.lines, op)) {
            r.Error("MARCA",
                    op.messages.empty() ? std::string(kUnknownCodeMessage) : op.messages.back());
            return;
        }
        // An employee without a line this month (left before it) has none to compute.
        if (copy.line_index >= 0 && LoadEmployee(r, code)) {
            sheet.Save();
            sheet.Drop();
        }
    }

    // A date of a certificate: dd.mm.yyyy within the working month.
    std::optional<common::CalendarDate> MonthDay(RowReader& r, const std::string& column) {
        const std::string cell = r.Cell(column);
        const auto day = ParseDayDate(cell);
        if (!day) {
            r.Error(column, "DATA NU ESTE DE FORMA ZZ.LL.AAAA: \"" + cell + "\"");
        } else if (day->YearMonth() != date.YearMonth()) {
            r.Error(column, "DATA NU ESTE IN LUNA DE LUCRU");
        } else {
            return day;
        }
        return std::nullopt;
    }

    // A certificate's cells as the file gives them, each checked.
    struct MedicalCells {
        std::string series;
        std::string number;
        common::CalendarDate start;
        common::CalendarDate end;
        std::int32_t type = 0;
        std::int32_t hours = 0;
        std::optional<std::int32_t> fund_hours;
    };

    // A series and number once in the file, and not already in the month.
    void CheckCertificateNumber(RowReader& r, MedicalState& st, const std::string& series,
                                const std::string& number) {
        const auto stored = st.in_month.find(series + '\n' + number);
        if (const auto [it, first] = st.seen.emplace(series + '\n' + number, r.line()); !first) {
            r.Error("NUMAR", "CERTIFICATUL APARE DE DOUA ORI IN FISIER, PRIMA DATA PE LINIA " +
                                 std::to_string(it->second));
        } else if (stored != st.in_month.end()) {
            r.Error("NUMAR",
                    "CERTIFICATUL ESTE DEJA INREGISTRAT IN LUNA, LA MARCA " + stored->second);
        }
    }

    std::optional<MedicalCells> ReadMedicalCells(RowReader& r, MedicalState& st) {
        for (const char* column :
             {"SERIE", "NUMAR", "DATA_INCEPUT", "DATA_SFARSIT", "TIP", "ORE"}) {
            r.Required(column);
        }
        if (!r.ok()) return std::nullopt;
        // As wide as the certificate's fields.
        constexpr std::size_t kSeriesWidth =
            decltype(benefits::MedicalCertificate::series)::kCapacity;
        constexpr std::size_t kNumberWidth =
            decltype(benefits::MedicalCertificate::number)::kCapacity;
        const auto series = r.Text("SERIE", kSeriesWidth);
        const auto number = r.Text("NUMAR", kNumberWidth);
        if (series && number) CheckCertificateNumber(r, st, *series, *number);
        const auto start = MonthDay(r, "DATA_INCEPUT");
        const auto end = MonthDay(r, "DATA_SFARSIT");
        if (start && end && start->packed > end->packed) {
            r.Error("DATA_SFARSIT", "DATA DE SFARSIT ESTE INAINTEA DATEI DE INCEPUT");
        }
        const auto type = r.Whole("TIP");
        if (type && std::none_of(benefits::kLeaveTypes.begin(), benefits::kLeaveTypes.end(),
                                 [&](const auto& t) { return t.code == *type; })) {
            r.Error("TIP", "TIP DE CONCEDIU MEDICAL NECUNOSCUT: " + std::to_string(*type));
        }
        const auto hours = r.Whole("ORE");
        const auto fund_hours = r.Given("ORE_FOND") ? r.Whole("ORE_FOND") : std::nullopt;
        if (!r.ok()) return std::nullopt;
        return MedicalCells{*series, *number, *start, *end, *type, *hours, fund_hours};
    }

    // The employee's certificates as the window opens them, with a new row
    // to enter (an employee without certificates has one prepared row: it is
    // the first).
    std::optional<benefits::MedicalEntry> OpenCertificates(RowReader& r, std::int32_t code,
                                                           bool save, MedicalState& st) {
        op.messages.clear();
        std::optional<benefits::MedicalEntry> entry;
        if (const auto it = st.checked.find(code); !save && it != st.checked.end()) {
            entry = it->second;
        } else {
            // The employee's certificates alone: the window's entry takes no others.
            entry = benefits::OpenMedicalEntry(
                payroll::ReadEmployeeMonth(ctx.CompanyFolder, date, ctx.EmployeeList, code),
                date.month, ctx.WorkingYear, st.of_employee[code], op);
        }
        if (!entry) {
            r.Error("MARCA",
                    op.messages.empty() ? std::string(kUnknownCodeMessage) : op.messages.back());
            return std::nullopt;
        }
        if (entry->rows.size() != 1 || !benefits::IsEmptyCertificate(entry->rows.front())) {
            if (!benefits::AddCertificate(entry->rows, entry->records.line.employee_code.str(),
                                          entry->base, op)) {
                r.Error("MARCA", benefits::kTooManyCertificatesMessage);
                return std::nullopt;
            }
        }
        return entry;
    }

    // The cells typed into the entry's last row in the grid's order.
    void EnterCertificate(RowReader& r, benefits::MedicalEntry& entry, const MedicalCells& m) {
        benefits::MedicalCertificate& c = entry.rows.back();
        const benefits::CertificateContext context = benefits::ContextOf(entry);
        const auto cell = [&](int column, const std::string& text, const std::string& name) {
            op.messages.clear();
            if (!benefits::SetCertificateCell(c, column, text, context, op)) {
                r.Error(name, op.messages.empty() ? std::string(kNotWholeMessage) + text
                                                  : op.messages.back());
            }
        };
        cell(benefits::kColLeaveType, std::to_string(m.type), "TIP");
        cell(benefits::kColSickHours, std::to_string(m.hours), "ORE");
        if (m.fund_hours) cell(benefits::kColFundHours, std::to_string(*m.fund_hours), "ORE_FOND");
        cell(benefits::kColSeries, m.series, "SERIE");
        cell(benefits::kColNumber, m.number, "NUMAR");
        cell(benefits::kColStartDate, common::FormatDate(m.start), "DATA_INCEPUT");
        cell(benefits::kColEndDate, common::FormatDate(m.end), "DATA_SFARSIT");
    }

    // The window only warns of hours over the norm; a file's are refused, as
    // are more hours than the certificate's days hold. The employee's medical
    // hours of the month.
    std::int32_t CheckCertificateHours(RowReader& r, const benefits::MedicalEntry& entry,
                                       const MedicalCells& m) {
        const benefits::MedicalCertificate& c = entry.rows.back();
        const auto& line = entry.records.line;
        const int days = m.end.day - m.start.day + 1;
        const int daily = benefits::DailyHours(line.part_time_code);
        std::int32_t total = 0;
        for (const auto& row : entry.rows) total += row.sick_hours;
        if (c.sick_hours > days * daily) {
            r.Error("ORE", "CERTIFICATUL DE " + std::to_string(days) +
                               (days == 1 ? " ZI NU ARE " : " ZILE NU ARE ") +
                               std::to_string(c.sick_hours) + " ORE");
        } else if (benefits::HoursOverNorm(
                       line, entry.records.income.monthly_history.vacation_hours(date.month),
                       total)) {
            r.Error("ORE", benefits::kOverbookedMessage);
        }
        return total;
    }

    // One medical certificate, entered as in the medical-leave window (a new
    // row of the employee's certificates, its cells typed in the grid's
    // order) and saved with the month's totals; the line computed there.
    void MedicalRow(RowReader& r, std::int32_t code, bool save, MedicalState& st,
                    const std::map<std::int32_t, benefits::AdvanceRow>& lines) {
        if (!lines.contains(code)) {
            r.Error("MARCA", kUnknownCodeMessage);
            return;
        }
        const std::optional<MedicalCells> cells = ReadMedicalCells(r, st);
        if (!cells) return;
        std::optional<benefits::MedicalEntry> entry = OpenCertificates(r, code, save, st);
        if (!entry) return;
        EnterCertificate(r, *entry, *cells);
        const std::int32_t total = CheckCertificateHours(r, *entry, *cells);
        if (!r.ok()) return;

        const std::string name = personnel::DisplayName(entry->records.employee);
        const double pay_before = entry->records.line.sick_pay;
        const std::int32_t row_hours =
            entry->rows.back().sick_hours;  // the rows are tidied by saving
        const payroll::EngineInputs inputs{ctx.TaxTable, ctx.CompanySettings, ctx.RuleCutoffDate};
        if (save) {
            benefits::SaveMedicalLeave(*entry, ctx.CompanyFolder, inputs, date);
            st.Saved(code, entry->rows);
        } else {
            benefits::ApplyMedicalLeave(*entry, inputs, date);
            try {
                for (const auto& row : entry->rows) (void)benefits::EncodeMedicalCertificate(row);
                (void)payroll::EncodePayrollLine(entry->records.line);
                (void)personnel::EncodeEmployeeIncomeRecord(entry->records.income);
            } catch (const std::exception&) {
                r.Error("", kTooLargeMessage);
                return;
            }
        }
        report.changes.push_back(
            {code, name, "CERTIFICAT", "", cells->series + " " + cells->number});
        report.changes.push_back({code, name, "ORE CM", Number(total - row_hours), Number(total)});
        if (pay_before != entry->records.line.sick_pay) {
            report.changes.push_back(
                {code, name, "VAL.CM", Number(pay_before), Number(entry->records.line.sick_pay)});
        }
        if (!save) st.checked[code] = std::move(*entry);
    }

    // The state of a pass over employees as it begins: the free codes, the
    // personal codes of the month's employees, the payment places.
    void PrepareEmployees(const CsvTable& table, const std::map<std::string, std::size_t>& columns,
                          bool save, EmployeeState& st) {
        if (save) {
            st.places = &ctx.PaymentPlaceList;
        } else {
            st.places_copy = ctx.PaymentPlaceList;
            st.places = &*st.places_copy;
        }
        st.next_code = personnel::NextEmployeeCode(ctx.EmployeeList);
        if (const auto it = columns.find("MARCA"); it != columns.end()) {
            for (const CsvRow& row : table.rows) {
                if (it->second >= row.fields.size()) continue;
                if (const auto code = ParseWhole(row.fields[it->second]))
                    st.codes_given.insert(*code);
            }
        }
        if (!active_codes) {
            active_codes.emplace();
            const common::MappedRecords venit(personnel::EmployeeFile(ctx.CompanyFolder),
                                              personnel::kEmployeeRecordSize);
            for (const common::NomenEntry& entry : ctx.EmployeeList) {
                if (entry.value < 0) continue;
                const personnel::EmployeeRecord employee = personnel::DecodeEmployeeRecord(
                    venit.Record(static_cast<std::size_t>(entry.value)));
                if (personnel::IsActiveInMonth(employee, date.month, date.year)) {
                    active_codes->emplace(employee.personal_code.str(), entry.code());
                }
            }
        }
        st.active_codes = &*active_codes;
    }

    // What a pass keeps from row to row.
    struct PassState {
        std::map<std::string, int> seen;
        std::map<std::int32_t, benefits::AdvanceRow> advance_rows;
        std::map<std::int32_t, benefits::TicketRow> ticket_rows;
        double ticket_value = 0;
        // The unit value the file gives: the first row's that reads as one.
        std::optional<std::pair<double, int>> file_ticket_value;
        EmployeeState employees;
        MedicalState medical;
    };

    static std::optional<std::pair<double, int>> FileTicketValue(
        const CsvTable& table, const std::map<std::string, std::size_t>& columns) {
        const auto it = columns.find("VALOARE");
        if (it == columns.end()) return std::nullopt;
        for (const CsvRow& row : table.rows) {
            if (it->second >= row.fields.size()) continue;
            if (const auto v = ParseDecimal(row.fields[it->second])) return std::pair(*v, row.line);
        }
        return std::nullopt;
    }

    // The month's ticket rows and unit value; the file's value becomes the
    // month's, as VALOARE TICHETE of the window gives it to every record of
    // the month. Loading the rows creates ALTEmm.DAT when missing: only when
    // storing.
    void PrepareTickets(bool save, PassState& st) {
        if (!save &&
            !std::filesystem::exists(ctx.CompanyFile(benefits::OtherValuesFileName(date.month)))) {
            st.ticket_value = benefits::CurrentUnitValue({});
            return;
        }
        auto rows = benefits::LoadTicketRows(ctx.CompanyFolder, date.month, ctx.EmployeeList,
                                             benefits::kAllPaymentPlaces, false);
        st.ticket_value = benefits::CurrentUnitValue(rows);
        if (save && st.file_ticket_value && st.file_ticket_value->first >= 0) {
            benefits::SetUnitValue(ctx.CompanyFolder, date.month, rows, st.file_ticket_value->first,
                                   op);
        }
        for (auto& row : rows) st.ticket_rows[row.code] = row;
    }

    // What the kind's rows are checked against, read before the first row.
    void PreparePass(ImportKind kind, const CsvTable& table,
                     const std::map<std::string, std::size_t>& columns, bool save, PassState& st) {
        if (kind == ImportKind::kEmployees) PrepareEmployees(table, columns, save, st.employees);
        if (kind == ImportKind::kMedical) {
            // Reading the certificates creates CO_CMmm.DAT when missing: only when storing.
            if (save || std::filesystem::exists(
                            benefits::MedicalCertificateFile(ctx.CompanyFolder, date.month))) {
                st.medical.Take(benefits::ReadMedicalCertificates(ctx.CompanyFolder, date.month));
            }
        }
        if (kind == ImportKind::kTickets || kind == ImportKind::kVacation ||
            kind == ImportKind::kMedical) {
            for (auto& row :
                 benefits::LoadAdvanceRows(ctx.CompanyFolder, date.month, ctx.EmployeeList)) {
                st.advance_rows[row.code] = row;
            }
        }
        if (kind == ImportKind::kTickets) {
            st.file_ticket_value = FileTicketValue(table, columns);
            PrepareTickets(save, st);
        }
    }

    // Trailing separators of a spreadsheet give empty cells without a column:
    // left alone; a value there has no column to go to.
    static bool HasValueOutsideColumns(const CsvTable& table, const CsvRow& row) {
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            if ((i >= table.header.size() || table.header[i].empty()) && !row.fields[i].empty()) {
                return true;
            }
        }
        return false;
    }

    // A row of one employee's values (every kind but employees and medical
    // certificates): the employee, or the employee and deduction type, once.
    void EmployeeValuesRow(ImportKind kind, RowReader& r, std::int32_t code, bool save,
                           PassState& st) {
        std::optional<int> type;
        if (kind == ImportKind::kDeductions && !(type = DeductionType(r))) return;
        const std::string key = std::to_string(code) + (type ? "/" + std::to_string(*type) : "");
        if (const auto [it, fresh] = st.seen.emplace(key, r.line()); !fresh) {
            r.Error("MARCA", std::string(kDuplicateRowMessage) + std::to_string(it->second));
            return;
        }
        switch (kind) {
            case ImportKind::kTimesheet:
                TimesheetRow(r, code);
                break;
            case ImportKind::kAdvances:
                AdvanceRow(r, code);
                break;
            case ImportKind::kDeductions:
                DeductionRow(r, code, *type);
                break;
            case ImportKind::kTickets:
                TicketRow(r, code, save, st.advance_rows, st.ticket_rows, st.ticket_value,
                          st.file_ticket_value);
                break;
            case ImportKind::kVacation:
                VacationRow(r, code, save, st.advance_rows);
                break;
            case ImportKind::kEmployees:
            case ImportKind::kMedical:
                break;  // taken by PassRow
        }
    }

    void PassRow(ImportKind kind, const CsvTable& table, const CsvRow& row,
                 const std::map<std::string, std::size_t>& columns, bool save, PassState& st) {
        const RowChanges row_changes(report.changes, row.line);
        RowReader r(row, columns, report.errors);
        if (HasValueOutsideColumns(table, row)) {
            r.Error("", "LINIA ARE VALORI IN AFARA COLOANELOR DIN ANTET");
            return;
        }
        if (kind == ImportKind::kEmployees) {
            EmployeeRow(r, save, st.employees);
            return;
        }
        if (!r.Given("MARCA")) {
            r.Error("MARCA", "LIPSESTE MARCA");
            return;
        }
        const auto code = r.Whole("MARCA");
        if (!code) return;
        // An employee may have several certificates: the certificate may not repeat.
        if (kind == ImportKind::kMedical) {
            MedicalRow(r, *code, save, st.medical, st.advance_rows);
        } else {
            EmployeeValuesRow(kind, r, *code, save, st);
        }
    }

    // Every row once; save false only checks. The rows kept in `month` are
    // the same either way (`save` only names the pass in the wait window).
    // Returns false on any error.
    bool Pass(ImportKind kind, const CsvTable& table,
              const std::map<std::string, std::size_t>& columns, bool save) {
        PassState st;
        PreparePass(kind, table, columns, save, st);
        const std::size_t errors_before = report.errors.size();
        // Only a long file shows how far it is.
        constexpr std::size_t kProgressFrom = 100;
        std::optional<common::WaitWindow> wait;
        if (progress && table.rows.size() >= kProgressFrom) {
            wait.emplace(*progress, save ? "IMPORT DATE" : "VERIFICARE FISIER",
                         static_cast<int>(table.rows.size()));
        }
        int done = 0;
        for (const CsvRow& row : table.rows) {
            if (wait) wait->Advance(++done);
            PassRow(kind, table, row, columns, save, st);
        }
        return report.errors.size() == errors_before;
    }
};

// The company's lists as they were before an import of employees, put back
// unless it is written: saving a new employee adds him to them.
class ListsKept {
  public:
    explicit ListsKept(company::WorkContext& ctx)
        : ctx_(ctx), employees_(ctx.EmployeeList), places_(ctx.PaymentPlaceList) {}
    ~ListsKept() {
        if (written_) return;
        ctx_.EmployeeList = std::move(employees_);
        ctx_.PaymentPlaceList = std::move(places_);
    }
    ListsKept(const ListsKept&) = delete;
    ListsKept& operator=(const ListsKept&) = delete;
    void Written() { written_ = true; }

  private:
    company::WorkContext& ctx_;
    common::lnom_ob employees_;
    common::lnom_ob places_;
    bool written_ = false;
};

std::string KindName(ImportKind kind) {
    for (const std::string& name : ImportKinds()) {
        if (ImportKindByName(name) == kind) return name;
    }
    return {};
}

// The import as one change of the company's files, under the company lock
// from the first read to the last write: the month opened, every row checked,
// then all of it put in place at once. A kill at any moment leaves every file
// old or new (the next opening finishes the renames or forgets the copies);
// an error or an exception leaves every file as it was. A dry run's change
// is never committed: what opening the month writes (its coefficients file,
// the lines' blank work norms) goes with it.
void ImportInOneChange(company::WorkContext& ctx, const common::CalendarDate& date, ImportKind kind,
                       const CsvTable& table, const std::map<std::string, std::size_t>& columns,
                       bool dry_run, common::Operator* progress, ImportReport& report) {
    common::FileTransaction change(ctx.CompanyFolder, std::string(kImportOperation), date.month,
                                   "IMPORT " + common::UpperStored(KindName(kind)) + " " +
                                       common::TwoDigits(date.month) + "/" +
                                       std::to_string(date.year));
    Import import(ctx, date, report);
    import.progress = progress;
    std::optional<ListsKept> lists;
    if (kind == ImportKind::kEmployees) {
        // New codes follow the company's as the files hold them now, whatever
        // another program added since the lists were read.
        personnel::BuildEmployeeIndex(ctx.CompanyFolder, ctx.EmployeeList, nullptr, import.op);
    }
    if (!import.sheet.Open()) {
        report.errors.push_back(
            {0, "",
             import.op.messages.empty() ? "LUNA NU ARE STAT DE PLATA" : import.op.messages.back()});
        return;
    }
    if (kind == ImportKind::kEmployees) lists.emplace(ctx);

    if (kind == ImportKind::kTimesheet || kind == ImportKind::kAdvances ||
        kind == ImportKind::kDeductions) {
        // One pass over the month's files held open: each row checked and
        // kept in memory, all of them written at the end.
        ImportMonth month(ctx.CompanyFolder, date, ctx.EmployeeList);
        import.month = &month;
        if (!import.Pass(kind, table, columns, !dry_run) || dry_run) return;
        month.Write();
    } else {
        // The rows stored through the windows' own functions, once every row
        // is checked; the staged files take what they write.
        if (!import.Pass(kind, table, columns, false) || dry_run) return;
        report.changes.clear();
        report.skipped.clear();
        if (!import.Pass(kind, table, columns, true)) {
            // What the check let through and the writing refused: nothing is written.
            report.changes.clear();
            report.skipped.clear();
            return;
        }
    }
    change.Commit();
    if (lists) lists->Written();
    report.written = true;
}

}  // namespace

std::optional<ImportKind> ImportKindByName(std::string_view name) {
    if (name == "pontaj") return ImportKind::kTimesheet;
    if (name == "avansuri") return ImportKind::kAdvances;
    if (name == "retineri") return ImportKind::kDeductions;
    if (name == "tichete") return ImportKind::kTickets;
    if (name == "concedii") return ImportKind::kVacation;
    if (name == "angajati") return ImportKind::kEmployees;
    if (name == "medicale") return ImportKind::kMedical;
    return std::nullopt;
}

std::string ImportKindNames() {
    return "pontaj, avansuri, retineri, tichete, concedii, angajati, medicale";
}

std::vector<std::string> ImportKinds() {
    std::vector<std::string> kinds;
    const std::string names = ImportKindNames();
    for (std::size_t from = 0; from < names.size();) {
        const std::size_t comma = std::min(names.find(',', from), names.size());
        kinds.push_back(names.substr(from, comma - from));
        from = comma + 1;
        while (from < names.size() && names[from] == ' ') ++from;
    }
    return kinds;
}

const std::vector<std::string>& ImportColumns(ImportKind kind) {
    return ColumnsOf(kind);
}

std::string FormatImportError(const ImportError& error) {
    std::string text;
    if (error.line > 0) text = "Linia " + std::to_string(error.line);
    if (!error.column.empty()) text += (text.empty() ? "Coloana " : ", coloana ") + error.column;
    return text.empty() ? error.text : text + ": " + error.text;
}

std::string CountOf(std::size_t n, std::string_view one, std::string_view many) {
    return common::CountOf(n, one, many);
}

ImportReport ImportTable(company::WorkContext& ctx, const common::CalendarDate& date,
                         ImportKind kind, const CsvTable& table, bool dry_run,
                         common::Operator* progress) {
    ImportReport report;
    if (!table.error.empty()) {
        report.errors.push_back({0, "", table.error});
        return report;
    }
    // Before anything else, so that no such byte reaches a message either.
    if (const auto controls = FindControlBytes(table); !controls.empty()) {
        for (const CsvControlByte& c : controls) {
            const bool named =
                c.column < table.header.size() && !table.header[c.column].empty() && c.line != 1 &&
                std::none_of(controls.begin(), controls.end(),
                             [&](const auto& h) { return h.line == 1 && h.column == c.column; });
            report.errors.push_back(
                {c.line, named ? table.header[c.column] : std::to_string(c.column + 1),
                 "TEXTUL ARE UN CARACTER DE CONTROL (COD " + std::to_string(c.byte) +
                     ") LA POZITIA " + std::to_string(c.position)});
        }
        return report;
    }
    const std::vector<std::string>& known = ColumnsOf(kind);
    std::map<std::string, std::size_t> columns;
    for (std::size_t i = 0; i < table.header.size(); ++i) {
        const std::string& name = table.header[i];
        if (name.empty()) continue;  // a trailing separator; its cells are checked by row
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            report.errors.push_back({1, name, "COLOANA NECUNOSCUTA"});
        } else if (!columns.emplace(name, i).second) {
            report.errors.push_back({1, name, "COLOANA APARE DE DOUA ORI"});
        }
    }
    // New employees may come without codes: the next free ones.
    if (!columns.contains("MARCA") && kind != ImportKind::kEmployees) {
        report.errors.push_back({1, "MARCA", "LIPSESTE COLOANA"});
    }
    // A file of its header alone changes nothing: no month opened, no file made.
    if (!report.errors.empty() || table.rows.empty()) return report;

    try {
        ImportInOneChange(ctx, date, kind, table, columns, dry_run, progress, report);
    } catch (const common::CompanyBusyError&) {
        throw;  // its message says that nothing changed
    } catch (const common::FileError& e) {
        const bool cut = ImportInterrupted(ctx.CompanyFolder, date.month);
        throw common::FileError(std::string(e.what()) + std::string(cut ? kInterruptedImportText
                                                                        : kNothingImportedText),
                                e.file());
    } catch (const common::Real6RangeError& e) {
        // A value the records cannot hold that a check let through.
        report.changes.clear();
        report.skipped.clear();
        report.errors.push_back({0, "", std::string(kTooLargeMessage) + ": " + e.what()});
    }
    return report;
}

bool ImportInterrupted(const std::filesystem::path& company_folder, int month) {
    for (const common::InterruptedOperation& op :
         common::InterruptedOperations(company_folder, month)) {
        if (op.operation == kImportOperation &&
            op.stage == common::InterruptedOperation::Stage::kRenaming) {
            return true;
        }
    }
    return false;
}

}  // namespace transfer
