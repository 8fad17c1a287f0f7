#pragma once
// The only way the core talks to the person at the keyboard. The windows
// implement it with Qt, the command line with the terminal, tests with a
// scripted double (tests/mocks/scripted_operator.h).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class Operator {
  public:
    virtual ~Operator() = default;

    // Texts are in the stored code page (the system's Romanian messages).
    virtual void ShowMessage(std::string_view text) = 0;
    // OK/Cancel; only OK (true) proceeds.
    virtual bool Confirm(std::string_view text) = 0;

    // The non-blocking wait window of long listings.
    virtual void ShowWait(std::string_view caption, int total) = 0;
    virtual void AdvanceWait(int position) = 0;
    virtual void CloseWait() = 0;

    // Open-file dialog; returns initial_name when cancelled.
    virtual std::string ChooseFile(std::string_view initial_name, std::string_view extension) = 0;

    // Starts a program with an argument vector (never through a shell), without
    // waiting for it, in `working_folder` (empty: this program's own). False
    // when it could not be started.
    virtual bool StartProgramIn(const std::filesystem::path& program,
                                const std::vector<std::string>& args,
                                const std::filesystem::path& working_folder) = 0;
    bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args) {
        return StartProgramIn(program, args, {});
    }
};

// The wait window for the length of a scope: shown on construction, closed on
// every way out (an exception too). An inactive one shows nothing.
class WaitWindow {
  public:
    WaitWindow(Operator& op, std::string_view caption, int total, bool active = true)
        : op_(op), active_(active) {
        if (active_) op_.ShowWait(caption, total);
    }
    ~WaitWindow() {
        if (active_) op_.CloseWait();
    }
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

    void Advance(int position) {
        if (active_) op_.AdvanceWait(position);
    }

  private:
    Operator& op_;
    bool active_;
};

}  // namespace common
