#pragma once
// "NOMENCLATOARE": one of the three editable nomenclatures in a grid, sorted,
// searched, with new or changed elements; "SALVARE MODIFICARI" appends the new
// ones to the nomenclature's file. The window edits the run's list itself,
// so additions and changes are seen by the rest of the run whether or not
// they are saved.

#include <QDialog>
#include <filesystem>

#include "common/grid_columns.h"
#include "common/nomenclature.h"
#include "common/operator.h"
#include "common/stale_check.h"

class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QGroupBox;
class QLabel;

namespace common::ui {

class FieldConventions;

class Tnomenclator : public QDialog {
    Q_OBJECT

  public:
    // kind 1 COR occupations, 2 payment places, 3 health houses.
    Tnomenclator(int kind, common::lnom_ob& list, std::filesystem::path company_folder,
                 common::Operator& op, QWidget* parent = nullptr);

    QTableWidget* StringGrid1;
    QGroupBox* RadioGroup1;  // "TIP SORTARE LISTA"
    QRadioButton* SortCode;  // "COD"
    QRadioButton* SortName;  // "DENUMIRE"
    QRadioButton* SortExt;   // "CHELTUIALA" (kind 2)
    QLineEdit* Edit1;        // "Cautare": the code column
    QLineEdit* Edit2;        // the name column
    QPushButton* Button1;    // "ELEMENT NOU"
    QFrame* Panel1;
    QLineEdit* Edit3;      // "COD"
    QLineEdit* Edit4;      // "DENUMIRE "
    QLineEdit* Edit5;      // "CHELTUIALA"
    QPushButton* Button4;  // "SALVARE ELEMENT NOU"
    QPushButton* Button5;  // panel "RENUNTARE"
    QPushButton* Button2;  // "SALVARE MODIFICARI"
    QPushButton* Button3;  // "RENUNTARE"

    int kind() const { return kind_; }

    void FormShow();
    void RadioGroup1Click();
    void Edit1Exit();
    void Edit2Exit();
    void Button1Click();
    void Edit3Exit();
    void Edit4Exit();
    void Edit5Exit();
    void Button4Click();
    void Button5Click();
    void Button2Click();
    void Button3Click();

  private:
    // The rows in list order, or in name order (DENUMIRE chosen at the start,
    // the list itself left as the rest of the program has it).
    void FillGrid(bool by_name = false);
    void PutRow(int row, const common::NomenEntry& entry);

    int kind_;
    common::lnom_ob& list_;
    std::filesystem::path folder_;
    common::Operator& op_;
    common::GridDescription description_;
    FieldConventions* panel_fields_ = nullptr;
    common::FileImage read_;  // the file as it was when the window opened
};

// "INTRODUCERE ELEMENT NOU": one element added to a list from inside another
// window. Result 'D' when it was added (to the list and the kind's file),
// 'N' otherwise.
class Tintrod_lp : public QDialog {
    Q_OBJECT

  public:
    // letter 'L' payment place, 'F' occupation, 'C' health house; code -1
    // when none is proposed.
    Tintrod_lp(char letter, std::int32_t code, std::string_view code_text, std::string_view name,
               common::lnom_ob& list, std::filesystem::path company_folder, common::Operator& op,
               QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;      // the code
    QLineEdit* Edit2;      // the name
    QPushButton* Button1;  // "SALVARE"
    QPushButton* Button2;  // "RENUNTARE"

    char result_letter() const { return result_; }
    const common::lnom_ob& list() const { return list_; }

    void Edit1Exit();
    void Edit2Exit();
    void Button1Click();
    void Button2Click();

  private:
    int kind_;
    std::int32_t code_;
    std::string code_text_;
    common::lnom_ob& list_;
    std::filesystem::path folder_;
    common::Operator& op_;
    char result_ = 'N';
};

inline constexpr std::string_view kCodeExistsWarning = " Acest cod exista deja ";

}  // namespace common::ui
