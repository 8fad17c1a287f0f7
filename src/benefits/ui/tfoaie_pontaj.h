#pragma once
// The month's collective attendance sheet: the day marks of every employee in
// a grid, changed by hand, printed or exported as PONTAJE.LST.

#include <optional>
#include <vector>

#include "benefits/timesheet_sheets.h"
#include "benefits/ui/month_grid_window.h"
#include "common/calendar_date.h"
#include "payroll/calendar.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace benefits::ui {

class Tfoaie_pontaj : public MonthGridWindow {
    Q_OBJECT

  public:
    // list_p columns (after the row number); the days follow from kFirstDayColumn.
    static constexpr int kCodeColumn = 1;
    static constexpr int kNameColumn = 2;
    static constexpr int kFirstDayColumn = 7;

    Tfoaie_pontaj(company::WorkContext& context, common::Operator& op, QWidget* parent = nullptr);
    ~Tfoaie_pontaj() override;

    QLineEdit* Edit4 = nullptr;  // Data de lucru
    QLineEdit* Edit1 = nullptr;  // LOC PLATA
    QLineEdit* Edit2 = nullptr;  // search by code
    QLineEdit* Edit3 = nullptr;  // search by name
    QLabel* LabelPlace = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // PONTAJE COMPLETATE
    QCheckBox* CheckBox2 = nullptr;  // Inclusiv angajatii fara pontaj
    QCheckBox* CheckBox3 = nullptr;  // Salt de pagina
    QCheckBox* CheckBox4 = nullptr;  // SE LISTEAZA MODIFICARILE
    QTableWidget* list_p = nullptr;
    QPushButton* Button1 = nullptr;  // TERMINARE
    QPushButton* Button2 = nullptr;  // LISTARE PONTAJE
    QPushButton* Button3 = nullptr;  // EXPORTA PONTAJE

    const std::vector<SheetRow>& Rows() const { return rows_; }
    const payroll::MonthCalendar& Calendar() const { return calendar_; }
    const common::CalendarDate& SheetDate() const { return date_; }

    void Edit4Exit();
    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void CheckBox1Click();
    void CheckBox2Click();
    // A day cell of row 1.. typed and left.
    void list_pCellEdited(int row, int column);
    void Button1Click();
    void Button2Click();
    void Button3Click();

  protected:
    void done(int result) override;

  private:
    void Build();
    void LoadCalendar();
    void FillGrid();
    void WriteSheet(bool export_tabs);

    common::CalendarDate date_;
    payroll::MonthCalendar calendar_;
    std::vector<SheetRow> rows_;
    bool keys_set_ = false;
};

// The own start mode: the sheet as the application's only window, over the
// company context already loaded (employees, places, occupations, today's
// date). Without employees, or without the month's payroll file (after its
// message), nothing is shown. Returns the exit code: the application ends
// when the window closes.
int RunAttendanceSheetAlone(company::WorkContext& context, common::Operator& op);

}  // namespace benefits::ui
