/*
 * Compares the personal deduction and income tax of stored payroll lines under the rules of the
 * chosen year and of the year before. CheckMonth runs once per month: it recomputes the lines of
 * employees with other income, gathers them by code and adds them to the month, employee and
 * overall totals. The listing is written after the last month, because an employee's row spans the
 * whole period; WriteCheckRows then moves the gathered employees into the output, place by place.
 * A shared company lock covers the reading and the writing.
 */
#include "reports/deduction_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "benefits/benefit_rows.h"
#include "common/company_lock.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/record_file.h"
#include "common/report_file.h"
#include "common/text_fit.h"
#include "company/tax_table.h"
#include "company/work_context.h"
#include "payroll/engine.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_line.h"
#include "payroll/payroll_result.h"
#include "personnel/employee_files.h"
#include "reports/statistics.h"

namespace reports {

namespace fs = std::filesystem;

namespace {

// The line computed on a copy for the first day of `month` of `year`: the
// stored line and the engine's results stay as they are.
payroll::PayrollResult Compute(const payroll::EngineInputs& in, int month, int year,
                               const personnel::EmployeeRecord& employee,
                               const personnel::EmployeeIncomeRecord& income,
                               payroll::PayrollLine line) {
    common::CalendarDate first;
    common::SetDate(first, 1, month, year);
    payroll::PayrollResult result;
    // The result is cleared before the engine fills it, so the two computations of a line start
    // from the same state.
    payroll::ClearResult(result);
    payroll::ComputePayrollLine(in, first, employee, income, result, line);
    return result;
}

// Sums the six amounts and leaves the differences out: they are asked from the accumulated month
// when it is printed, so they follow from the sums.
void Add(DeductionCheckMonth& to, const DeductionCheckMonth& from) {
    to.taxable_income += from.taxable_income;
    to.other_income += from.other_income;
    to.deduction += from.deduction;
    to.tax += from.tax;
    to.previous_deduction += from.previous_deduction;
    to.previous_tax += from.previous_tax;
}

std::string Whole(double x, int width) {
    return common::FormatFixed(x, width, 0);
}

std::string MonthCells(const std::optional<DeductionCheckMonth>& m) {
    // A blank month must be as wide as a filled one, 2 * 8 + 6 * 7 = 58 characters before the bar.
    // Otherwise the months after it would shift against the titles.
    if (!m) return std::string(58, ' ') + "|";
    return Whole(m->taxable_income, 8) + Whole(m->other_income, 8) + Whole(m->deduction, 7) +
           Whole(m->tax, 7) + Whole(m->previous_deduction, 7) + Whole(m->previous_tax, 7) +
           Whole(m->DeductionDifference(), 7) + Whole(m->TaxDifference(), 7) + "|";
}

std::string TotalCells(const DeductionCheckMonth& m) {
    return Whole(m.DeductionDifference(), 7) + Whole(m.TaxDifference(), 7) + "|";
}

// The month's two records of the employee at `slot`, checked against the code.
void ReadSlot(const common::MappedRecords& employees, const common::MappedRecords& incomes,
              std::size_t slot, std::int32_t code, personnel::EmployeeRecord& employee,
              personnel::EmployeeIncomeRecord& income) {
    // Both files are indexed by the same slot, and both are checked before anything is decoded.
    // Without the code check, a slot that no longer fits the files would pair a payroll line with
    // another person's records. An unreadable code differs from the expected one and is refused as
    // well.
    for (const common::MappedRecords* file : {&employees, &incomes}) {
        if (slot >= file->Count()) {
            personnel::ThrowMissingRecord(file->path(), slot, code, payroll::kRebuildIndex);
        }
        if (personnel::RecordEmployeeCode(file->Record(slot)) != code) {
            personnel::ThrowRecordOfAnotherEmployee(file->path(), slot, code,
                                                    payroll::kRebuildIndex);
        }
    }
    employee = personnel::DecodeEmployeeRecord(employees.Record(slot));
    income = personnel::DecodeEmployeeIncomeRecord(incomes.Record(slot));
}

// The employees with kept values, by code.
using KeptEmployees = std::map<std::int32_t, DeductionCheckEmployee>;

// The line computed under this year's rules and last year's.
DeductionCheckMonth CheckedMonth(const payroll::EngineInputs& in, int month, int year,
                                 const personnel::EmployeeRecord& employee,
                                 const personnel::EmployeeIncomeRecord& income,
                                 const payroll::PayrollLine& line, double other) {
    const payroll::PayrollResult now = Compute(in, month, year, employee, income, line);
    // The coefficients, records and line are the same as in the first run, and only the year of
    // the date differs. The differences therefore come from the rules the engine picks by date,
    // not from another year's rates.
    const payroll::PayrollResult before = Compute(in, month, year - 1, employee, income, line);
    DeductionCheckMonth m;
    m.taxable_income = now.taxable_income;
    m.other_income = other;
    m.deduction = now.personal_deduction + now.extra_deduction;
    m.tax = now.income_tax;
    m.previous_deduction = before.personal_deduction + before.extra_deduction;
    m.previous_tax = before.income_tax;
    return m;
}

// Month i of the period: every paid employee with other income kept, added to
// the totals.
void CheckMonth(const company::WorkContext& ctx, common::Operator& op, int i,
                DeductionCheckOutput& out, KeptEmployees& kept) {
    const int month = out.first_month + i;
    const std::size_t count = out.month_totals.size();
    const std::vector<payroll::PayrollLine> lines = ReadMonthLines(ctx.CompanyFolder, month);
    // Leaving here first means that a month without payroll lines brings no message about its
    // coefficients. Its column stays blank for the employees and zero in the totals.
    if (lines.empty()) return;
    // The month's coefficient file must be in place before LoadTaxTable is called below. Without
    // it the month is left out and the others go on.
    if (!company::EnsureMonthTaxFile(ctx.CompanyFolder, month)) {
        op.ShowMessage("NU EXISTA COEFICIENTII LUNII " + common::TwoDigits(month) + "." +
                       std::to_string(out.year) + ": LUNA NU SE LISTEAZA");
        return;
    }
    const company::TaxTable tax = company::LoadTaxTable(ctx.CompanyFolder, month, out.year, op);
    const payroll::EngineInputs in{tax, ctx.CompanySettings, ctx.RuleCutoffDate};
    const common::MappedRecords employees(personnel::EmployeeFile(ctx.CompanyFolder),
                                          personnel::kEmployeeRecordSize);
    const common::MappedRecords incomes(personnel::IncomeFile(ctx.CompanyFolder),
                                        personnel::kEmployeeIncomeRecordSize);
    for (const payroll::PayrollLine& line : lines) {
        if (line.salary_percent == 0) continue;
        const auto code = personnel::ParseEmployeeCode(line.employee_code.str());
        const common::NomenEntry* entry = code ? ctx.EmployeeList.FindByCode(*code) : nullptr;
        // A line whose code cannot be parsed, is not in the employee list or has no slot there is
        // passed over. The slot must be known not to be negative before it is converted to an
        // unsigned index.
        if (!entry || entry->value < 0) continue;
        personnel::EmployeeRecord employee;
        personnel::EmployeeIncomeRecord income;
        ReadSlot(employees, incomes, static_cast<std::size_t>(entry->value), *code, employee,
                 income);
        const double other = income.monthly_history.other_income(month);
        // Amounts of up to 1 in either direction count as none: 1 is left out, while 1.5 and -3
        // are kept.
        if (std::fabs(other) <= 1) continue;
        const DeductionCheckMonth m =
            CheckedMonth(in, month, out.year, employee, income, line, other);

        // The lookup creates the entry, so it stands after the conditions above; an employee who
        // fails them in every month never enters the map.
        DeductionCheckEmployee& e = kept[*code];
        if (e.months.empty()) {
            e.code = *code;
            e.name = entry->name();
            // Sized for the whole period at once, with empty months. Those that are not filled
            // later print as blank cells, and a vector that is no longer empty marks the employee
            // as already set up.
            e.months.resize(count);
        }
        // Overwritten by each kept month, so the last one decides: an employee at place 2 in month
        // 1 and at place 5 in month 3 has the whole row under place 5.
        e.payment_place = line.payment_place;
        e.months[static_cast<std::size_t>(i)] = m;
        Add(e.total, m);
        Add(out.month_totals[static_cast<std::size_t>(i)], m);
        Add(out.total, m);
    }
}

// By payment place in list order; a place the list does not hold comes last,
// so nobody is left out.
std::vector<std::int32_t> PlaceOrder(const company::WorkContext& ctx, const KeptEmployees& kept) {
    std::vector<std::int32_t> places;
    for (const common::NomenEntry& p : ctx.PaymentPlaceList) places.push_back(p.code());
    // The map runs by employee code, so places missing from the list are added in the order of the
    // lowest code found at them, each once.
    for (const auto& [code, e] : kept) {
        if (std::find(places.begin(), places.end(), e.payment_place) == places.end()) {
            places.push_back(e.payment_place);
        }
    }
    return places;
}

std::size_t CheckWidth(int months) {
    // The first 28 are the 27-character lead and its bar, 59 is a month's cells with their bar,
    // and 15 the closing pair of differences with theirs. Three months give 28 + 177 + 15 = 220.
    return 28 + static_cast<std::size_t>(months) * 59 + 15;
}

void WriteCheckHeading(common::ReportFile& f, const DeductionCheckOutput& out, int count) {
    const std::string pad(10, ' ');
    f.WriteLine();
    f.WriteLine();
    f.WriteLine(pad + "    Diferente calcul deducere personala in perioada " +
                common::RightAligned(out.first_month, 4) + " - " +
                common::RightAligned(out.last_month, 4));
    const std::size_t width = CheckWidth(count);
    f.WriteLine(std::string(width, '='));
    std::string titles = std::string(27, ' ') + "|";
    std::string header = common::Fit("Marca", 6) + common::Fit("NUME MARCA", 21) + "|";
    for (int i = 0; i < count; ++i) {
        const int month = out.first_month + i;
        // The four titles take 16 + 14 + 14 + 14 = 58 characters, standing over two columns of 8
        // and three pairs of 7. These widths have to agree with MonthCells.
        titles += common::Fit(" " + common::MonthNames[static_cast<std::size_t>(month - 1)].str() +
                                  " " + std::to_string(out.year),
                              16) +
                  common::Fit(" reguli " + std::to_string(out.year), 14) +
                  common::Fit(" reguli " + std::to_string(out.year - 1), 14) +
                  common::Fit(" diferente", 14) + "|";
        header += common::RightAligned("Impoz.", 8) + common::RightAligned("Tichete", 8);
        for (int twice = 0; twice < 2; ++twice) {
            header += common::RightAligned("VDB", 7) + common::RightAligned("IMPOZ", 7);
        }
        header += common::RightAligned("D.VDB", 7) + common::RightAligned("DIF", 7) + "|";
    }
    titles += common::Fit(" TOTAL", 14) + "|";
    header += common::RightAligned("D.VDB", 7) + common::RightAligned("DIF", 7) + "|";
    f.WriteLine(titles);
    f.WriteLine(header);
    f.WriteLine(std::string(width, '='));
}

void WriteCheckRow(common::ReportFile& f, const std::string& lead,
                   const std::vector<std::optional<DeductionCheckMonth>>& months,
                   const DeductionCheckMonth& total) {
    // The lead must be exactly 27 characters long, or the bars would not line up with the heading.
    std::string text = lead + "|";
    for (const auto& m : months) text += MonthCells(m);
    f.WriteLine(text + TotalCells(total));
}

// The employees by place, each place's in list order, moved from `kept` into
// `out`; then the totals.
void WriteCheckRows(common::ReportFile& f, const company::WorkContext& ctx, int count,
                    DeductionCheckOutput& out, KeptEmployees& kept) {
    const std::size_t width = CheckWidth(count);
    for (std::int32_t place : PlaceOrder(ctx, kept)) {
        // The title is held back until the first employee of the place turns up, so places without
        // kept employees leave no trace in the listing.
        bool title = false;
        for (const common::NomenEntry& entry : ctx.EmployeeList) {
            const auto it = kept.find(entry.code());
            if (it == kept.end() || it->second.payment_place != place) continue;
            if (!title) {
                std::string name = benefits::PaymentPlaceName(ctx.PaymentPlaceList, place);
                // Cuts trailing spaces. For a name of spaces alone the search gives npos, and npos
                // + 1 wraps to 0, so the whole name is erased.
                name.erase(name.find_last_not_of(' ') + 1);
                f.WriteLine("Loc plata: " + std::to_string(place) + " " + name);
                title = true;
            }
            out.employees.push_back(std::move(it->second));
            kept.erase(it);  // an employee listed twice is written once
            // The map entry is gone by now, so the row is printed from the moved copy. The
            // reference holds until the next push_back.
            const DeductionCheckEmployee& e = out.employees.back();
            WriteCheckRow(f, common::RightAligned(e.code, 5) + " " + common::Fit(e.name, 20) + " ",
                          e.months, e.total);
        }
        if (title) f.WriteLine(std::string(width, '-'));
    }
    // WriteCheckRow expects optional months. Here every one has a value, so a month without data
    // prints zeros in the total row and not blanks.
    std::vector<std::optional<DeductionCheckMonth>> totals(out.month_totals.begin(),
                                                           out.month_totals.end());
    WriteCheckRow(f, common::Fit("TOTAL", 27), totals, out.total);
    f.WriteLine(std::string(width, '='));
}

}  // namespace

DeductionCheckOutput WriteDeductionCheck(const company::WorkContext& ctx, common::Operator& op,
                                         const DeductionCheckRequest& request) {
    // Read as one: no writer of another program between the files read here.
    const common::CompanyLock reading(ctx.CompanyFolder, common::LockKind::kShared,
                                      "VERIFICARE DEDUCERI");
    DeductionCheckOutput out;
    out.year = request.start.year;
    out.first_month = request.start.month;
    out.last_month = request.end.month;
    // The months alone are compared and the year is taken from the start, so the period lies
    // within one year. When the end comes before the start, the output returns with no file name.
    if (out.last_month < out.first_month) {
        op.ShowMessage(std::string(kDeductionCheckPeriodMessage));
        return out;
    }
    const int count = out.last_month - out.first_month + 1;
    // Must be done before the loop: CheckMonth takes the number of months from this vector and
    // adds into its elements.
    out.month_totals.assign(static_cast<std::size_t>(count), {});
    KeptEmployees kept;
    for (int i = 0; i < count; ++i) CheckMonth(ctx, op, i, out, kept);

    out.file = benefits::ScratchListing("XX.LST");
    // Opened after the months have been gathered, so an exception from a faulty record ends the
    // run before any of the listing is written. With nobody kept, the heading and a total row of
    // zeros are still produced.
    common::ReportFile f(out.file);
    common::WriteListingDirectives(
        f, "8", "L", 1, 0, benefits::CompanyIdentity(ctx.CompanySettings), request.date_stamp);
    WriteCheckHeading(f, out, count);
    WriteCheckRows(f, ctx, count, out, kept);
    f.Close();
    return out;
}

}  // namespace reports
