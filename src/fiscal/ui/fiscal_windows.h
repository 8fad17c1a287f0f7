#pragma once
// The fiscal windows, plugged into the dispatcher.

namespace fiscal::ui {

void RegisterFiscalWindows();

}  // namespace fiscal::ui
