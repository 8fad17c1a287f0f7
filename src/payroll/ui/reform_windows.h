#pragma once
// The re-forming window plugged into the dispatcher.

namespace payroll::ui {

// "REFORMARE STAT LUNA" (7, 1): Treformare_stat.
void RegisterReformingWindow();

}  // namespace payroll::ui
