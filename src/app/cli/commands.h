#pragma once
// The commands of salarii-cli. Each returns the process exit code; errors that
// end a command are exceptions caught in main (one line on stderr, non-zero).

#include <string>
#include <vector>

namespace cli {

using Command = int (*)(const std::vector<std::string>& words);

struct CommandInfo {
    const char* name;
    const char* usage;
    const char* summary;
    Command run;
};

const std::vector<CommandInfo>& Commands();

}  // namespace cli
