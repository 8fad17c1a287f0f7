/*
 * Computes a month's payroll for the linked employees, totals it by payment place and, when asked
 * to store, writes the outcome back to the month, employee and income files. A pass lists the
 * month, computes employees in slot order while staging changed records, and writes those only
 * after the last one succeeds. Lines are read whole, employee records through windows, and the
 * decoded records of the current employee are shared by the steps of one computation. Totals
 * follow in list order and become the results file, except in liquidation. Closing a liquidation
 * is a separate step that marks the leavers as listed.
 */
#include "payroll/payroll_run.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "common/company_lock.h"
#include "common/errors.h"
#include "common/file_transaction.h"
#include "common/numeric.h"
#include "common/record_codec.h"
#include "common/record_file.h"
#include "company/work_context.h"
#include "payroll/engine.h"
#include "payroll/month_context.h"
#include "payroll/payroll_line_fields.h"
#include "payroll/run_files.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record_fields.h"

namespace payroll {

namespace {

using personnel::EmployeeIncomeRecord;
using personnel::EmployeeRecord;

constexpr std::string_view kNoResultsFileMessage = "Nu pot accesa fisierul centralizat";

// History rows the run stores for the month, and the deduction entry indexes.
constexpr std::array<int, 9> kRunHistoryRows = {
    personnel::kHoursWorked, personnel::kVacationPay, personnel::kSickPay,
    personnel::kAdjustments, personnel::kPremiums,    personnel::kAdvance,
    personnel::kGross,       personnel::kBaseSalary,  personnel::kSickPayFund};
// StoreRunValues sets these positions and RunImage copies only these into the stored bytes; a
// value set at another index would be computed and then lost. Indexes 2 and 3 stay as they were.
constexpr std::array<int, 6> kRunDeductionIndexes = {0, 1, 4, 5, 6, 7};
// Of those, the ones no other window writes: an employee dropped from the
// payroll loses these; leave, medical leave and advances keep theirs.
constexpr std::array<int, 5> kRunOnlyHistoryRows = {personnel::kHoursWorked,
                                                    personnel::kAdjustments, personnel::kPremiums,
                                                    personnel::kGross, personnel::kBaseSalary};

// The month m counts from 1. The history accessors take it as it is, while monthly_deductions is
// an array from 0, so March (3) is entry 2; at() throws for a month outside the array. Only the
// decoded records change here.
void StoreRunValues(const PayrollResult& r, int m, EmployeeRecord& employee,
                    EmployeeIncomeRecord& income) {
    auto& h = income.monthly_history;
    h.hours_worked(m) = r.hours_worked;
    h.vacation_pay(m) = r.vacation_pay;
    h.sick_pay(m) = r.sick_pay;
    h.adjustments(m) = r.adjustments;
    h.premiums(m) = r.premiums;
    h.advance(m) = r.advance;
    h.gross(m) = r.gross;
    h.base_salary(m) = r.base_salary;
    h.sick_pay_fund(m) = r.sick_pay_fund;
    auto& d = employee.monthly_deductions.at(static_cast<std::size_t>(m - 1)).values;
    d[0] = r.deducted_flagged;
    d[1] = r.net_income;
    d[4] = r.taxable_income;
    d[5] = r.income_tax;
    d[6] = r.personal_deduction;
    d[7] = r.extra_deduction;
}

// Zeroes fewer history rows than StoreRunValues fills, but all six deduction figures, so that
// KeepForListings later takes the month as one no run stored.
void ClearRunValues(int m, EmployeeRecord& employee, EmployeeIncomeRecord& income) {
    for (int row : kRunOnlyHistoryRows) income.monthly_history.at(row, m) = 0;
    auto& d = employee.monthly_deductions.at(static_cast<std::size_t>(m - 1)).values;
    for (int i : kRunDeductionIndexes) d[static_cast<std::size_t>(i)] = 0;
}

// Where the run's values lie in the stored records.
constexpr auto kMonthlyDeductionsSpot =
    common::SpotOf(personnel::kEmployeeRecordFields, &EmployeeRecord::monthly_deductions);
constexpr auto kHistorySpot =
    common::SpotOf(personnel::kIncomeRecordFields, &EmployeeIncomeRecord::monthly_history)
        .Member(personnel::kMonthlyHistoryFields, &personnel::MonthlyHistory::values);

// The stored image with the fields the run changes written over it: every
// other byte stays as it was (the same as encoding the whole record, without
// the cost of it for every employee).
std::array<std::uint8_t, personnel::kEmployeeRecordSize> RunImage(common::ConstBytes image,
                                                                  const EmployeeRecord& employee,
                                                                  int m) {
    std::array<std::uint8_t, personnel::kEmployeeRecordSize> out;
    std::copy(image.begin(), image.end(), out.begin());
    const auto month = static_cast<std::size_t>(m - 1);
    const auto& values = employee.monthly_deductions.at(month).values;
    const auto entry = kMonthlyDeductionsSpot[month].Member(
        personnel::kMonthlyDeductionFields, &personnel::MonthlyDeductionEntry::values);
    for (int i : kRunDeductionIndexes) {
        const auto k = static_cast<std::size_t>(i);
        common::WriteAt(common::Bytes(out), entry[k], values[k]);
    }
    return out;
}

std::array<std::uint8_t, personnel::kEmployeeIncomeRecordSize> RunImage(
    common::ConstBytes image, const EmployeeIncomeRecord& income, int m) {
    std::array<std::uint8_t, personnel::kEmployeeIncomeRecordSize> out;
    std::copy(image.begin(), image.end(), out.begin());
    const auto month = static_cast<std::size_t>(m - 1);
    for (int row : kRunHistoryRows) {
        common::WriteAt(common::Bytes(out), kHistorySpot[static_cast<std::size_t>(row)][month],
                        income.monthly_history.at(row, m));
    }
    // paid_total and payroll_state are not among the run's history rows, but Settle can change
    // them: a liquidation sets the sum, an ordinary run can move the state to paid. Without these
    // two writes the change would stay in memory.
    common::WriteAt(common::Bytes(out), kHistorySpot[personnel::kPaidTotal][month],
                    income.monthly_history.paid_total(m));
    common::WriteField(personnel::kIncomeRecordFields, common::Bytes(out),
                       &EmployeeIncomeRecord::payroll_state, income.payroll_state);
    return out;
}

bool Disabled(char grade) {
    return grade == '1' || grade == '2' || grade == '3';
}

// What the listings print of the two records.
void KeepForListings(const EmployeeRecord& employee, const EmployeeIncomeRecord& income, int m,
                     RunEmployee& e) {
    // Must run once per employee, since the earlier_ sums below are added to what e already holds;
    // ComputeEmployee reaches it either through DropFromPayroll or at its own end.
    e.name = personnel::ListedName(employee);
    e.personal_code = employee.personal_code.str();
    e.card_paid = !employee.salary_card.empty();
    e.hire_date = employee.hire_date;
    e.leave_date = employee.leave_date;
    e.salary_multiplier = income.salary_multiplier;
    const auto& h = income.monthly_history;
    e.vacation_hours = h.vacation_hours(m);
    e.sick_hours = h.sick_hours(m);
    e.sick_pay = h.sick_pay(m);
    e.sick_pay_rate = h.sick_pay_rate(m);
    e.paid_total = h.paid_total(m);
    e.occupation_name = employee.occupation_name.str();
    e.card_account = employee.salary_card.str() + employee.salary_card_tail.str();
    // Months before the run's: for March k is 1 and 2, for January the loop does nothing.
    for (int k = 1; k < m; ++k) {
        const auto& fiscal = employee.monthly_deductions[static_cast<std::size_t>(k - 1)].values;
        // Only the months whose results a run stored: their three figures agree.
        if (fiscal[1] == 0 && fiscal[5] == 0) continue;
        // With net income 1000, deducted types 50, other income 100 and tax 150, a month adds 800
        // to earlier_net.
        e.earlier_gross += h.gross(k);
        e.earlier_tax += fiscal[5];
        // Net income plus the deducted '*' types, less the other income, less the tax.
        e.earlier_net += fiscal[1] + fiscal[0] - h.other_income(k) - fiscal[5];
    }
}

// Records to write back: the changed ones, in runs of consecutive numbers.
class InPlaceWriter {
  public:
    // Keeps a reference to the caller's image, which must outlive the writer and keep its size.
    InPlaceWriter(std::vector<std::uint8_t>& image, std::size_t record_size)
        : image_(image), size_(record_size) {}
    // Records may arrive in any order: the payroll lines follow employee slots, not line numbers.
    // An unchanged record is dropped; a changed one is copied into the image at once, and Flush
    // writes from there.
    template <std::size_t N>
    void Put(std::size_t n, const std::array<std::uint8_t, N>& encoded) {
        std::uint8_t* at = image_.data() + n * size_;
        if (std::equal(encoded.begin(), encoded.end(), at)) return;
        std::copy(encoded.begin(), encoded.end(), at);
        // Runs are half-open and only the last one grows: records 4, 5 and 9 give [4, 6) and [9,
        // 10).
        if (!runs_.empty() && runs_.back().second == n) {
            runs_.back().second = n + 1;
        } else {
            runs_.emplace_back(n, n + 1);
        }
    }
    void Flush(common::RecordFile& file) {
        std::sort(runs_.begin(), runs_.end());
        for (const auto& [first, end] : runs_) {
            file.WriteRange(
                first, common::ConstBytes(image_.data() + first * size_, (end - first) * size_));
        }
    }

  private:
    std::vector<std::uint8_t>& image_;
    std::size_t size_;
    std::vector<std::pair<std::size_t, std::size_t>> runs_;
};

// The records that changed, kept in slot order for writing in runs.
class ChangedRecords {
  public:
    explicit ChangedRecords(std::size_t record_size) : size_(record_size) {}
    // The whole file is not in memory here, so the changed bytes are kept beside their slot
    // numbers. Slots must rise strictly, because Flush finds runs by comparing neighbours;
    // ComputeAll supplies that order. A slot staged twice is refused like one out of order.
    template <std::size_t N>
    void Put(std::size_t n, common::ConstBytes old_image,
             const std::array<std::uint8_t, N>& encoded) {
        if (std::equal(encoded.begin(), encoded.end(), old_image.begin())) return;
        if (!slots_.empty() && slots_.back() >= n) {
            throw std::logic_error("ChangedRecords: slots out of order");
        }
        slots_.push_back(n);
        bytes_.insert(bytes_.end(), encoded.begin(), encoded.end());
    }
    void Flush(common::RecordFile& file) const {
        std::size_t i = 0;
        while (i < slots_.size()) {
            // With slots 3, 4, 5 and 9, the first turn ends with j = 3 and writes three records
            // from slot 3; the second writes slot 9 alone. The bytes of slots_[i] start at i *
            // size_, because Put adds one record for each slot.
            std::size_t j = i + 1;
            while (j < slots_.size() && slots_[j] == slots_[j - 1] + 1) ++j;
            file.WriteRange(slots_[i],
                            common::ConstBytes(bytes_.data() + i * size_, (j - i) * size_));
            i = j;
        }
    }

  private:
    std::size_t size_;
    std::vector<std::size_t> slots_;
    std::vector<std::uint8_t> bytes_;
};

// Whether CENmm.DAT can be made where the run writes it.
bool ResultsFileCanBeMade(const std::filesystem::path& results_path) {
    const std::filesystem::path folder = results_path.parent_path();
    std::error_code ec;
    return !std::filesystem::is_directory(results_path, ec) &&
           std::filesystem::is_directory(folder, ec);
}

// With `store`, the files held under exclusive locks for the whole run.
struct HeldLocks {
    HeldLocks(bool store, std::initializer_list<common::RecordFile*> files) {
        if (!store) return;
        for (common::RecordFile* file : files) file->HoldExclusiveLock();
    }
};

common::RecordFile::Mode RunMode(bool store) {
    return store ? common::RecordFile::Mode::kReadWrite : common::RecordFile::Mode::kRead;
}

// One pass of the run over the month: the three files it reads, and the
// records it writes back, staged until every employee has been computed.
class RunPass {
  public:
    RunPass(company::WorkContext& ctx, const common::CalendarDate& date, bool liquidation,
            bool store);

    // The month with its linked employees by payment place, each place's in
    // list order; nothing computed yet.
    PayrollMonth ListMonth() const;
    // Every listed employee computed (and staged), in slot order.
    void ComputeAll(common::Operator& op, PayrollMonth& month);
    // The staged records written into the three files.
    void WriteBack();

  private:
    void ComputeEmployee(RunEmployee& e, std::int32_t listed_place);
    void ReadRecords(RunEmployee& e);
    void DropFromPayroll(RunEmployee& e);
    void Calculate(RunEmployee& e);
    void Settle(RunEmployee& e);
    void StageEmployeeRecords(std::size_t slot);

    company::WorkContext& ctx_;
    const common::CalendarDate date_;
    const int m_;
    const bool liquidation_;
    const bool store_;
    common::RecordFile month_file_;
    common::RecordFile employee_file_;
    common::RecordFile income_file_;
    // Members are initialised in declaration order: the files are opened above, locked here and
    // first read below. Placed after lines_, this would let the month be read before its lock is
    // held.
    HeldLocks locks_;
    std::vector<std::uint8_t> lines_;
    std::size_t line_count_;
    std::size_t slot_count_;
    const EngineInputs inputs_;
    // The current employee's records, decoded afresh by ReadRecords; Settle and ClearRunValues
    // change them, RunImage reads them.
    EmployeeRecord employee_;
    EmployeeIncomeRecord income_;
    InPlaceWriter line_writer_;
    ChangedRecords employee_changes_{personnel::kEmployeeRecordSize};
    ChangedRecords income_changes_{personnel::kEmployeeIncomeRecordSize};
    common::RecordWindow employee_window_;
    common::RecordWindow income_window_;
};

// An employee slot needs a record in both files, so the smaller count is the limit: 120 employee
// records and 118 income records allow slots 0 to 117. The windows are built from that count and
// must stay declared after it.
RunPass::RunPass(company::WorkContext& ctx, const common::CalendarDate& date, bool liquidation,
                 bool store)
    : ctx_(ctx),
      date_(date),
      m_(date.month),
      liquidation_(liquidation),
      store_(store),
      month_file_(ctx.CompanyFile(PayrollFileName(date.month)), kPayrollLineSize, RunMode(store)),
      employee_file_(personnel::EmployeeFile(ctx.CompanyFolder), personnel::kEmployeeRecordSize,
                     RunMode(store)),
      income_file_(personnel::IncomeFile(ctx.CompanyFolder), personnel::kEmployeeIncomeRecordSize,
                   RunMode(store)),
      locks_(store, {&month_file_, &employee_file_, &income_file_}),
      lines_(month_file_.ReadAll()),
      line_count_(lines_.size() / kPayrollLineSize),
      slot_count_(std::min(employee_file_.Count(), income_file_.Count())),
      inputs_{ctx.TaxTable, ctx.CompanySettings, ctx.RuleCutoffDate},
      line_writer_(lines_, kPayrollLineSize),
      employee_window_(employee_file_, slot_count_),
      income_window_(income_file_, slot_count_) {}

// Groups the employee list by payment place first, then walks the places in their own order. A
// place without employees gets no RunPlace, and an employee whose place is not in PaymentPlaceList
// is left out of the month.
PayrollMonth RunPass::ListMonth() const {
    PayrollMonth month;
    month.date = date_;
    month.liquidation = liquidation_;
    if (line_count_ > 0) {
        month.norm_hours = common::ReadField(kPayrollLineFields,
                                             common::ConstBytes(lines_.data(), kPayrollLineSize),
                                             &PayrollLine::norm_hours);
    }
    std::unordered_map<std::int32_t, std::vector<const common::NomenEntry*>> by_place;
    for (const auto& entry : ctx_.EmployeeList) {
        // An entry without a payload, or with a negative index, has nothing to compute and is
        // skipped; an index past the end is an error instead, raised below.
        if (!entry.payload || entry.payload->line_index < 0 || entry.value < 0) continue;
        by_place[entry.payload->payment_place].push_back(&entry);
    }
    month.employees.reserve(ctx_.EmployeeList.size());
    for (const auto& place_entry : ctx_.PaymentPlaceList) {
        const auto found = by_place.find(place_entry.code());
        if (found == by_place.end()) continue;
        // month.places does not grow inside the loop below, so this reference holds while the
        // place's employees are added. Employees are kept as indexes, which stay right if the
        // vector moves.
        RunPlace& place = month.places.emplace_back();
        place.code = place_entry.code();
        place.name = place_entry.name();
        ClearResult(place.totals);
        place.totals.result_key = std::to_string(place.code);
        for (const common::NomenEntry* entry : found->second) {
            const auto index = static_cast<std::size_t>(entry->payload->line_index);
            const auto slot = static_cast<std::size_t>(entry->value);
            // Checked before the index is used to address lines_: with 50 lines, 49 is the last
            // index accepted. ReadRecords later checks that the record found there belongs to this
            // employee.
            if (index >= line_count_)
                ThrowStaleMonthLink(month_file_.path(), index, entry->code(), false);
            if (slot >= slot_count_)
                ThrowStaleMonthLink(employee_file_.path(), slot, entry->code(), false);
            RunEmployee& e = month.employees.emplace_back();
            e.code = entry->code();
            e.slot = entry->value;
            e.line_index = entry->payload->line_index;
            place.employees.push_back(month.employees.size() - 1);
        }
    }
    return month;
}

void RunPass::ComputeAll(common::Operator& op, PayrollMonth& month) {
    // Each employee's calculation stands alone: the employee files are read
    // in slot order, a window of records at a time.
    std::vector<std::size_t> by_slot(month.employees.size());
    // Only the indexes are sorted. month.employees keeps its list order, on which place.employees
    // depends, while the slots come in the rising order that ChangedRecords demands.
    for (std::size_t i = 0; i < by_slot.size(); ++i) by_slot[i] = i;
    std::sort(by_slot.begin(), by_slot.end(), [&](std::size_t a, std::size_t b) {
        return month.employees[a].slot < month.employees[b].slot;
    });
    std::vector<std::int32_t> place_of(month.employees.size());
    for (const RunPlace& place : month.places) {
        for (std::size_t i : place.employees) place_of[i] = place.code;
    }

    // A long run shows how far it is: the window's bar, a terminal's line.
    constexpr std::size_t kProgressFrom = 100;
    common::WaitWindow progress(op, "CALCUL STAT", static_cast<int>(by_slot.size()),
                                by_slot.size() >= kProgressFrom);
    int computed = 0;
    for (std::size_t i : by_slot) {
        progress.Advance(++computed);
        ComputeEmployee(month.employees[i], place_of[i]);
    }
}

// Decides whether the employee belongs to this run, then computes, settles and stages. The order
// matters: Settle needs the result, staging needs the settled records, and the listing fields are
// taken last so that they show this run's values.
void RunPass::ComputeEmployee(RunEmployee& e, std::int32_t listed_place) {
    ReadRecords(e);
    ClearResult(e.result);
    if (Disabled(employee_.disability_grade)) e.result.disabled_count = 1;
    // The line carries its own payment place, which must match the one the employee was listed
    // under; otherwise the pay would be added to another place's total.
    const bool paid = e.line.salary_percent != 0 && e.line.payment_place == listed_place;
    const bool leaver = income_.payroll_state == kStateLeaving;
    // An ordinary run computes leavers with the rest; a liquidation takes only those still in the
    // leaving state.
    if (!paid || (liquidation_ && !leaver)) {
        DropFromPayroll(e);
        return;
    }
    e.kept = true;
    Calculate(e);
    Settle(e);
    if (store_) {
        // Everything encoded before anything is written (Real6RangeError).
        line_writer_.Put(static_cast<std::size_t>(e.line_index), EncodePayrollLine(e.line));
        StageEmployeeRecords(static_cast<std::size_t>(e.slot));
    }
    KeepForListings(employee_, income_, m_, e);
    // The liquidation list shows what this liquidation pays.
    if (liquidation_) e.paid_total = 0;
}

void RunPass::ReadRecords(RunEmployee& e) {
    const auto index = static_cast<std::size_t>(e.line_index);
    const auto slot = static_cast<std::size_t>(e.slot);
    e.line = DecodePayrollLine(
        common::ConstBytes(lines_.data() + index * kPayrollLineSize, kPayrollLineSize));
    employee_ = personnel::DecodeEmployeeRecord(employee_window_.Record(slot));
    income_ = personnel::DecodeEmployeeIncomeRecord(income_window_.Record(slot));
    // A link can be in range and still point at another person's record, so the code stored in the
    // line, and below in the employee record, must match the listed one.
    if (personnel::ParseEmployeeCode(e.line.employee_code.str()) != e.code) {
        ThrowStaleMonthLink(month_file_.path(), index, e.code, false);
    }
    if (personnel::ParseEmployeeCode(employee_.employee_code.str()) != e.code) {
        ThrowStaleMonthLink(employee_file_.path(), slot, e.code, false);
    }
}

// Clears the stored month only for a line with percent 0 in an ordinary storing run. An employee
// passed over because of a different place, or by a liquidation, keeps the stored values. kept is
// not set here, so the totals skip the employee.
void RunPass::DropFromPayroll(RunEmployee& e) {
    // What an earlier run stored goes.
    if (store_ && !liquidation_ && e.line.salary_percent == 0) {
        ClearRunValues(m_, employee_, income_);
        StageEmployeeRecords(static_cast<std::size_t>(e.slot));
    }
    KeepForListings(employee_, income_, m_, e);
}

void RunPass::Calculate(RunEmployee& e) {
    PayrollResult& r = e.result;
    auto& h = income_.monthly_history;
    // The month's liquidation sum is what this liquidation pays: computed
    // without it, so that listing the liquidation again pays it once.
    if (liquidation_) h.paid_total(m_) = 0;
    // ComputePayrollLine receives e.line itself, so the line as entered is kept for a second pass.
    const PayrollLine entered = e.line;
    const auto compute = [&]() {
        // Set on each pass, because ClearResult wipes this and run_fund_sick_code2 before a
        // repeat.
        r.death_allowance = h.death_aid(m_);
        if (e.line.sick_pay > 0 && std::lround(e.line.insured_code) == 2) {
            r.run_fund_sick_code2 = h.sick_pay_fund(m_);
        }
        ComputePayrollLine(inputs_, date_, employee_, income_, r, e.line);
    };
    compute();
    // The calculation reads the hours the run stores for the month: with
    // this month's hours in place, a second run gives the same month.
    if (h.hours_worked(m_) != r.hours_worked) {
        // If the history held 160 hours and the line yields 152, the first pass worked from 160.
        // The second starts again from the entered line and a cleared result, with 152 in place.
        // There is one repeat at most; its hours are not compared again.
        h.hours_worked(m_) = r.hours_worked;
        e.line = entered;
        ClearResult(r);
        if (Disabled(employee_.disability_grade)) r.disabled_count = 1;
        compute();
    }
    // Set after the last ClearResult; summed by AddResult, it gives the number of persons in a
    // place.
    r.person_count = 1;
}

// The run's values into the employee files, and what a liquidation pays.
void RunPass::Settle(RunEmployee& e) {
    PayrollResult& r = e.result;
    // Comes before the changes below, so the history gets the advance as computed, without the
    // rest added to it further down. It also runs when nothing is stored, because KeepForListings
    // reads the month's sick pay from the history.
    StoreRunValues(r, m_, employee_, income_);
    if (liquidation_) {
        income_.monthly_history.paid_total(m_) = common::RoundDecimals(0, e.line.rest_to_pay);
    } else if (income_.payroll_state == kStateLiquidationListed ||
               income_.payroll_state == kStateLiquidationPaid) {
        // What is left to pay counts as already paid through the liquidation: with 300 in cash,
        // 200 on card and an advance of 100, the advance becomes 600 and both rests 0. A rest of 0
        // leaves the state as it was.
        const double rest = r.pay_cash + r.pay_card;
        if (rest != 0) {
            income_.payroll_state = kStateLiquidationPaid;
            r.advance += rest;
            r.pay_cash = 0;
            r.pay_card = 0;
        }
    }
}

// The stored image serves both as the base of the new one and as the measure of change, so a
// record whose run values come out the same is not written again.
void RunPass::StageEmployeeRecords(std::size_t slot) {
    employee_changes_.Put(slot, employee_window_.Record(slot),
                          RunImage(employee_window_.Record(slot), employee_, m_));
    income_changes_.Put(slot, income_window_.Record(slot),
                        RunImage(income_window_.Record(slot), income_, m_));
}

void RunPass::WriteBack() {
    line_writer_.Flush(month_file_);
    employee_changes_.Flush(employee_file_);
    income_changes_.Flush(income_file_);
}

// Sequence numbers and totals by place, in list order.
void TotalPlaces(PayrollMonth& month) {
    for (RunPlace& place : month.places) {
        std::int32_t sequence = 0;
        for (std::size_t i : place.employees) {
            RunEmployee& e = month.employees[i];
            if (!e.kept) continue;
            // Starts at 1 in each place and counts only the kept: kept, dropped, kept gives 1,
            // none, 2. This needs list order, so it cannot be done in ComputeAll, which works in
            // slot order.
            e.sequence = ++sequence;
            e.result.result_key = std::to_string(e.sequence);
            AddResult(place.totals, e.result);
        }
    }
}

// CENmm.DAT: the totals of each place, in the places' order.
std::string ResultsImage(const PayrollMonth& month) {
    std::string results;
    results.reserve(month.places.size() * kPayrollResultSize);
    for (const RunPlace& place : month.places) {
        // A place where nobody was kept still gets its record, with zero amounts under its code.
        // Three places make 3 * 716 = 2148 bytes.
        const auto image = EncodePayrollResult(place.totals);
        results.append(reinterpret_cast<const char*>(image.data()), image.size());
    }
    return results;
}

}  // namespace

std::string ResultsFileName(int month) {
    return "CEN" + common::TwoDigits(month) + ".DAT";
}

std::string RunDescription(const common::CalendarDate& date) {
    return "RULAREA STATULUI LUNII " + common::TwoDigits(date.month) + "/" +
           std::to_string(date.year);
}

std::optional<PayrollMonth> RunPayroll(company::WorkContext& ctx, common::Operator& op,
                                       const common::CalendarDate& date, bool liquidation,
                                       bool store, bool defer_commit) {
    // Everything the run writes is one change of the company, from the month's
    // index on: all of it or none (and a reader of another program waits).
    std::shared_ptr<RunFiles> run_files;
    std::optional<common::CompanyLock> reading;
    if (store) {
        run_files = std::make_shared<RunFiles>(ctx.CompanyFolder, date.month, RunDescription(date));
    } else {
        reading.emplace(ctx.CompanyFolder, common::LockKind::kShared, RunDescription(date));
    }
    if (!OpenMonth(ctx, op, 'S', date)) return std::nullopt;
    const std::filesystem::path results_path = ctx.CompanyFile(ResultsFileName(date.month));
    // Checked before anything is written: the results file can be made.
    if (store && !liquidation && !ResultsFileCanBeMade(results_path)) {
        op.ShowMessage(kNoResultsFileMessage);
        return std::nullopt;
    }

    RunPass pass(ctx, date, liquidation, store);
    PayrollMonth month = pass.ListMonth();
    pass.ComputeAll(op, month);
    TotalPlaces(month);
    if (store) {
        // Encoded before anything is written (Real6RangeError).
        std::vector<OutputFile> files;
        // A liquidation covers the leavers only, so it leaves the month's results file alone and
        // pending stays empty.
        if (!liquidation) files.push_back({results_path, ResultsImage(month), nullptr});
        pass.WriteBack();
        if (defer_commit) {
            // The open change passes to the caller with the files still to be written. The records
            // have been flushed by now, and the caller must call Commit, as RunPayrollLists does.
            month.run_files = std::move(run_files);
            month.pending = std::move(files);
        } else {
            run_files->Commit(files);
        }
    }
    return month;
}

namespace {

// Every income record holding 'D' gets '1', written back in place.
std::size_t MarkLeaversListed(const std::filesystem::path& folder) {
    common::RecordFile income_file(personnel::IncomeFile(folder),
                                   personnel::kEmployeeIncomeRecordSize,
                                   common::RecordFile::Mode::kReadWrite);
    // Taken before the read, so that no change can fall between the image read here and the
    // records written from it.
    income_file.HoldExclusiveLock();
    std::vector<std::uint8_t> incomes = income_file.ReadAll();
    InPlaceWriter writer(incomes, personnel::kEmployeeIncomeRecordSize);
    std::size_t changed = 0;
    const std::size_t count = incomes.size() / personnel::kEmployeeIncomeRecordSize;
    for (std::size_t slot = 0; slot < count; ++slot) {
        const common::ConstBytes image(incomes.data() + slot * personnel::kEmployeeIncomeRecordSize,
                                       personnel::kEmployeeIncomeRecordSize);
        if (common::ReadField(personnel::kIncomeRecordFields, image,
                              &EmployeeIncomeRecord::payroll_state) != kStateLeaving) {
            continue;
        }
        EmployeeIncomeRecord income = personnel::DecodeEmployeeIncomeRecord(image);
        // From here on a further liquidation run passes the employee over, and an ordinary run
        // moves any rest into the advance in Settle.
        income.payroll_state = kStateLiquidationListed;
        writer.Put(slot, personnel::EncodeEmployeeIncomeRecord(income));
        ++changed;
    }
    writer.Flush(income_file);
    return changed;
}

}  // namespace

// The income file is opened, written and closed within MarkLeaversListed, before Commit; an
// exception there skips the Commit. A second call finds no one in the leaving state and returns 0.
std::size_t CloseLiquidation(const company::WorkContext& ctx) {
    // Every leaver's record changes, or none.
    common::FileTransaction tx(ctx.CompanyFolder, "LICHIDARE", 0, "INCHIDEREA LICHIDARII");
    const std::size_t changed = MarkLeaversListed(ctx.CompanyFolder);
    tx.Commit();
    return changed;
}

}  // namespace payroll
