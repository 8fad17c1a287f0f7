/*
 * Lays an in-memory overlay of changed records over the mapped files, so that a later row sees
 * what earlier rows changed before anything reaches the disk. Record looks in the overlay first
 * and falls back to the mapping; Keep fills the overlay, and Put encodes an employee's month into
 * it. Read goes through the shared payroll reader, with a callback that ends in Record. Write must
 * come last, because it drops the mappings the other calls read from.
 */
#include "transfer/import_month.h"

#include <algorithm>
#include <array>

#include "common/safe_write.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"

namespace transfer {

namespace fs = std::filesystem;

namespace {

// Consecutive records are written together, in pieces of at most this many bytes.
constexpr std::size_t kWritePiece = 4 << 20;

}  // namespace

common::ConstBytes ImportMonth::File::Record(std::size_t n) const {
    if (const auto it = kept.find(n); it != kept.end()) return it->second;
    return mapped->Record(n);
}

void ImportMonth::File::Keep(std::size_t n, common::ConstBytes bytes) {
    const common::ConstBytes stored = mapped->Record(n);
    // The comparison is with the bytes of the file, not with an earlier kept version: a record
    // changed from A to B and then back to A leaves the map again.
    if (std::equal(bytes.begin(), bytes.end(), stored.begin(), stored.end())) {
        kept.erase(n);  // as the file has it: nothing to write
    } else {
        kept[n].assign(bytes.begin(), bytes.end());
    }
}

ImportMonth::ImportMonth(const fs::path& folder, const common::CalendarDate& date,
                         const common::lnom_ob& employees)
    : date_(date),
      employees_(employees),
      names_{personnel::EmployeeFile(folder), personnel::IncomeFile(folder),
             payroll::PayrollFile(folder, date.month)} {
    employees_file_.path = names_.employees;
    employees_file_.record_size = personnel::kEmployeeRecordSize;
    incomes_file_.path = names_.incomes;
    incomes_file_.record_size = personnel::kEmployeeIncomeRecordSize;
    lines_file_.path = names_.lines;
    lines_file_.record_size = payroll::kPayrollLineSize;
    // Paths and record sizes have to be set before this loop, as each mapping is opened from them.
    for (File* file : {&lines_file_, &employees_file_, &incomes_file_}) {
        file->mapped.emplace(file->path, file->record_size);
    }
}

const ImportMonth::File& ImportMonth::FileOf(std::size_t record_size) const {
    if (record_size == personnel::kEmployeeRecordSize) return employees_file_;
    if (record_size == personnel::kEmployeeIncomeRecordSize) return incomes_file_;
    return lines_file_;
}

payroll::EmployeeMonth ImportMonth::Read(std::int32_t code) const {
    // The path passed in is ignored, since the record size alone picks the file.
    const payroll::RecordReader read = [this](const fs::path&, std::size_t size, std::size_t n) {
        return FileOf(size).Record(n);
    };
    return payroll::ReadEmployeeMonth(names_, read, date_, employees_, code);
}

bool ImportMonth::HasLine(std::int32_t code) const {
    const common::NomenEntry* entry = employees_.FindByCode(code);
    if (!entry || !entry->payload || entry->payload->line_index < 0) return false;
    const auto n = static_cast<std::size_t>(entry->payload->line_index);
    // The count is tested first, so Record is asked only for a line the file has: with 40 lines,
    // index 39 is read and index 40 answers false. The code stored in the line must match too, as
    // the link alone does not prove whose line it is.
    return n < lines_file_.mapped->Count() &&
           personnel::RecordEmployeeCode(lines_file_.Record(n)) == code;
}

void ImportMonth::Put(const payroll::EmployeeMonth& month, int parts) {
    // Every image made before any is kept: a value out of range keeps nothing.
    std::optional<std::array<std::uint8_t, personnel::kEmployeeRecordSize>> employee;
    std::optional<std::array<std::uint8_t, personnel::kEmployeeIncomeRecordSize>> income;
    std::optional<std::array<std::uint8_t, payroll::kPayrollLineSize>> line;
    // parts is a bit mask: kLine | kIncome is 3, which lacks bit 4, so the employee image stays
    // unset and that record is not kept.
    if (month.slot >= 0 && (parts & kEmployee)) {
        employee = personnel::EncodeEmployeeRecord(month.employee);
    }
    if (month.slot >= 0 && (parts & kIncome)) {
        income = personnel::EncodeEmployeeIncomeRecord(month.income);
    }
    if (month.line_index >= 0 && (parts & kLine)) line = payroll::EncodePayrollLine(month.line);
    // A negative slot turns into a huge number here, but it is not used then: both images that
    // need it were made only for slot >= 0.
    const auto slot = static_cast<std::size_t>(month.slot);
    if (employee) employees_file_.Keep(slot, *employee);
    if (income) incomes_file_.Keep(slot, *income);
    if (line) lines_file_.Keep(static_cast<std::size_t>(month.line_index), *line);
}

void ImportMonth::Reread(payroll::EmployeeMonth& month, int parts) const {
    const auto slot = static_cast<std::size_t>(month.slot);
    if (month.slot >= 0 && (parts & kEmployee)) {
        month.employee = personnel::DecodeEmployeeRecord(employees_file_.Record(slot));
    }
    if (month.slot >= 0 && (parts & kIncome)) {
        month.income = personnel::DecodeEmployeeIncomeRecord(incomes_file_.Record(slot));
    }
    if (month.line_index >= 0 && (parts & kLine)) {
        month.line = payroll::DecodePayrollLine(
            lines_file_.Record(static_cast<std::size_t>(month.line_index)));
    }
}

void ImportMonth::Write() {
    std::vector<fs::path> targets;
    std::uint64_t bytes = 0;
    for (File* file : {&lines_file_, &employees_file_, &incomes_file_}) {
        if (file->kept.empty()) continue;
        targets.push_back(file->path);
        // The room is counted for whole files, not for the changed records alone: 100 records of
        // 200 bytes count as 20000 plus the tail. The mappings supply the figures, so this runs
        // before they are reset.
        bytes += file->mapped->Count() * file->record_size + file->mapped->TailBytes();
    }
    common::CheckOutputTargets(targets, bytes);
    for (File* file : {&lines_file_, &employees_file_, &incomes_file_}) {
        // The mapping's shared lock would keep the writer waiting.
        file->mapped.reset();
        if (file->kept.empty()) continue;
        common::RecordFile out(file->path, file->record_size, common::RecordFile::Mode::kReadWrite);
        out.HoldExclusiveLock();
        std::vector<std::uint8_t> piece;
        std::size_t first = 0;
        const auto flush = [&] {
            if (!piece.empty()) out.WriteRange(first, piece);
            piece.clear();
        };
        // The map iterates in ascending record number, which is what lets neighbours be joined
        // into one piece.
        for (const auto& [n, record] : file->kept) {
            // A gap in the numbers ends a piece. With records 5, 6, 7 and 10, first is 5 and the
            // piece holds three, so 8 is expected next; 10 differs, the three are written at 5 and
            // a new piece starts at 10.
            if (piece.empty() || n != first + piece.size() / file->record_size ||
                piece.size() >= kWritePiece) {
                flush();
                first = n;
            }
            piece.insert(piece.end(), record.begin(), record.end());
        }
        // The loop flushes only when a further record starts a new piece, so the last piece is
        // still waiting here.
        flush();
    }
}

}  // namespace transfer
