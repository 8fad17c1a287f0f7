/*
 * Keeps the salary advances of a month: loads them as rows, changes single values, computes,
 * saves, cancels or copies the whole list, and writes the payment lists. A stored advance lives in
 * two places, the month's payroll line and the employee's monthly history, and both are changed
 * inside one transaction that is committed last. The two computations put the new amounts only in
 * the rows in memory; SaveAdvances brings them to the files. The list writers read the files
 * again, so amounts that were computed but not saved don't appear in them.
 */
#include "benefits/advances.h"

#include <algorithm>

#include "common/company_lock.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_record.h"
#include "personnel/personnel_register.h"

namespace benefits {

namespace fs = std::filesystem;

namespace {

// Takes away spaces at both ends and nothing else, so tabs stay. Text made only of spaces gives an
// empty string. For "  AB1 " the first kept position is 2 and the last 4, so 4 - 2 + 1 = 3
// characters are copied.
std::string Trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

// The assignment through RowIdentity copies just the shared identifying part of the month row; the
// amounts follow one by one. Card and personal code aren't in the payroll line, and
// LoadAdvanceRows fills them in afterwards.
AdvanceRow FromMonthRow(const MonthRow& m) {
    AdvanceRow r;
    static_cast<RowIdentity&>(r) = m;
    r.base_salary = m.line.base_salary;
    r.advance = m.line.advance;
    r.salary_percent = m.line.salary_percent;
    return r;
}

// Decides for the lists whether a row is paid by card. The all_cash option overrides the account,
// and an account of spaces only counts as none.
bool HasCard(const AdvanceRow& row, const AdvanceListOptions& options) {
    return !options.all_cash && !Trimmed(row.card).empty();
}

// The rows the lists hold: paid lines with an advance, of the chosen kind.
std::vector<AdvanceRow> ListedRows(const fs::path& folder, int month,
                                   const common::lnom_ob& employees,
                                   const AdvanceListOptions& options) {
    std::vector<AdvanceRow> rows = LoadAdvanceRows(folder, month, employees);
    std::erase_if(rows, [&](const AdvanceRow& r) {
        // A line with salary percent 0 is left out even if it holds an advance, which is why the
        // storing functions raise the percent of such a line to 1. Amounts up to 0.01 count as no
        // advance.
        if (r.salary_percent == 0 || r.advance <= 0.01) return true;
        const bool card = HasCard(r, options);
        // Each kind drops the rows of the other one. A kind other than these two keeps both.
        return (options.kind == AdvanceListKind::kCash && card) ||
               (options.kind == AdvanceListKind::kCard && !card);
    });
    return rows;
}

std::string Amount(double x, int width) {
    return common::FormatFixed(x, width, 0);
}

constexpr int kListWidth = 90;

// The changes of advances in this file open their transaction here, so they share one name and one
// label for the month.
common::FileTransaction AdvancesTransaction(const fs::path& folder, int month) {
    return MonthTransaction(folder, "AVANSURI", month, "AVANSURILE");
}

// Step 2 of storing an employee's values: a line with an advance is paid.
void LiftPercentOfPaidAdvance(payroll::PayrollLine& line) {
    line.salary_percent = SalaryPercentWithAdvance(line.salary_percent, line.advance);
}

// The whole-list computations pass every line once through the store without
// a new value: only step 2 applies, to the advance the line already holds.
void PassLinesThroughStore(const fs::path& folder, int month, std::vector<AdvanceRow>& rows) {
    common::FileTransaction tx = AdvancesTransaction(folder, month);
    MonthRecords records(folder, month, MonthRecords::kLines);
    // The new percents wait here until the commit, so a failure on the way leaves the caller's
    // rows as they were.
    std::vector<double> percents;
    for (const AdvanceRow& r : rows) {
        // The callback must run once for each row and in the order of the rows, because
        // percents[i] is later given to rows[i].
        records.ChangeLine(r, [&](payroll::PayrollLine& line) {
            LiftPercentOfPaidAdvance(line);
            percents.push_back(line.salary_percent);
        });
    }
    tx.Commit();
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].salary_percent = percents[i];
}

}  // namespace

// Rounds to whole units: 40 percent of 1234 is 493.6 and gives 494. A negative percent gives a
// negative advance, which the caller has to refuse.
double AdvanceForPercent(double percent, double base_salary) {
    return common::RoundDecimals(0, percent * base_salary / 100);
}

// The way back from an amount to its percent, not rounded: 494 of 1234 gives about 40.03, not the
// 40 it was computed from. A base salary of 0 gives 0 instead of a division by zero.
double AdvancePercentOf(double advance, double base_salary) {
    return base_salary == 0 ? 0 : advance / base_salary * 100;
}

// Only a percent of zero is raised, and only when there is an advance: (0, 500) gives 1, (50, 500)
// stays 50 and (0, 0) stays 0. Without this, ListedRows would drop an employee who has an advance
// to receive.
double SalaryPercentWithAdvance(double salary_percent, double advance) {
    return !NearZero(advance) && NearZero(salary_percent) ? 1 : salary_percent;
}

// Works in two passes: the payroll lines of the month give the rows and their amounts, then the
// employee records give card and personal code.
std::vector<AdvanceRow> LoadAdvanceRows(const fs::path& company_folder, int month,
                                        const common::lnom_ob& employees,
                                        std::int32_t place_filter) {
    std::vector<AdvanceRow> out;
    ForEachMonthRow(company_folder, month, employees, place_filter,
                    [&](const MonthRow& m) { out.push_back(FromMonthRow(m)); });
    // The index handed to the callback is used as the position in out, so the slots must be taken
    // from out in its final order and no row may be added or removed in between. A row the
    // callback isn't called for keeps an empty card and is listed as cash.
    ForEachRowEmployee(company_folder, SlotsOf(out),
                       [&](std::size_t i, const personnel::EmployeeRecord& e) {
                           out[i].card = e.salary_card.str() + e.salary_card_tail.str();
                           out[i].personal_code = e.personal_code.str();
                       });
    return out;
}

// Stores one edited cell, the advance or the base salary, in the payroll line and in the income
// history. The row in memory changes only when both were written, so after a false result the
// caller can still show the old value from it.
bool StoreAdvanceValue(const fs::path& company_folder, int month, AdvanceRow& row,
                       AdvanceField field, double value, common::Operator& op) {
    // Rounded before the sign is tested, so the value that is tested is the one that gets stored:
    // -0.6 becomes -1 and is refused.
    const double amount = common::RoundDecimals(0, value);
    if (amount < 0) {
        op.ShowMessage(field == AdvanceField::kAdvance ? kNegativeAdvanceMessage
                                                       : kNegativeSalaryMessage);
        return false;
    }
    // The line and its history row: both or neither.
    common::FileTransaction tx = AdvancesTransaction(company_folder, month);
    // Carries the percent out of the callback. It reaches the row only after the commit.
    double salary_percent = row.salary_percent;
    const bool written = UpdatePayrollLine(company_folder, month, row.line_index, row.code,
                                           [&](payroll::PayrollLine& line) {
                                               if (field == AdvanceField::kAdvance) {
                                                   line.advance = amount;
                                               } else {
                                                   line.base_salary = amount;
                                               }
                                               // Runs for a changed base salary too: a line that
                                               // already holds an advance but has percent 0 gets
                                               // percent 1 here.
                                               LiftPercentOfPaidAdvance(line);
                                               salary_percent = line.salary_percent;
                                           });
    // Leaving without a commit gives up the transaction; the same holds for the return below, when
    // the line was changed but the history could not be.
    if (!written) return false;
    if (!UpdateIncomeRecord(
            company_folder, row.slot, row.code, [&](personnel::EmployeeIncomeRecord& income) {
                // The field chooses the row of the history table and the month its column.
                income.monthly_history.at(
                    field == AdvanceField::kAdvance ? personnel::kAdvance : personnel::kBaseSalary,
                    month) = amount;
            })) {
        return false;
    }
    tx.Commit();
    (field == AdvanceField::kAdvance ? row.advance : row.base_salary) = amount;
    row.salary_percent = salary_percent;
    return true;
}

// The account belongs to the employee and not to a month, so no payroll line is touched and no
// month is needed.
bool StoreCardAccount(const fs::path& company_folder, AdvanceRow& row, std::string_view card) {
    // A scratch record that serves only to split the number into the two fields it is stored in,
    // before the real record is opened for change.
    personnel::EmployeeRecord split;
    personnel::SplitCardNumber(common::UpperStored(card), split.salary_card,
                               split.salary_card_tail);
    const bool written =
        UpdateEmployeeRecord(company_folder, row.slot, row.code, [&](personnel::EmployeeRecord& e) {
            e.salary_card = split.salary_card;
            e.salary_card_tail = split.salary_card_tail;
        });
    // The row takes the two stored parts joined again, not the typed text, so it shows what the
    // record holds, just as LoadAdvanceRows would.
    if (written) row.card = split.salary_card.str() + split.salary_card_tail.str();
    return written;
}

// Computes all amounts before it changes anything, so one negative result stops the operation with
// files and rows untouched. On success the salary percents are already in the files, while the
// advances are only in the rows until SaveAdvances.
bool ComputeAdvancesByPercent(const fs::path& company_folder, int month,
                              std::vector<AdvanceRow>& rows, double percent, common::Operator& op) {
    std::vector<double> advances;
    for (const AdvanceRow& r : rows) {
        const double a = AdvanceForPercent(percent, r.base_salary);
        if (a < 0) {
            op.ShowMessage(kNegativeAdvanceMessage);
            return false;
        }
        advances.push_back(a);
    }
    // Comes before the rows get their new amounts: if the store throws, the rows still hold the
    // old ones.
    PassLinesThroughStore(company_folder, month, rows);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].advance = advances[i];
    return true;
}

// Gives the same rounded amount to each row of the list; 150.4 becomes 150 for all. As with the
// percent, the advances reach the files only through SaveAdvances.
bool ComputeAdvancesByAmount(const fs::path& company_folder, int month,
                             std::vector<AdvanceRow>& rows, double amount, common::Operator& op) {
    const double a = common::RoundDecimals(0, amount);
    if (a < 0) {
        op.ShowMessage(kNegativeAdvanceMessage);
        return false;
    }
    PassLinesThroughStore(company_folder, month, rows);
    for (AdvanceRow& r : rows) r.advance = a;
    return true;
}

// Writes the advances of the rows to both places. False means either that the operator said no or
// that an amount was negative; in both cases nothing has been written.
bool SaveAdvances(const fs::path& company_folder, int month, std::vector<AdvanceRow>& rows,
                  common::Operator& op) {
    if (!op.Confirm(kSaveAdvancesQuestion)) return false;
    // All amounts are rounded and checked before the transaction opens, so a negative one in the
    // last row can't leave the earlier rows saved.
    std::vector<double> amounts;
    for (const AdvanceRow& r : rows) {
        amounts.push_back(common::RoundDecimals(0, r.advance));
        if (amounts.back() < 0) {
            op.ShowMessage(kNegativeAdvanceMessage);
            return false;
        }
    }
    common::FileTransaction tx = AdvancesTransaction(company_folder, month);
    // Lines and income records are opened together, since each row changes one of both.
    MonthRecords records(company_folder, month, MonthRecords::kLinesAndIncomes);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The salary percent is not touched here: the computation applied its rule.
        records.ChangeLine(rows[i], [&](payroll::PayrollLine& line) { line.advance = amounts[i]; });
        records.ChangeIncome(rows[i], [&](personnel::EmployeeIncomeRecord& income) {
            income.monthly_history.advance(month) = amounts[i];
        });
    }
    tx.Commit();
    // The rows take the rounded amounts only after the commit, so that they agree with the files:
    // a row holding 250.4 now shows 250.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].advance = amounts[i];
    return true;
}

// Sets the advances to 0 for the chosen payment place. It reads its rows from the files and not
// from the caller, so a list loaded earlier keeps the old amounts until it is loaded again.
bool CancelAdvances(const fs::path& company_folder, int month, const common::lnom_ob& employees,
                    std::int32_t place_filter, common::Operator& op) {
    if (!op.Confirm(std::string(kCancelAdvancesQuestion) + std::to_string(month) + "?")) {
        return false;
    }
    std::vector<MonthRow> rows = LoadMonthRows(company_folder, month, employees, place_filter);
    // A negative slot can't point to an employee's income record, so these rows are taken out and
    // their lines stay as they are.
    std::erase_if(rows, [](const MonthRow& r) { return r.slot < 0; });
    common::FileTransaction tx = AdvancesTransaction(company_folder, month);
    MonthRecords records(company_folder, month, MonthRecords::kLinesAndIncomes);
    for (const MonthRow& r : rows) {
        // Only the advance is cleared. The salary percent stays, also where an earlier advance had
        // raised it to 1.
        records.ChangeLine(r, [](payroll::PayrollLine& line) { line.advance = 0; });
        records.ChangeIncome(r, [&](personnel::EmployeeIncomeRecord& income) {
            income.monthly_history.advance(month) = 0;
        });
    }
    tx.Commit();
    return true;
}

// Brings over the advances of the month before, then writes them into the income history of this
// month. The transaction opens before the copy, so that lines and history are committed together.
bool CopyPreviousAdvances(const fs::path& company_folder, const common::CalendarDate& date,
                          const common::lnom_ob& employees, common::Operator& op,
                          const fs::path& previous_year_folder) {
    if (!op.Confirm(kCopyAdvancesQuestion)) return false;
    const int month = date.month;
    // The lines copied and their history rows: all or nothing.
    common::FileTransaction tx = AdvancesTransaction(company_folder, month);
    // A copy that doesn't succeed returns before the commit, and the history isn't touched.
    if (!payroll::CopyFromPreviousMonth(company_folder, date, 'A', employees, op,
                                        previous_year_folder)) {
        return false;
    }
    // Must be loaded after the copy: the history takes its amounts from these lines, and rows read
    // earlier would carry the advances from before it.
    std::vector<MonthRow> rows = LoadMonthRows(company_folder, month, employees);
    std::erase_if(rows, [](const MonthRow& r) { return r.slot < 0; });
    // Only the income records are opened, because the copy has already written the lines.
    MonthRecords records(company_folder, month, MonthRecords::kIncomes);
    for (const MonthRow& r : rows) {
        records.ChangeIncome(r, [&](personnel::EmployeeIncomeRecord& income) {
            income.monthly_history.advance(month) = r.line.advance;
        });
    }
    tx.Commit();
    return true;
}

// Writes two reports in one pass: the pay list with a row for each employee, and the summary with
// one line for each payment place. The order of payment_places is the order of both. The returned
// totals are the sums of the places printed.
AdvanceListTotals WriteAdvanceLists(const fs::path& company_folder,
                                    const common::CalendarDate& date,
                                    const common::lnom_ob& employees,
                                    const common::lnom_ob& payment_places,
                                    const common::ListingIdentity& company,
                                    const AdvanceListOptions& options) {
    // Read as one: no writer of another program between the files read here.
    const common::CompanyLock reading(company_folder, common::LockKind::kShared, "LISTE AVANSURI");
    const std::vector<AdvanceRow> rows = ListedRows(company_folder, date.month, employees, options);
    // Both reports stay open through the loop, since each place adds to one and then to the other.
    common::ReportFile list(common::FileIn(company_folder, kAdvanceListName));
    common::ReportFile summary(common::FileIn(company_folder, kAdvanceSummaryName));
    common::WriteListingDirectives(list, "10", "P", 1, 70, company);
    common::WriteListingDirectives(summary, "10", "P", 1, 70, company);
    const std::string month_text = MonthAndYear(date.month, date.year);
    list.WriteLine("  STAT DE PLATA A AVANSURILOR  IN  LUNA " + month_text);
    summary.WriteLine("  CENTRALIZATOR AVANSURI IN LUNA " + month_text);
    summary.WriteLine(std::string(60, '='));
    summary.WriteLine(PadRight("LOC DE PLATA ", 40) + PadLeft("NR.ANG.", 8) + PadLeft("AVANS", 12));
    summary.WriteLine(std::string(60, '='));
    const std::string rule(kListWidth, '-');

    AdvanceListTotals totals;
    for (const common::NomenEntry& place : payment_places) {
        double place_total = 0;
        // Serves as the running number, as the count of employees of the place, and as the sign
        // that its heading is still to be written.
        std::size_t number = 0;
        for (const AdvanceRow& r : rows) {
            if (r.payment_place != place.code()) continue;
            // The heading is written at the first matching row, so a place without advances leaves
            // no empty block in the list.
            if (number == 0) {
                list.WriteLine();
                list.WriteLine(" LOC PLATA " + std::to_string(place.code()) + " " + place.name());
                list.WriteLine(rule);
                list.WriteLine(PadRight("Nr.", 5) + PadRight("MARCA", 7) +
                               PadRight("NUME SI PRENUME ", 36) + PadLeft("AVANS", 12) +
                               " Semnatura");
                list.WriteLine(rule);
            }
            ++number;
            // The parts before the amount take 4 + 1 + 6 + 1 + 36 = 48 characters, the same as the
            // heading's 5 + 7 + 36, so the 12 characters of the amount stand under AVANS.
            std::string line = PadLeft(std::to_string(number), 4) + " " +
                               PadLeft(std::to_string(r.code), 6) + " " + PadRight(r.name, 36) +
                               Amount(r.advance, 12);
            // A card row shows the account in the place where a cash row has the line for the
            // signature.
            if (HasCard(r, options)) {
                line += " CONT CARD " + Trimmed(r.card) + " Avans card";
            } else {
                line += " ______________";
            }
            list.WriteLine(line);
            place_total += r.advance;
        }
        if (number == 0) continue;
        list.WriteLine(rule);
        list.WriteLine(PadRight("TOTAL LOC PLATA ", 54) + Amount(place_total, 12));
        // The columns of 40, 8 and 12 fill the 60 characters of the summary's rules.
        summary.WriteLine(
            PadRight("LOC DE PLATA " + std::to_string(place.code()) + " " + place.name(), 40) +
            PadLeft(std::to_string(number), 8) + Amount(place_total, 12));
        // The grand totals grow from the place totals, so the last line of the summary agrees with
        // the lines above it.
        totals.total += place_total;
        totals.employees += number;
    }
    list.WriteLine(rule);
    list.WriteLine(PadRight(" TOTAL GENERAL ", 54) + Amount(totals.total, 12));
    summary.WriteLine(std::string(60, '-'));
    summary.WriteLine(PadRight(" TOTAL GENERAL ", 40) +
                      PadLeft(std::to_string(totals.employees), 8) + Amount(totals.total, 12));
    // Both reports are closed before the totals are returned, so the caller can open the files at
    // once.
    list.Close();
    summary.Close();
    return totals;
}

// Writes the list for the bank: one row for each advance paid by card, with personal code and
// account, and a single total without a split by payment place.
AdvanceListTotals WriteAdvanceCardTransfers(const fs::path& company_folder,
                                            const common::CalendarDate& date,
                                            const common::lnom_ob& employees,
                                            const common::ListingIdentity& company,
                                            const AdvanceListOptions& options) {
    // Read as one: no writer of another program between the files read here.
    const common::CompanyLock reading(company_folder, common::LockKind::kShared, "LISTE AVANSURI");
    std::vector<AdvanceRow> rows = ListedRows(company_folder, date.month, employees, options);
    // Only card rows remain, whatever kind was asked for. With all_cash, or with the cash kind,
    // none is left, and the report has its heading and a total of 0.
    std::erase_if(rows, [&](const AdvanceRow& r) { return !HasCard(r, options); });
    common::ReportFile f(common::FileIn(company_folder, kAdvanceTransfersName));
    common::WriteListingDirectives(f, "10", "P", 1, 70, company);
    f.WriteLine("STAT DE VIRAMENT DREPTURI BANESTI PE LUNA " + MonthAndYear(date.month, date.year));
    f.WriteLine("                       avans");
    const std::string rule(kListWidth, '-');
    f.WriteLine(rule);
    f.WriteLine(
        "Nr.crt  Marca Nume si prenume        Cod numeric           Simbol cont alocat  "
        "Suma neta de");
    f.WriteLine(
        "                                        personal                de banca         "
        "alimentat");
    f.WriteLine(rule);
    AdvanceListTotals totals;
    for (const AdvanceRow& r : rows) {
        // Counted first, because the count is also the number printed in the row; numbering starts
        // at 1.
        ++totals.employees;
        totals.total += r.advance;
        // The columns before the amount add up to 6 + 1 + 6 + 1 + 24 + 1 + 21 + 1 + 28 = 89. The
        // total line pads its text to the same 89, so the sum stands under the amounts; a changed
        // width has to be changed in both.
        f.WriteLine(PadLeft(std::to_string(totals.employees), 6) + " " +
                    PadLeft(std::to_string(r.code), 6) + " " + PadRight(r.name, 24) + " " +
                    PadRight(r.personal_code, 21) + " " + PadRight(Trimmed(r.card), 28) +
                    Amount(r.advance, 12));
    }
    f.WriteLine(rule);
    f.WriteLine(PadRight("TOTAL VIRAMENTE PE CARD", 89) + Amount(totals.total, 12));
    f.Close();
    return totals;
}

}  // namespace benefits
