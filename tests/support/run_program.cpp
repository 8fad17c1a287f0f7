/*
 * Starts a program with a chosen environment, waits for it and returns its exit code and output;
 * beside that it builds company arguments and reads values out of reports. Output goes to files
 * and not pipes, so a program that writes a lot cannot block while the parent waits. The file
 * names are fixed, so runs at the same time need different scratch folders.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/text_file.h"

// POSIX leaves this declaration to the program.
extern char** environ;

namespace fixture {

namespace fs = std::filesystem;

namespace {

// An entry without "=" is a name as a whole, because substr then gets npos.
std::string NameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, const fs::path& scratch,
                      const std::vector<std::string>& environment, bool merge_errors) {
    ProgramRun run;
    if (argv.empty()) return run;
    const fs::path out = scratch / "program-stdout.txt";
    const fs::path err = scratch / "program-stderr.txt";

    std::vector<std::string> env_entries;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& extra : environment) {
            if (NameOf(extra) == NameOf(entry)) replaced = true;
        }
        // Inherited entries are dropped, not just followed by the new one, so no name appears
        // twice with two values.
        if (!replaced) env_entries.push_back(entry);
    }
    for (const std::string& extra : environment) {
        if (extra.find('=') != std::string::npos) env_entries.push_back(extra);
    }
    std::vector<char*> envp;
    // Pointers are taken only once the strings are all in place: a later push_back could move
    // them.
    for (std::string& e : env_entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> arg_copies(argv);
    std::vector<char*> args;
    for (std::string& a : arg_copies) args.push_back(a.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (merge_errors) {
        // Must come after descriptor 1 is opened. Both then share one file offset, so errors land
        // between the output lines and do not overwrite them.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A program killed by signal 9 gives 137.
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = ReadText(out);
        if (!merge_errors) run.err = ReadText(err);
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty PATH element is skipped and not taken as the current folder.
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::vector<std::string> OnCompany(std::vector<std::string> args,
                                   const std::filesystem::path& company, const std::string& date,
                                   const std::filesystem::path& root) {
    for (const std::string& a : {std::string("--company"), company.string(), std::string("--date"),
                                 date, std::string("--root"), root.string()}) {
        args.push_back(a);
    }
    return args;
}

std::string ReportValue(const std::string& report, const std::string& label) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        // The first line with the label decides, even when nothing follows it.
        if (line.rfind(label, 0) != 0) continue;
        const std::size_t start = line.find_first_not_of(' ', label.size());
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

}  // namespace fixture
