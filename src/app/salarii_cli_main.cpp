// salarii-cli: the batch side of the payroll application. Its commands call the
// same core functions as the windows.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/commands.h"
#include "app/cli/company_session.h"
#include "common/cli_operator.h"
#include "common/company_lock.h"
#include "common/errors.h"

namespace {

void PrintHelp(std::FILE* out) {
    std::fputs("usage: salarii-cli COMMAND [options]\n\ncommands:\n", out);
    for (const auto& c : cli::Commands()) {
        std::fprintf(out, "  %-9s %s\n            %s\n", c.name, c.summary, c.usage);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty() || words[0] == "help" || words[0] == "--help" || words[0] == "-h") {
        PrintHelp(stdout);
        return words.empty() ? 2 : 0;
    }
    const std::string name = words[0];
    words.erase(words.begin());
    for (const auto& c : cli::Commands()) {
        if (name != c.name) continue;
        common::SetLockHolderProgram(std::string("salarii-cli ") + c.name);
        // The company is let go on every way out, its lock file left as it was.
        struct Closer {
            ~Closer() { cli::CloseCompany(); }
        } closer;
        try {
            return c.run(words);
        } catch (const cli::UsageError& e) {
            std::fprintf(stderr, "salarii-cli %s: %s\nusage: %s\n", c.name, e.what(), c.usage);
            return 2;
        } catch (const common::ApplicationEnd& e) {
            // The reason is often the message just shown: say it once.
            const std::string reason = e.what();
            if (!reason.empty() && reason != common::CliOperator::LastMessage()) {
                std::fprintf(stderr, "salarii-cli %s: %s\n", c.name, e.what());
            }
            return e.exit_code() != 0 ? e.exit_code() : 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "salarii-cli %s: %s\n", c.name, e.what());
            return 1;
        }
    }
    std::fprintf(stderr, "salarii-cli: comanda necunoscuta \"%s\"\n", name.c_str());
    PrintHelp(stderr);
    return 2;
}
