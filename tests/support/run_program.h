#pragma once
// Starts a built program as the application does: an argument vector, never a
// shell string, so paths with blanks or quotes reach it as they are.

#include <filesystem>
#include <string>
#include <vector>

namespace fixture {

struct ProgramRun {
    int exit_code = -1;  // 128 + signal when killed; -1 when it could not start
    std::string out;     // standard output (with the errors when merged)
    std::string err;
};

// Runs argv[0] (a path, or a name looked up on PATH) and waits for it. Standard
// input is /dev/null; `environment` entries "NAME=value" are added to (or
// replace) the test's own, an entry "NAME" alone removes it. Output goes through files in `scratch`; with
// `merge_errors` the errors are written into `out` as they come.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& scratch,
                      const std::vector<std::string>& environment = {},
                      bool merge_errors = false);

// True when `program` is an executable on PATH.
bool OnPath(const std::string& program);

}  // namespace fixture
