#pragma once
// The shell's own function windows, plugged into the dispatcher.

namespace shell::ui {

// "PRELUARE DATE LA AN NOU" (3, 1): Tprel_an_nou.
void RegisterShellWindows();

}  // namespace shell::ui
