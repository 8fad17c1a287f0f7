/*
 * Builds a company's next-year folder from its December state. A request is normalised and checked
 * against the current company, then the employees to carry are decoded from the old record files,
 * prepared for January and held in memory as finished bytes. The folder checks, this reading and
 * the choice of tax table come before the new folder is made, so a refusal at that stage leaves
 * nothing behind. The data and text files are then staged in one multi-file write and committed
 * together. Closing the old December and registering the new folder follow the commit, because
 * both rely on the new year's files being in place.
 */
#include "payroll/year_rollover.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>

#include "common/company_lock.h"
#include "common/encoding.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/journal.h"
#include "common/paths.h"
#include "common/record_codec.h"
#include "common/record_file.h"
#include "common/record_limits.h"
#include "common/safe_write.h"
#include "common/system_errors.h"
#include "company/company_register.h"
#include "company/tax_table.h"
#include "company/values_in_force.h"
#include "company/work_context.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"

namespace payroll {

namespace fs = std::filesystem;

// The list is built on the first call and shared afterwards. Its order is the order in which
// WriteNewYear stages the files and names them in the result.
const std::vector<std::string_view>& YearTextFiles() {
    // The keyed settings (GEST_SAL.CFG, GEST.CFG) go too: without them the new
    // year would lose the bank's client code and the company's switches.
    static const std::vector<std::string_view> files = {
        "DENC.DAT",    "NOMENSAL.DAT", "NOMEN.DAT",   "CASE.DAT",     "LP.DAT",
        "CODCAEN.DAT", "VECH.DAT",     "IMPOZIT.DAT", "GEST_SAL.CFG", "GEST.CFG"};
    return files;
}

RolloverRequest DefaultRolloverRequest(const company::WorkContext& ctx) {
    RolloverRequest r;
    r.company_name = common::UpperStored(ctx.CompanyFolder.lexically_normal().filename().string());
    // A path ending in a separator has an empty last component, so the name is taken from its
    // parent path: "/SAL2011/ALFA/" gives "" first and then "ALFA".
    if (r.company_name.empty()) {
        r.company_name = common::UpperStored(ctx.CompanyFolder.parent_path().filename().string());
    }
    r.new_year_folder = "\\SAL" + std::to_string(ctx.WorkingDate.year + 1);
    return r;
}

// The same text is mapped to the real folder, measured against the register's width and entered in
// the register, so the three cannot disagree.
std::string NewCompanyFolderText(const RolloverRequest& request) {
    return request.new_year_folder + "\\" + request.company_name;
}

bool CopyTextFileToNewYear(const fs::path& old_folder, const fs::path& new_folder,
                           std::string_view file_name, int new_year,
                           common::MultiFileWrite& write) {
    const fs::path source = common::FileIn(old_folder, file_name);
    // A missing file is no error here: false makes WriteNewYear pass over it and leave it out of
    // the result. A directory bearing the file's name is passed over the same way.
    if (common::FileSizeOf(source) < 0 || !fs::is_regular_file(source)) return false;
    std::vector<std::string> lines;
    try {
        lines = common::ReadLines(source);
    } catch (const common::FileError&) {
        return false;
    }
    if (file_name == company::kCompanyNomenFile) {
        const std::string year = std::to_string(new_year);
        // With two lines or more only the second changes and the rest are kept. For 2012, a file
        // holding just "ALFA" becomes ALFA, 2012, 2012, and an empty one becomes three lines of
        // 2012.
        if (lines.size() >= 2) {
            lines[1] = year;
        } else {
            while (lines.size() < 3) lines.push_back(year);
        }
    }
    std::string bytes;
    // Each line ends in CR LF, the last one included.
    for (const std::string& line : lines) bytes += line + "\r\n";
    write.Stage(common::FileIn(new_folder, file_name), bytes);
    return true;
}

namespace {

// Two existing folders are compared by what they are on disk, so different spellings or links to
// one folder still match. equivalent() needs existing paths, so when one is absent, as a new
// year's folder usually is, the resolved path texts are compared instead.
bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// Stops the roll-over when the employee list held in memory no longer matches the record files.
// CarryEmployees calls it before the new folder is made, so the exception leaves nothing half
// written.
[[noreturn]] void Stale(const fs::path& file, std::int32_t code) {
    throw common::FileError("FISIERUL " + file.string() +
                                " NU MAI CORESPUNDE LISTEI DE ANGAJATI (MARCA " +
                                std::to_string(code) + "); REDESCHIDETI SOCIETATEA",
                            file);
}

}  // namespace

std::string NewYearValuesQuestion(int new_year) {
    return "IMPOZITARUL SOCIETATII DIFERA DE VALORILE IN VIGOARE IN LUNA 01." +
           std::to_string(new_year) + ". ANUL NOU PRIMESTE VALORILE IN VIGOARE? ";
}

namespace {

// The checks before anything is read; the new company's folder, or nullopt
// when the operator is told why not (or says no).
std::optional<fs::path> NewYearFolder(const company::WorkContext& ctx,
                                      const RolloverRequest& request, common::Operator& op) {
    if (common::FileSizeOf(ctx.CompanyFile(payroll::PayrollFileName(12))) < 0) {
        op.ShowMessage(kNoDecemberMessage);
        return std::nullopt;
    }
    // The folder texts as a new company's; the path must fit the register.
    const std::string folder_text = NewCompanyFolderText(request);
    // The name is tested for empty by itself and then with a leading backslash, the form in which
    // the folder check takes it.
    if (request.company_name.empty() || !company::ValidYearFolder(request.new_year_folder) ||
        !company::ValidCompanyFolder("\\" + request.company_name)) {
        op.ShowMessage(company::kBadFolderMessage);
        return std::nullopt;
    }
    // The length is measured on the normalised path, and the request is refused here, before any
    // file is written for a folder the register could not hold.
    if (company::NormalizeRegisterPath(folder_text).size() > company::kCompanyTextWidth) {
        op.ShowMessage(company::kPathTooLongMessage);
        return std::nullopt;
    }
    const fs::path new_folder = common::FindExisting(common::MapDosPath(folder_text));
    // Rebuilding the current folder would empty the company's own files.
    if (SameFolder(new_folder, ctx.CompanyFolder)) {
        op.ShowMessage(kSameFolderMessage);
        return std::nullopt;
    }
    // A non-empty income file in the target means a roll-over was already made there, and going on
    // replaces its data files. An absent or empty file raises no question.
    if (common::FileSizeOf(personnel::IncomeFile(new_folder)) > 0 &&
        !op.Confirm(kRedoRolloverQuestion)) {
        return std::nullopt;
    }
    return new_folder;
}

// The three data files of the new year, as their bytes.
struct NewYearRecords {
    // Record n of the three strings belongs to the same employee, because CarryEmployees appends
    // to all of them in one pass. Appending to one alone would shift every later record against
    // the others.
    std::string employees;
    std::string incomes;
    std::string lines;
    std::size_t count = 0;

    template <typename Encoded>
    static void Append(std::string& to, const Encoded& image) {
        to.append(reinterpret_cast<const char*>(image.data()), image.size());
    }
};

// An employee's records and line as January starts them: the year's
// deductions and the month's values cleared, the line prepared as re-forming
// prepares a month (no advance carried, the hours of the work norm).
void StartJanuary(personnel::EmployeeRecord& employee, personnel::EmployeeIncomeRecord& income,
                  payroll::PayrollLine& line) {
    for (auto& dependant : employee.dependants) {
        // December's units (index 11) become the units of all twelve months: a dependant with 0.5
        // in December starts the year with 0.5 everywhere.
        dependant.month_units.fill(dependant.month_units[11]);
    }
    for (auto& month : employee.monthly_deductions) month.values.fill(0);

    // The general preparation runs first, since the assignments below set their own values over
    // what it leaves.
    payroll::InitPayrollLine(line, true, kJanuaryNormHours);
    line.advance = 0;
    // A blank code on the line is filled from the income record. This must come before the hours
    // are worked out, because PartTimeNorm depends on the part-time code.
    if (line.part_time_code == ' ') line.part_time_code = income.part_time_code;
    if (line.contract_code == ' ') line.contract_code = income.contract_code;
    line.hours_worked = payroll::PartTimeNorm(kJanuaryNormHours, line.part_time_code);
    // The line keeps the full norm of 168 here even when the part-time code gives fewer hours
    // worked.
    line.norm_hours = kJanuaryNormHours;

    // Only the first element of each history row is cleared; the others keep the old year's
    // values.
    for (auto& row : income.monthly_history.values) row[0] = 0;
}

// The employees still employed at the end of December, each with its last
// December line as the month index links them; the old files are only read.
NewYearRecords CarryEmployees(const company::WorkContext& ctx, int old_year) {
    const common::MappedRecords lines(ctx.CompanyFile(payroll::PayrollFileName(12)),
                                      payroll::kPayrollLineSize);
    common::CheckRecordFile(lines, payroll::PayrollLineFault);
    const common::MappedRecords employees(personnel::EmployeeFile(ctx.CompanyFolder),
                                          personnel::kEmployeeRecordSize);
    const common::MappedRecords incomes(personnel::IncomeFile(ctx.CompanyFolder),
                                        personnel::kEmployeeIncomeRecordSize);
    std::map<std::int32_t, std::size_t> line_of;
    for (std::size_t n = 0; n < lines.Count(); ++n) {
        const auto code = personnel::RecordEmployeeCode(lines.Record(n));
        // A later line of the same code replaces an earlier one, so the last wins: with code 7 on
        // records 3 and 9, record 9 is carried. Lines without a positive code are left out.
        if (code && *code > 0) line_of[*code] = n;
    }

    NewYearRecords out;
    for (const auto& entry : ctx.EmployeeList) {
        // The entry's value is the record slot in both the employee and the income file. A
        // negative one must be skipped before the conversion to size_t, which would turn it into a
        // huge index.
        if (entry.value < 0) continue;
        const auto line_at = line_of.find(entry.code());
        // An employee without a December line is not carried over, since there is nothing to start
        // his January line from.
        if (line_at == line_of.end()) continue;
        const auto slot = static_cast<std::size_t>(entry.value);
        if (slot >= employees.Count()) Stale(employees.path(), entry.code());
        if (slot >= incomes.Count()) Stale(incomes.path(), entry.code());
        personnel::EmployeeRecord employee =
            personnel::DecodeEmployeeRecord(employees.Record(slot));
        // The record in the slot must bear the listed code; otherwise one employee's personal data
        // would be joined to another's payroll line.
        if (personnel::ParseEmployeeCode(employee.employee_code.str()) != entry.code()) {
            Stale(employees.path(), entry.code());
        }
        // A recorded leave year alone is enough to leave the employee behind, whatever its date.
        // Those without one must also be active in December of the old year.
        if (employee.leave_date.year != personnel::kNoLeaveYear ||
            !personnel::IsActiveInMonth(employee, 12, old_year)) {
            continue;
        }
        personnel::EmployeeIncomeRecord income =
            personnel::DecodeEmployeeIncomeRecord(incomes.Record(slot));
        payroll::PayrollLine line = payroll::DecodePayrollLine(lines.Record(line_at->second));
        // The changes are made on decoded copies, so the old year's records stay as they were.
        StartJanuary(employee, income, line);
        NewYearRecords::Append(out.employees, personnel::EncodeEmployeeRecord(employee));
        NewYearRecords::Append(out.incomes, personnel::EncodeEmployeeIncomeRecord(income));
        NewYearRecords::Append(out.lines, payroll::EncodePayrollLine(line));
        ++out.count;
    }
    return out;
}

// From 2018 the new year may start on the values in force in its January:
// the tax table it then gets, when the operator wants them.
std::optional<std::string> InForceTemplate(const company::WorkContext& ctx, int new_year,
                                           common::Operator& op) {
    // The year and January are joined as one YYYYMM number for the comparison: 2018 gives 201801.
    if (new_year * 100 + 1 < company::kExtraLinesFrom) return std::nullopt;
    const auto in_force =
        company::ValuesInForceFor(company::ValuesInForceFile(ctx.CompanyFolder), 1, new_year);
    const fs::path old_template = ctx.CompanyFile(company::kTaxTemplateFileName);
    // The order of the tests matters: without values in force there is nothing to compare, and
    // with an equal table there is nothing to ask. After nullopt the old table is copied like the
    // other text files.
    if (!in_force || company::ReadTaxTableFile(old_template).values == in_force->values ||
        !op.Confirm(NewYearValuesQuestion(new_year))) {
        return std::nullopt;
    }
    std::string bytes;
    for (const std::string& line : company::FormatTaxTableLines(*in_force)) bytes += line + "\r\n";
    return bytes;
}

// Success is judged by whether the folder exists at the end, not by the return of
// create_directories, which is false also for a folder that was already there. The system's reason
// is added to the message when there is one.
void MakeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
        throw common::FileError("NU SE POATE CREA DIRECTORUL " + folder.string() +
                                    (ec ? ": " + common::SystemErrorText(ec) : std::string()),
                                folder);
    }
}

// The new year's data and text files, all or none; the files written go
// into `result`.
void WriteNewYear(const company::WorkContext& ctx, const fs::path& new_folder,
                  const NewYearRecords& records,
                  const std::optional<std::string>& in_force_template, int old_year,
                  RolloverResult& result) {
    const int new_year = old_year + 1;
    const std::vector<fs::path> data_files = {personnel::EmployeeFile(new_folder),
                                              personnel::IncomeFile(new_folder),
                                              payroll::PayrollFile(new_folder, 1)};
    // The targets are checked against the total size of the three data files before anything is
    // staged.
    common::CheckOutputTargets(
        data_files, records.employees.size() + records.incomes.size() + records.lines.size());
    common::MultiFileWrite write(
        new_folder, "PRELUARE_AN", 1,
        "PRELUAREA DATELOR DIN " + std::to_string(old_year) + " IN " + std::to_string(new_year));
    write.Stage(data_files[0], records.employees);
    write.Stage(data_files[1], records.incomes);
    write.Stage(data_files[2], records.lines);
    result.files = data_files;
    for (std::string_view name : YearTextFiles()) {
        // The accepted table takes the place of the old one under the same name, so the file is
        // staged once, from one source or the other.
        if (in_force_template && name == company::kTaxTemplateFileName) {
            write.Stage(common::FileIn(new_folder, name), *in_force_template);
            result.files.push_back(common::FileIn(new_folder, name));
        } else if (CopyTextFileToNewYear(ctx.CompanyFolder, new_folder, name, new_year, write)) {
            result.files.push_back(common::FileIn(new_folder, name));
        }
    }
    // Up to this point the files are only staged. If an exception leaves this function, the list
    // already put in result is lost with the caller's local result, so no unwritten file is
    // reported.
    write.Commit();
}

}  // namespace

std::optional<RolloverResult> RollOverToNewYear(const company::WorkContext& ctx,
                                                const RolloverRequest& request_in,
                                                common::Operator& op) {
    RolloverRequest request = request_in;
    // Both texts are normalised before any use, so the checks, the folder made and the register
    // entry all work from the same spelling.
    request.company_name = common::UpperStored(request.company_name);
    request.new_year_folder = common::NormalizeFolder(request.new_year_folder, 1);
    const int old_year = ctx.WorkingDate.year;
    const std::optional<fs::path> new_folder = NewYearFolder(ctx, request, op);
    if (!new_folder) return std::nullopt;

    // The records are complete in memory before MakeFolder runs; a stale list or a damaged
    // December file therefore stops the work with the new folder not yet created.
    const NewYearRecords records = CarryEmployees(ctx, old_year);
    RolloverResult result;
    result.employees = records.count;
    const std::optional<std::string> in_force_template = InForceTemplate(ctx, old_year + 1, op);

    MakeFolder(*new_folder);
    result.new_folder = *new_folder;
    common::CreateCompanyLockFile(*new_folder);
    WriteNewYear(ctx, *new_folder, records, in_force_template, old_year, result);
    // The old year's December is closed once the new year holds its lines.
    try {
        // A file error here does not undo the new year, which is already committed: the operator
        // is told, december_closed stays false and the registration still follows.
        result.december_closed = common::CloseMonth(ctx.CompanyFolder, 12, old_year);
    } catch (const common::FileError& e) {
        op.ShowMessage(std::string(e.what()) + ": LUNA 12/" + std::to_string(old_year) +
                       " NU S-A INCHIS");
    }
    result.registered = company::AddToRegister(ctx.ProgramFolder, request.company_name,
                                               NewCompanyFolderText(request), op);
    return result;
}

}  // namespace payroll
