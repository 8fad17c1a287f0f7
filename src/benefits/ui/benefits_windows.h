#pragma once

namespace benefits::ui {

// Vacation leave (1,6) and medical leave (1,7).
void RegisterBenefitsWindows();

}  // namespace benefits::ui
