#pragma once
// The payroll's function windows, plugged into the dispatcher.

namespace payroll::ui {

// "PONTAJE " (1, 8), "PONTAJE LICHIDARE" (1, 9), "STAT DE PLATA " (1, 4) and
// "STAT DE PLATA PENTRU LICHIDARI" (1, 13); "PRELUARE DATE LA AN NOU" (3, 1).
void RegisterPayrollWindows();

}  // namespace payroll::ui
