// salarii-cli d112: the monthly declaration file, and its check.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/errors.h"
#include "common/record_file.h"
#include "company/work_context.h"
#include "fiscal/declaration_annexes.h"
#include "fiscal/declaration_check.h"
#include "fiscal/monthly_declaration.h"

namespace cli {

// --check is handled first and returns, so the options of the other mode are accepted beside it
// but have no effect.
int RunDeclaration(const std::vector<std::string>& words) {
    const Args args(words, {"yes"}, {"company", "date", "out", "check", "operator", "root", "yes"});
    if (const auto file = args.Get("check")) {
        std::string bytes;
        try {
            bytes = common::ReadWholeFile(*file);
        } catch (const common::FileError& e) {
            // A file that can't be read is reported here and gives exit code 1, the same as a
            // declaration that fails the check.
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        const auto failures = fiscal::CheckDeclaration(bytes);
        for (const auto& f : failures) std::printf("%s\n", f.c_str());
        if (!failures.empty()) return 1;
        std::printf("%s: declaratia este corecta\n", file->c_str());
        return 0;
    }
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    std::filesystem::path out;
    if (const auto folder = args.Get("out")) {
        std::error_code ec;
        // The error_code form doesn't throw, so an unreadable path gets the same usage message as
        // a missing folder. This happens before the company is opened and locked.
        if (!std::filesystem::is_directory(*folder, ec)) {
            throw UsageError("--out: nu exista folderul " + *folder);
        }
        out = std::filesystem::absolute(*folder);
    }
    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    // A shared lock is enough because the company's data is only read; the date must still be in
    // the working year.
    OpenCompany(ctx, op, args, date, common::LockKind::kShared);
    // `out` is still empty when --out was not given, which leaves the choice of folder to
    // WriteDeclarationFile.
    const auto path = fiscal::WriteDeclarationFile(ctx, op, date, out);
    if (!path) return 1;
    std::printf("%s\n", path->string().c_str());
    // The annex paths are built from the folder of the returned path, so they follow the
    // declaration wherever it was written.
    for (const std::string_view annex : {fiscal::kPersonAnnexName, fiscal::kEmployerAnnexName}) {
        std::printf("%s\n", (path->parent_path() / annex).string().c_str());
    }
    return 0;
}

}  // namespace cli
