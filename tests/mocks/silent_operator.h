#pragma once
// The operator of the benchmarks and fuzz targets: says nothing, answers every
// question the same (OK unless made with false) and keeps the initial name of a
// file choice, so that timings hold no waiting. Tests use ScriptedOperator,
// which checks what was asked.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/operator.h"

namespace mocks {

class SilentOperator : public common::Operator {
  public:
    explicit SilentOperator(bool answer = true) : answer_(answer) {}

    void ShowMessage(std::string_view) override {}
    bool Confirm(std::string_view) override { return answer_; }
    void ShowWait(std::string_view, int) override {}
    void AdvanceWait(int) override {}
    void CloseWait() override {}
    std::string ChooseFile(std::string_view initial, std::string_view) override {
        return std::string(initial);
    }
    bool StartProgramIn(const std::filesystem::path&, const std::vector<std::string>&,
                        const std::filesystem::path&) override {
        return false;
    }

  private:
    bool answer_;
};

}  // namespace mocks
