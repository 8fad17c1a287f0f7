#pragma once
// "EVIDENTA PERSONAL": the company's employees in a list and, for the one
// selected, the fields of his two records and of his line of the working
// month; new employees, changes saved into the month (or the earlier months
// too), deletions, the two sheets and the personnel listings.

#include <QDialog>
#include <functional>
#include <optional>

#include "common/grid_columns.h"
#include "common/operator.h"
#include "company/work_context.h"
#include "personnel/employee_editor.h"
#include "personnel/month_lines.h"
#include "personnel/personnel_listings.h"

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace common::ui {
class FieldConventions;
class RadioGroup;
}  // namespace common::ui

namespace personnel::ui {

class Tevide_pers : public QDialog {
    Q_OBJECT

  public:
    Tevide_pers(company::WorkContext& ctx, MonthLines& lines, common::Operator& op,
                QWidget* parent = nullptr);
    ~Tevide_pers() override;

    // How the sub-windows (the two sheets, the new-element and lookup
    // windows) are run: modally by default; tests answer them instead.
    std::function<int(QDialog&)> run_modal;

    QLabel* LabelDate;     // "DATA DE LUCRU " + the date
    QLabel* LabelCode;     // "MARCA " + the code
    QTableWidget* list_p;  // the employees of the month
    QCheckBox* CheckBox1;  // "SORTARE DUPA LOCURI DE PLATA"
    QCheckBox* CheckBox2;  // "INCLUSIV ANGAJATII PLECATI"
    QLineEdit* Edit8;      // code search
    QLineEdit* EDIT5;      // name search
    QLabel* Label10;       // "MARCA SALARIAT"
    QLineEdit* Edit10;
    QLabel* Label18;       // "DATA ANGAJARE"
    QLineEdit* Edit18;     // a new employee's hire date
    QLineEdit* Edit1;      // NUME SALARIAT
    QLineEdit* Edit2;      // PRENUME
    QLineEdit* Edit3;      // COD NUMERIC PERSONAL
    QLineEdit* Edit11;     // VARSTA
    QLineEdit* Edit4;      // LOC PLATA
    QLabel* Label3;        // the place's name
    QLineEdit* Edit6;      // SALARIU BRUT
    QLineEdit* Edit7;      // IMPORTANTA
    QLineEdit* Edit20;     // FUNCTIE
    QLineEdit* Edit21;     // DENUMIRE FUNCTIE
    QLineEdit* Edit9;      // DENUMIRE PRESCURTA
    QLineEdit* Edit13;     // CARD SALARIU
    QLineEdit* Edit14;     // CARD RETINERI
    QLineEdit* Edit15;     // CONT BANCAR
    QLineEdit* Edit16;     // CASA SANATATE
    QLineEdit* Edit17;     // DENUMIRE CASA SANATATE
    QLineEdit* EditEmail;  // E-MAIL: where the pay slips are mailed (EMAILS.TXT)
    common::ui::RadioGroup* camp_rd;
    common::ui::RadioGroup* camp_norma;
    common::ui::RadioGroup* camp_tipc;
    common::ui::RadioGroup* tip_sortare_liste;
    QCheckBox* CAMP_FISA;
    QCheckBox* CAMP_SURSE;
    QLabel* LabelGrid1;
    QLabel* LabelGrid2;
    QLabel* LabelGrid3;
    QTableWidget* StringGrid1;  // SPOR PROCENTUAL
    QTableWidget* StringGrid2;  // SPOR ORE
    QTableWidget* StringGrid3;  // SPOR SUMA
    QPushButton* Button1;       // TERMINARE
    QPushButton* Button2;       // MARCA NOUA
    QPushButton* Button3;       // DATE EVIDENTA FISCALA
    QPushButton* Button4;       // DEDUCERI PERSONALE
    QPushButton* Button5;       // MODIFICARE DATE PANA LA ZI
    QPushButton* Button6;       // RENUNTARE MODIFICARI
    QPushButton* Button7;       // SALVARE DATE IN LUNA CURENTA
    QPushButton* Button8;       // MODIFICARE MARCA EXISTENTA
    QPushButton* Button9;       // STERGERE MARCA
    QMenuBar* MainMenu1;

    bool edit_mode() const { return edit_mode_; }
    bool new_employee() const { return new_employee_; }
    const EmployeeCopy& working_copy() const { return editor_.copy(); }
    // The category item that carries `category`'s number (0 when none does).
    static int CategoryItem(std::int32_t category);

    void FormShow();
    void ShowSelected();  // the employee of the list's current row
    void ListEnter();     // Enter or double click in the list
    void CheckBoxClick();
    void Edit8Exit();
    void EDIT5Exit();
    void Edit10Exit();
    void Edit18Exit();
    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    void Edit6Exit();
    void Edit7Exit();
    void Edit20Exit();
    void Edit21Exit();
    void Edit9Exit();
    void Edit13Exit();
    void Edit14Exit();
    void Edit15Exit();
    void Edit16Exit();
    void EditEmailExit();
    void camp_rdClick(int index);
    void BonusCellExit(QTableWidget* grid, int column);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    // A listing of the menus: written to its file and handed to the list printer.
    void ListingClick(PersonnelListing id);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const EmployeeCopy& copy() const { return editor_.copy(); }
    void Build();
    QVBoxLayout* BuildList();  // the employees, their searches and options
    QGridLayout* BuildFields();
    QHBoxLayout* BuildChoices();  // category, work norm and contract type
    QHBoxLayout* BuildBonusGrids();
    QGridLayout* BuildButtons();
    void BuildMenus();
    void SetFieldOrder();
    void ConnectControls();
    void FillList();
    void ShowEmployee(std::int32_t code);
    void ShowAge();
    void ReadControls();
    void SetEditMode(bool edit);
    bool Save(bool earlier_months);
    // After a save refused because another program changed the employee (or
    // took a new employee's code): the stored data shown, edit mode kept.
    void ChangedElsewhere();
    // Shows a sheet of the employee's records; what it saves is written to the slot.
    template <class Sheet>
    void RunEmployeeSheet(Sheet& sheet, common::NomenEntry& entry);
    // A code typed in a field: a letter starts a lookup by name; a number
    // missing from the list offers to create it. The entry, null for a number
    // not in the list, nullopt when a lookup chose nothing (keep the value).
    std::optional<const common::NomenEntry*> TakeCode(QLineEdit* field, common::lnom_ob& list,
                                                      char letter);
    std::int32_t SelectedCode() const;
    int RowOfCode(std::int32_t code) const;
    void PlaceName();
    void HealthHouseName();
    void Search(QLineEdit* field, int column, char mode, int focus_column);
    common::NomenEntry* SavedEntry();

    company::WorkContext& ctx_;
    MonthLines& lines_;
    common::Operator& op_;
    common::GridDescription description_;
    common::ui::FieldConventions* fields_ = nullptr;
    EmployeeEditor editor_;
    bool edit_mode_ = false;
    bool new_employee_ = false;
    bool showing_ = false;
    int row_before_new_ = 1;
};

}  // namespace personnel::ui
