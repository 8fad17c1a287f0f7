// The checks that stand between outside bytes and the computation: any bytes
// as a payroll line and its employee's records, as a coefficients file, as a
// command-line date. A check either passes or stops with a message naming the
// file; a passed date reads back as the text it was read from.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/calendar_date.h"
#include "common/errors.h"
#include "common/record_codec.h"
#include "fuzz_support.h"
#include "payroll/input_checks.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_record.h"

namespace {

#define Check(ok)                                                                    \
    do {                                                                             \
        if (!(ok)) {                                                                 \
            std::fprintf(stderr, "input_checks_fuzz: line %d: %s\n", __LINE__, #ok); \
            std::abort();                                                            \
        }                                                                            \
    } while (false)

// A failed check names its file; anything else escaping is a fault.
template <typename F>
void Expect(const std::string& file, F&& run) {
    try {
        run();
    } catch (const common::FileError& e) {
        Check(std::string(e.what()).find(file) != std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t mode = in.Byte();

    if (mode % 3 == 0) {
        const std::string text(reinterpret_cast<const char*>(data) + 1, size > 0 ? size - 1 : 0);
        common::CalendarDate date;
        if (common::ParseStrictDate(date, text)) {
            Check(common::FormatDate(date) == text);
            Check(date.year >= common::kFirstYear && date.year <= common::kLastYear);
        }
        return 0;
    }
    if (mode % 3 == 1) {
        const auto file = fuzz::ScratchFolder("input_checks_fuzz") / "IMP03.DAT";
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data) + 1,
                      static_cast<std::streamsize>(size > 0 ? size - 1 : 0));
        }
        Expect(file.string(), [&] { payroll::CheckTaxTableInputs(file); });
        return 0;
    }
    // The rest of the input laid over the zero records of employee 1, line first.
    std::vector<std::uint8_t> line(payroll::kPayrollLineSize, 0);
    std::vector<std::uint8_t> employee(personnel::kEmployeeRecordSize, 0);
    std::vector<std::uint8_t> income(personnel::kEmployeeIncomeRecordSize, 0);
    for (auto* record : {&line, &employee, &income}) common::PutTextStr(*record, 0, 6, "1");
    const std::size_t spread = in.Byte();
    std::size_t at = 0;
    while (in.more()) {
        const std::uint8_t b = in.Byte();
        at = (at + 1 + spread) % (line.size() + employee.size() + income.size());
        if (at < line.size()) {
            line[at] = b;
        } else if (at < line.size() + employee.size()) {
            employee[at - line.size()] = b;
        } else {
            income[at - line.size() - employee.size()] = b;
        }
    }
    Expect("DAT", [&] {
        payroll::CheckEmployeeInputs(
            {1, "STAT03.DAT", 0, line, "VENIT.DAT", "EVIDE.DAT", 0, employee, income});
    });
    return 0;
}
