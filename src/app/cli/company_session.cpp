/*
 * Prepares everything a command needs before it touches a company: the installation root, the
 * checked date, the lock and the logged-in context. A command calls ApplyRootOption first, because
 * OpenCompany takes the program folder from the root set there, and then OpenCompany, which
 * checks, locks, fills the context and loads it with the login callback from CliLogin. The lock
 * and the permission to ask questions are thread-local, so companies opened on different threads
 * don't disturb each other.
 */
#include "app/cli/company_session.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/program_settings.h"
#include "company/operators.h"
#include "shell/company_context.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

// The installation a command works in. With --company it is the one that holds
// the company: its common files (holidays, COR list, program settings) and its
// local data folder, never another installation's and never the default one.
fs::path InstallationRootFor(const Args& args) {
    const auto root = args.Get("root");
    if (!args.Has("company")) {
        return root ? fs::absolute(*root) : common::DefaultInstallationRoot();
    }
    const fs::path company = CompanyFolderOption(args);
    if (!fs::is_directory(company)) {
        throw common::FileError("NU EXISTA DIRECTORUL SOCIETATII " + company.string(), company);
    }
    const std::optional<fs::path> own = common::InstallationOf(company);
    if (root) {
        const fs::path given = fs::absolute(*root);
        std::error_code ec;
        // When the company's own installation is known, --root has to be that same directory, and
        // a comparison that fails with an error counts as different. Otherwise it is enough that
        // the given root contains the company.
        if (own ? fs::equivalent(given, *own, ec) : common::FolderHolds(given, company)) {
            return given;
        }
        throw common::FileError("--root " + given.string() +
                                    (own ? " nu este instalarea societatii " + company.string() +
                                               ": instalarea ei este " + own->string()
                                         : " nu contine societatea " + company.string()),
                                given);
    }
    if (own) return *own;
    // A root set for the session still serves a company without common files.
    if (std::getenv("SALARII_ROOT") &&
        common::FolderHolds(common::DefaultInstallationRoot(), company)) {
        return common::DefaultInstallationRoot();
    }
    throw common::FileError("nu gasesc instalarea societatii " + company.string() +
                                ": niciun director TP55/SAL2010 deasupra ei; dati --root",
                            company);
}

}  // namespace

// The root is set before the settings are applied, so that they come from the chosen installation.
void ApplyRootOption(const Args& args) {
    common::SetInstallationRoot(InstallationRootFor(args));
    common::ApplyProgramSettings();
}

common::CalendarDate RequireDate(const Args& args) {
    args.Require("date");
    // Require has already thrown if the option is absent, so the optional holds a value here.
    return *args.GetDate("date");
}

namespace {

// Each thread starts with true; NoTerminalQuestions changes it only for the thread that creates
// the guard.
thread_local bool terminal_questions = true;

// The password never appears on the screen, in a message or in a log.
std::string AskPassword() {
    // The variable wins over the terminal, and an empty value still counts as an answer.
    if (const char* env = std::getenv("SALARII_PASSWORD")) return env;
    if (!terminal_questions || !isatty(STDIN_FILENO)) {
        throw common::ApplicationEnd(
            "parola lipseste: setati SALARII_PASSWORD sau rulati de la un terminal", 1);
    }
    // The prompt goes to stderr so that redirected standard output holds only results.
    std::fputs("Parola: ", stderr);
    std::fflush(stderr);
    termios old{};
    tcgetattr(STDIN_FILENO, &old);
    termios quiet = old;
    // Only the echo is turned off; line editing keeps working, so getline still receives a whole
    // line.
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::string typed;
    std::getline(std::cin, typed);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    std::fputs("\n", stderr);
    return typed;
}

}  // namespace

namespace {
// Per thread: the companies of a batch computed side by side each hold their own.
std::unique_ptr<common::CompanyLock>& CommandLock() {
    // Also released when its thread ends, if nobody calls CloseCompany.
    thread_local std::unique_ptr<common::CompanyLock> lock;
    return lock;
}
}  // namespace

void CloseCompany() {
    CommandLock().reset();
}

// The earlier value is saved rather than assumed true, so nested guards unwind correctly.
NoTerminalQuestions::NoTerminalQuestions() : saved_(terminal_questions) {
    terminal_questions = false;
}
NoTerminalQuestions::~NoTerminalQuestions() {
    terminal_questions = saved_;
}

void OpenCompany(company::WorkContext& ctx, common::CliOperator& op, const Args& args,
                 const common::CalendarDate& date, common::LockKind lock, OtherYear other_year) {
    const fs::path folder = CompanyFolderOption(args);
    if (common::FileSizeOf(folder) < 0 || !fs::is_directory(folder)) {
        throw common::FileError("NU EXISTA DIRECTORUL SOCIETATII " + folder.string(), folder);
    }
    // Comes before the lock, so a refused date neither takes this company nor lets go of the one
    // held.
    if (other_year == OtherYear::kRefused) CheckWorkingYear(folder, date);
    // The old lock has to go first: the assignment below builds the new lock before it destroys
    // the old one, and the same company opened twice would meet its own lock.
    CloseCompany();
    CommandLock() = std::make_unique<common::CompanyLock>(folder, lock);
    ctx.ProgramFolder = common::CommonFolder();
    ctx.CompanyFolder = folder;
    ctx.WorkingDate = date;
    ctx.WorkingMonth = date.month;
    ctx.WorkingYear = date.year;

    shell::LoadCompanyContext(ctx, op, CliLogin(args.Get("operator"), "--operator"));
}

// Nothing is checked until the returned callback runs. It captures copies, since the parameters
// are gone by then.
company::LoginWindow CliLogin(std::optional<std::string> operator_code, std::string option) {
    return [operator_code, option](company::WorkContext& c) {
        if (!operator_code) {
            throw common::ApplicationEnd(
                "societatea are operatori: dati " + option + " COD (parola in SALARII_PASSWORD)",
                1);
        }
        company::LoginSession session(c);
        // The code is looked up before the password is asked, so an unknown operator causes no
        // prompt.
        if (!session.LeaveCode(*operator_code).found) {
            throw common::ApplicationEnd("operator necunoscut: " + *operator_code, 1);
        }
        if (!session.LeavePassword(AskPassword())) {
            throw common::ApplicationEnd("parola gresita pentru operatorul " + *operator_code, 1);
        }
    };
}

void CheckWorkingYear(const fs::path& company_folder, const common::CalendarDate& date) {
    const int year = company::ReadWorkingYear(company_folder);
    // Year 0 stands for a company without a working year and accepts any date. With 2024 stored,
    // 15.01.2025 ends the command with exit code 2.
    if (year != 0 && year != date.year) {
        // The files of a company folder are of its one year: a month of another
        // year would be written, or labelled, with figures that are not its own.
        throw common::ApplicationEnd("data " + common::FormatDate(date) +
                                         " nu este in anul de lucru " + std::to_string(year) +
                                         " al societatii " + company_folder.string() +
                                         " (NOMEN.DAT): nu s-a scris nimic",
                                     2);
    }
}

fs::path CompanyFolderOption(const Args& args) {
    const std::string given = args.Require("company");
    // "--company=" passes Require with an empty text, so it needs its own check.
    if (given.empty()) throw UsageError("--company cere directorul societatii");
    return fs::absolute(given);
}

}  // namespace cli
