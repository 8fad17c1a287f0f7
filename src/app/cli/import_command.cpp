// salarii-cli import: the month's inputs from a CSV file, all rows checked
// before any is stored, all of them stored as one change of the company.

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/encoding.h"
#include "common/journal.h"
#include "company/work_context.h"
#include "transfer/import.h"
#include "transfer/import_csv.h"

namespace cli {

int RunImport(const std::vector<std::string>& words) {
    const Args args(words, {"dry-run", "yes"},
                    {"company", "date", "kind", "dry-run", "operator", "root", "yes"}, 1);
    if (args.positional().size() != 1) throw UsageError("lipseste fisierul de importat");
    const std::string kind_name = args.Require("kind");
    const auto kind = transfer::ImportKindByName(kind_name);
    if (!kind) {
        throw UsageError("--kind: " + transfer::ImportKindNames() + ", nu \"" + kind_name + "\"");
    }
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    // Read before the company is opened: an unreadable file touches nothing.
    const transfer::CsvTable table = transfer::ReadCsvFile(args.positional().front());

    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date);
    const bool dry_run = args.Has("dry-run");
    if (!dry_run) common::RefuseClosedMonth(ctx.CompanyFolder, date.month);
    // A company file error stops it with nothing changed; main names the file.
    const transfer::ImportReport report =
        transfer::ImportTable(ctx, date, *kind, table, dry_run, &op);

    for (const transfer::ImportError& e : report.errors) {
        std::fprintf(stderr, "%s\n", common::StoredToUtf8(transfer::FormatImportError(e)).c_str());
    }
    if (!report.errors.empty()) {
        std::fprintf(stderr, "%s: nu s-a modificat nimic\n",
                     transfer::CountOf(report.errors.size(), "eroare", "erori").c_str());
        return 1;
    }
    for (const transfer::ImportChange& c : report.changes) {
        // Padded in the stored code page, one byte a letter, so that columns line up.
        std::string name = c.name;
        if (name.size() < 41) name.resize(41, ' ');
        std::string before = c.before;
        if (before.size() < 12) before.insert(0, 12 - before.size(), ' ');
        std::printf("%6d %s %-18s %s -> %s\n", c.code, common::StoredToUtf8(name).c_str(),
                    c.column.c_str(), common::StoredToUtf8(before).c_str(),
                    common::StoredToUtf8(c.after).c_str());
    }
    for (const transfer::ImportChange& s : report.skipped) {
        std::printf(
            "Linia %d: %s %s este al angajatului %d %s, deja in societate: linia nu se "
            "importa\n",
            s.line, s.column.c_str(), common::StoredToUtf8(s.before).c_str(), s.code,
            common::StoredToUtf8(s.name).c_str());
    }
    const std::string skipped =
        report.skipped.empty() ? std::string()
                               : ", " + transfer::CountOf(report.skipped.size(), "linie", "linii") +
                                     " cu angajati deja in societate, neimportate";
    std::printf("%s din fisier, %s%s%s\n",
                transfer::CountOf(table.rows.size(), "linie", "linii").c_str(),
                transfer::CountOf(report.changes.size(), "modificare", "modificari").c_str(),
                dry_run                      ? " (proba: nu s-a scris nimic)"
                : report.changes.size() == 1 ? " scrisa"
                                             : " scrise",
                skipped.c_str());
    return 0;
}

}  // namespace cli
