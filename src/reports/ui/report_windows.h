#pragma once
// The register, certificate and statistics windows, plugged into the dispatcher.

namespace reports::ui {

void RegisterReportWindows();

}  // namespace reports::ui
