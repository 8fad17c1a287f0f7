#pragma once
// The shell's own function windows, plugged into the dispatcher.

namespace shell::ui {

// "PRELUARE DATE LA AN NOU" (3, 1): Tprel_an_nou; "IMPORT DIN FISIER" (0, 2): Timport_fisier.
void RegisterShellWindows();

}  // namespace shell::ui
