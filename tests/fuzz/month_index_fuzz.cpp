// VENIT.DAT, EVIDE.DAT and STATmm.DAT as another program may have left them:
// record counts that differ, pieces of records at the end, codes that are not
// numbers, repeated or deleted, any dates and any amounts. The employee index,
// the month index and the month's computation must not crash, must link only
// lines that hold their employee, and must write nothing but what they own:
// the blank work norm and contract type of a linked line (the index) and the
// linked lines themselves (the computation), or stop with a message naming the
// damaged file and write nothing. A damaged file (a piece of a record at the
// end, counts that differ, a code that is not a number, a field outside its
// limits) is refused by the indexes themselves.
//
// The input picks the record counts and the month, then patches the bytes of
// plausible records (so that the employees, lines and links are there to be
// damaged): 2-byte offset, length, bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../mocks/silent_operator.h"
#include "../support/tax_table_2011.h"
#include "common/company_lock.h"
#include "common/errors.h"
#include "common/journal.h"
#include "common/record_codec.h"
#include "company/work_context.h"
#include "fuzz_support.h"
#include "payroll/month_compute.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"

namespace fs = std::filesystem;

namespace {

// The failed condition's line on stderr, then abort (what libFuzzer reports).
#define Check(ok)                                                                   \
    do {                                                                            \
        if (!(ok)) {                                                                \
            std::fprintf(stderr, "month_index_fuzz: line %d: %s\n", __LINE__, #ok); \
            std::abort();                                                           \
        }                                                                           \
    } while (false)

constexpr std::size_t kVenit = personnel::kEmployeeRecordSize;
constexpr std::size_t kEvide = personnel::kEmployeeIncomeRecordSize;
constexpr std::size_t kLine = payroll::kPayrollLineSize;

fs::path Folder() {
    return fuzz::ScratchFolder("month_index_fuzz");
}

void PutDate(common::Bytes r, std::size_t at, int day, int month, int year) {
    common::PutI32(r, at, day);
    common::PutI32(r, at + 4, month);
    common::PutI32(r, at + 8, year);
}

// Plausible records: slot k holds employee k + 1, line j the employee j % (slots + 2)
// (so some lines name no employee, one names code 0).
struct Files {
    std::vector<std::uint8_t> venit, evide, stat;
};

Files PlausibleFiles(std::size_t slots, std::size_t income_slots, std::size_t lines) {
    using E = personnel::EmployeeRecord;
    using I = personnel::EmployeeIncomeRecord;
    using L = payroll::PayrollLine;
    Files f;
    f.venit.assign(slots * kVenit, 0);
    f.evide.assign(income_slots * kEvide, 0);
    f.stat.assign(lines * kLine, 0);
    for (std::size_t k = 0; k < slots; ++k) {
        common::Bytes r(f.venit.data() + k * kVenit, kVenit);
        common::PutTextStr(r, E::kEmployeeCode, 6, std::to_string(k + 1));
        common::PutTextStr(r, E::kSurname, 20, "NUME" + std::to_string(k));
        PutDate(r, E::kHireDate, 1, 1 + static_cast<int>(k % 12), 2009 + static_cast<int>(k % 3));
        PutDate(r, E::kLeaveDate, 0, 1, k % 4 == 3 ? 2010 : 1900);
    }
    for (std::size_t k = 0; k < income_slots; ++k) {
        common::Bytes r(f.evide.data() + k * kEvide, kEvide);
        common::PutTextStr(r, I::kEmployeeCode, 6, std::to_string(k + 1));
        common::PutChar(r, I::kContractCode, '0');
        common::PutChar(r, I::kPartTimeCode, static_cast<char>('0' + k % 8));
        common::PutChar(r, I::kImportance, 'A');
        common::PutReal6(r, 1762, 1.0);
    }
    for (std::size_t j = 0; j < lines; ++j) {
        common::Bytes r(f.stat.data() + j * kLine, kLine);
        common::PutTextStr(r, L::kEmployeeCode, 6, std::to_string(j % (slots + 2)));
        common::PutI32(r, L::kCategory, static_cast<std::int32_t>(j % 12));
        common::PutI32(r, L::kPaymentPlace, static_cast<std::int32_t>(j % 3));
        common::PutI32(r, L::kHoursWorked, 160);
        common::PutI32(r, L::kNormHours, j % 5 == 4 ? 0 : 168);
        common::PutReal6(r, L::kBaseSalary, 1000.0 * static_cast<double>(j + 1));
        common::PutReal6(r, L::kDeductionType, 15);
        common::PutReal6(r, L::kSalaryPercent, 1);
        common::PutChar(r, L::kPartTimeCode, j % 3 == 0 ? ' ' : '0');
        common::PutChar(r, L::kContractCode, j % 4 == 0 ? ' ' : '0');
    }
    return f;
}

void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        // The journal of changes records the filled lines.
        if (e.path().filename() != common::kCompanyLockFile &&
            e.path().filename() != common::kJournalFile) {
            names.insert(e.path().filename());
        }
    }
    return names;
}

std::optional<std::int32_t> CodeAt(const std::vector<std::uint8_t>& file, std::size_t size,
                                   std::size_t n) {
    return personnel::ParseEmployeeCode(
        common::GetTextStr(common::ConstBytes(file.data() + n * size, size), 0, 6));
}

// Only the work norm and contract type of whole lines may change, and only
// where they were blank.
bool OnlyBlankCodesFilled(const std::vector<std::uint8_t>& before,
                          const std::vector<std::uint8_t>& after) {
    if (before.size() != after.size()) return false;
    const std::size_t whole = before.size() / kLine * kLine;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        const std::size_t at = i % kLine;
        if (i >= whole || (at != 666 && at != 667) || before[i] != ' ') return false;
    }
    return true;
}

// The links of the month index hold their employees: a linked entry names a
// sound slot of both files, its line is in the file and carries its code.
void CheckLinks(const common::lnom_ob& employees, const payroll::MonthIndexResult& index,
                const Files& on_disk) {
    const std::size_t slots =
        std::min(on_disk.venit.size() / kVenit, on_disk.evide.size() / kEvide);
    std::size_t linked = 0;
    std::set<std::int32_t> lines;
    for (const common::NomenEntry& e : employees) {
        Check(e.value >= 0 && static_cast<std::size_t>(e.value) < slots);
        Check(CodeAt(on_disk.venit, kVenit, static_cast<std::size_t>(e.value)) == e.code());
        const bool has_line = e.payload && e.payload->line_index >= 0;
        Check(has_line == (e.mark == '*'));
        if (!has_line) continue;
        ++linked;
        const auto n = static_cast<std::size_t>(e.payload->line_index);
        Check(n < index.lines && n < on_disk.stat.size() / kLine);
        Check(CodeAt(on_disk.stat, kLine, n) == e.code());
        Check(lines.insert(e.payload->line_index).second);  // one employee per line
    }
    Check(linked == index.linked);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::size_t slots = in.Byte() % 6;
    const std::uint8_t counts = in.Byte();
    const std::size_t income_slots = counts % 4 == 0 ? (counts / 4) % 6 : slots;
    const std::size_t lines = in.Byte() % 8;
    const std::uint8_t tails = in.Byte();
    const int month = 1 + in.Byte() % 12;
    const int year = 2009 + in.Byte() % 4;
    const bool compute = (tails & 0x80) != 0;

    Files f = PlausibleFiles(slots, income_slots, lines);
    // Pieces of a record at the ends.
    if (tails & 1) f.venit.resize(f.venit.size() + 1 + tails % 97, 'v');
    if (tails & 2) f.evide.resize(f.evide.size() + 1 + tails % 89, 'e');
    if (tails & 4) f.stat.resize(f.stat.size() + 1 + tails % 83, 's');
    while (in.more()) {
        const std::uint8_t which = in.Byte() % 3;
        std::vector<std::uint8_t>& file = which == 0 ? f.venit : which == 1 ? f.evide : f.stat;
        const std::size_t offset = static_cast<std::size_t>(in.Byte()) << 8 | in.Byte();
        const std::size_t length = in.Byte() % 16;
        for (std::size_t k = 0; k < length; ++k) {
            const std::uint8_t b = in.Byte();
            if (!file.empty()) file[(offset + k) % file.size()] = b;
        }
    }

    const fs::path folder = Folder();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const std::string stat_name = payroll::PayrollFileName(month);
    Write(folder / "VENIT.DAT", f.venit);
    Write(folder / "EVIDE.DAT", f.evide);
    Write(folder / stat_name, f.stat);
    const std::set<std::string> files = Entries(folder);

    common::CalendarDate date;
    common::SetDate(date, 28, month, year);
    mocks::SilentOperator op;
    company::WorkContext ctx;
    ctx.CompanyFolder = folder;
    payroll::MonthIndexResult index;
    try {
        personnel::BuildEmployeeIndex(folder, ctx.EmployeeList, &ctx.CorList, op);
        index = payroll::BuildMonthIndex(folder, date, ctx.EmployeeList, ctx.PaymentPlaceList, 'S');
    } catch (const common::FileError& e) {
        // A damaged file is refused, naming it, with nothing written or linked.
        const std::string what = e.what();
        Check(what.find("DATE DETERIORATE IN " + folder.string()) != std::string::npos);
        Check(Read(folder / "VENIT.DAT") == f.venit);
        Check(Read(folder / "EVIDE.DAT") == f.evide);
        Check(Read(folder / stat_name) == f.stat);
        Check(Entries(folder) == files);
        for (const common::NomenEntry& entry : ctx.EmployeeList) Check(!entry.payload);
        return 0;
    }

    Check(Read(folder / "VENIT.DAT") == f.venit);
    Check(Read(folder / "EVIDE.DAT") == f.evide);
    const std::vector<std::uint8_t> indexed = Read(folder / stat_name);
    Check(OnlyBlankCodesFilled(f.stat, indexed));
    Check(Entries(folder) == files);
    Check(index.lines == f.stat.size() / kLine);
    f.stat = indexed;
    CheckLinks(ctx.EmployeeList, index, f);

    // Each employee's month reads through the index (codes 0 and below read as
    // a new employee; of two slots with one code, the first is found).
    for (const common::NomenEntry& e : ctx.EmployeeList) {
        const payroll::EmployeeMonth m =
            payroll::ReadEmployeeMonth(folder, date, ctx.EmployeeList, e.code());
        if (e.code() <= 0 || ctx.EmployeeList.FindByCode(e.code()) != &e) continue;
        Check(m.slot == e.value);
        Check(m.line_index == (e.payload ? e.payload->line_index : -1));
    }
    if (!compute) return 0;

    // The month computed: only linked lines are rewritten, each once.
    Write(folder / "IMPOZIT.DAT",
          std::vector<std::uint8_t>(fixture::kTaxTable2011.begin(), fixture::kTaxTable2011.end()));
    std::set<std::int32_t> seen;
    std::set<std::int32_t> linked;
    for (const common::NomenEntry& e : ctx.EmployeeList) {
        if (e.payload && e.payload->line_index >= 0) linked.insert(e.payload->line_index);
    }
    try {
        const auto stats =
            payroll::ComputeMonth(ctx, op, date, [&](const payroll::ComputedLine& c) {
                Check(seen.insert(c.line_index).second);
                Check(linked.count(c.line_index) == 1);
                Check(CodeAt(f.stat, kLine, static_cast<std::size_t>(c.line_index)) ==
                      c.employee_code);
            });
        Check(stats.has_value());
        Check(stats->computed == seen.size());
    } catch (const common::Real6RangeError&) {
        // An amount the file cannot hold stops the run; nothing half written.
    } catch (const common::FileError& e) {
        // Damaged records stop the run before anything is written, naming the file.
        const std::string what = e.what();
        Check(what.find(folder.string()) != std::string::npos);
        Check(Read(folder / stat_name) == f.stat);
    }
    const std::vector<std::uint8_t> computed = Read(folder / stat_name);
    Check(computed.size() == f.stat.size());
    for (std::size_t j = 0; j < f.stat.size() / kLine; ++j) {
        if (linked.count(static_cast<std::int32_t>(j))) continue;
        Check(std::equal(f.stat.begin() + j * kLine, f.stat.begin() + (j + 1) * kLine,
                         computed.begin() + j * kLine));
    }
    Check(std::equal(f.stat.begin() + f.stat.size() / kLine * kLine, f.stat.end(),
                     computed.begin() + f.stat.size() / kLine * kLine));
    Check(Read(folder / "VENIT.DAT") == f.venit);
    Check(Read(folder / "EVIDE.DAT") == f.evide);
    return 0;
}
