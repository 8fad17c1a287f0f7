#pragma once
// Opening a company for a command: folder, working date, login and context.

#include <filesystem>
#include <string>

#include "app/cli/cli_args.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "company/work_context.h"

namespace cli {

// The installation root: with --company the installation that holds the
// company (found by walking up to its common files TP55/SAL2010); a --root that
// does not hold the company is refused (FileError). Without --company, --root
// or the default root.
void ApplyRootOption(const Args& args);

// --date DD.MM.YYYY, refused unless it is a valid date.
common::CalendarDate RequireDate(const Args& args);

// Sets the company folder and working date, logs in (--operator CODE with the
// password of SALARII_PASSWORD or asked on the terminal when the company has
// operators) and loads the company context. A refused login throws
// common::ApplicationEnd and nothing is touched.
void OpenCompany(company::WorkContext& ctx, common::CliOperator& op, const Args& args,
                 const common::CalendarDate& date);

// The month of `date` is of the company's working year (NOMEN.DAT line 2),
// as in the windows; else UsageError and nothing is computed. The batch job
// uses it; an explicit compute --date only warns.
void CheckWorkingYear(const company::WorkContext& ctx, const common::CalendarDate& date);

// --company DIR as an absolute folder; UsageError when absent or empty.
std::filesystem::path CompanyFolderOption(const Args& args);

}  // namespace cli
