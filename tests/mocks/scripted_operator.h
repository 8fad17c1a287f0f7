#pragma once
// A scripted stand-in for the person at the keyboard: records what the core
// shows and asks, answers confirmations from a queue.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/operator.h"

class ScriptedOperator : public common::Operator {
  public:
    struct WaitCall {
        enum Kind { kShow, kAdvance, kClose } kind;
        std::string caption;  // kShow only
        int value = 0;        // total for kShow, position for kAdvance
    };

    std::vector<std::string> messages;
    std::vector<std::string> confirmations;
    std::deque<bool> answers;
    std::vector<std::pair<std::filesystem::path, std::vector<std::string>>> started_programs;
    std::vector<std::filesystem::path> started_in;  // the working folder of each
    bool start_succeeds = true;
    // Answers of ChooseFile; when empty the initial name is returned (a cancel).
    std::deque<std::string> chosen_files;
    std::vector<std::pair<std::string, std::string>> file_requests;  // initial, extension
    std::vector<WaitCall> waits;
    bool wait_open = false;

    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }

    // A question without an answer in `answers` fails the test (and is answered
    // no), so a test cannot pass on a question it did not expect.
    bool Confirm(std::string_view text) override {
        confirmations.emplace_back(text);
        if (answers.empty()) {
            ADD_FAILURE() << "question without a scripted answer: " << text;
            return false;
        }
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void ShowWait(std::string_view caption, int total) override {
        waits.push_back({WaitCall::kShow, std::string(caption), total});
        wait_open = true;
    }
    void AdvanceWait(int position) override { waits.push_back({WaitCall::kAdvance, {}, position}); }
    void CloseWait() override {
        waits.push_back({WaitCall::kClose, {}, 0});
        wait_open = false;
    }

    std::string ChooseFile(std::string_view initial_name, std::string_view extension) override {
        file_requests.emplace_back(std::string(initial_name), std::string(extension));
        if (chosen_files.empty()) return std::string(initial_name);
        std::string chosen = std::move(chosen_files.front());
        chosen_files.pop_front();
        return chosen;
    }

    bool StartProgramIn(const std::filesystem::path& program, const std::vector<std::string>& args,
                        const std::filesystem::path& working_folder) override {
        started_programs.emplace_back(program, args);
        started_in.push_back(working_folder);
        return start_succeeds;
    }
};
