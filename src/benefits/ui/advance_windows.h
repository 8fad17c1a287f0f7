#pragma once
// The advance, deduction, meal-ticket and attendance-sheet windows, plugged
// into the dispatcher (pairs 1,5; 1,10; 1,11; 1,12).

namespace benefits::ui {

void RegisterAdvanceWindows();

}  // namespace benefits::ui
