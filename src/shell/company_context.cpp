/*
 * Brings a company's folder into the work context and, on a separate path, empties its files for a
 * fresh start. LoadCompanyContext logs the operator in, then takes a shared lock under which it
 * finishes interrupted writes, looks for outside changes and reads the lists, the employees, the
 * settings and the working year, in that order. CreateEmptyCompanyFiles asks, backs up and then
 * erases in one transaction, so a refusal or a failed copy stops it before the first file is
 * touched.
 */
#include "shell/company_context.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "benefits/journal_layouts.h"
#include "common/company_lock.h"
#include "common/encoding.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/file_transaction.h"
#include "common/journal.h"
#include "common/nomenclature.h"
#include "common/numeric.h"
#include "common/operator.h"
#include "common/record_file.h"
#include "common/record_limits.h"
#include "common/safe_write.h"
#include "common/settings.h"
#include "company/journal_layouts.h"
#include "payroll/journal_layouts.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_files.h"
#include "personnel/employee_list.h"
#include "personnel/journal_layouts.h"

namespace shell {

namespace fs = std::filesystem;
using company::WorkContext;

// The operator and both flags are reset first, so nothing of a previously open company survives
// when this one has no operators file.
void Login(WorkContext& ctx, const company::LoginWindow& window) {
    ctx.CurrentOperator = company::NoOperator();
    ctx.OperatorsFilePresent = false;
    ctx.RestrictOperatorEditing = false;
    const fs::path operators = company::OperatorsFile(ctx.CompanyFolder);
    // A missing file and an empty one are treated alike: the company works without operators, no
    // window is shown and the last-operator file is not written.
    if (common::FileSizeOf(operators) <= 0) return;
    // A damaged operators file is refused before anyone is asked to log in.
    company::ReadOperatorRecords(operators);
    ctx.OperatorsFilePresent = true;
    // Set before the window runs, because the window receives the context and can already depend
    // on both flags.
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

// The flag is static, so repeated calls, also from several threads, register the layouts a single
// time.
void RegisterJournalLayouts() {
    static std::once_flag once;
    std::call_once(once, [] {
        company::RegisterJournalLayouts();
        personnel::RegisterJournalLayouts();
        payroll::RegisterJournalLayouts();
        benefits::RegisterJournalLayouts();
    });
}

void LoadCompanyContext(WorkContext& ctx, common::Operator& op, const company::LoginWindow& login) {
    RegisterJournalLayouts();
    Login(ctx, login);
    // A negative code means that nobody is logged in. The holder's text is set before the lock
    // below is taken, so that the lock can carry the operator's code and name.
    if (ctx.CurrentOperator.Code() >= 0) {
        common::SetLockHolderOperator(std::to_string(ctx.CurrentOperator.Code()) + " " +
                                      ctx.CurrentOperator.name);
    }

    // Read as one: no writer of another program between the files read here.
    common::CompanyLock lock(ctx.CompanyFolder, common::LockKind::kShared, "DESCHIDERE SOCIETATE");
    // What an operation killed on this company left is finished first.
    for (const std::string& done : common::CompleteInterruptedWrites(ctx.CompanyFolder)) {
        op.ShowMessage(done);
    }
    // Runs after the interrupted writes are finished, so the comparison sees the files in their
    // completed state and not halfway through an operation.
    if (const auto outside = common::CheckOutsideChanges(ctx.CompanyFolder)) {
        op.ShowMessage(*outside);
    }

    ctx.CorList.InitList('S', "", "", ' ');
    ctx.PaymentPlaceList.InitList('S', "", "", ' ');
    ctx.EmployeeList.InitList('S', "", "", ' ');
    ctx.HealthHouseList.InitList('S', "", "", ' ');
    // The company's lists are text: binary bytes are a damaged copy, not names.
    for (const std::string_view name : {common::kHealthHouseFile, common::kPaymentPlaceFile}) {
        const fs::path file = ctx.CompanyFile(name);
        // A file that is missing or empty has nothing to check and goes on to the loading below.
        // The check stands before LoadCodeList so that damaged content does not reach the lists.
        if (common::FileSizeOf(file) > 0) {
            common::RefuseBinaryText(file, common::ReadWholeFile(file), common::kCompanyNotOpened);
        }
    }
    common::LoadCodeList(ctx.CompanyFolder, common::kHealthHouseFile, ctx.HealthHouseList);
    common::LoadCodeList(ctx.CompanyFolder, common::kPaymentPlaceFile, ctx.PaymentPlaceList);
    common::LoadCorList(common::CorListFile(), ctx.CorList);

    personnel::LoadEmployeeList(ctx, op, ctx.EmployeeList);

    const fs::path payroll_settings = ctx.CompanyFile(common::kPayrollSettingsFile);
    // The value already in the context is handed over as the default, so a company without the key
    // keeps it. The same holds for the leave days and the cutoff date below.
    ctx.AllowSalaryPercent = common::ReadIntSetting(
        payroll_settings, common::kAllowSalaryPercentKey, ctx.AllowSalaryPercent);
    ctx.DefaultLeaveDays = common::ReadIntSetting(payroll_settings, common::kDefaultLeaveDaysKey,
                                                  ctx.DefaultLeaveDays);
    ctx.RuleCutoffDate = common::ReadRuleCutoffDate(ctx.CompanyFolder, ctx.RuleCutoffDate);

    // A year of 0 means that none was read; the context then keeps the year it had. This must come
    // before the date is rebuilt, since the length of February depends on the year.
    if (const int year = company::ReadWorkingYear(ctx.CompanyFolder); year != 0)
        ctx.WorkingYear = year;

    // Day and month stay; a 29 February moved to a common year becomes the 28th.
    const int month = ctx.WorkingDate.month >= 1 && ctx.WorkingDate.month <= 12
                          ? ctx.WorkingDate.month
                          : ctx.WorkingMonth;
    // A month outside 1..12 in WorkingDate is replaced by WorkingMonth, and the day is cut to that
    // month's length: day 31 with WorkingMonth 4 gives the 30th.
    const common::CalendarDate last = company::LastDayOfMonth(month, ctx.WorkingYear);
    const int day = std::min<int>(ctx.WorkingDate.day, last.day);
    common::SetDate(ctx.WorkingDate, day, month, ctx.WorkingYear);
}

// Uses local time, to the second: 5 March 2011 at 14:07:09 gives COPIE_20110305_140709. Two calls
// within one second give the same name, which the caller has to resolve.
std::string NewBackupName(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "COPIE_%Y%m%d_%H%M%S", &local);
    return text;
}

// The order is what protects the data: questions, then the backup, then the emptying. The early
// returns all lie before the transaction, so false means that the three files were not touched.
bool CreateEmptyCompanyFiles(WorkContext& ctx, common::Operator& op) {
    const std::vector<std::string> emptied = {std::string(personnel::kEmployeeFileName),
                                              std::string(personnel::kIncomeFileName),
                                              payroll::PayrollFileName(ctx.WorkingMonth)};
    bool has_data = false;
    for (const std::string& name : emptied) {
        if (common::FileSizeOf(ctx.CompanyFile(name)) > 0) has_data = true;
    }
    // What the two questions must say before anything is erased.
    std::string erased;
    fs::path backup = ctx.CompanyFolder / NewBackupName(std::time(nullptr));
    // A name for which FileSizeOf is not negative counts as taken. The next attempts end in _2, _3
    // and so on, which keeps an earlier backup of the same second from being mixed with this one.
    for (int n = 2; common::FileSizeOf(backup) >= 0; ++n) {
        backup = ctx.CompanyFolder / (NewBackupName(std::time(nullptr)) + "_" + std::to_string(n));
    }
    if (has_data) {
        erased = "\nSE STERG TOTI ANGAJATII (" + emptied[0] + ", " + emptied[1] +
                 ") SI STATUL LUNII " + common::TwoDigits(ctx.WorkingMonth) + " (" + emptied[2] +
                 ").\nINAINTE, FISIERELE SOCIETATII SE COPIAZA IN " +
                 common::Utf8ToStored(backup.string());
    }
    // This first question is asked only when the income file holds data; the second one below is
    // asked in every case, so a new company gets a single question.
    if (common::FileSizeOf(ctx.CompanyFile(personnel::kIncomeFileName)) > 0 &&
        !op.Confirm("EVIDENTA EXISTA, CONTINUATI? " + erased)) {
        return false;
    }
    if (!op.Confirm(" VETI INCEPE LUCRUL IN LUNA " + common::TwoDigits(ctx.WorkingMonth) +
                    " SUNTETI DE CORD?" + erased)) {
        return false;
    }
    // With nothing to lose no backup is made, and the folder name chosen above stays unused.
    if (has_data) {
        try {
            common::BackupFolderFiles(ctx.CompanyFolder, backup.filename().string());
        } catch (const common::FileError& e) {
            op.ShowMessage(std::string(kNoBackupMessage) + common::Utf8ToStored(e.what()));
            return false;
        }
    }
    {
        // The three files are emptied together, or none is.
        common::FileTransaction tx(ctx.CompanyFolder, "GOLIRE", ctx.WorkingMonth,
                                   "GOLIREA FISIERELOR SOCIETATII");
        // Each name gets empty content inside the transaction, and Commit ends it. An exception
        // before Commit leaves the block without reaching the clearing of the employee list.
        for (const std::string& name : emptied) common::WriteFileAtomic(ctx.CompanyFile(name), "");
        tx.Commit();
    }
    // The index of the files just emptied: no entry may keep a slot that is gone.
    ctx.EmployeeList.ClearList();
    return true;
}

}  // namespace shell
