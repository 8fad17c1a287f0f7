#pragma once
// "PONTAJ IN LUNA": the month's hours and amounts of one employee's line,
// recalculated after every field; the norm hours of the month; in the
// liquidation variant ("LICHIDARE") the leaving date.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <map>

#include "common/grid_columns.h"
#include "common/operator.h"
#include "payroll/timesheet.h"

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace common::ui {
class FieldConventions;
}
namespace company {
struct WorkContext;
}

namespace payroll::ui {

class Tlista_pontaj : public QDialog {
    Q_OBJECT

  public:
    Tlista_pontaj(company::WorkContext& ctx, common::Operator& op, bool liquidation,
                  QWidget* parent = nullptr);
    ~Tlista_pontaj() override;

    QLabel* Label1 = nullptr;        // "DATA DE LUCRU "
    QLineEdit* Edit1 = nullptr;      // "LOC PLATA"
    QLabel* Label2 = nullptr;        // the place's name
    QLineEdit* Edit22 = nullptr;     // "NUMAR ORE ETALON"
    QCheckBox* CheckBox1 = nullptr;  // "SORTARE DUPA LOCURI DE PLATA"
    QTableWidget* list_p = nullptr;
    QGroupBox* GroupBox1 = nullptr;       // the edit panel
    QLabel* Label26 = nullptr;            // the employee's name
    QLineEdit* Edit21 = nullptr;          // "TIP CALCUL"
    QButtonGroup* RadioGroup1 = nullptr;  // "TIP CALCUL STAT"
    QLineEdit* Edit2 = nullptr;           // "VAL.INCADRARE"
    QLineEdit* Edit3 = nullptr;           // "ORE LUCRATE"
    QLineEdit* Edit4 = nullptr;           // "PROCENT"
    QLineEdit* Edit27 = nullptr;          // "ORE SOMAJ TEHNIC"
    QLineEdit* Edit5 = nullptr;           // "VAL.CO"
    QLineEdit* Edit6 = nullptr;           // "VAL.CM"
    QLineEdit* Edit7 = nullptr;           // "din care CM.CAS"
    QLineEdit* Edit8 = nullptr;           // "PRIME"
    QLineEdit* Edit9 = nullptr;           // "REGULARIZARI"
    QLineEdit* Edit10 = nullptr;          // "ALTE VENITURI"
    QTableWidget* StringGrid1 = nullptr;  // "SP.ORE"
    QLineEdit* Edit11 = nullptr;          // "REALIZAT"
    QLineEdit* Edit12 = nullptr;          // "PROC.DEDUCERE"
    QButtonGroup* RadioGroup2 = nullptr;  // "TIP DEDUCERE IMPOZIT"
    QLineEdit* Edit13 = nullptr;          // "PRIME PLATITE"
    QLineEdit* Edit14 = nullptr;          // "CO PLATIT"
    QLineEdit* Edit15 = nullptr;          // "CM PLATIT"
    QLineEdit* Edit16 = nullptr;          // "REST PLATA"
    QLineEdit* Edit17 = nullptr;          // "AJUTOR DECES"
    QLineEdit* Edit18 = nullptr;          // "ORE CO"
    QLineEdit* Edit19 = nullptr;          // "ORE CM"
    QLineEdit* Edit23 = nullptr;          // "ORE CM din CAS"
    QLineEdit* Edit20 = nullptr;          // "AVANS"
    QLineEdit* Edit26 = nullptr;          // "DATA PLECARII"
    QLabel* Label27 = nullptr;            // its caption
    QPushButton* Button6 = nullptr;       // "SALVARE"
    QPushButton* Button7 = nullptr;       // "RENUNTARE"
    QPushButton* Button1 = nullptr;       // "TERMINARE"

    payroll::Timesheet& timesheet() { return timesheet_; }

    void FormShow();
    void Edit1Exit();
    void Edit22Exit();
    void CheckBox1Click();
    // Loads the employee of data row `row` (1..); `focus` moves to "TIP CALCUL".
    void LoadRow(int row, bool focus);
    // A click, a double click, Enter or a move in the list: LoadRow, unless
    // the row's employee is the one being edited.
    void OpenRow(int row, bool focus);
    void Edit21Exit();
    void RadioGroup1Click(int item);
    void RadioGroup2Click(int item);
    void FieldExit(QLineEdit* field);  // every amount and hours field
    void StringGrid1CellExit(int column);
    void Button6Click();  // SALVARE
    void Button7Click();  // RENUNTARE
    void Button1Click();  // TERMINARE

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    QHBoxLayout* BuildTop();  // LOC PLATA, NUMAR ORE ETALON and the sort order
    QHBoxLayout* BuildRadioGroups();
    QGridLayout* BuildFields();
    void ConnectControls();
    void MapFieldSetters();
    void SetFieldOrder();
    void SelectRow(int row);
    // The SP.ORE grid's moves and Delete.
    bool StringGrid1Key(const QKeyEvent& key);
    QWidget* AfterGrid() const;
    void FillList();
    // The loaded employee on the panel: name, SP.ORE grid, every field.
    void ShowLoaded();
    void ShowFields();
    void EnableByCalcType(int type);
    void ShowPanel(bool visible);

    company::WorkContext& ctx_;
    common::Operator& op_;
    bool liquidation_;
    payroll::Timesheet timesheet_;
    std::int32_t place_filter_ = -1;
    std::int32_t loaded_code_ = -1;  // the employee in the panel
    common::GridDescription grid_;
    common::ui::FieldConventions* conventions_ = nullptr;
    // The timesheet's setter of each amount and hours field.
    std::map<const QLineEdit*, std::function<void(double)>> setters_;
    bool showing_ = false;    // fields being refreshed: no exits
    bool selecting_ = false;  // the list's current row set by the window: no load
};

}  // namespace payroll::ui
