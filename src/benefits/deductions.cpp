/*
 * Reads and changes the deduction amounts held in a month's payroll lines and prints them as a
 * fixed-width list. Types are numbered from 1 for callers but stored from index 0, so 1 is
 * subtracted wherever an array is reached. Rows are copies taken at load: storing an amount
 * updates the file and then the row, while clearing or copying works on the month's file and
 * leaves loaded rows as they were. The list prints the rows it is given, so load them again after
 * such a change.
 */
#include "benefits/deductions.h"

#include <algorithm>

#include "common/numeric.h"
#include "common/record_file.h"
#include "payroll/payroll_file.h"

namespace benefits {

namespace fs = std::filesystem;
using payroll::PayrollLine;

// The count in the settings is cut to what can be indexed: 40 with 12 types held gives 12, and a
// negative count gives 0. Loops from 1 to this count therefore stay inside both the settings' list
// and a line's amounts.
int DeductionTypeCount(const company::CompanySettings& settings) {
    const int held = static_cast<int>(
        std::min<std::size_t>(settings.deduction_types.size(), PayrollLine::kDeductionCount));
    return std::clamp(settings.deduction_count, 0, held);
}

std::string DeductionTypeName(const company::CompanySettings& settings, int type) {
    if (type < 1 || type > DeductionTypeCount(settings)) return {};
    return settings.deduction_types[static_cast<std::size_t>(type - 1)].name.str();
}

std::vector<DeductionRow> LoadDeductionRows(const fs::path& company_folder, int month,
                                            const common::lnom_ob& employees) {
    std::vector<DeductionRow> out;
    for (const MonthRow& m : LoadMonthRows(company_folder, month, employees)) {
        DeductionRow r;
        static_cast<RowIdentity&>(r) = m;
        r.surname = m.line.surname.str();
        r.first_name = m.line.first_name.str();
        r.personal_code = m.line.personal_code.str();
        r.amounts = m.line.deductions;
        out.push_back(std::move(r));
    }
    return out;
}

bool StoreDeduction(const fs::path& company_folder, int month, DeductionRow& row, int type,
                    int type_count, double value) {
    // type_count comes from the caller, so the array's own size is tested as well; otherwise a
    // count above 30 would let k run past the end of deductions.
    if (type < 1 || type > type_count || type > static_cast<int>(PayrollLine::kDeductionCount)) {
        return false;
    }
    const auto k = static_cast<std::size_t>(type - 1);
    const double amount = common::RoundDecimals(2, value);
    std::array<double, PayrollLine::kDeductionCount> stored{};
    // The whole array is taken from the line just updated, not only the changed amount, so the row
    // also picks up the other types as the file now holds them. If the update is refused, the row
    // keeps its old amounts.
    if (!UpdatePayrollLine(company_folder, month, row.line_index, row.code, [&](PayrollLine& line) {
            line.deductions[k] = amount;
            stored = line.deductions;
        })) {
        return false;
    }
    row.amounts = stored;
    return true;
}

bool ClearDeductions(const fs::path& company_folder, int month, common::Operator& op) {
    if (!op.Confirm(kCancelQuestion)) return false;
    // A kill halfway through the file leaves it whole: the old one or the new.
    common::FileTransaction tx = MonthTransaction(company_folder, "RETINERI", month, "RETINERILE");
    common::RecordFile file(payroll::PayrollFile(company_folder, month), payroll::kPayrollLineSize,
                            common::RecordFile::Mode::kReadWrite);
    std::vector<std::uint8_t> all = file.ReadAll();
    const std::size_t count = all.size() / payroll::kPayrollLineSize;
    for (std::size_t n = 0; n < count; ++n) {
        // Each image is a window into the buffer, so copying the encoded line back changes the
        // buffer in place and the file is written once, after the loop.
        const common::Bytes image(all.data() + n * payroll::kPayrollLineSize,
                                  payroll::kPayrollLineSize);
        PayrollLine line = payroll::DecodePayrollLine(image);
        line.deductions.fill(0);
        const auto encoded = payroll::EncodePayrollLine(line);
        std::copy(encoded.begin(), encoded.end(), image.begin());
    }
    if (count > 0) file.WriteRange(0, all);
    tx.Commit();
    op.ShowMessage(kCancelledMessage);
    return true;
}

bool CopyPreviousDeductions(const fs::path& company_folder, const common::CalendarDate& date,
                            const common::lnom_ob& employees, common::Operator& op,
                            const fs::path& previous_year_folder) {
    const std::vector<DeductionRow> rows = LoadDeductionRows(company_folder, date.month, employees);
    // Only listed employees with a line in the month are looked at; when all their amounts are
    // near zero, the question is skipped and the copy starts at once.
    const bool any = std::any_of(rows.begin(), rows.end(), [](const DeductionRow& r) {
        return std::any_of(r.amounts.begin(), r.amounts.end(),
                           [](double a) { return !NearZero(a); });
    });
    if (any && !op.Confirm(kReplaceDeductionsQuestion)) return false;
    return payroll::CopyFromPreviousMonth(company_folder, date, 'R', employees, op,
                                          previous_year_folder);
}

DeductionListTotals WriteDeductionList(const fs::path& listing, const common::CalendarDate& date,
                                       const std::vector<DeductionRow>& rows,
                                       const company::CompanySettings& settings, int type) {
    const int count = DeductionTypeCount(settings);
    std::vector<int> types;
    // A type outside 0..count leaves types empty. The any_of over it is then false for every row,
    // so the list gets headings and a total line but no rows.
    if (type == 0) {
        for (int t = 1; t <= count; ++t) types.push_back(t);
    } else if (type >= 1 && type <= count) {
        types.push_back(type);
    }
    DeductionListTotals totals;
    totals.totals.assign(types.size(), 0.0);
    // The widths are sums of the columns: one type takes 4+1+6+1+42+14+4+15 = 87, and all types
    // take 75 plus 10 for each, so 3 types give 105. A change to a column has to be made here, in
    // the heading, in the rows and in the total line.
    totals.width = type == 0 ? 75 + 10 * count : 87;
    const std::size_t amount_width = type == 0 ? 10 : 15;
    const std::size_t lp_width = type == 0 ? 7 : 4;

    common::ReportFile f(listing);
    f.WriteLine("          Lista retineri in luna " + MonthAndYear(date.month, date.year));
    const std::string rule(static_cast<std::size_t>(totals.width), '=');
    f.WriteLine(rule);
    std::string heading = PadRight("Nr.", 5) + PadRight("Marca", 7) +
                          PadRight("Nume si prenume", 42) + PadRight("C.N.P.", 14) +
                          PadRight("LP", lp_width);
    if (type == 0) {
        for (int t : types) heading += " " + PadRight(DeductionTypeName(settings, t), 9);
    } else {
        heading += PadLeft("Retinere", amount_width);
    }
    f.WriteLine(heading);
    f.WriteLine(rule);
    for (const DeductionRow& r : rows) {
        const bool listed = std::any_of(types.begin(), types.end(), [&](int t) {
            return !NearZero(r.amounts[static_cast<std::size_t>(t - 1)]);
        });
        if (!listed) continue;
        ++totals.rows;
        std::string line =
            PadLeft(std::to_string(totals.rows), 4) + " " + PadLeft(std::to_string(r.code), 6) +
            " " + PadRight(r.surname + " " + r.first_name, 42) + PadRight(r.personal_code, 14) +
            PadRight(std::to_string(r.payment_place), lp_width);
        for (std::size_t i = 0; i < types.size(); ++i) {
            const double a = r.amounts[static_cast<std::size_t>(types[i] - 1)];
            totals.totals[i] += a;
            line += common::FormatFixed(a, static_cast<int>(amount_width), 2);
        }
        f.WriteLine(line);
    }
    f.WriteLine(rule);
    // The label fills everything left of the amounts, 72 characters for one type and 75 for all,
    // which puts the totals under their columns.
    std::string total_line = PadRight("Total general incadrare:  ", 72 + lp_width - 4);
    for (double t : totals.totals)
        total_line += common::FormatFixed(t, static_cast<int>(amount_width), 2);
    f.WriteLine(total_line);
    f.Close();
    return totals;
}

}  // namespace benefits
