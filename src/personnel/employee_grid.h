#pragma once
// The rows of the employee grid of a month: who is shown, and the texts of the
// "MARCA ", "NUME SI PRENUME", "LP." and "CONC." cells with their marks. The
// grids of the windows and `salarii-cli employees` show these rows as they are.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/nomenclature.h"

namespace personnel {

// Widths in characters of the employee columns (EmployeeGridColumns).
struct EmployeeGridWidths {
    int code = 6;   // "MARCA "
    int name = 30;  // "NUME SI PRENUME"
    int place = 5;  // "LP."
    int leave = 5;  // "CONC."
};

struct EmployeeGridRow {
    std::int32_t code = 0;
    std::int32_t slot = -1;        // the entry's record number, -1 not yet written
    std::int32_t line_index = -1;  // line in the month, -1 no link
    std::string number;            // row number right-aligned in 5
    std::string code_cell;         // code right-aligned in the code width
    std::string name;              // the list entry's name
    // Payment place right-aligned, "*" without a link, " X" hired after the
    // month, " P" left before it.
    std::string place_cell;
    std::string leave_cell;  // "DA" with vacation pay or bonus in the month, else " "
};

struct EmployeeGridQuery {
    bool by_place = false;           // one block per payment place, in list order
    int year = 0;                    // the month the marks are for
    int month = 1;                   // 1..12
    std::int32_t place_filter = -1;  // -1 every place
    bool include_unlinked = false;   // employees without a line (not with by_place)
};

// The rows in list order, numbered from 1. `employees` carries the month
// links of the month index (BuildMonthIndex); each listed slot's two records
// are read from VENIT.DAT and EVIDE.DAT of the folder (an entry of slot -1 is
// shown from its link alone). FileError when the files cannot be read.
std::vector<EmployeeGridRow> EmployeeGridRows(const std::filesystem::path& company_folder,
                                              const common::lnom_ob& employees,
                                              const common::lnom_ob& payment_places,
                                              const EmployeeGridQuery& query,
                                              const EmployeeGridWidths& widths = {});

}  // namespace personnel
