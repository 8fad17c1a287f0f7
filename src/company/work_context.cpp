/*
 * Holds the run's one shared context, and two helpers that leave it untouched and return their
 * result to the caller: the working year read from a company's folder, and the last day of a
 * month.
 */
#include "company/work_context.h"

#include <algorithm>
#include <cstdio>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/file_names.h"
#include "common/numeric.h"
#include "common/operator.h"
#include "common/record_file.h"
#include "common/record_limits.h"
#include "common/settings.h"

namespace company {

namespace fs = std::filesystem;

WorkContext& Context() {
    // Built on the first call and kept until the program ends, so returned references stay valid.
    static WorkContext context;
    return context;
}

int ReadWorkingYear(const fs::path& company_folder) {
    const fs::path nomen = common::FileIn(company_folder, common::kNomenFile);
    if (common::FileSizeOf(nomen) < 0) return 0;
    // Binary bytes or a year no payroll has: not this company's NOMEN.DAT.
    common::RefuseBinaryText(nomen, common::ReadWholeFile(nomen), common::kCompanyNotOpened);
    const auto lines = common::ReadLines(nomen);
    const int year = lines.size() >= 2 ? common::TextToInt(lines[1]) : 0;
    // 0 passes as "no year given"; 1899 or 2101 is treated as damage and throws.
    if (year != 0 && (year < 1900 || year > 2100)) {
        common::ThrowDamagedFile(nomen, "LINIA 2: ANUL DE LUCRU " + std::to_string(year),
                                 common::kCompanyNotOpened);
    }
    return year;
}

common::CalendarDate LastDayOfMonth(int month, int year) {
    common::CalendarDate date;
    // The first SetDate sets February of the table for this year.
    common::SetDate(date, 1, month, year);
    // A month outside 1..12 takes 31 instead of indexing past the table.
    const int last = (month >= 1 && month <= 12) ? common::MonthLengths[month - 1] : 31;
    common::SetDate(date, last, month, year);
    return date;
}

}  // namespace company
