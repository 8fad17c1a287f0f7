#pragma once
// The shell's own function windows, plugged into the dispatcher.

namespace personnel {
class MonthLines;
}

namespace shell::ui {

// Every function window of the application, of every subsystem, plugged into
// the dispatcher; the personnel window edits through `lines`, which must
// outlive the windows.
void RegisterEveryWindow(personnel::MonthLines& lines);

// "PRELUARE DATE LA AN NOU" (3, 1): Tprel_an_nou; "IMPORT DIN FISIER" (0, 2): Timport_fisier.
void RegisterShellWindows();

}  // namespace shell::ui
