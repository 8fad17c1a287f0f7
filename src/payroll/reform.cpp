#include "payroll/reform.h"

#include <unordered_map>
#include <memory>
#include <optional>
#include <string>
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
    const fs::path employee_path = personnel::EmployeeFile(folder);
    const fs::path income_path = personnel::IncomeFile(folder);
    const fs::path month_path = PayrollFile(folder, m);
    const bool have_employees = common::FileSizeOf(employee_path) > 0;
    const bool have_incomes = common::FileSizeOf(income_path) > 0;

    ReformResult result;
    // A company without a register gets its empty files; files that hold
    // anything are never emptied.
    if (!have_employees && !have_incomes) {
        if (op.Confirm(kNoRegisterQuestion)) {
            CreateEmpty(employee_path, personnel::kEmployeeRecordSize);
            CreateEmpty(income_path, personnel::kEmployeeIncomeRecordSize);
            if (common::FileSizeOf(month_path) <= 0) CreateEmpty(month_path, kPayrollLineSize);
            result.created_empty_files = true;
            return result;
        }
        return std::nullopt;
    }
    if (!have_employees) {
        op.ShowMessage("NU EXISTA DATE DE PERSONAL IN " + employee_path.string() +
                       ". NU SE FACE REFORMAREA.");
        return std::nullopt;
    }
    if (m == 1) {
        op.ShowMessage(kJanuaryMessage);
        return std::nullopt;
    }
    const fs::path previous_path = PayrollFile(folder, m - 1);
    if (common::FileSizeOf(previous_path) < 0) {
        op.ShowMessage(kNoPreviousMonthMessage);
        return std::nullopt;
    }
    if (!have_incomes && !op.Confirm(kNoIncomeFileQuestion)) return std::nullopt;

    HeldFile employees_file =
        Hold(employee_path, personnel::kEmployeeRecordSize, true, personnel::EmployeeRecordFault);
    HeldFile incomes_file = Hold(income_path, personnel::kEmployeeIncomeRecordSize, false,
                                 personnel::EmployeeIncomeRecordFault);
    HeldFile month_file = Hold(month_path, kPayrollLineSize, false, PayrollLineFault);
    const HeldFile previous_file = Hold(previous_path, kPayrollLineSize, true, PayrollLineFault);
    const std::size_t slots = employees_file.count;
    if (incomes_file.count != 0 && incomes_file.count != slots) {
        op.ShowMessage("FISIERELE " + employee_path.string() + " SI " + income_path.string() +
                       " AU NUMAR DIFERIT DE INREGISTRARI (" + std::to_string(slots) + " SI " +
                       std::to_string(incomes_file.count) + "). NU SE FACE REFORMAREA.");
        return std::nullopt;
    }

    // The files are read twice, a window at a time: first what says which
    // line goes to which slot, then each slot's records and line, written out
    // as they are made. Memory holds a few numbers per slot, not the files.

    // The live slots by employee code (a deleted slot's code is "-1"); of
    // several slots of one code, the last.
    std::unordered_map<std::int32_t, std::size_t> slot_of;
    {
        common::RecordWindow window(*employees_file.file, slots);
        for (std::size_t s = 0; s < slots; ++s) {
            const auto code = personnel::RecordEmployeeCode(window.Record(s));
            if (code && *code > 0) slot_of[*code] = s;
        }
    }
    std::vector<bool> live(slots, false);
    for (const auto& [code, s] : slot_of) live[s] = true;
    const auto slot_for = [&](common::ConstBytes line) -> std::optional<std::size_t> {
        const auto code = personnel::RecordEmployeeCode(line);
        if (!code || *code <= 0) return std::nullopt;
        const auto it = slot_of.find(*code);
        if (it == slot_of.end()) return std::nullopt;
        return it->second;
    };

    // The month's own lines, matched by employee code over the whole file
    // (of several lines of one employee, the last).
    std::vector<std::size_t> own_line(slots, kNone);
    if (month_file.file) {
        common::RecordWindow window(*month_file.file, month_file.count);
        for (std::size_t n = 0; n < month_file.count; ++n) {
            const common::ConstBytes line = window.Record(n);
            if (const auto s = slot_for(line)) {
                own_line[*s] = n;
            } else if (const auto code = personnel::RecordEmployeeCode(line); code && *code > 0) {
                ++result.dropped;
            }
        }
    }
    for (std::size_t n : own_line) result.kept += n != kNone ? 1 : 0;

    // From the previous month: the line carried to a slot without one (the
    // first of its code), or the line whose settings an existing line takes
    // (each in turn, so the last one's stay).
    std::vector<std::size_t> carried_line(slots, kNone);
    std::vector<std::size_t> settings_line(slots, kNone);
    {
        // A long re-forming shows how far it is: the window's bar, a terminal's line.
        constexpr std::size_t kProgressFrom = 100;
        common::WaitWindow progress(op, "REFORMARE STAT", static_cast<int>(previous_file.count),
                                    previous_file.count >= kProgressFrom);
        common::RecordWindow window(*previous_file.file, previous_file.count);
        for (std::size_t n = 0; n < previous_file.count; ++n) {
            progress.Advance(static_cast<int>(n + 1));
            const auto s = slot_for(window.Record(n));
            if (!s) continue;
            if (own_line[*s] == kNone && carried_line[*s] == kNone) {
                carried_line[*s] = n;
                ++result.carried;
            } else if (own_line[*s] != kNone &&
                       (options.take_payment_places || options.take_bonuses)) {
                settings_line[*s] = n;
                ++result.updated;
            }
        }
    }
    for (std::size_t s = 0; s < slots; ++s) {
        if (live[s] && own_line[s] == kNone && carried_line[s] == kNone) ++result.added;
    }

    // Dependants: the month's units for the rest of the year, and minor
    // children of 18 or more become adult children.
    const auto update_dependants = [&](personnel::EmployeeRecord& e) {
        personnel::ComputeDeductionUnits(e, m, 12);
        for (auto& d : e.dependants) {
            if (d.relationship != '2') continue;
            const int years = personnel::FullYearsFromPersonalCode(d.personal_code.str(), date.day,
                                                                   date.month, date.year);
            if (years > 17) {
                d.relationship = '3';
                ++result.dependants_of_age;
            }
        }
    };

    const auto prepare = [&](PayrollLine& line, personnel::EmployeeRecord& employee,
                             personnel::EmployeeIncomeRecord& income) {
        InitPayrollLine(line, true, norm_hours);
        if (!options.keep_advances) line.advance = 0;
        if (line.part_time_code == ' ') line.part_time_code = income.part_time_code;
        if (line.contract_code == ' ') line.contract_code = income.contract_code;
        line.hours_worked = PartTimeNorm(norm_hours, line.part_time_code);
        line.norm_hours = norm_hours;
        auto& h = income.monthly_history;
        for (int row : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 14, 15, 16, 17}) h.at(row, m) = 0;
        h.advance(m) = line.advance;
        h.base_salary(m) = h.base_salary(m - 1);
        income.salary_multiplier = 1;
        income.payroll_state = '0';
        auto& deductions = employee.monthly_deductions[static_cast<std::size_t>(m - 1)].values;
        for (std::size_t i : {0, 1, 4, 5, 6, 7}) deductions[i] = 0;
    };

    // Line n belongs to slot n; a slot without an employee holds a cleared
    // line, and the file ends at the last slot.
    result.lines = slots;
    common::CheckOutputTargets({month_path, employee_path, income_path},
                               slots * (kPayrollLineSize + personnel::kEmployeeRecordSize +
                                        personnel::kEmployeeIncomeRecordSize));
    {
        common::MultiFileWrite write(folder, "REFORMARE", m,
                                     "REFORMAREA STATULUI LUNII " + common::TwoDigits(m) + "/" +
                                         std::to_string(date.year));
        StagedOutput month_out(write.Stage(month_path));
        StagedOutput employee_out(write.Stage(employee_path));
        StagedOutput income_out(write.Stage(income_path));
        common::RecordWindow employees(*employees_file.file, slots);
        std::optional<common::RecordWindow> incomes;
        if (incomes_file.count > 0) incomes.emplace(*incomes_file.file, incomes_file.count);
        std::optional<common::RecordWindow> own_lines;
        if (month_file.file) own_lines.emplace(*month_file.file, month_file.count);
        common::RecordWindow previous_lines(*previous_file.file, previous_file.count);
        for (std::size_t s = 0; s < slots; ++s) {
            personnel::EmployeeRecord employee =
                personnel::DecodeEmployeeRecord(employees.Record(s));
            personnel::EmployeeIncomeRecord income;
            if (incomes) {
                income = personnel::DecodeEmployeeIncomeRecord(incomes->Record(s));
            } else {
                // One initialised income record per employee record, in the same order.
                personnel::InitEmployeeIncomeRecord(income, employee.employee_code.str(), date);
            }
            if (live[s]) update_dependants(employee);

            PayrollLine line;
            if (own_line[s] != kNone) {
                line = DecodePayrollLine(own_lines->Record(own_line[s]));
                if (settings_line[s] != kNone) {
                    const PayrollLine previous =
                        DecodePayrollLine(previous_lines.Record(settings_line[s]));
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
            } else if (carried_line[s] != kNone) {
                line = DecodePayrollLine(previous_lines.Record(carried_line[s]));
                prepare(line, employee, income);
            } else if (live[s]) {
                InitPayrollLine(line, false, norm_hours);
                line.employee_code = employee.employee_code.str();
                line.surname = employee.surname.str();
                line.first_name = employee.first_name.str();
                prepare(line, employee, income);
            } else {
                InitPayrollLine(line, false, norm_hours);
            }
            line.norm_hours = norm_hours;
            month_out.Append(EncodePayrollLine(line));
            employee_out.Append(personnel::EncodeEmployeeRecord(employee));
            income_out.Append(personnel::EncodeEmployeeIncomeRecord(income));
        }
        month_out.Flush();
        employee_out.Flush();
        income_out.Flush();
        write.Commit();
    }
    employees_file.file.reset();
    incomes_file.file.reset();
    month_file.file.reset();

    personnel::BuildEmployeeIndex(folder, ctx.EmployeeList, nullptr, op);
    BuildMonthIndex(folder, date, ctx.EmployeeList, ctx.PaymentPlaceList);
    return result;
}

}  // namespace payroll
