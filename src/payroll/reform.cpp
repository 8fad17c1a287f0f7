#include "payroll/reform.h"

#include <map>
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

// A whole record file held under the exclusive lock for the operation.
struct HeldFile {
    std::unique_ptr<common::RecordFile> file;
    std::vector<std::uint8_t> bytes;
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
    h.file = std::make_unique<common::RecordFile>(path, record_size, common::RecordFile::Mode::kReadWrite);
    h.file->HoldExclusiveLock();
    common::RefusePartialRecord(path, h.file->TailBytes());
    h.bytes = h.file->ReadAll();
    common::CheckRecords(path, record_size, h.bytes, fault);
    h.count = h.bytes.size() / record_size;
    return h;
}

common::ConstBytes RecordAt(const HeldFile& h, std::size_t n, std::size_t size) {
    return common::ConstBytes(h.bytes.data() + n * size, size);
}

template <typename Encoded>
void AppendImage(std::string& out, const Encoded& image) {
    out.append(reinterpret_cast<const char*>(image.data()), image.size());
}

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

    std::vector<personnel::EmployeeRecord> employees;
    std::vector<personnel::EmployeeIncomeRecord> incomes;
    employees.reserve(slots);
    incomes.reserve(slots);
    for (std::size_t s = 0; s < slots; ++s) {
        employees.push_back(personnel::DecodeEmployeeRecord(
            RecordAt(employees_file, s, personnel::kEmployeeRecordSize)));
    }
    if (incomes_file.count == 0) {
        // One initialised income record per employee record, in the same order.
        for (const auto& e : employees) {
            personnel::EmployeeIncomeRecord i;
            personnel::InitEmployeeIncomeRecord(i, e.employee_code.str(), date);
            incomes.push_back(i);
        }
    } else if (incomes_file.count != slots) {
        op.ShowMessage("FISIERELE " + employee_path.string() + " SI " + income_path.string() +
                       " AU NUMAR DIFERIT DE INREGISTRARI (" + std::to_string(slots) + " SI " +
                       std::to_string(incomes_file.count) + "). NU SE FACE REFORMAREA.");
        return std::nullopt;
    } else {
        for (std::size_t s = 0; s < slots; ++s) {
            incomes.push_back(personnel::DecodeEmployeeIncomeRecord(
                RecordAt(incomes_file, s, personnel::kEmployeeIncomeRecordSize)));
        }
    }

    // The live slots by employee code (a deleted slot's code is "-1").
    std::map<std::int32_t, std::size_t> slot_of;
    for (std::size_t s = 0; s < slots; ++s) {
        const auto code = personnel::ParseEmployeeCode(employees[s].employee_code.str());
        if (code && *code > 0) slot_of[*code] = s;
    }
    const auto slot_for = [&](const PayrollLine& line) -> std::optional<std::size_t> {
        const auto code = personnel::ParseEmployeeCode(line.employee_code.str());
        if (!code || *code <= 0) return std::nullopt;
        const auto it = slot_of.find(*code);
        if (it == slot_of.end()) return std::nullopt;
        return it->second;
    };

    // Dependants: the month's units for the rest of the year, and minor
    // children of 18 or more become adult children.
    for (const auto& [code, s] : slot_of) {
        personnel::EmployeeRecord& e = employees[s];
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
    }

    const auto prepare = [&](PayrollLine& line, std::size_t s) {
        InitPayrollLine(line, true, norm_hours);
        if (!options.keep_advances) line.advance = 0;
        personnel::EmployeeIncomeRecord& income = incomes[s];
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
        auto& deductions = employees[s].monthly_deductions[static_cast<std::size_t>(m - 1)].values;
        for (std::size_t i : {0, 1, 4, 5, 6, 7}) deductions[i] = 0;
    };

    // The month's own lines, matched by employee code over the whole file
    // (of several lines of one employee, the last).
    std::vector<std::optional<PayrollLine>> line_of_slot(slots);
    std::vector<bool> existed(slots, false);
    for (std::size_t n = 0; n < month_file.count; ++n) {
        PayrollLine line = DecodePayrollLine(RecordAt(month_file, n, kPayrollLineSize));
        if (const auto s = slot_for(line)) {
            line_of_slot[*s] = line;
            existed[*s] = true;
        } else if (const auto code = personnel::ParseEmployeeCode(line.employee_code.str());
                   code && *code > 0) {
            ++result.dropped;
        }
    }
    for (bool e : existed) result.kept += e ? 1 : 0;

    // A long re-forming shows how far it is: the window's bar, a terminal's line.
    constexpr std::size_t kProgressFrom = 100;
    common::WaitWindow progress(op, "REFORMARE STAT", static_cast<int>(previous_file.count),
                                previous_file.count >= kProgressFrom);
    for (std::size_t n = 0; n < previous_file.count; ++n) {
        progress.Advance(static_cast<int>(n + 1));
        const PayrollLine previous = DecodePayrollLine(RecordAt(previous_file, n, kPayrollLineSize));
        const auto s = slot_for(previous);
        if (!s) continue;
        if (!line_of_slot[*s]) {
            PayrollLine line = previous;
            prepare(line, *s);
            line_of_slot[*s] = line;
            ++result.carried;
        } else if (existed[*s] && (options.take_payment_places || options.take_bonuses)) {
            PayrollLine& line = *line_of_slot[*s];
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
            ++result.updated;
        }
    }
    for (const auto& [code, s] : slot_of) {
        if (line_of_slot[s]) continue;
        PayrollLine line;
        InitPayrollLine(line, false, norm_hours);
        line.employee_code = employees[s].employee_code.str();
        line.surname = employees[s].surname.str();
        line.first_name = employees[s].first_name.str();
        prepare(line, s);
        line_of_slot[s] = line;
        ++result.added;
    }

    // Line n belongs to slot n; a slot without an employee holds a cleared
    // line, and the file ends at the last slot.
    std::string month_bytes;
    std::string employee_bytes;
    std::string income_bytes;
    for (std::size_t s = 0; s < slots; ++s) {
        PayrollLine line;
        if (line_of_slot[s]) {
            line = *line_of_slot[s];
        } else {
            InitPayrollLine(line, false, norm_hours);
        }
        line.norm_hours = norm_hours;
        AppendImage(month_bytes, EncodePayrollLine(line));
        AppendImage(employee_bytes, personnel::EncodeEmployeeRecord(employees[s]));
        AppendImage(income_bytes, personnel::EncodeEmployeeIncomeRecord(incomes[s]));
    }
    result.lines = slots;

    common::CheckOutputTargets({month_path, employee_path, income_path},
                               month_bytes.size() + employee_bytes.size() + income_bytes.size());
    {
        common::MultiFileWrite write(folder, "REFORMARE", m,
                                     "REFORMAREA STATULUI LUNII " + common::TwoDigits(m) + "/" +
                                         std::to_string(date.year));
        write.Stage(month_path, month_bytes);
        write.Stage(employee_path, employee_bytes);
        write.Stage(income_path, income_bytes);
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
