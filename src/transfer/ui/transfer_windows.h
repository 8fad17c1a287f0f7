#pragma once
// The transfer's function windows, plugged into the dispatcher.

namespace transfer::ui {

// "IMPORT DIN FISIER" (0, 2): Timport_fisier.
void RegisterTransferWindows();

}  // namespace transfer::ui
