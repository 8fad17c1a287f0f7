#pragma once
// The operator of the benchmarks: says nothing, answers every question OK and
// keeps the initial name of a file choice, so that timings hold no waiting.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/operator.h"

namespace bench {

class SilentOperator : public common::Operator {
  public:
    void ShowMessage(std::string_view) override {}
    bool Confirm(std::string_view) override { return true; }
    void ShowWait(std::string_view, int) override {}
    void AdvanceWait(int) override {}
    void CloseWait() override {}
    std::string ChooseFile(std::string_view initial, std::string_view) override {
        return std::string(initial);
    }
    bool StartProgram(const std::filesystem::path&, const std::vector<std::string>&) override {
        return false;
    }
};

}  // namespace bench
