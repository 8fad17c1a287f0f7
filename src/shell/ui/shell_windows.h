#pragma once
// Every subsystem's function windows, plugged into the dispatcher.

namespace personnel {
class MonthLines;
}

namespace shell::ui {

// Every function window of the application, of every subsystem, plugged into
// the dispatcher; the personnel window edits through `lines`, which must
// outlive the windows.
void RegisterEveryWindow(personnel::MonthLines& lines);

}  // namespace shell::ui
