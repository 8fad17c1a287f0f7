#pragma once
// The annual fiscal sheets window: sheets, bordereau, monthly taxes and the
// export file with its copy for filing.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string_view>

#include "common/operator.h"
#include "company/work_context.h"
#include "fiscal/fiscal_sheets.h"

namespace fiscal::ui {

class Tfisa_2007 : public QDialog {
    Q_OBJECT

  public:
    Tfisa_2007(company::WorkContext& ctx, common::Operator& op, QWidget* parent = nullptr);

    // How the lookup window is run: modally by default; tests answer it instead.
    std::function<int(QDialog&)> run_modal;

    QLineEdit* Edit1 = nullptr;  // "An de lucru"
    QLineEdit* Edit2 = nullptr;  // "Luna lucru"
    QLineEdit* Edit3 = nullptr;  // "MARCA ANGAJAT"
    QLineEdit* Edit4 = nullptr;  // "NUME ANGAJAT" (double click: the lookup)
    QLineEdit* Edit5 = nullptr;  // "LOC DE PLATA"
    QLineEdit* Edit6 = nullptr;  // the place's name (double click: the lookup)
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button1 = nullptr;       // "EXECUTA"
    QPushButton* Button2 = nullptr;       // "SALVEAZA FISIER"
    QLineEdit* DriveComboBox1 = nullptr;  // the folder of the copy for filing
    QPushButton* Button3 = nullptr;       // "LISTARE FISA"
    QPushButton* Button5 = nullptr;       // "BORDEROU"
    QPushButton* Button6 = nullptr;       // "TOTAL LUNAR"
    QPushButton* Button4 = nullptr;       // "TERMINARE"
    QLabel* Label2 = nullptr;             // the output file name

    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit5Exit();
    void Edit4DblClick();
    void Edit6DblClick();
    void Button1Click();
    void Button2Click();
    void Button3Click() { Write(SheetMode::kSheets); }
    void Button5Click() { Write(SheetMode::kBordereau); }
    void Button6Click() { Write(SheetMode::kTaxes); }

    const FiscalSheetOutput& LastOutput() const { return last_; }

    std::int32_t SelectedEmployee() const { return employee_; }
    std::int32_t SelectedPlace() const { return place_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::int32_t Lookup(common::lnom_ob& list, std::string_view text);
    // A typed selection: a text starting with a letter opens the lookup on it.
    std::int32_t Typed(QLineEdit* field, common::lnom_ob& list);
    void ShowEmployee(std::int32_t code);
    void ShowPlace(std::int32_t code);
    FiscalSheetRequest Request(SheetMode mode) const;
    void Write(SheetMode mode);

    company::WorkContext& ctx_;
    common::Operator& op_;
    int year_ = 0;
    int month_ = 0;  // "Luna lucru": the last month included
    std::int32_t employee_ = -1;
    std::int32_t place_ = -1;
    YearLinks links_;  // the year's links, never the working month's
    FiscalSheetOutput last_;
};

}  // namespace fiscal::ui
