#pragma once
// Opening a company for a command: folder, working date, login and context.

#include <filesystem>
#include <optional>
#include <string>

#include "app/cli/cli_args.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/company_lock.h"
#include "company/operators.h"
#include "company/work_context.h"

namespace cli {

// The installation root: with --company the installation that holds the
// company (found by walking up to its common files TP55/SAL2010); a --root that
// does not hold the company is refused (FileError). Without --company, --root
// or the default root.
void ApplyRootOption(const Args& args);

// --date DD.MM.YYYY, refused unless it is a valid date.
common::CalendarDate RequireDate(const Args& args);

// Whether a command takes a date of another year than the company's working
// year: only those that write nothing do (they read what they find).
enum class OtherYear { kRefused, kAllowed };

// Sets the company folder and working date, logs in (--operator CODE with the
// password of SALARII_PASSWORD or asked on the terminal when the company has
// operators) and loads the company context. A refused login throws
// common::ApplicationEnd and nothing is touched; so does, first of all, a date
// outside the working year unless `other_year` allows it (CheckWorkingYear).
//
// The company lock is held from here to the end of the command (or to the
// next OpenCompany of a batch on the same thread): exclusive for a command
// that changes the company's data, shared for one that only reads it
// (listings, exports).
void OpenCompany(company::WorkContext& ctx, common::CliOperator& op, const Args& args,
                 const common::CalendarDate& date,
                 common::LockKind lock = common::LockKind::kExclusive,
                 OtherYear other_year = OtherYear::kRefused);
// The command line's login: the operator `operator_code` (given by `option`)
// with the password of SALARII_PASSWORD or asked on the terminal; refused
// with common::ApplicationEnd.
company::LoginWindow CliLogin(std::optional<std::string> operator_code, std::string option);
// Lets go of the company held by the last OpenCompany of this thread.
void CloseCompany();

// While it lives, OpenCompany on this thread asks nothing at the terminal: a
// password comes from SALARII_PASSWORD only (companies computed side by side
// cannot share the keyboard).
class NoTerminalQuestions {
  public:
    NoTerminalQuestions();
    ~NoTerminalQuestions();
    NoTerminalQuestions(const NoTerminalQuestions&) = delete;
    NoTerminalQuestions& operator=(const NoTerminalQuestions&) = delete;

  private:
    bool saved_;
};

// The month of `date` is of the company's working year (NOMEN.DAT line 2; a
// company without one takes any year), as in the windows; else
// common::ApplicationEnd with exit code 2 and a one-line message, before
// anything of the company is opened.
void CheckWorkingYear(const std::filesystem::path& company_folder,
                      const common::CalendarDate& date);

// --company DIR as an absolute folder; UsageError when absent or empty.
std::filesystem::path CompanyFolderOption(const Args& args);

}  // namespace cli
