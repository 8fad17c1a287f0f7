#pragma once
// "Listare si generare dischete declaratii": the per-fund declaration programs
// and the monthly declaration 112, their listings, the validation tool and the
// copies for filing.

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <filesystem>
#include <string>

#include "common/operator.h"
#include "company/work_context.h"

namespace fiscal::ui {

class Tdeclar_fiscal : public QDialog {
  public:
    Tdeclar_fiscal(company::WorkContext& ctx, common::Operator& op, QWidget* parent = nullptr);

    void FormShow();          // item 0, listings and save panel hidden (at creation)
    void RadioGroup1Click();  // listings and save panel hidden
    void Button3Click();      // EXECUTA DECLARATIE
    void Button1Click();      // SALVARE
    void CheckBox2Click();
    void ListingClick(QPushButton* button);
    void Edit1Change();
    void Button11Click();  // INCHIDE LUNA

    // The chosen item of RadioGroup1 (0..4).
    int Item() const;

    QGroupBox* RadioGroup1;
    std::array<QRadioButton*, 5> items{};
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;  // hidden, no action
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button8;
    QPushButton* Button9;
    QPushButton* Button10;
    QCheckBox* CheckBox1;  // the unemployment declaration's new structure
    QCheckBox* CheckBox2;  // shows the validation tool
    QGroupBox* panel1;
    QLineEdit* Edit1;  // the target folder
    QLineEdit* Edit2;  // number of copies
    QLabel* Label5;    // where the copies go
    QPushButton* Button1;
    // Shown once a declaration was written: closes the month against changes.
    QPushButton* Button11;

    std::string tool;  // the validation tool's path (NUME112.CFG)

  private:
    void HideResults();
    std::array<QPushButton*, 5> Listings() const {
        return {Button6, Button7, Button8, Button9, Button10};
    }

    company::WorkContext& ctx_;
    common::Operator& op_;
    bool new_unemployment_ = false;  // CheckBox1 when the declaration ran
};

}  // namespace fiscal::ui
