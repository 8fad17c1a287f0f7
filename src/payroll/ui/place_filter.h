#pragma once
// The payment-place filter field of the payroll windows.

#include <cstdint>

#include "common/nomenclature.h"

class QLineEdit;
class QWidget;

namespace payroll::ui {

// The field's text upper-cased: beginning with a letter, the place chosen in
// the lookup window opened on that text; otherwise read as a number (-1, all
// places, when empty). The code is written back right-aligned in `width`.
std::int32_t ReadPlaceFilter(QLineEdit* field, common::lnom_ob& places, int width, QWidget* parent);

}  // namespace payroll::ui
