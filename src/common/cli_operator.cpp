/*
 * Carries messages, questions and progress over plain C streams, and starts other programs without
 * waiting for them. Texts arrive in the stored code page and are converted to UTF-8 before
 * printing. The constructor settles once whether questions can be asked and whether progress is
 * drawn; Confirm() and the wait calls go by that. A wait runs ShowWait(), AdvanceWait() as often
 * as needed, then CloseWait(), which share the caption, total and last percentage.
 */
#include "common/cli_operator.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "common/encoding.h"

extern char** environ;

namespace common {

namespace {

// Trims and lowercases first, so " Da" followed by a carriage return counts as yes; an empty or
// unknown answer is a no.
bool IsYes(std::string answer) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    answer.erase(answer.begin(), std::find_if_not(answer.begin(), answer.end(), blank));
    answer.erase(std::find_if_not(answer.rbegin(), answer.rend(), blank).base(), answer.end());
    for (char& c : answer) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return answer == "d" || answer == "da" || answer == "y" || answer == "yes" || answer == "o" ||
           answer == "ok";
}

}  // namespace

CliOperator::CliOperator(bool assume_yes, std::FILE* err, std::FILE* in,
                         std::optional<bool> interactive)
    : assume_yes_(assume_yes),
      err_(err),
      in_(in),
      interactive_(interactive.value_or(in != nullptr && ::isatty(::fileno(in)) == 1)),
      progress_(err != nullptr && ::isatty(::fileno(err)) == 1) {}

// Programs still running are left to run; this collects those that have ended.
CliOperator::~CliOperator() {
    ReapChildren();
}

namespace {
// Per thread: the commands of a batch computed side by side each have theirs.
thread_local std::string last_message;
}  // namespace

const std::string& CliOperator::LastMessage() {
    return last_message;
}

void CliOperator::ShowMessage(std::string_view text) {
    last_message.assign(text);
    std::fprintf(err_, "%s\n", StoredToUtf8(text).c_str());
    std::fflush(err_);
}

bool CliOperator::Confirm(std::string_view text) {
    std::string shown = StoredToUtf8(text);
    if (assume_yes_) {
        std::fprintf(err_, "%s -> OK (--yes)\n", shown.c_str());
        std::fflush(err_);
        return true;
    }
    if (!interactive_ || in_ == nullptr) {
        std::fprintf(err_, "%s -> ANULAT (fara --yes)\n", shown.c_str());
        std::fflush(err_);
        return false;
    }
    std::fprintf(err_, "%s [OK = d / Cancel = n]: ", shown.c_str());
    std::fflush(err_);
    std::string answer;
    int c;
    while ((c = std::fgetc(in_)) != EOF && c != '\n') answer += static_cast<char>(c);
    // End of input with nothing typed is a Cancel; text typed before it is still judged as an
    // answer.
    if (c == EOF && answer.empty()) {
        std::fprintf(err_, "\n");
        return false;
    }
    return IsYes(answer);
}

void CliOperator::ShowWait(std::string_view caption, int total) {
    wait_caption_ = StoredToUtf8(caption);
    wait_total_ = std::max(total, 1);
    last_percent_ = -1;
}

void CliOperator::AdvanceWait(int position) {
    if (!progress_ || wait_total_ <= 1) return;
    // 100LL keeps the product from overflowing an int. Position 50 of 200 gives 25, and positions
    // past either end count as 0 or 100.
    int percent = static_cast<int>(100LL * std::clamp(position, 0, wait_total_) / wait_total_);
    if (percent == last_percent_) return;
    last_percent_ = percent;
    std::fprintf(err_, "\r%s %3d%%", wait_caption_.c_str(), percent);
    std::fflush(err_);
}

void CliOperator::CloseWait() {
    // The progress line is drawn without a newline, so one is owed if a percentage was shown.
    if (progress_ && last_percent_ >= 0) {
        std::fprintf(err_, "\n");
        std::fflush(err_);
    }
    wait_total_ = 0;
    last_percent_ = -1;
}

std::string CliOperator::ChooseFile(std::string_view initial_name, std::string_view) {
    return std::string(initial_name);
}

bool CliOperator::StartProgramIn(const std::filesystem::path& program,
                                 const std::vector<std::string>& args,
                                 const std::filesystem::path& working_folder) {
    ReapChildren();
    std::string file = program.string();
    // These pointers lead into `file` and `copies`, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(file.data());
    std::vector<std::string> copies(args);
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (!working_folder.empty()) {
        ::posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
    }
    pid_t pid = 0;
    // posix_spawnp returns the error number itself rather than setting errno, and looks up a name
    // without a slash in PATH.
    const int failed = ::posix_spawnp(&pid, file.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    children_.push_back(pid);
    return true;
}

// Programs are not waited for; those that have ended are collected so they do
// not linger as zombies.
void CliOperator::ReapChildren() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        // A result of 0 means still running, and the pid stays listed; an error means there is
        // nothing left to collect for it.
        return r == pid || r < 0;
    });
}

}  // namespace common
