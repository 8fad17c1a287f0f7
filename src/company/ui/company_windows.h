#pragma once

namespace company::ui {

// Company data (7,2), coefficients (7,3) and the operators nomenclature (3,2).
void RegisterCompanyWindows();

}  // namespace company::ui
