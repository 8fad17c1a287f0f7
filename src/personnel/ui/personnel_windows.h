#pragma once
// The personnel windows and the nomenclature editors, plugged into the dispatcher.

#include "personnel/month_lines.h"

namespace personnel::ui {

// `lines` (the month's payroll lines, payroll's) must outlive the run.
void RegisterPersonnelWindows(personnel::MonthLines& lines);

}  // namespace personnel::ui
