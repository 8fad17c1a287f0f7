#pragma once
// The Operator of salarii-cli: messages on stderr (UTF-8), confirmations from
// --yes or from the terminal, programs started without a shell.

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/operator.h"

namespace common {

class CliOperator : public Operator {
  public:
    // assume_yes: every confirmation is answered OK (--yes). Otherwise the
    // question is asked when `in` is a terminal (or `interactive` says so) and
    // answered Cancel when it is not. Progress lines only when `err` is a terminal.
    explicit CliOperator(bool assume_yes = false, std::FILE* err = stderr, std::FILE* in = stdin,
                         std::optional<bool> interactive = std::nullopt);
    ~CliOperator() override;
    CliOperator(const CliOperator&) = delete;
    CliOperator& operator=(const CliOperator&) = delete;

    void ShowMessage(std::string_view text) override;
    // The last message any CliOperator of this thread showed (stored code
    // page), so that an error that repeats it is not printed twice.
    static const std::string& LastMessage();
    bool Confirm(std::string_view text) override;
    void ShowWait(std::string_view caption, int total) override;
    void AdvanceWait(int position) override;
    void CloseWait() override;
    // No dialog without a window: the initial name stands.
    std::string ChooseFile(std::string_view initial_name, std::string_view extension) override;
    bool StartProgramIn(const std::filesystem::path& program, const std::vector<std::string>& args,
                        const std::filesystem::path& working_folder) override;

  private:
    void ReapChildren();

    bool assume_yes_;
    std::FILE* err_;
    std::FILE* in_;
    bool interactive_;
    bool progress_;
    std::string wait_caption_;
    int wait_total_ = 0;
    int last_percent_ = -1;
    std::vector<pid_t> children_;
};

}  // namespace common
