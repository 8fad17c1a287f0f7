/*
 * Holds the table that ties each command name to its help texts and to the function that runs it.
 * The functions are declared here rather than in the header, so the table is the way other code
 * reaches them, through the Command pointer in its CommandInfo. A new command needs a declaration
 * with exactly this signature, a definition in namespace cli and a table entry; without the
 * definition the program doesn't link. The usage text is separate from the option sets a handler
 * gives to Args, so the two have to be changed together.
 */
#include "app/cli/commands.h"

namespace cli {

// Returns 1 when the check of the target files or the computation gives no result; lines left out
// or not converged are only reported and still return 0.
int RunCompute(const std::vector<std::string>& words);
int RunJournal(const std::vector<std::string>& words);
// Works through several companies at once, which is why the company lock and the permission to ask
// at the terminal are kept per thread in company_session.cpp.
int RunHeadless(const std::vector<std::string>& words);
// ROOT is a plain word, not an option. Args refuses plain words by default, so a handler parsing
// it that way has to raise max_positional to 1.
int RunDemo(const std::vector<std::string>& words);
// In its usage --close is nested inside --liquidation, so it has a meaning only together with that
// flag.
int RunPayrollCommand(const std::vector<std::string>& words);
// Has two modes: --check reads a single file and needs neither company nor date, while the other
// mode opens the company under a shared lock and writes the declaration.
int RunDeclaration(const std::vector<std::string>& words);
// --send and --outbox are alternatives: the first mails the slips, the second leaves the messages
// as .eml files. The SMTP password is deliberately not an option, and its sources are named in the
// usage summary.
int RunPaySlips(const std::vector<std::string>& words);
int RunExport(const std::vector<std::string>& words);
// Also writes the table SCARD.LST, the same file that card-table writes alone, so a change to that
// listing concerns both commands. It takes two dates, the working date and the transfer date.
int RunCardFile(const std::vector<std::string>& words);
int RunCardTable(const std::vector<std::string>& words);
int RunEmployees(const std::vector<std::string>& words);
// Takes --year, the new year to create, instead of a --date, because its source is December of the
// year before: --year 2025 starts from December 2024.
int RunRollover(const std::vector<std::string>& words);
// The previous month is the source of the new payroll file; the optional flags name the groups of
// data to which the forming applies.
int RunReform(const std::vector<std::string>& words);
// --percent and --amount exclude each other in the usage, since both set the advance for the lines
// of the month.
int RunAdvances(const std::vector<std::string>& words);
// Each --set item is a CODE:TYPE:VALUE triple, with commas between items, so one call can change
// several employees and types.
int RunDeductions(const std::vector<std::string>& words);
int RunTickets(const std::vector<std::string>& words);
int RunSheets(const std::vector<std::string>& words);
int RunRegister(const std::vector<std::string>& words);
// --deduction-check and --chart each replace the normal listings instead of adding to them.
int RunStatistics(const std::vector<std::string>& words);
// Works on a year, optionally up to --to-month, so it has no --date; --mode picks one kind of
// output per run.
int RunFiscalSheets(const std::vector<std::string>& words);
// The period is given as two MM.YYYY months, the form that MonthOption parses, and --previous-year
// names the folder for months before the company's current year, as a company folder holds one
// year.
int RunCertificate(const std::vector<std::string>& words);
// FILE is a plain word here too. Every row is checked before the first is stored, so a bad row
// late in the file doesn't leave the earlier ones imported.
int RunImport(const std::vector<std::string>& words);
// In --set an empty address is meaningful: "CODE=" removes the stored one.
int RunEmails(const std::vector<std::string>& words);
// --list takes "all" or names separated by commas, so one run can write several listings.
int RunPersonnel(const std::vector<std::string>& words);
int RunVacation(const std::vector<std::string>& words);
// Its usage has both --employees and --employee. Args compares whole names, so the two are never
// taken for each other.
int RunMedicalLeave(const std::vector<std::string>& words);
int RunOperators(const std::vector<std::string>& words);
// --company is optional: with it the values are the company's coefficients for the month, without
// it the values in force.
int RunRules(const std::vector<std::string>& words);
// The effect shows in the other commands: RunCompute refuses a closed month through
// RefuseClosedMonth, while RunDeclaration makes no such call because a declaration can still be
// written.
int RunCloseMonth(const std::vector<std::string>& words);
// --reason stands without brackets in the usage, so it is required; the text is kept in the
// journal. The level 50 condition applies only when the company has operators.
int RunReopenMonth(const std::vector<std::string>& words);

// Returns a reference to one shared table, so callers may keep pointers to its entries until the
// program ends. Nothing here checks for duplicate names, so each new name has to be unique.
const std::vector<CommandInfo>& Commands() {
    // Built once, on the first call, and constant afterwards. Entries follow the field order of
    // CommandInfo: name, usage, summary, function. The first three are string literals, so the raw
    // pointers stay valid.
    static const std::vector<CommandInfo> commands = {
        {"compute",
         "salarii-cli compute --company DIR --date DD.MM.YYYY [--results FILE] [--operator CODE] "
         "[--root DIR] [--quiet]",
         "computes every line of the month and writes it back", RunCompute},
        {"payroll",
         "salarii-cli payroll --company DIR --date DD.MM.YYYY [--listings DIR] [--liquidation "
         "[--close]] [--places CODES] [--payment all|cash|card] [--sort name|code] "
         "[--no-page-break] [--operator CODE] [--root DIR]",
         "the payroll run and every listing of the payroll lists", RunPayrollCommand},
        {"d112",
         "salarii-cli d112 --company DIR --date DD.MM.YYYY [--out DIR] [--operator CODE] "
         "[--root DIR] | salarii-cli d112 --check FILE",
         "writes the monthly declaration D112_*.XML, or checks a declaration file", RunDeclaration},
        {"payslips",
         "salarii-cli payslips --company DIR --date DD.MM.YYYY --out DIR [--places CODES] "
         "[--layout typeset|listing] [--protect [--password date|cnp|marca]] "
         "[--combined FILE] [--threads N] [--send | --outbox DIR] [--operator CODE] [--root DIR]",
         "the month's pay slips as one PDF per employee (code_name.pdf), protected on demand; "
         "--combined also writes all of them, two to an A4 sheet; --send mails each to its "
         "employee's address (SMTP settings {#521..{#526 of PROGRAME.CFG, the password in "
         "SALARII_SMTP_PASSWORD, a file of mode 600 or asked), --outbox writes the messages as "
         ".eml files instead",
         RunPaySlips},
        {"emails",
         "salarii-cli emails --company DIR --date DD.MM.YYYY [--set CODE=ADDRESS,...] "
         "[--operator CODE] [--root DIR]",
         "the employees' e-mail addresses for the pay slips (EMAILS.TXT), listed or set "
         "(an empty address removes one)",
         RunEmails},
        {"headless",
         "salarii-cli headless [--root DIR] [--date DD.MM.YYYY] [--jobs N] [--quiet] "
         "[--operator CODE] [--yes]",
         "computes the month of every registered company, N at a time (default: the cores)",
         RunHeadless},
        {"employees",
         "salarii-cli employees --company DIR --date DD.MM.YYYY [--all] [--by-place] "
         "[--operator CODE] [--root DIR]",
         "the employee grid of the month: code, name, payment place (* no line, X hired "
         "later, P left), leave",
         RunEmployees},
        {"demo", "salarii-cli demo ROOT [--employees N] [--date DD.MM.YYYY]",
         "creates a demonstration installation with one company at ROOT", RunDemo},
        {"personnel",
         "salarii-cli personnel --company DIR --date DD.MM.YYYY --list all|NAME,... "
         "[--sort list|occupation|short-occupation] [--operator CODE] [--root DIR]",
         "the personnel register's listings (EVID_TOT.LST ... ORD_LICH.LST); NAME: total, month, "
         "occupation, place, category, duration, norm, dependants, hired, left, active, "
         "contracts, by-hire-date, by-leave-date, by-termination-date",
         RunPersonnel},
        {"operators",
         "salarii-cli operators --company DIR --date DD.MM.YYYY --list [--operator CODE] "
         "[--root DIR]",
         "the operators listing XX of the local data folder", RunOperators},
        {"journal",
         "salarii-cli journal --company DIR [--employee CODE] [--month MM.YYYY] "
         "[--since DD.MM.YYYY] [--operator CODE] [--csv] [--login CODE] [--root DIR]",
         "who changed what: one line per changed field (when, operator, program and window or "
         "command, operation, month, file, employee, field, old -> new), or CSV",
         RunJournal},
        {"reform",
         "salarii-cli reform --company DIR --date DD.MM.YYYY [--advances] [--deductions] "
         "[--payment-places] [--bonuses] [--norm HOURS] [--yes] [--operator CODE] [--root DIR]",
         "forms the month's payroll file from the previous month", RunReform},
        {"export",
         "salarii-cli export --company DIR --date DD.MM.YYYY [--operator CODE] [--root DIR]",
         "writes the month's salary data EXPSAL.XLS and EXPSAL.LST", RunExport},
        {"card-table",
         "salarii-cli card-table --company DIR --date DD.MM.YYYY [--page-break] "
         "[--operator CODE] [--root DIR]",
         "writes the card transfer table SCARD.LST alone", RunCardTable},
        {"card-file",
         "salarii-cli card-file --company DIR --date DD.MM.YYYY --transfer-date DD.MM.YYYY "
         "[--out DIR] [--operator CODE] [--root DIR]",
         "writes the bank card file FCARD.DBF, FCARD.XLS and the table SCARD.LST", RunCardFile},
        {"rollover",
         "salarii-cli rollover --company DIR --year YYYY [--year-folder \\SALYYYY] [--yes] "
         "[--operator CODE] [--root DIR]",
         "creates the company's folder of the new year YYYY from December", RunRollover},
        {"advances",
         "salarii-cli advances --company DIR --date DD.MM.YYYY [--copy] [--cancel] "
         "[--percent P | --amount A] [--place N] [--lists [--kind all|cash|card] [--all-cash]] "
         "[--yes] [--operator CODE] [--root DIR]",
         "the month's advances: copied, cancelled, set for every line; AVANS.LST, CENAV.LST, "
         "STAT.LST",
         RunAdvances},
        {"deductions",
         "salarii-cli deductions --company DIR --date DD.MM.YYYY [--clear] [--copy] "
         "[--set CODE:TYPE:VALUE,...] [--list TYPE|all] [--yes] [--operator CODE] [--root DIR]",
         "the month's deductions by type; the list of one type or of all", RunDeductions},
        {"tickets",
         "salarii-cli tickets --company DIR --date DD.MM.YYYY [--value V] [--compute [--by-days]] "
         "[--series START] [--enter] [--cancel] [--lists] [--list pay|table|other-values] "
         "[--place N] [--all] [--yes] "
         "[--operator CODE] [--root DIR]",
         "meal tickets of ALTEmm.DAT: counted, numbered, entered into other income, listed",
         RunTickets},
        {"vacation",
         "salarii-cli vacation --company DIR --date DD.MM.YYYY --list pay|summary [--place N] "
         "[--employees CODES] [--in-days] [--employed-only] [--operator CODE] [--root DIR]",
         "the vacation listing CO.LST: the month's pay list, or the year's summary", RunVacation},
        {"medical-leave",
         "salarii-cli medical-leave --company DIR --date DD.MM.YYYY --list pay|by-place|base "
         "[--place N] [--employees CODES] [--employee CODE] [--operator CODE] [--root DIR]",
         "the medical-leave pay list CML.LST (by payment place too), or an employee's base CM.LST",
         RunMedicalLeave},
        {"sheets",
         "salarii-cli sheets --company DIR --date DD.MM.YYYY [--place N] [--export] "
         "[--without-timesheet] [--not-completed] [--no-page-break] [--operator CODE] [--root DIR]",
         "the month's attendance sheets PONTAJE.LST", RunSheets},
        {"register",
         "salarii-cli register --company DIR --date DD.MM.YYYY [--table] [--page-per-card] "
         "[--operator CODE] [--root DIR]",
         "the employee register: cards or the table EVIDE.LST (and EVIDE.XLS)", RunRegister},
        {"statistics",
         "salarii-cli statistics --company DIR --date DD.MM.YYYY [--place N] "
         "[--previous-year DIR] [--deduction-check [--start DD.MM.YYYY] [--end DD.MM.YYYY]] "
         "[--chart FILE.png|FILE.svg] [--operator CODE] [--root DIR]",
         "the headcount comparison COMPAR.LST and the statistics STATIST.LST, STATIST.XLS; "
         "with --deduction-check only the deduction check XX.LST of the local data folder; "
         "with --chart only the year's chart (gross, net, contributions, headcount by month)",
         RunStatistics},
        {"fiscal-sheets",
         "salarii-cli fiscal-sheets --company DIR --year YYYY [--to-month M] "
         "[--mode sheets|bordereau|taxes|export] [--employee CODE] [--place N] "
         "[--taxable-gross] [--copy-to DIR] [--operator CODE] [--root DIR]",
         "the year's fiscal sheets, bordereau, monthly taxes or export file 210_YYYY.TXT",
         RunFiscalSheets},
        {"certificate",
         "salarii-cli certificate --company DIR --employee CODE --from MM.YYYY --to MM.YYYY "
         "[--place N] [--previous-year DIR] [--medical-leave [--detailed]] [--operator CODE] "
         "[--root DIR]",
         "the income certificate ADEV.LST, ADEV.XLS (and LISTCM.LST, LISTCM.XLS)", RunCertificate},
        {"import",
         "salarii-cli import --company DIR --date DD.MM.YYYY "
         "--kind pontaj|avansuri|retineri|tichete|concedii|angajati|medicale FILE [--dry-run] "
         "[--operator CODE] [--root DIR]",
         "the month's inputs and new employees from a CSV file (; , or TAB), every row checked "
         "before any is stored",
         RunImport},
        {"rules", "salarii-cli rules --date DD.MM.YYYY [--company DIR] [--root DIR]",
         "the rules and values the month is computed with (the company's coefficients of the "
         "month, or the values in force)",
         RunRules},
        {"close-month",
         "salarii-cli close-month --company DIR --date DD.MM.YYYY [--operator CODE] [--root DIR]",
         "closes the month: every change of it is refused until an administrator reopens it; "
         "its listings, pay slips and declaration can still be printed",
         RunCloseMonth},
        {"reopen-month",
         "salarii-cli reopen-month --company DIR --date DD.MM.YYYY --reason TEXT "
         "[--operator CODE] [--root DIR]",
         "reopens a closed month (an operator of level 50 when the company has operators); the "
         "reason goes into the journal",
         RunReopenMonth},
    };
    return commands;
}

}  // namespace cli
