#include "app/cli/commands.h"

namespace cli {

int RunCompute(const std::vector<std::string>& words);
int RunHeadless(const std::vector<std::string>& words);
int RunDemo(const std::vector<std::string>& words);
int RunPayrollCommand(const std::vector<std::string>& words);
int RunDeclaration(const std::vector<std::string>& words);
int RunPaySlips(const std::vector<std::string>& words);
int RunExport(const std::vector<std::string>& words);
int RunCardFile(const std::vector<std::string>& words);
int RunEmployees(const std::vector<std::string>& words);
int RunRollover(const std::vector<std::string>& words);
int RunReform(const std::vector<std::string>& words);
int RunAdvances(const std::vector<std::string>& words);
int RunDeductions(const std::vector<std::string>& words);
int RunTickets(const std::vector<std::string>& words);
int RunSheets(const std::vector<std::string>& words);
int RunRegister(const std::vector<std::string>& words);
int RunStatistics(const std::vector<std::string>& words);
int RunFiscalSheets(const std::vector<std::string>& words);
int RunCertificate(const std::vector<std::string>& words);
int RunImport(const std::vector<std::string>& words);
int RunRules(const std::vector<std::string>& words);

const std::vector<CommandInfo>& Commands() {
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
         "writes the monthly declaration D112_*.XML, or checks a declaration file",
         RunDeclaration},
        {"payslips",
         "salarii-cli payslips --company DIR --date DD.MM.YYYY --out DIR [--places CODES] "
         "[--operator CODE] [--root DIR]",
         "the month's pay slips as one PDF per employee (code_name.pdf)", RunPaySlips},
        {"headless", "salarii-cli headless [--root DIR] [--date DD.MM.YYYY] [--operator CODE]",
         "computes the month of every registered company (the batch main job)", RunHeadless},
        {"employees",
         "salarii-cli employees --company DIR --date DD.MM.YYYY [--all] [--by-place] "
         "[--operator CODE] [--root DIR]",
         "the employee grid of the month: code, name, payment place (* no line, X hired "
         "later, P left), leave",
         RunEmployees},
        {"demo", "salarii-cli demo ROOT [--employees N] [--date DD.MM.YYYY]",
         "creates a demonstration installation with one company at ROOT", RunDemo},
        {"reform",
         "salarii-cli reform --company DIR --date DD.MM.YYYY [--advances] [--deductions] "
         "[--payment-places] [--bonuses] [--norm HOURS] [--yes] [--operator CODE] [--root DIR]",
         "forms the month's payroll file from the previous month", RunReform},
        {"export", "salarii-cli export --company DIR --date DD.MM.YYYY [--operator CODE] [--root DIR]",
         "writes the month's salary data EXPSAL.XLS and EXPSAL.LST", RunExport},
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
         "[--series START] [--enter] [--cancel] [--lists] [--place N] [--all] [--yes] "
         "[--operator CODE] [--root DIR]",
         "meal tickets of ALTEmm.DAT: counted, numbered, entered into other income, listed",
         RunTickets},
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
         "[--operator CODE] [--root DIR]",
         "the headcount comparison COMPAR.LST and the statistics STATIST.LST, STATIST.XLS; "
         "with --deduction-check only the deduction check XX.LST of the local data folder",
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
    };
    return commands;
}

}  // namespace cli
