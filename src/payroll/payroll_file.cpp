/*
 * Links the lines of a month's payroll file to the lists of employees and payment places, and
 * reads, changes and copies lines through these links. BuildMonthIndex has to run first: it scans
 * the month and keeps each linked line's number in the employee's payload, which ReadEmployeeMonth
 * and CopyFromPreviousMonth use to go straight to the record. The files may have changed since, so
 * both compare the code in the record with the one expected; reading throws on a difference,
 * copying passes over the line. Changes to many lines run in a file transaction or wait until the
 * whole month has been checked.
 */
#include "payroll/payroll_file.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "common/errors.h"
#include "common/file_transaction.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_limits.h"
#include "personnel/employee_files.h"
#include "personnel/record_scan.h"

namespace payroll {

namespace fs = std::filesystem;
using common::TwoDigits;

namespace {

using L = PayrollLine;
using personnel::EmployeeDate;
using personnel::EmployeeIncomeRecord;
using personnel::EmployeeRecord;

std::optional<std::int32_t> LineCode(common::ConstBytes line) {
    return personnel::RecordEmployeeCode(line);
}

// Kept in the order of the file, so the position in the vector is the slot number that an
// employee's list entry holds in `value`.
struct EmploymentDates {
    EmployeeDate hire;
    EmployeeDate leave;
};

// Hire and leave dates of every slot, in one pass over VENIT.DAT.
std::vector<EmploymentDates> ReadEmploymentDates(const fs::path& company_folder) {
    // Only 24 bytes of each 3648-byte record are wanted: one pass, a window
    // of records at a time.
    const common::RecordFile venit(personnel::EmployeeFile(company_folder),
                                   personnel::kEmployeeRecordSize, common::RecordFile::Mode::kRead);
    const std::size_t count = venit.Count();
    common::RecordWindow window(venit, count);
    std::vector<EmploymentDates> dates;
    dates.reserve(count);
    for (std::size_t n = 0; n < count; ++n) {
        const common::ConstBytes r = window.Record(n);
        const std::size_t h = EmployeeRecord::kHireDate;
        const std::size_t l = EmployeeRecord::kLeaveDate;
        // A record is added even when its dates are of no use: leaving one out would shift the
        // dates of the slots after it.
        dates.push_back(
            {{common::GetI32(r, h), common::GetI32(r, h + 4), common::GetI32(r, h + 8)},
             {common::GetI32(r, l), common::GetI32(r, l + 4), common::GetI32(r, l + 8)}});
    }
    return dates;
}

// The end of BuildMonthIndex's refusals. It stays true because that function writes to the file
// only after its last check.
constexpr std::string_view kMonthNotOpened = "LUNA NU SE DESCHIDE; NU S-A FACUT NIMIC.";

// Every month link and mark of both lists dropped.
void DropMonthLinks(common::lnom_ob& employees, common::lnom_ob& payment_places) {
    // BuildMonthIndex calls this before linking and again before it refuses a month for its lines,
    // so a failure leaves no links to half a month.
    for (common::lnom_ob* list : {&employees, &payment_places}) {
        list->ForEachEntry('F');
        list->ForEachEntry(' ');
    }
}

[[noreturn]] void StaleIndex(const fs::path& path, std::size_t record, std::int32_t code) {
    personnel::ThrowRecordOfAnotherEmployee(path, record, code, kRebuildIndex);
}

}  // namespace

MonthIndexResult BuildMonthIndex(const fs::path& company_folder, const common::CalendarDate& date,
                                 common::lnom_ob& employees, common::lnom_ob& payment_places,
                                 [[maybe_unused]] char mode) {
    // The links of the month opened before go first; its line numbers would point to other
    // employees' lines in this file.
    DropMonthLinks(employees, payment_places);

    const fs::path path = PayrollFile(company_folder, date.month);
    personnel::RecordScan scan(path, kPayrollLineSize);
    MonthIndexResult result;
    result.lines = scan.Count();
    // Checked before the empty case below: a file shorter than one record counts no lines, and
    // would otherwise pass for an empty month.
    common::RefusePartialRecord(path, scan.TailBytes(), kMonthNotOpened);
    if (scan.Count() == 0) return result;

    const std::vector<EmploymentDates> dates = ReadEmploymentDates(company_folder);
    std::optional<common::RecordFile> incomes;  // EVIDE.DAT, opened for the first line to fill
    // Written once every line has been found sound.
    std::vector<std::pair<std::size_t, std::array<std::uint8_t, kPayrollLineSize>>> fills;
    // The group found for one line is handed to CategoryGroup with the next, so the order of the
    // lines can matter.
    char group = ' ';
    // Each line replaces it, also one of an unknown employee, so the last line of the file decides
    // the default norm.
    std::int32_t last_norm = DefaultNormHours();
    std::size_t of_employees = 0;  // lines with the code of an employee, deleted or blank not
    std::size_t of_others = 0;

    for (common::ConstBytes line = scan.Next(); !line.empty(); line = scan.Next()) {
        const std::size_t i = scan.Position() - 1;
        if (PayrollLineFault(line)) {
            // Dropped before the refusal, which ends the build.
            DropMonthLinks(employees, payment_places);
            personnel::RefuseDamagedRecord(path, i, line, PayrollLineFault, kMonthNotOpened);
        }
        last_norm = common::GetI32(line, L::kNormHours);
        const std::optional<std::int32_t> code = LineCode(line);
        common::NomenEntry* employee = code ? employees.FindByCode(*code) : nullptr;
        if (!employee) {
            // A line without a readable code is reported as unknown, and so is a code missing from
            // the list, which also counts as another's. A negative code is passed over in silence.
            if (!code || *code >= 0) result.unknown_employee.push_back(i);
            if (code && *code >= 0) ++of_others;
            continue;
        }
        ++of_employees;

        const std::int32_t place_code = common::GetI32(line, L::kPaymentPlace);
        group = CategoryGroup(common::GetI32(line, L::kCategory), group);
        common::NomenEntry* place = payment_places.FindByCode(place_code);
        // A place missing from the list is added without a name, with -1 as its value, so that the
        // line still has a place to belong to.
        if (!place) place = &payment_places.AddEntry(place_code, -1, "", "", 'C', ' ');
        if (!place->payload) {
            // The place keeps the group of the first line seen there.
            place->payload = MonthEntry{};
            place->payload->group = group;
            place->mark = group;
        }

        const std::int32_t slot = employee->value;
        // An employee without a slot, or with one past the end of VENIT.DAT, has no dates to judge
        // by; the line then goes to `inactive`.
        const bool known_slot = slot >= 0 && static_cast<std::size_t>(slot) < dates.size();
        if (known_slot && personnel::IsActiveInMonth(dates[slot].hire, dates[slot].leave,
                                                     date.month, date.year)) {
            if (!employee->payload) employee->payload = MonthEntry{};
            if (employee->payload->line_index >= 0) {
                result.repeated.push_back(static_cast<std::size_t>(employee->payload->line_index));
            } else {
                ++result.linked;
            }
            employee->payload->line_index = static_cast<std::int32_t>(i);
            employee->payload->payment_place = place_code;
            employee->payload->group = group;
            employee->mark = '*';
        } else {
            result.inactive.push_back(i);
        }

        const char part_time = common::GetChar(line, L::kPartTimeCode);
        const char contract = common::GetChar(line, L::kContractCode);
        // Codes left blank in the line are taken from the employee's income record, for inactive
        // employees too. A code already present is kept.
        if ((part_time == ' ' || contract == ' ') && slot >= 0) {
            if (!incomes) {
                incomes.emplace(personnel::IncomeFile(company_folder),
                                personnel::kEmployeeIncomeRecordSize,
                                common::RecordFile::Mode::kRead);
            }
            // No income record for this slot: the line keeps its blanks. Nothing else follows in
            // the loop, so `continue` skips only the filling.
            if (static_cast<std::size_t>(slot) >= incomes->Count()) continue;
            const std::vector<std::uint8_t> income = incomes->Read(static_cast<std::size_t>(slot));
            PayrollLine filled = DecodePayrollLine(line);
            if (part_time == ' ') {
                filled.part_time_code =
                    common::GetChar(income, EmployeeIncomeRecord::kPartTimeCode);
            }
            if (contract == ' ') {
                filled.contract_code = common::GetChar(income, EmployeeIncomeRecord::kContractCode);
            }
            // Only remembered here, since a later line may still refuse the month. The line is
            // counted as filled even when the income record holds a blank as well.
            fills.emplace_back(i, EncodePayrollLine(filled));
        }
    }
    // The month of another company (or another file under its name): its
    // lines would be taken for nobody's and the month run with no one.
    if (of_employees == 0 && of_others > 0 && employees.size() > 0) {
        // One line of a known employee is enough to accept the month; 40 lines of unknown codes
        // and none known refuse it. With an empty employee list nothing can be compared, so the
        // month passes.
        DropMonthLinks(employees, payment_places);
        common::ThrowDamagedFile(path,
                                 "NICIUNA DIN CELE " + std::to_string(of_others) +
                                     " LINII NU ESTE A UNUI ANGAJAT AL SOCIETATII",
                                 kMonthNotOpened);
    }
    // Opened for writing only when there is something to fill, so a complete month is just read.
    if (!fills.empty()) {
        common::RecordFile writer(path, kPayrollLineSize, common::RecordFile::Mode::kReadWrite);
        for (const auto& [i, image] : fills) writer.Write(i, image);
        result.filled = fills.size();
    }
    // Set after the last check, so a refused month leaves the default norm as it was.
    SetDefaultNormHours(last_norm);
    return result;
}

EmployeeMonth ReadEmployeeMonth(const fs::path& company_folder, const common::CalendarDate& date,
                                const common::lnom_ob& employees, std::int32_t code) {
    const EmployeeMonthFiles files{personnel::EmployeeFile(company_folder),
                                   personnel::IncomeFile(company_folder),
                                   PayrollFile(company_folder, date.month)};
    // Declared outside the reader because the bytes it returns point into this vector. The next
    // read replaces them, so each record must be decoded before another is read.
    std::vector<std::uint8_t> record;
    const RecordReader read = [&](const fs::path& file, std::size_t size, std::size_t n) {
        record = common::RecordFile(file, size, common::RecordFile::Mode::kRead).Read(n);
        return common::ConstBytes(record);
    };
    return ReadEmployeeMonth(files, read, date, employees, code);
}

EmployeeMonth ReadEmployeeMonth(const EmployeeMonthFiles& files, const RecordReader& read,
                                const common::CalendarDate& date, const common::lnom_ob& employees,
                                std::int32_t code) {
    EmployeeMonth m;
    const std::string code_text = std::to_string(code);
    // Starts from initialised records, so a code that is zero, negative or unknown, or an employee
    // without a slot or a line, still gives a complete result.
    personnel::InitEmployeeRecord(m.employee, code_text, date);
    personnel::InitEmployeeIncomeRecord(m.income, code_text, date);
    InitPayrollLine(m.line, false);
    if (code <= 0) return m;
    const common::NomenEntry* entry = employees.FindByCode(code);
    if (!entry) return m;

    if (entry->value >= 0) {
        const auto slot = static_cast<std::size_t>(entry->value);
        EmployeeRecord employee = personnel::DecodeEmployeeRecord(
            read(files.employees, personnel::kEmployeeRecordSize, slot));
        EmployeeIncomeRecord income = personnel::DecodeEmployeeIncomeRecord(
            read(files.incomes, personnel::kEmployeeIncomeRecordSize, slot));
        // The slot comes from the list in memory. If the file has changed since, another
        // employee's data could be shown under this code, so the record's own code decides.
        if (personnel::ParseEmployeeCode(employee.employee_code.str()) != code) {
            StaleIndex(files.employees, slot, code);
        }
        m.employee = std::move(employee);
        m.income = std::move(income);
        m.slot = entry->value;
    }
    // Looked up apart from the slot: an employee with no line this month keeps the initialised
    // line and the initial `line_index`.
    if (entry->payload && entry->payload->line_index >= 0) {
        const auto n = static_cast<std::size_t>(entry->payload->line_index);
        PayrollLine line = DecodePayrollLine(read(files.lines, kPayrollLineSize, n));
        if (personnel::ParseEmployeeCode(line.employee_code.str()) != code) {
            StaleIndex(files.lines, n, code);
        }
        m.line = std::move(line);
        m.line_index = entry->payload->line_index;
    }
    return m;
}

std::size_t SetMonthNormHours(const fs::path& company_folder, int month, std::int32_t hours) {
    const fs::path path = PayrollFile(company_folder, month);
    // Every line of the month gets the norm, or none does.
    common::FileTransaction tx(company_folder, "NORMA", month,
                               "ORELE ETALON ALE LUNII " + TwoDigits(month));
    personnel::RecordScan scan(path, kPayrollLineSize);
    // Opened at the first line that differs, so a month that already has the norm is not written
    // to.
    std::optional<common::RecordFile> writer;
    std::array<std::uint8_t, kPayrollLineSize> image;
    for (common::ConstBytes line = scan.Next(); !line.empty(); line = scan.Next()) {
        if (common::GetI32(line, L::kNormHours) == hours) continue;  // already right
        // The record's bytes are copied and only the norm is replaced, so the other fields stay
        // exactly as they were, with no decoding in between.
        std::copy(line.begin(), line.end(), image.begin());
        common::PutI32(image, L::kNormHours, hours);
        if (!writer) writer.emplace(path, kPayrollLineSize, common::RecordFile::Mode::kReadWrite);
        // The scan already stands after this line, hence the -1.
        writer->Write(scan.Position() - 1, image);
    }
    writer.reset();
    tx.Commit();
    // Counts every line of the month, not just those changed.
    return scan.Count();
}

fs::path PreviousYearCompanyFolder(const fs::path& company_folder, int year) {
    fs::path company = company_folder.lexically_normal();
    // A path ending in a separator has an empty last part; without this step the company folder
    // would be taken for the year folder.
    if (company.filename().empty()) company = company.parent_path();
    const fs::path year_folder = company.parent_path();
    // The trailing digits go and `year` - 1 takes their place: for 2024, SAL2024/FIRMA gives
    // SAL2023/FIRMA. The year comes from the argument, not from the folder's name.
    std::string name = year_folder.filename().string();
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();
    // A year folder named by digits alone has no name left, so "2024" leads to "SAL2023".
    if (name.empty()) name = "SAL";
    return common::FindExisting(year_folder.parent_path() / (name + std::to_string(year - 1)) /
                                company.filename());
}

// Copies the advances ('A') or the deductions ('R') of the month before into the lines of `date`'s
// month. `employees` must hold the links of that month, not of the one copied from.
bool CopyFromPreviousMonth(const fs::path& company_folder, const common::CalendarDate& date,
                           char what, const common::lnom_ob& employees, common::Operator& op,
                           const fs::path& previous_year_folder) {
    if (what != 'A' && what != 'R') {
        throw std::invalid_argument(std::string("CopyFromPreviousMonth: what '") + what + "'");
    }
    const int month = date.month;
    const int previous_month = month == 1 ? 12 : month - 1;
    // January takes December from the year before, in the folder given or, when that is empty, in
    // the one worked out from the company's path; other months stay in the same folder.
    const fs::path previous_folder =
        month != 1
            ? company_folder
            : (previous_year_folder.empty() ? PreviousYearCompanyFolder(company_folder, date.year)
                                            : previous_year_folder);
    const fs::path previous_path = PayrollFile(previous_folder, previous_month);
    std::error_code ec;
    // A month that does not exist is an ordinary answer for the operator, given before the
    // transaction starts.
    if (!fs::is_regular_file(previous_path, ec)) {
        op.ShowMessage("NU EXISTA STAT IN LUNA " + TwoDigits(previous_month));
        return false;
    }

    // Nothing copied from a damaged month.
    common::CheckRecordFile(previous_path, kPayrollLineSize, PayrollLineFault);
    // Every line copied or none.
    common::FileTransaction tx(
        company_folder, "PRELUARE", month,
        std::string(what == 'A' ? "PRELUAREA AVANSURILOR" : "PRELUAREA RETINERILOR") + " IN LUNA " +
            TwoDigits(month));
    personnel::RecordScan previous(previous_path, kPayrollLineSize);
    common::RecordFile current(PayrollFile(company_folder, month), kPayrollLineSize,
                               common::RecordFile::Mode::kReadWrite);
    const std::size_t current_count = current.Count();
    for (common::ConstBytes line = previous.Next(); !line.empty(); line = previous.Next()) {
        const std::optional<std::int32_t> code = LineCode(line);
        if (!code || *code < 0) continue;
        const common::NomenEntry* entry = employees.FindByCode(*code);
        // The line copied from is found by the scan, the line copied to by the link. An employee
        // with no line in the current month gets nothing, as no line is added.
        if (!entry || !entry->payload || entry->payload->line_index < 0) continue;
        const auto n = static_cast<std::size_t>(entry->payload->line_index);
        if (n >= current_count) continue;
        PayrollLine target = DecodePayrollLine(current.Read(n));
        // An outdated link must not put one employee's money on another's line; such a line is
        // left alone and the copying goes on.
        if (personnel::ParseEmployeeCode(target.employee_code.str()) != code) continue;
        // The rest of the target line stays as it is. If an employee has two lines in the month
        // before, the values of the later one remain.
        if (what == 'A') {
            target.advance = common::GetReal6(line, L::kAdvance);
        } else {
            // The deductions lie one after another, 6 bytes each: the third, k = 2, starts 12
            // bytes after the first.
            for (std::size_t k = 0; k < L::kDeductionCount; ++k) {
                target.deductions[k] = common::GetReal6(line, L::kDeductions + 6 * k);
            }
        }
        current.Write(n, EncodePayrollLine(target));
    }
    tx.Commit();
    // True means that the month before was found and gone through, even if no line matched.
    return true;
}

}  // namespace payroll
