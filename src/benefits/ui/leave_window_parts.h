#pragma once
// What the two leave windows share: the employees of the month in the grid,
// the payment place filter, the choice of marked employees, and a listing
// handed to the list printer.

#include <QDialog>
#include <QSize>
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
#include "payroll/engine.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace common::ui {
class FieldConventions;
}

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

// An employee grid of `window`: the employee columns of the description (and
// more, up to `columns`), at least `minimum` in size, the row (1..) opened by a
// double click or Enter; Esc runs `escape` (to the window's end button).
QTableWidget* MakeEmployeeGrid(QWidget* window, common::GridDescription& description, int columns,
                               QSize minimum, const std::function<void(int)>& open,
                               std::function<void()> escape);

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

// The texts of the labels over an open employee.
QString MonthNormText(std::int32_t hours);    // "Nr.ore etalon  in luna "
QString NormedHoursText(std::int32_t hours);  // "ORE NORMATE.LUNA "
QString GrossSalaryText(double salary);       // "SALARIU BRUT     "

// The frame of the two leave windows: the month's employees in list_p with the
// place filter and the searches under it, one mark column after the employee
// columns, the group of the employee opened from a row (the listing buttons
// are hidden while it is open), and the buttons of the listings.
class LeaveWindow : public QDialog {
    Q_OBJECT

  public:
    ~LeaveWindow() override;

    // False when the month could not be opened or has no employee: the window
    // is not shown then.
    bool HasEmployees() const { return rows_ > 0; }

    QTableWidget* list_p = nullptr;
    QLineEdit* Edit1 = nullptr;  // LOC PLATA
    QLabel* Label3 = nullptr;    // the place's name
    QLineEdit* Edit2 = nullptr;  // search by code
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* Button4 = nullptr;  // STAT PLATA CONCEDII
    QPushButton* Button5 = nullptr;  // CENTRALIZATOR CONCEDII
    QPushButton* Button2 = nullptr;  // MARCARE ANGAJATI
    QPushButton* Button1 = nullptr;  // TERMINARE

    void Edit1Exit();
    void Edit2Exit();
    // Opens the employee of a grid row (Enter or double click on the row).
    virtual void list_pOpen(int row) = 0;
    void Button1Click();

    // The marking of MARCARE ANGAJATI; replaced in tests.
    std::function<std::optional<std::set<std::int32_t>>()> choose_marked;

  protected:
    // `mark` is the title of the column after the employee columns.
    LeaveWindow(company::WorkContext& ctx, common::Operator& op, QWidget* parent, const char* name,
                const char* caption, const char* mark);

    // list_p (`columns` columns of description_) and the filter fields under
    // it, the name search in `name_search` (left: `name_exit`), added to
    // `layout`; the fields are the first of the window's conventions. Returns
    // the filters' layout.
    QGridLayout* BuildEmployeeList(QVBoxLayout* layout, int columns, QSize minimum,
                                   QLineEdit*& name_search, const std::function<void()>& name_exit);
    // The row of STAT PLATA CONCEDII, CENTRALIZATOR CONCEDII, MARCARE ANGAJATI
    // (or MARCARE before CENTRALIZATOR) and TERMINARE under the group.
    void BuildListingButtons(QVBoxLayout* layout, bool marking_second);

    // The grid of the place filtered, with the mark column of every row.
    virtual void FillGrid();
    void ShowRowMarks();
    virtual void ShowRowMark(int row, std::int32_t code) = 0;
    // The row's employee opened: its row current (and highlighted while the
    // grid is disabled), the group in place of the listing buttons, the focus
    // on `first` of the group.
    void ShowOpenGroup(int row, QWidget* first);
    void HideGroup();
    payroll::EngineInputs Inputs() const;

    company::WorkContext& ctx_;
    common::Operator& op_;
    common::ui::FieldConventions* conventions_ = nullptr;
    common::GridDescription description_;
    std::int32_t place_ = -1;
    int rows_ = 0;
    int open_row_ = 0;

  private:
    QString mark_;
};

}  // namespace benefits::ui
