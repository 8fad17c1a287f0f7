#pragma once
// Kills at every step of a write: `operation` runs in a child process that is
// killed at its n-th fault point of the file layer (common::SetWriteFaultHook),
// for n = 1, 2, ... until a child gets through; after each child `after(step,
// finished)` checks the files. Give `operation` at most `limit` steps.

#include <functional>

namespace fixture {

void ForEachKillPoint(const std::function<void()>& operation,
                      const std::function<void(int step, bool finished)>& after, int limit = 500);

}  // namespace fixture
