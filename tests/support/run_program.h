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
// replace) the test's own, an entry "NAME" alone removes it. Output goes through files in
// `scratch`; with `merge_errors` the errors are written into `out` as they come.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& scratch,
                      const std::vector<std::string>& environment = {}, bool merge_errors = false);

// `args` followed by a company's month: --company COMPANY --date DATE --root ROOT.
std::vector<std::string> OnCompany(std::vector<std::string> args,
                                   const std::filesystem::path& company, const std::string& date,
                                   const std::filesystem::path& root);

// The value after `label` on the first line of a program's report that starts
// with it ("director:" of `salarii-cli demo`), without the blanks before it;
// empty when no line has it.
std::string ReportValue(const std::string& report, const std::string& label);

// True when `program` is an executable on PATH.
bool OnPath(const std::string& program);

}  // namespace fixture
