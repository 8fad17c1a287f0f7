// salarii-cli demo ROOT [--employees N] [--date DD.MM.YYYY]: a demonstration
// installation to try the program on, or to measure it with many employees.

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "demo/demo_import_samples.h"
#include "demo/demo_installation.h"

namespace cli {

// Checks the arguments first, then hands folder, employee count and date to CreateDemoInstallation
// and prints what it reports as made: paths, company, norm hours, payroll and tax files. The
// sample import files are written last, from that same result.
int RunDemo(const std::vector<std::string>& words) {
    const Args args(words, {}, {"employees", "date"}, 1);
    if (args.positional().size() != 1) throw UsageError("se cere directorul instalarii (ROOT)");
    const int employees = args.GetInt("employees", demo::kDemoDefaultEmployees);
    // Checked before anything is created, so a count such as 0 ends in a usage error and leaves
    // ROOT untouched.
    if (employees < 1 || employees > demo::kDemoMaxEmployees) {
        throw UsageError("--employees cere un numar intre 1 si " +
                         std::to_string(demo::kDemoMaxEmployees));
    }
    // The default stands unless --date is given; the same date goes into the creation and into the
    // "luna" line below.
    common::CalendarDate date = demo::DemoDefaultDate();
    if (const auto given = args.GetDate("date")) date = *given;

    common::CliOperator op;
    const auto made = demo::CreateDemoInstallation(args.positional()[0], employees, date, op);
    if (!made) return 1;  // the reason went to stderr
    std::printf("instalare:  %s\n", made->root.string().c_str());
    std::printf("registru:   %s\n", made->register_file.string().c_str());
    std::printf("societate:  %s  %s\n", made->company_name.c_str(), made->company_path.c_str());
    std::printf("director:   %s\n", made->company_folder.string().c_str());
    std::printf("angajati:   %d\n", made->employees);
    std::printf("luna:       %02d.%04d, %d ore normate\n", date.month, date.year, made->norm_hours);
    std::printf("stat:       %s\n", made->payroll_file.string().c_str());
    std::printf("coeficienti: %s\n", made->tax_file.string().c_str());
    // The call runs once, before the first pass, and writes the files whose paths are listed.
    for (const auto& sample : demo::WriteImportSamples(*made)) {
        std::printf("import:     %s\n", sample.string().c_str());
    }
    return 0;
}

}  // namespace cli
