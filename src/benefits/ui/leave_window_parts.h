#pragma once
// What the two leave windows share: the employees of the month in the grid,
// the payment place filter, the choice of marked employees, and a listing
// handed to the list printer.

#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "common/grid_columns.h"
#include "common/operator.h"
#include "company/work_context.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace benefits::ui {

// "TOATE LOCURILE PLATA" for -1, else the place's name of PaymentPlaceList.
std::string PlaceFilterText(const company::WorkContext& ctx, std::int32_t place);

// Reads the filter field (TextToInt, empty = -1), writes it back in its
// standard form and its name into the label. Returns the place.
std::int32_t ReadPlaceFilter(const company::WorkContext& ctx, QLineEdit* field, QLabel* name);

// The fields under the employee grid: the payment place filter with its
// name, and the searches by code and by name.
struct EmployeeFilterFields {
    QLineEdit* place = nullptr;
    QLabel* place_name = nullptr;
    QLineEdit* code = nullptr;
    QLineEdit* name = nullptr;
};
// Makes the fields (the filter at -1, all places) laid out in the grid layout.
EmployeeFilterFields BuildEmployeeFilters(QWidget* parent, QGridLayout* layout);

// The employee grid's keys: Enter opens the current row, Esc goes to the
// window's end button. True when the key was one of them.
bool EmployeeGridKey(QTableWidget* grid, int key, const std::function<void(int)>& open,
                     QWidget* end_button);

// The month's employees of the place in the grid (the four employee columns
// and `extra` more of the description); returns the rows shown.
int FillMonthGrid(QTableWidget* grid, common::GridDescription& description,
                  const company::WorkContext& ctx, std::int32_t place);

// The employees of the month to mark, each with a check box; nullopt when
// cancelled.
std::optional<std::set<std::int32_t>> ChooseMarkedEmployees(QWidget* parent,
                                                            const company::WorkContext& ctx);

// Hands the listing to the list printer (it stays in the company folder).
void PrintLeaveListing(common::Operator& op, const std::filesystem::path& listing);

// An amount with 2 decimals in 14 positions, hours without decimals.
QString AmountText(double value);
QString HoursText(double value);

}  // namespace benefits::ui
