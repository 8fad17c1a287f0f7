#include "shell/company_context.h"

#include <algorithm>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/nomenclature.h"
#include "common/numeric.h"
#include "common/operator.h"
#include "common/settings.h"
#include "common/record_file.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_files.h"
#include "personnel/employee_list.h"

namespace shell {

namespace fs = std::filesystem;
using company::WorkContext;

void Login(WorkContext& ctx, const company::LoginWindow& window) {
    ctx.CurrentOperator = company::NoOperator();
    ctx.OperatorsFilePresent = false;
    ctx.RestrictOperatorEditing = false;
    if (common::FileSizeOf(company::OperatorsFile(ctx.CompanyFolder)) <= 0) return;
    ctx.OperatorsFilePresent = true;
    ctx.RestrictOperatorEditing =
        common::ReadIntSetting(ctx.CompanyFile(common::kGeneralSettingsFile),
                               common::kRestrictOperatorEditingKey,
                               common::kRestrictOperatorEditingDefault) != 0;
    if (!window) return;
    window(ctx);
    try {
        company::WriteLastOperator(ctx.CurrentOperator.Code());
    } catch (const common::FileError&) {
        // Only a convenience for the next login on this computer.
    }
}

void LoadCompanyContext(WorkContext& ctx, common::Operator& op, const company::LoginWindow& login) {
    Login(ctx, login);

    ctx.CorList.InitList('S', "", "", ' ');
    ctx.PaymentPlaceList.InitList('S', "", "", ' ');
    ctx.EmployeeList.InitList('S', "", "", ' ');
    ctx.HealthHouseList.InitList('S', "", "", ' ');
    common::LoadCodeList(ctx.CompanyFolder, common::kHealthHouseFile, ctx.HealthHouseList);
    common::LoadCodeList(ctx.CompanyFolder, common::kPaymentPlaceFile, ctx.PaymentPlaceList);
    common::LoadCorList(common::CorListFile(), ctx.CorList);

    personnel::LoadEmployeeList(ctx, op, ctx.EmployeeList);

    const fs::path payroll_settings = ctx.CompanyFile(common::kPayrollSettingsFile);
    ctx.AllowSalaryPercent = common::ReadIntSetting(
        payroll_settings, common::kAllowSalaryPercentKey, ctx.AllowSalaryPercent);
    ctx.DefaultLeaveDays = common::ReadIntSetting(payroll_settings, common::kDefaultLeaveDaysKey,
                                                  ctx.DefaultLeaveDays);
    ctx.RuleCutoffDate = common::ReadRuleCutoffDate(ctx.CompanyFolder, ctx.RuleCutoffDate);

    if (const int year = company::ReadWorkingYear(ctx.CompanyFolder); year != 0) ctx.WorkingYear = year;

    // Day and month stay; a 29 February moved to a common year becomes the 28th.
    const int month = ctx.WorkingDate.month >= 1 && ctx.WorkingDate.month <= 12
                          ? ctx.WorkingDate.month
                          : ctx.WorkingMonth;
    const common::CalendarDate last = company::LastDayOfMonth(month, ctx.WorkingYear);
    const int day = std::min<int>(ctx.WorkingDate.day, last.day);
    common::SetDate(ctx.WorkingDate, day, month, ctx.WorkingYear);
}

bool CreateEmptyCompanyFiles(WorkContext& ctx, common::Operator& op) {
    if (common::FileSizeOf(ctx.CompanyFile(personnel::kIncomeFileName)) > 0 &&
        !op.Confirm("EVIDENTA EXISTA, CONTINUATI? ")) {
        return false;
    }
    if (!op.Confirm(" VETI INCEPE LUCRUL IN LUNA " + common::TwoDigits(ctx.WorkingMonth) +
                    " SUNTETI DE CORD?")) {
        return false;
    }
    for (const std::string& name : {std::string(personnel::kEmployeeFileName), std::string(personnel::kIncomeFileName),
                                    payroll::PayrollFileName(ctx.WorkingMonth)}) {
        common::WriteFileAtomic(ctx.CompanyFile(name), "");
    }
    // The index of the files just emptied: no entry may keep a slot that is gone.
    ctx.EmployeeList.ClearList();
    return true;
}

}  // namespace shell
