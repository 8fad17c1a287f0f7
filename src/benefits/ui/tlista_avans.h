#pragma once
// "AVANS SALARII": the month's advances in a grid, by percentage or amount for
// everybody, copied from the previous month, and their lists.

#include <vector>

#include "benefits/advances.h"
#include "benefits/ui/month_grid_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace benefits::ui {

class Tlista_avans : public MonthGridWindow {
    Q_OBJECT

  public:
    // Grid columns (after the row number).
    static constexpr int kCodeColumn = 1;
    static constexpr int kNameColumn = 2;
    static constexpr int kPlaceColumn = 3;
    static constexpr int kSalaryColumn = 4;
    static constexpr int kPercentColumn = 5;
    static constexpr int kAdvanceColumn = 6;
    static constexpr int kCardColumn = 7;

    Tlista_avans(company::WorkContext& context, common::Operator& op, QWidget* parent = nullptr);
    ~Tlista_avans() override;

    QLineEdit* Edit1 = nullptr;  // LOC PLATA
    QLineEdit* Edit2 = nullptr;  // PROCENT AVANS
    QLineEdit* Edit3 = nullptr;  // SUMA AVANS
    QLineEdit* Edit4 = nullptr;  // search by code
    QLineEdit* Edit5 = nullptr;  // search by name
    QLabel* LabelPlace = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // AFISARE CONT CARD
    QCheckBox* CheckBox2 = nullptr;  // TOATE AVANSURILE SE DAU PRIN CASERIE
    QComboBox* tip_lista_av = nullptr;
    QTableWidget* list_p = nullptr;
    QPushButton* Button1 = nullptr;  // TERMINARE
    QPushButton* Button2 = nullptr;  // ANULARE AVANSURI
    QPushButton* Button3 = nullptr;  // CALCUL AVANS CU PROCENTUL DAT
    QPushButton* Button4 = nullptr;  // LISTARE AVANSURI
    QPushButton* Button5 = nullptr;  // CENTRALIZATOR AVANS
    QPushButton* Button6 = nullptr;  // PRELUARE AVANSURI LUNA ANTERIOARA
    QPushButton* Button7 = nullptr;  // AVANS IN SUMA SPECIFICATA
    QPushButton* Button8 = nullptr;  // SE SALVEAZA AVANSURILE CALCULATE
    QPushButton* Button9 = nullptr;  // VIRAMENTE AVANS

    const std::vector<AdvanceRow>& Rows() const { return rows_; }
    bool Unsaved() const { return unsaved_; }

    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    void Edit5Exit();
    void CheckBox1Click();
    // A cell of row 1.. typed and left: its value is stored at once.
    void list_pCellEdited(int row, int column);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();

  private:
    void Build();
    void FillGrid();
    void ShowRow(int row);
    AdvanceListOptions ListOptions() const;

    std::vector<AdvanceRow> rows_;
    double percent_ = kDefaultAdvancePercent;
    double amount_ = kDefaultAdvanceAmount;
    bool unsaved_ = false;
};

}  // namespace benefits::ui
