/*
 * Brings a work context onto one month: it resets the lists, checks and loads the month's tax
 * table, and links the employees to the month's payroll file. The payroll file's size is the test
 * for whether the month exists, and a missing file is reported to the operator, not thrown. The
 * order matters, because the index is built only once the lists are reset and the file is known to
 * be there.
 */
#include "payroll/month_context.h"

#include "common/file_helpers.h"
#include "common/operator.h"
#include "common/record_file.h"
#include "common/safe_write.h"
#include "company/tax_table.h"
#include "payroll/input_checks.h"
#include "payroll/payroll_file.h"

namespace payroll {

std::string NoMonthPayrollMessage(const std::filesystem::path& month_file) {
    return std::string(kNoMonthPayrollMessage) + " (lipseste fisierul " + month_file.string() + ")";
}

bool CheckMonthPayroll(const company::WorkContext& ctx, common::Operator& op,
                       const common::CalendarDate& date) {
    // A negative size means there is no file, so an empty payroll file still counts as present.
    if (common::FileSizeOf(ctx.CompanyFile(PayrollFileName(date.month))) >= 0) return true;
    op.ShowMessage(kNoMonthPayrollMessage);
    return false;
}

bool OpenMonth(company::WorkContext& ctx, common::Operator& op, char mode,
               const common::CalendarDate& date) {
    ctx.EmployeeList.ForEachEntry(' ');
    ctx.EmployeeList.ForEachEntry('F');
    ctx.PaymentPlaceList.ForEachEntry(' ');
    ctx.PaymentPlaceList.ForEachEntry('F');

    // Damaged coefficients are refused before anything is copied or computed.
    CheckMonthTaxTable(ctx.CompanyFolder, date.month);
    ctx.TaxTable = company::LoadTaxTable(ctx.CompanyFolder, date, op);
    // No labour-inspection commission is owed after 2010, whatever the file says.
    if (date.year > 2010) ctx.TaxTable.labour_inspection = 0;

    const std::filesystem::path month_file = ctx.CompanyFile(PayrollFileName(date.month));
    // This test comes after the tax table was replaced, so a false return still leaves
    // ctx.TaxTable and the lists changed.
    if (common::FileSizeOf(month_file) < 0) {
        op.ShowMessage(kNoMonthPayrollMessage);
        return false;
    }
    BuildMonthIndex(ctx.CompanyFolder, date, ctx.EmployeeList, ctx.PaymentPlaceList, mode);
    // An interrupted run is only announced; the month is already linked and still opens.
    if (const auto message = common::InterruptedRunMessage(ctx.CompanyFolder, date.month)) {
        op.ShowMessage(*message);
    }
    return true;
}

}  // namespace payroll
