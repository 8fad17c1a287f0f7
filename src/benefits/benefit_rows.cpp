/*
 * Joins the employee list to the month's payroll lines and to the employee and income records,
 * which are reached by position: a line index for the payroll file, a slot for the other two. Rows
 * are built first by walking the list, and their slots then drive the bulk reads of the other
 * files. Changes go two ways: a single record is read, changed and written under a lock, while
 * MonthRecords carries many changes and reports a mismatch by throwing, so that the surrounding
 * transaction can be abandoned. Because a position can go stale, both ways compare the employee
 * code stored in the record before changing it. Small text helpers for the listings close the
 * file.
 */
#include "benefits/benefit_rows.h"

#include <algorithm>
#include <stdexcept>

#include "common/calendar_date.h"
#include "common/errors.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/text_fit.h"
#include "company/operators.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_files.h"

namespace benefits {

namespace fs = std::filesystem;

namespace {

bool HoldsCode(std::string_view code_text, std::int32_t code) {
    return personnel::ParseEmployeeCode(code_text) == code;
}

// Shared body of the three single-record updates. A position outside the file or a record of
// another employee gives false before `change` is called; file and encoding errors are not caught
// here and reach the caller.
template <typename Record, typename Decode, typename Encode>
bool UpdateRecord(const fs::path& path, std::size_t size, std::int32_t n, std::int32_t code,
                  Decode decode, Encode encode, const std::function<void(Record&)>& change) {
    if (n < 0) return false;
    common::RecordFile file(path, size, common::RecordFile::Mode::kReadWrite);
    // The lock comes before the count and the read, so the code check, the change and the write
    // all concern the same state of the file.
    file.HoldExclusiveLock();
    if (static_cast<std::size_t>(n) >= file.Count()) return false;
    Record record = decode(file.Read(static_cast<std::size_t>(n)));
    if (!HoldsCode(record.employee_code.str(), code)) return false;
    change(record);
    const auto image = encode(record);  // a Real6 out of range stops here, nothing written
    file.Write(static_cast<std::size_t>(n), image);
    return true;
}

}  // namespace

// One MonthRow is reused for the whole walk, so the reference given to `take` holds its values
// only during that call; a caller that needs them later must copy them, as LoadMonthRows does.
void ForEachMonthRow(const fs::path& company_folder, int month, const common::lnom_ob& employees,
                     std::int32_t place_filter, const std::function<void(const MonthRow&)>& take) {
    const common::MappedRecords lines(payroll::PayrollFile(company_folder, month),
                                      payroll::kPayrollLineSize);
    MonthRow row;
    for (const common::NomenEntry& entry : employees) {
        // An entry without month data, or with a negative line index, has no line this month and
        // is passed over silently.
        if (!entry.payload || entry.payload->line_index < 0) continue;
        const auto n = static_cast<std::size_t>(entry.payload->line_index);
        if (n >= lines.Count()) continue;
        // The filter tests the place kept in the list's month data, before the line is decoded;
        // the row handed on carries the place stored in the line itself.
        if (place_filter != kAllPaymentPlaces && entry.payload->payment_place != place_filter) {
            continue;
        }
        row.line = payroll::DecodePayrollLine(lines.Record(n));
        if (!HoldsCode(row.line.employee_code.str(), entry.code())) continue;
        row.code = entry.code();
        row.name = entry.name();
        // The list entry's value is the record number in the employee and income files, distinct
        // from the line index in the payroll file.
        row.slot = entry.value;
        row.line_index = entry.payload->line_index;
        row.payment_place = row.line.payment_place;
        take(row);
    }
}

std::vector<MonthRow> LoadMonthRows(const fs::path& company_folder, int month,
                                    const common::lnom_ob& employees, std::int32_t place_filter) {
    std::vector<MonthRow> rows;
    ForEachMonthRow(company_folder, month, employees, place_filter,
                    [&](const MonthRow& row) { rows.push_back(row); });
    return rows;
}

namespace {

// Visits the slots in ascending order but reports each with its original row index. Slots {7, 2,
// -1} give the order 2, 1, 0: row 2 gets an empty record, row 1 record 2, row 0 record 7. `take`
// must therefore place results by index and not count on row order.
template <typename Record, typename Decode>
void ForEachRowSlot(const fs::path& path, std::size_t size, const std::vector<std::int32_t>& slots,
                    Decode decode, const std::function<void(std::size_t, const Record&)>& take) {
    // With no rows the file is not even opened, so a missing file goes unnoticed in that case.
    if (slots.empty()) return;
    const common::RecordFile file(path, size, common::RecordFile::Mode::kRead);
    const std::size_t count = file.Count();
    std::vector<std::size_t> order(slots.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Being stable, the sort keeps rows that share a slot in their row order, and each of them
    // gets its own call.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return slots[a] < slots[b]; });
    common::RecordWindow window(file, count);
    const Record empty{};
    for (std::size_t i : order) {
        if (slots[i] >= 0 && static_cast<std::size_t>(slots[i]) < count) {
            take(i, decode(window.Record(static_cast<std::size_t>(slots[i]))));
        } else {
            // The row still gets its call, so a caller filling one result per row leaves no gap.
            take(i, empty);
        }
    }
}

}  // namespace

// The record's employee code is not compared with the row's here; a caller that depends on the
// match has to check it.
void ForEachRowEmployee(
    const fs::path& company_folder, const std::vector<std::int32_t>& slots,
    const std::function<void(std::size_t, const personnel::EmployeeRecord&)>& take) {
    ForEachRowSlot<personnel::EmployeeRecord>(
        personnel::EmployeeFile(company_folder), personnel::kEmployeeRecordSize, slots,
        [](common::ConstBytes b) { return personnel::DecodeEmployeeRecord(b); }, take);
}

void ForEachRowIncome(
    const fs::path& company_folder, const std::vector<std::int32_t>& slots,
    const std::function<void(std::size_t, const personnel::EmployeeIncomeRecord&)>& take) {
    ForEachRowSlot<personnel::EmployeeIncomeRecord>(
        personnel::IncomeFile(company_folder), personnel::kEmployeeIncomeRecordSize, slots,
        [](common::ConstBytes b) { return personnel::DecodeEmployeeIncomeRecord(b); }, take);
}

bool UpdatePayrollLine(const fs::path& company_folder, int month, std::int32_t line_index,
                       std::int32_t code,
                       const std::function<void(payroll::PayrollLine&)>& change) {
    return UpdateRecord<payroll::PayrollLine>(
        payroll::PayrollFile(company_folder, month), payroll::kPayrollLineSize, line_index, code,
        [](common::ConstBytes b) { return payroll::DecodePayrollLine(b); },
        [](const payroll::PayrollLine& l) { return payroll::EncodePayrollLine(l); }, change);
}

bool UpdateIncomeRecord(const fs::path& company_folder, std::int32_t slot, std::int32_t code,
                        const std::function<void(personnel::EmployeeIncomeRecord&)>& change) {
    return UpdateRecord<personnel::EmployeeIncomeRecord>(
        personnel::IncomeFile(company_folder), personnel::kEmployeeIncomeRecordSize, slot, code,
        [](common::ConstBytes b) { return personnel::DecodeEmployeeIncomeRecord(b); },
        [](const personnel::EmployeeIncomeRecord& r) {
            return personnel::EncodeEmployeeIncomeRecord(r);
        },
        change);
}

bool UpdateEmployeeRecord(const fs::path& company_folder, std::int32_t slot, std::int32_t code,
                          const std::function<void(personnel::EmployeeRecord&)>& change) {
    return UpdateRecord<personnel::EmployeeRecord>(
        personnel::EmployeeFile(company_folder), personnel::kEmployeeRecordSize, slot, code,
        [](common::ConstBytes b) { return personnel::DecodeEmployeeRecord(b); },
        [](const personnel::EmployeeRecord& r) { return personnel::EncodeEmployeeRecord(r); },
        change);
}

common::FileTransaction MonthTransaction(const fs::path& company_folder, std::string operation,
                                         int month, std::string_view what) {
    return common::FileTransaction(company_folder, std::move(operation), month,
                                   std::string(what) + " LUNII " + common::TwoDigits(month));
}

// `files` is a bit mask, so 3 opens both files. `month` matters only for the payroll file, as the
// income file is one per company. A file left out keeps an empty reader, and a later change to it
// throws.
MonthRecords::MonthRecords(const fs::path& company_folder, int month, int files) {
    if (files & kLines) {
        lines_.path = payroll::PayrollFile(company_folder, month);
        lines_.record_size = payroll::kPayrollLineSize;
        lines_.reader.emplace(lines_.path, lines_.record_size, common::RecordFile::Mode::kRead);
    }
    if (files & kIncomes) {
        incomes_.path = personnel::IncomeFile(company_folder);
        incomes_.record_size = personnel::kEmployeeIncomeRecordSize;
        incomes_.reader.emplace(incomes_.path, incomes_.record_size,
                                common::RecordFile::Mode::kRead);
    }
}

std::vector<std::uint8_t> MonthRecords::File::Read(std::int32_t n, std::int32_t code) {
    // A file not asked for in the constructor is a mistake in the calling code, hence a
    // logic_error and not a file error.
    if (!reader) throw std::logic_error("MonthRecords: " + path.string() + " not opened");
    // Once written, the copy being written is the file.
    const common::RecordFile& file = writer ? *writer : *reader;
    // A negative position is reported as record 0, since the message takes an unsigned number.
    if (n < 0 || static_cast<std::size_t>(n) >= file.Count()) {
        personnel::ThrowMissingRecord(path, n < 0 ? 0 : static_cast<std::size_t>(n), code,
                                      payroll::kRebuildIndex);
    }
    std::vector<std::uint8_t> image = file.Read(static_cast<std::size_t>(n));
    // The code is checked on the raw bytes, before the caller decodes them.
    if (personnel::RecordEmployeeCode(image) != code) {
        personnel::ThrowRecordOfAnotherEmployee(path, static_cast<std::size_t>(n), code,
                                                payroll::kRebuildIndex);
    }
    return image;
}

// Relies on Read having checked `n` just before. The writer stays open after the first change, and
// later reads go through it, so a second change to the same record builds on the first.
void MonthRecords::File::Write(std::int32_t n, common::ConstBytes image) {
    if (!writer) writer.emplace(path, record_size, common::RecordFile::Mode::kReadWrite);
    writer->Write(static_cast<std::size_t>(n), image);
}

// The encoded line is compared byte by byte with what was read. Setting a value the line already
// holds yields the same bytes, so nothing is written and the writer may never be opened.
void MonthRecords::ChangeLine(const RowIdentity& row,
                              const std::function<void(payroll::PayrollLine&)>& change) {
    const std::vector<std::uint8_t> before = lines_.Read(row.line_index, row.code);
    payroll::PayrollLine line = payroll::DecodePayrollLine(before);
    change(line);
    const auto after = payroll::EncodePayrollLine(line);
    if (!std::equal(after.begin(), after.end(), before.begin()))
        lines_.Write(row.line_index, after);
}

// Works as ChangeLine does, but finds the record by the row's slot, not its line index.
void MonthRecords::ChangeIncome(
    const RowIdentity& row, const std::function<void(personnel::EmployeeIncomeRecord&)>& change) {
    const std::vector<std::uint8_t> before = incomes_.Read(row.slot, row.code);
    personnel::EmployeeIncomeRecord income = personnel::DecodeEmployeeIncomeRecord(before);
    change(income);
    const auto after = personnel::EncodeEmployeeIncomeRecord(income);
    if (!std::equal(after.begin(), after.end(), before.begin())) incomes_.Write(row.slot, after);
}

std::string PadRight(std::string_view text, std::size_t width) {
    return common::Fit(text, width);
}

std::string PadLeft(std::string_view text, std::size_t width) {
    return common::FitRight(text, width);
}

// Month 3 takes name index 2. A month outside 1 to 12 gives no name, so the result is a space and
// the year.
std::string MonthAndYear(int month, int year) {
    const std::string name = month >= 1 && month <= 12
                                 ? common::MonthNames[static_cast<std::size_t>(month - 1)].str()
                                 : std::string();
    return name + " " + std::to_string(year);
}

common::ListingIdentity CompanyIdentity(const company::CompanySettings& settings) {
    return {settings.company_name, settings.trade_register_no, settings.fiscal_code};
}

fs::path ScratchListing(std::string_view name) {
    const fs::path folder = company::LocalDataFolder();
    std::error_code ec;
    // A folder that already exists sets no error here; a real failure becomes a FileError carrying
    // the folder.
    fs::create_directories(folder, ec);
    if (ec) throw common::FileError("NU SE POATE CREA DIRECTORUL " + folder.string(), folder);
    return common::FileIn(folder, name);
}

std::string PaymentPlaceName(const common::lnom_ob& places, std::int32_t code) {
    const common::NomenEntry* e = places.FindByCode(code);
    return e ? e->name() : std::string();
}

}  // namespace benefits
