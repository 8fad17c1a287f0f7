// salarii-cli emails: the employees' e-mail addresses (EMAILS.TXT), listed or
// set, as the personnel window's column sets them.

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/cli_operator.h"
#include "common/encoding.h"
#include "common/numeric.h"
#include "company/work_context.h"
#include "personnel/employee_emails.h"

namespace cli {

// Parses --set in full into a code-to-address map before the company is opened, then checks the
// codes against the employee list, writes the changes and lists every employee with the address on
// file. Without --set the map stays empty, which selects the shared lock, skips the write and
// leaves only the listing.
int RunEmails(const std::vector<std::string>& words) {
    const Args args(words, {}, {"company", "date", "set", "operator", "root"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);

    personnel::EmailAddresses changes;
    if (const auto set = args.Get("set")) {
        std::size_t start = 0;
        // With 12=X,15=Y the comma at 4 gives the item 12=X and start 5; the next search finds
        // none and the rest is the last item. The <= lets a trailing comma or an empty value yield
        // an empty item, which is refused below.
        while (start <= set->size()) {
            const std::size_t comma = set->find(',', start);
            const std::string item =
                set->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            const std::size_t eq = item.find('=');
            const std::string code = item.substr(0, eq);
            const auto address = eq == std::string::npos
                                     ? std::nullopt
                                     : personnel::NormalizeEmail(item.substr(eq + 1));
            if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos ||
                !address) {
                throw UsageError("--set: MARCA=ADRESA separate prin virgula, nu " + item);
            }
            // A code given twice keeps its last address.
            changes[common::TextToInt(code)] = *address;
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    common::CliOperator op(false);
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date,
                changes.empty() ? common::LockKind::kShared : common::LockKind::kExclusive);
    // All codes are looked up before the write, so one unknown code leaves the addresses
    // unchanged.
    for (const auto& [code, address] : changes) {
        if (ctx.EmployeeList.FindByCode(code) == nullptr) {
            std::fprintf(stderr, "salarii-cli emails: nu exista marca %d\n", code);
            return 1;
        }
    }
    if (!changes.empty()) personnel::WriteEmailAddresses(ctx.CompanyFolder, changes);
    // Read back after the write, so the listing shows what is now stored.
    const personnel::EmailAddresses all = personnel::ReadEmailAddresses(ctx.CompanyFolder);
    std::size_t with = 0;
    for (const common::NomenEntry& entry : ctx.EmployeeList) {
        const auto found = all.find(entry.code());
        with += found != all.end() ? 1 : 0;
        std::printf("%6d %-41s %s\n", entry.code(), common::StoredToUtf8(entry.name()).c_str(),
                    found != all.end() ? found->second.c_str() : "-");
    }
    std::printf("%zu adrese de e-mail din %zu angajati\n", with, ctx.EmployeeList.size());
    return 0;
}

}  // namespace cli
