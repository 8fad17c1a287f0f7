#include "app/cli/commands.h"

namespace cli {

const std::vector<CommandInfo>& Commands() {
    static const std::vector<CommandInfo> commands = {};
    return commands;
}

}  // namespace cli
