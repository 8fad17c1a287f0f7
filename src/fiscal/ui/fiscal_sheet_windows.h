#pragma once
// The annual fiscal sheets window, plugged into the dispatcher.

namespace fiscal::ui {

void RegisterFiscalSheetWindows();

}  // namespace fiscal::ui
