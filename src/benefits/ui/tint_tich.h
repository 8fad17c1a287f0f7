#pragma once
// Meal tickets and other values of the month (its caption reads "EVIDENTA
// RETINERI"): counts from days or hours, typed counts and series, numbered
// series, the entry into the month's other income, and the three lists.

#include <vector>

#include "benefits/meal_tickets.h"
#include "benefits/ui/month_grid_window.h"

class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace benefits::ui {

class Tint_tich : public MonthGridWindow {
    Q_OBJECT

  public:
    // StringGrid2 columns (after the row number).
    static constexpr int kCodeColumn = 1;
    static constexpr int kNameColumn = 2;
    static constexpr int kCountColumn = 7;
    static constexpr int kValueColumn = 8;
    static constexpr int kSeriesFirstColumn = 9;
    static constexpr int kSeriesLastColumn = 10;

    Tint_tich(company::WorkContext& context, common::Operator& op, QWidget* parent = nullptr);
    ~Tint_tich() override;

    QTableWidget* StringGrid1 = nullptr;  // the value kinds
    QTableWidget* StringGrid2 = nullptr;  // the employees
    QLineEdit* Edit1 = nullptr;           // search by code
    QLineEdit* Edit2 = nullptr;           // search by name
    QLineEdit* Edit3 = nullptr;           // LOC PLATA
    QLineEdit* Edit4 = nullptr;           // VALOARE TICHETE
    QLineEdit* Edit5 = nullptr;           // SERIE INCEPUT TICHETE
    QLabel* LabelPlace = nullptr;
    QLabel* Label4 = nullptr;        // the total value
    QCheckBox* CheckBox1 = nullptr;  // NUMAI ANGAJATII CARE AU PONTAJ
    QCheckBox* CheckBox2 = nullptr;  // SE DAU TICHETE DUPA NR.ZILE LUCRATE
    QFrame* SeriesPanel = nullptr;
    QPushButton* Button1 = nullptr;   // TERMINARE
    QPushButton* Button2 = nullptr;   // LISTA ALTE VALORI
    QPushButton* Button3 = nullptr;   // ANULARE TICHETE
    QPushButton* Button4 = nullptr;   // CALCULEZA NR.TICHETE
    QPushButton* Button5 = nullptr;   // PRELUARE TICHETE LUNA ANTERIOARA
    QPushButton* Button6 = nullptr;   // LISTA STAT
    QPushButton* Button7 = nullptr;   // INSCRIE TICHETE IN FOND SALARII
    QPushButton* Button8 = nullptr;   // TABEL NOMINAL TICHETE
    QPushButton* Button9 = nullptr;   // ANULARE TICHETE FOND SALARII
    QPushButton* Button10 = nullptr;  // APLICA SERIE
    QPushButton* Button11 = nullptr;  // RENUNTARE
    QPushButton* Button12 = nullptr;  // APLICA SERIE TICHETE

    const std::vector<TicketRow>& Rows() const { return rows_; }
    double UnitValue() const { return unit_value_; }

    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    void CheckBox1Click();
    // A TICHETE or SERIE cell of row 1.. typed and left.
    void StringGrid2CellEdited(int row, int column);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();

  private:
    void Build();
    QGridLayout* BuildFields();
    QHBoxLayout* BuildOptions();
    QFrame* BuildSeriesPanel();  // APLICA SERIE TICHETE's start of the series
    void ConnectControls();
    void LoadRows();
    void ShowRows();
    void ShowRow(int row);
    void ShowTotal(bool computed);
    void ShowKinds();
    void WriteList(TicketList which);

    std::vector<TicketRow> rows_;
    double unit_value_ = kDefaultTicketValue;
    double ceiling_ = 0;  // from 2018 the month's highest ticket value
};

}  // namespace benefits::ui
