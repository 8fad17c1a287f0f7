#include "app/cli/commands.h"

namespace cli {

int RunCompute(const std::vector<std::string>& words);

const std::vector<CommandInfo>& Commands() {
    static const std::vector<CommandInfo> commands = {
        {"compute",
         "salarii-cli compute --company DIR --date DD.MM.YYYY [--results FILE] [--operator CODE] "
         "[--root DIR] [--quiet]",
         "computes every line of the month and writes it back", RunCompute},
    };
    return commands;
}

}  // namespace cli
