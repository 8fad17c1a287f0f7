#pragma once
// "EVIDENTA RETINERI": the month's deductions, one type at a time for every
// employee, cleared, copied from the previous month and listed.

#include <QDialog>
#include <vector>

#include "benefits/deductions.h"
#include "common/operator.h"
#include "company/work_context.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace common::ui {
class FieldConventions;
}

namespace benefits::ui {

class Tretineri : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kValueColumn = 3;  // of StringGrid2

    Tretineri(company::WorkContext& context, common::Operator& op, QWidget* parent = nullptr);
    ~Tretineri() override;

    QTableWidget* StringGrid1 = nullptr;  // NR.RET, DENUMIRE RETINERE
    QTableWidget* StringGrid2 = nullptr;  // MARCA, NUME ANGAJAT, VALOARE
    QLabel* Label1 = nullptr;             // the selected type's name
    QLineEdit* Edit1 = nullptr;           // search by code
    QLineEdit* Edit2 = nullptr;           // search by name
    QPushButton* Button1 = nullptr;       // TERMINARE
    QPushButton* Button2 = nullptr;       // LISTA TIP RETINERE
    QPushButton* Button3 = nullptr;       // ANULARE RETINERI
    QPushButton* Button4 = nullptr;       // LISTARE TOATE RETINERILE
    QPushButton* Button5 = nullptr;       // PRELUARE RETINERI LUNA ANTERIOARA

    // The selected type, 1..count; 0 when the company has none.
    int SelectedType() const { return type_; }
    const std::vector<DeductionRow>& Rows() const { return rows_; }

    // Selects type 1..count (a row of StringGrid1); a value being typed is
    // stored first under the type it was typed for.
    void StringGrid1Click(int row);
    // The VALOARE cell of row 1.. stored (Enter, Up, Down, or the cell left).
    void StoreValue(int row);
    void Edit1Exit();
    void Edit2Exit();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    void FillGrids();
    void RefreshValues();
    void CommitEditor();
    void ShowList(int type);

    company::WorkContext& ctx_;
    common::Operator& op_;
    common::ui::FieldConventions* conventions_ = nullptr;
    std::vector<DeductionRow> rows_;
    int type_ = 0;
    int type_count_ = 0;
    bool filling_ = false;
};

}  // namespace benefits::ui
