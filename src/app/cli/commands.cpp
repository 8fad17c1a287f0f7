#include "app/cli/commands.h"

namespace cli {

int RunCompute(const std::vector<std::string>& words);
int RunHeadless(const std::vector<std::string>& words);
int RunDemo(const std::vector<std::string>& words);
int RunEmployees(const std::vector<std::string>& words);

const std::vector<CommandInfo>& Commands() {
    static const std::vector<CommandInfo> commands = {
        {"compute",
         "salarii-cli compute --company DIR --date DD.MM.YYYY [--results FILE] [--operator CODE] "
         "[--root DIR] [--quiet]",
         "computes every line of the month and writes it back", RunCompute},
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
    };
    return commands;
}

}  // namespace cli
