#include "payroll/reform.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/operator.h"
#include "common/record_file.h"
#include "common/record_limits.h"
#include "common/safe_write.h"
#include "company/work_context.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_line.h"
#include "personnel/deduction_units.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"
#include "personnel/personal_code.h"

namespace payroll {

namespace fs = std::filesystem;

ReformNorm ComputeReformNorm(const company::WorkContext& ctx, int month, int year) {
    ReformNorm n;
    const auto holidays = ReadLegalHolidays(LegalHolidaysFile(ctx.ProgramFolder));
    n.holidays_file_missing = !holidays;
    n.calendar = BuildMonthCalendar(month, year, holidays);
    const fs::path file = PayrollFile(ctx.CompanyFolder, month);
    if (common::FileSizeOf(file) >= static_cast<std::int64_t>(kPayrollLineSize)) {
        const common::RecordFile stat(file, kPayrollLineSize, common::RecordFile::Mode::kRead);
        n.norm_hours = DecodePayrollLine(stat.Read(0)).norm_hours;
        n.month_file_exists = true;
    } else {
        n.norm_hours = n.calendar.NormHours();
    }
    n.days = NormDays(n.norm_hours);
    return n;
}

namespace {

// A record file held under the exclusive lock for the operation, read a
// window at a time.
struct HeldFile {
    std::unique_ptr<common::RecordFile> file;
    std::size_t count = 0;
};

// A damaged file (a piece of a record at its end, which the rewrite would
// lose, or a record outside its field limits) is refused before anything is written.
HeldFile Hold(const fs::path& path, std::size_t record_size, bool must_exist,
              common::RecordFault fault) {
    HeldFile h;
    if (common::FileSizeOf(path) < 0) {
        if (must_exist) throw common::FileError("NU EXISTA FISIERUL " + path.string(), path);
        return h;
    }
    h.file = std::make_unique<common::RecordFile>(path, record_size,
                                                  common::RecordFile::Mode::kReadWrite);
    h.file->HoldExclusiveLock();
    common::RefusePartialRecord(path, h.file->TailBytes());
    h.count = h.file->Count();
    // Checked a window at a time: nothing of the file is kept.
    common::RecordWindow window(*h.file, h.count);
    for (std::size_t n = 0; n < h.count; ++n) {
        if (auto f = fault(window.Record(n))) {
            common::ThrowDamagedRecord(path, n, *f, common::kNothingDone);
        }
    }
    return h;
}

// A staged file written in pieces of about a megabyte.
class StagedOutput {
  public:
    explicit StagedOutput(common::StagedFile& file) : file_(file) {}
    template <typename Encoded>
    void Append(const Encoded& image) {
        buffer_.append(reinterpret_cast<const char*>(image.data()), image.size());
        if (buffer_.size() >= kPiece) Flush();
    }
    void Flush() {
        if (buffer_.empty()) return;
        file_.Append(buffer_);
        buffer_.clear();
    }

  private:
    static constexpr std::size_t kPiece = 1 << 20;
    common::StagedFile& file_;
    std::string buffer_;
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

void CreateEmpty(const fs::path& path, std::size_t size) {
    common::RecordFile(path, size, common::RecordFile::Mode::kCreate);
}

// What one re-forming works with.
struct ReformJob {
    const common::CalendarDate& date;
    int m;
    int norm_hours;
    const ReformOptions& options;
};

struct ReformPaths {
    fs::path folder;
    fs::path employees;
    fs::path incomes;
    fs::path month;
};

enum class Start { kGo, kStop, kEmptyFilesMade };

// The checks made before a file is opened. A company without a register gets
// its empty files; files that hold anything are never emptied.
Start CheckStart(common::Operator& op, const ReformPaths& p, int m) {
    const bool have_employees = common::FileSizeOf(p.employees) > 0;
    const bool have_incomes = common::FileSizeOf(p.incomes) > 0;
    if (!have_employees && !have_incomes) {
        if (!op.Confirm(kNoRegisterQuestion)) return Start::kStop;
        CreateEmpty(p.employees, personnel::kEmployeeRecordSize);
        CreateEmpty(p.incomes, personnel::kEmployeeIncomeRecordSize);
        if (common::FileSizeOf(p.month) <= 0) CreateEmpty(p.month, kPayrollLineSize);
        return Start::kEmptyFilesMade;
    }
    if (!have_employees) {
        op.ShowMessage("NU EXISTA DATE DE PERSONAL IN " + p.employees.string() +
                       ". NU SE FACE REFORMAREA.");
        return Start::kStop;
    }
    if (m == 1) {
        op.ShowMessage(kJanuaryMessage);
        return Start::kStop;
    }
    if (common::FileSizeOf(PayrollFile(p.folder, m - 1)) < 0) {
        op.ShowMessage(kNoPreviousMonthMessage);
        return Start::kStop;
    }
    if (!have_incomes && !op.Confirm(kNoIncomeFileQuestion)) return Start::kStop;
    return Start::kGo;
}

// The four files of the re-forming, held and checked.
struct HeldFiles {
    HeldFile employees;
    HeldFile incomes;
    HeldFile month;
    HeldFile previous;
    std::size_t slots = 0;
};

std::optional<HeldFiles> HoldFiles(common::Operator& op, const ReformPaths& p,
                                   const fs::path& previous_path) {
    HeldFiles f;
    f.employees =
        Hold(p.employees, personnel::kEmployeeRecordSize, true, personnel::EmployeeRecordFault);
    f.incomes = Hold(p.incomes, personnel::kEmployeeIncomeRecordSize, false,
                     personnel::EmployeeIncomeRecordFault);
    f.month = Hold(p.month, kPayrollLineSize, false, PayrollLineFault);
    f.previous = Hold(previous_path, kPayrollLineSize, true, PayrollLineFault);
    f.slots = f.employees.count;
    if (f.incomes.count != 0 && f.incomes.count != f.slots) {
        op.ShowMessage("FISIERELE " + p.employees.string() + " SI " + p.incomes.string() +
                       " AU NUMAR DIFERIT DE INREGISTRARI (" + std::to_string(f.slots) + " SI " +
                       std::to_string(f.incomes.count) + "). NU SE FACE REFORMAREA.");
        return std::nullopt;
    }
    return f;
}

// Which line goes to which slot. The files are read twice, a window at a
// time: first for this plan, then each slot's records and line, written out
// as they are made. Memory holds a few numbers per slot, not the files.
class SlotPlan {
  public:
    SlotPlan(const HeldFile& employees, std::size_t slots);

    // The month's own lines, matched by employee code over the whole file
    // (of several lines of one employee, the last).
    void MatchOwnLines(const HeldFile& month, ReformResult& result);
    // From the previous month: the line carried to a slot without one (the
    // first of its code), or the line whose settings an existing line takes
    // (each in turn, so the last one's stay).
    void MatchPreviousLines(const HeldFile& previous, const ReformOptions& options,
                            common::Operator& op, ReformResult& result);
    // The live slots left without a line.
    std::size_t Added() const;

    std::vector<bool> live;
    std::vector<std::size_t> own_line;
    std::vector<std::size_t> carried_line;
    std::vector<std::size_t> settings_line;

  private:
    std::optional<std::size_t> SlotFor(common::ConstBytes line) const;

    // The live slots by employee code (a deleted slot's code is "-1"); of
    // several slots of one code, the last.
    std::unordered_map<std::int32_t, std::size_t> slot_of_;
};

SlotPlan::SlotPlan(const HeldFile& employees, std::size_t slots)
    : live(slots, false),
      own_line(slots, kNone),
      carried_line(slots, kNone),
      settings_line(slots, kNone) {
    common::RecordWindow window(*employees.file, slots);
    for (std::size_t s = 0; s < slots; ++s) {
        const auto code = personnel::RecordEmployeeCode(window.Record(s));
        if (code && *code > 0) slot_of_[*code] = s;
    }
    for (const auto& [code, s] : slot_of_) live[s] = true;
}

std::optional<std::size_t> SlotPlan::SlotFor(common::ConstBytes line) const {
    const auto code = personnel::RecordEmployeeCode(line);
    if (!code || *code <= 0) return std::nullopt;
    const auto it = slot_of_.find(*code);
    if (it == slot_of_.end()) return std::nullopt;
    return it->second;
}

void SlotPlan::MatchOwnLines(const HeldFile& month, ReformResult& result) {
    if (month.file) {
        common::RecordWindow window(*month.file, month.count);
        for (std::size_t n = 0; n < month.count; ++n) {
            const common::ConstBytes line = window.Record(n);
            if (const auto s = SlotFor(line)) {
                own_line[*s] = n;
            } else if (const auto code = personnel::RecordEmployeeCode(line); code && *code > 0) {
                ++result.dropped;
            }
        }
    }
    for (std::size_t n : own_line) result.kept += n != kNone ? 1 : 0;
}

void SlotPlan::MatchPreviousLines(const HeldFile& previous, const ReformOptions& options,
                                  common::Operator& op, ReformResult& result) {
    // A long re-forming shows how far it is: the window's bar, a terminal's line.
    constexpr std::size_t kProgressFrom = 100;
    common::WaitWindow progress(op, "REFORMARE STAT", static_cast<int>(previous.count),
                                previous.count >= kProgressFrom);
    common::RecordWindow window(*previous.file, previous.count);
    for (std::size_t n = 0; n < previous.count; ++n) {
        progress.Advance(static_cast<int>(n + 1));
        const auto s = SlotFor(window.Record(n));
        if (!s) continue;
        if (own_line[*s] == kNone && carried_line[*s] == kNone) {
            carried_line[*s] = n;
            ++result.carried;
        } else if (own_line[*s] != kNone && (options.take_payment_places || options.take_bonuses)) {
            settings_line[*s] = n;
            ++result.updated;
        }
    }
}

std::size_t SlotPlan::Added() const {
    std::size_t added = 0;
    for (std::size_t s = 0; s < live.size(); ++s) {
        if (live[s] && own_line[s] == kNone && carried_line[s] == kNone) ++added;
    }
    return added;
}

// Dependants: the month's units for the rest of the year, and minor children
// of 18 or more become adult children.
void UpdateDependants(const ReformJob& job, personnel::EmployeeRecord& e, ReformResult& result) {
    personnel::ComputeDeductionUnits(e, job.m, 12);
    for (auto& d : e.dependants) {
        if (d.relationship != '2') continue;
        const int years = personnel::FullYearsFromPersonalCode(d.personal_code.str(), job.date.day,
                                                               job.date.month, job.date.year);
        if (years > 17) {
            d.relationship = '3';
            ++result.dependants_of_age;
        }
    }
}

// A line new to the month: the month's values of the two records start again.
void PrepareNewLine(const ReformJob& job, PayrollLine& line, personnel::EmployeeRecord& employee,
                    personnel::EmployeeIncomeRecord& income) {
    const int m = job.m;
    InitPayrollLine(line, true, job.norm_hours);
    if (!job.options.keep_advances) line.advance = 0;
    if (line.part_time_code == ' ') line.part_time_code = income.part_time_code;
    if (line.contract_code == ' ') line.contract_code = income.contract_code;
    line.hours_worked = PartTimeNorm(job.norm_hours, line.part_time_code);
    line.norm_hours = job.norm_hours;
    auto& h = income.monthly_history;
    for (int row : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 14, 15, 16, 17}) h.at(row, m) = 0;
    h.advance(m) = line.advance;
    h.base_salary(m) = h.base_salary(m - 1);
    income.salary_multiplier = 1;
    income.payroll_state = '0';
    auto& deductions = employee.monthly_deductions[static_cast<std::size_t>(m - 1)].values;
    for (std::size_t i : {0, 1, 4, 5, 6, 7}) deductions[i] = 0;
}

// The previous month's settings the options take into an existing line.
void TakeSettings(const ReformOptions& options, const PayrollLine& previous, PayrollLine& line) {
    if (options.take_payment_places) {
        line.payment_place = previous.payment_place;
        line.part_time_code = previous.part_time_code;
        line.contract_code = previous.contract_code;
    }
    if (options.take_bonuses) {
        line.bonus_percent_base = previous.bonus_percent_base;
        line.bonus_percent_hours = previous.bonus_percent_hours;
        line.bonus_fixed = previous.bonus_fixed;
    }
}

// The held files read in slot order, a window at a time.
struct ReformSources {
    explicit ReformSources(const HeldFiles& f)
        : employees(*f.employees.file, f.slots),
          previous_lines(*f.previous.file, f.previous.count) {
        if (f.incomes.count > 0) incomes.emplace(*f.incomes.file, f.incomes.count);
        if (f.month.file) own_lines.emplace(*f.month.file, f.month.count);
    }
    common::RecordWindow employees;
    std::optional<common::RecordWindow> incomes;
    std::optional<common::RecordWindow> own_lines;
    common::RecordWindow previous_lines;
};

// Slot s re-formed into fresh records: its two records read and changed,
// its line returned.
// Line n belongs to slot n; a slot without an employee holds a cleared line.
PayrollLine ReformSlot(const ReformJob& job, const SlotPlan& plan, ReformSources& in, std::size_t s,
                       personnel::EmployeeRecord& employee, personnel::EmployeeIncomeRecord& income,
                       ReformResult& result) {
    employee = personnel::DecodeEmployeeRecord(in.employees.Record(s));
    if (in.incomes) {
        income = personnel::DecodeEmployeeIncomeRecord(in.incomes->Record(s));
    } else {
        // One initialised income record per employee record, in the same order.
        personnel::InitEmployeeIncomeRecord(income, employee.employee_code.str(), job.date);
    }
    if (plan.live[s]) UpdateDependants(job, employee, result);

    PayrollLine line;
    if (plan.own_line[s] != kNone) {
        line = DecodePayrollLine(in.own_lines->Record(plan.own_line[s]));
        if (plan.settings_line[s] != kNone) {
            TakeSettings(job.options,
                         DecodePayrollLine(in.previous_lines.Record(plan.settings_line[s])), line);
        }
    } else if (plan.carried_line[s] != kNone) {
        line = DecodePayrollLine(in.previous_lines.Record(plan.carried_line[s]));
        PrepareNewLine(job, line, employee, income);
    } else if (plan.live[s]) {
        InitPayrollLine(line, false, job.norm_hours);
        line.employee_code = employee.employee_code.str();
        line.surname = employee.surname.str();
        line.first_name = employee.first_name.str();
        PrepareNewLine(job, line, employee, income);
    } else {
        InitPayrollLine(line, false, job.norm_hours);
    }
    line.norm_hours = job.norm_hours;
    return line;
}

// The three files written again, slot by slot, all or none.
void WriteReformedFiles(const ReformJob& job, const ReformPaths& p, const HeldFiles& files,
                        const SlotPlan& plan, ReformResult& result) {
    const std::size_t slots = files.slots;
    common::CheckOutputTargets({p.month, p.employees, p.incomes},
                               slots * (kPayrollLineSize + personnel::kEmployeeRecordSize +
                                        personnel::kEmployeeIncomeRecordSize));
    common::MultiFileWrite write(p.folder, "REFORMARE", job.m,
                                 "REFORMAREA STATULUI LUNII " + common::TwoDigits(job.m) + "/" +
                                     std::to_string(job.date.year));
    StagedOutput month_out(write.Stage(p.month));
    StagedOutput employee_out(write.Stage(p.employees));
    StagedOutput income_out(write.Stage(p.incomes));
    ReformSources in(files);
    for (std::size_t s = 0; s < slots; ++s) {
        personnel::EmployeeRecord employee;
        personnel::EmployeeIncomeRecord income;
        const PayrollLine line = ReformSlot(job, plan, in, s, employee, income, result);
        month_out.Append(EncodePayrollLine(line));
        employee_out.Append(personnel::EncodeEmployeeRecord(employee));
        income_out.Append(personnel::EncodeEmployeeIncomeRecord(income));
    }
    month_out.Flush();
    employee_out.Flush();
    income_out.Flush();
    write.Commit();
}

}  // namespace

std::optional<ReformResult> ReformMonth(company::WorkContext& ctx, common::Operator& op,
                                        const common::CalendarDate& date, int norm_hours,
                                        const ReformOptions& options) {
    const int m = date.month;
    if (m < 1 || m > 12) {
        op.ShowMessage(kBadMonthMessage);
        return std::nullopt;
    }
    if (norm_hours <= 0) {
        op.ShowMessage(kBadMonthNormMessage);
        return std::nullopt;
    }
    SetDefaultNormHours(norm_hours);
    const fs::path folder = ctx.CompanyFolder;
    const ReformPaths paths{folder, personnel::EmployeeFile(folder), personnel::IncomeFile(folder),
                            PayrollFile(folder, m)};
    ReformResult result;
    switch (CheckStart(op, paths, m)) {
        case Start::kStop:
            return std::nullopt;
        case Start::kEmptyFilesMade:
            result.created_empty_files = true;
            return result;
        case Start::kGo:
            break;
    }
    std::optional<HeldFiles> files = HoldFiles(op, paths, PayrollFile(folder, m - 1));
    if (!files) return std::nullopt;

    const ReformJob job{date, m, norm_hours, options};
    SlotPlan plan(files->employees, files->slots);
    plan.MatchOwnLines(files->month, result);
    plan.MatchPreviousLines(files->previous, options, op, result);
    result.added = plan.Added();
    result.lines = files->slots;
    WriteReformedFiles(job, paths, *files, plan, result);
    files.reset();

    personnel::BuildEmployeeIndex(folder, ctx.EmployeeList, nullptr, op);
    BuildMonthIndex(folder, date, ctx.EmployeeList, ctx.PaymentPlaceList);
    return result;
}

}  // namespace payroll
