/*
 * Turns a chosen company folder into the working state the windows share, and prepares single
 * months on top of it. LoadCompanyContext runs first: it fills the lists, the settings and the
 * working year, and its employee index is what OpenMonth later links to a month's payroll lines.
 * Both write into the WorkContext passed to them, and company files are found through its
 * CompanyFolder, so that must be set beforehand. Missing files are reported through the operator
 * and a false result.
 */
#include "shell/work_context.h"

#include <algorithm>
#include <cstdio>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/operator.h"
#include "common/record_file.h"
#include "common/settings.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_files.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kIncomeFile = personnel::kIncomeFileName;
constexpr std::string_view kEmployeeFile = personnel::kEmployeeFileName;

}  // namespace

// Built on the first call and kept until the program exits; every caller gets a reference to the
// same object.
WorkContext& Context() {
    static WorkContext context;
    return context;
}

int ReadWorkingYear(const fs::path& company_folder) {
    const fs::path nomen = common::FileIn(company_folder, "NOMEN.DAT");
    // A negative size means the file is missing. The 0 returned then tells LoadCompanyContext to
    // keep the year it has.
    if (common::FileSizeOf(nomen) < 0) return 0;
    const auto lines = common::ReadLines(nomen);
    return lines.size() >= 2 ? common::TextToInt(lines[1]) : 0;
}

std::string MonthPayrollFileName(int month) {
    return payroll::PayrollFileName(month);
}

common::CalendarDate LastDayOfMonth(int month, int year) {
    common::CalendarDate date;
    // The first SetDate sets February of the table for this year.
    common::SetDate(date, 1, month, year);
    // The range test keeps the index inside the table; a month outside 1..12 takes 31. For month 2
    // of 2024 the table now holds 29 at index 1, so the second SetDate gives 29 February.
    const int last = (month >= 1 && month <= 12) ? common::MonthLengths[month - 1] : 31;
    common::SetDate(date, last, month, year);
    return date;
}

void LoadCompanyContext(WorkContext& ctx, common::Operator& op, const LoginWindow& login) {
    // Comes before any list is touched: a login that ends by exception leaves the lists as they
    // were.
    Login(ctx, login);

    ctx.CorList.InitList('S', "", "", ' ');
    ctx.PaymentPlaceList.InitList('S', "", "", ' ');
    ctx.EmployeeList.InitList('S', "", "", ' ');
    ctx.HealthHouseList.InitList('S', "", "", ' ');
    common::LoadCodeList(ctx.CompanyFolder, common::kHealthHouseFile, ctx.HealthHouseList);
    common::LoadCodeList(ctx.CompanyFolder, common::kPaymentPlaceFile, ctx.PaymentPlaceList);
    common::LoadCorList(common::CorListFile(), ctx.CorList);

    // The result is ignored on purpose of the flow below: a company without its employee files
    // still gets its settings and working year. CorList must be loaded by now, as the index build
    // receives it.
    LoadEmployeeList(ctx, op, ctx.EmployeeList);

    const fs::path payroll_settings = ctx.CompanyFile(common::kPayrollSettingsFile);
    ctx.AllowSalaryPercent = common::ReadIntSetting(
        payroll_settings, common::kAllowSalaryPercentKey, ctx.AllowSalaryPercent);
    ctx.DefaultLeaveDays = common::ReadIntSetting(payroll_settings, common::kDefaultLeaveDaysKey,
                                                  ctx.DefaultLeaveDays);
    ctx.RuleCutoffDate = common::ReadRuleCutoffDate(ctx.CompanyFolder, ctx.RuleCutoffDate);

    if (const int year = ReadWorkingYear(ctx.CompanyFolder); year != 0) ctx.WorkingYear = year;

    // Day and month stay; a 29 February moved to a common year becomes the 28th.
    const int month = ctx.WorkingDate.month >= 1 && ctx.WorkingDate.month <= 12
                          ? ctx.WorkingDate.month
                          : ctx.WorkingMonth;
    // Needs the year settled above, since the length of February depends on it. A day that fits is
    // unchanged: the 15th stays the 15th.
    const common::CalendarDate last = LastDayOfMonth(month, ctx.WorkingYear);
    const int day = std::min<int>(ctx.WorkingDate.day, last.day);
    common::SetDate(ctx.WorkingDate, day, month, ctx.WorkingYear);
}

bool LoadEmployeeList(WorkContext& ctx, common::Operator& op, common::lnom_ob& list) {
    ReadCompanySettings(ctx.CompanyFolder, ctx.CompanySettings, op);
    // Emptied before the file checks, so a false return never leaves another company's employees
    // in the list.
    list.InitList('S', "", "", ' ');
    // Only a missing file stops here; one of zero length, as CreateEmptyCompanyFiles leaves it,
    // goes on to the index build.
    if (common::FileSizeOf(ctx.CompanyFile(kIncomeFile)) == -1) {
        op.ShowMessage(
            " Lipsa fisier evidenta. Pentru deschidere societate executati \"SOCIETATE NOUA\" "
            "din meniul INTRETINERE");
        return false;
    }
    if (common::FileSizeOf(ctx.CompanyFile(kEmployeeFile)) == -1) {
        op.ShowMessage(" Lipsa fisier venituri evidenta ");
        return false;
    }
    personnel::BuildEmployeeIndex(ctx.CompanyFolder, list, &ctx.CorList, op);
    return true;
}

bool CheckMonthPayroll(const WorkContext& ctx, common::Operator& op,
                       const common::CalendarDate& date) {
    // The file name carries the month but no year, so only date.month counts. An empty file is
    // accepted as present.
    if (common::FileSizeOf(ctx.CompanyFile(MonthPayrollFileName(date.month))) >= 0) return true;
    op.ShowMessage(kNoMonthPayrollMessage);
    return false;
}

bool CreateEmptyCompanyFiles(WorkContext& ctx, common::Operator& op) {
    // This first question is asked only when the file has content; a missing or empty one goes
    // straight to the second.
    if (common::FileSizeOf(ctx.CompanyFile(kIncomeFile)) > 0 &&
        !op.Confirm("EVIDENTA EXISTA, CONTINUATI? ")) {
        return false;
    }
    if (!op.Confirm(" VETI INCEPE LUCRUL IN LUNA " + common::TwoDigits(ctx.WorkingMonth) +
                    " SUNTETI DE CORD?")) {
        return false;
    }
    // Payroll files of months other than WorkingMonth are left alone.
    for (const std::string& name : {std::string(kEmployeeFile), std::string(kIncomeFile),
                                    MonthPayrollFileName(ctx.WorkingMonth)}) {
        common::WriteFileAtomic(ctx.CompanyFile(name), "");
    }
    // The index of the files just emptied: no entry may keep a slot that is gone.
    ctx.EmployeeList.ClearList();
    return true;
}

bool OpenMonth(WorkContext& ctx, common::Operator& op, char mode,
               const common::CalendarDate& date) {
    // Clearing comes before BuildMonthIndex, which works on these same two lists; done after it,
    // the clearing would undo its links.
    ctx.EmployeeList.ForEachEntry(' ');
    ctx.EmployeeList.ForEachEntry('F');
    ctx.PaymentPlaceList.ForEachEntry(' ');
    ctx.PaymentPlaceList.ForEachEntry('F');

    // Replaced before the payroll file is checked, so ctx.TaxTable belongs to the new month even
    // when this returns false.
    ctx.TaxTable = LoadTaxTable(ctx.CompanyFolder, date, op);

    const fs::path month_file = ctx.CompanyFile(MonthPayrollFileName(date.month));
    if (common::FileSizeOf(month_file) < 0) {
        op.ShowMessage(kNoMonthPayrollMessage);
        return false;
    }
    const payroll::MonthIndexResult index = payroll::BuildMonthIndex(
        ctx.CompanyFolder, date, ctx.EmployeeList, ctx.PaymentPlaceList, mode);
    // An incomplete record at the end is reported but does not stop the month from opening.
    if (index.tail_bytes != 0) {
        op.ShowMessage(common::PartialRecordMessage(month_file, index.tail_bytes));
    }
    return true;
}

}  // namespace shell
