#pragma once
// "Listare si generare dischete declaratii": the monthly declaration 112 run,
// its listings, the validation tool and the copy for filing.

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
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

    void Button3Click();  // EXECUTA DECLARATIE
    void Button1Click();  // SALVARE
    void CheckBox2Click();
    void ListingClick(QPushButton* button);

    QGroupBox* RadioGroup1;
    std::array<QRadioButton*, 5> items{};
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button7;
    QPushButton* Button8;
    QCheckBox* CheckBox2;
    QGroupBox* panel1;
    QLineEdit* Edit1;  // the target folder
    QPushButton* Button1;

    std::string tool;  // the validation tool's path (NUME112.CFG)
    std::string java;  // the Java runtime; empty: "java" on PATH

  private:
    company::WorkContext& ctx_;
    common::Operator& op_;
};

}  // namespace fiscal::ui
