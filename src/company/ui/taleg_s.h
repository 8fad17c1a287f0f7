#pragma once
// "Societate in lucru": the company register as a grid; choosing a company,
// adding an existing folder to the register, creating a new company.

#include <QDialog>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "company/company_register.h"

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace common {
class Operator;
}
namespace common::ui {
class FieldConventions;
}

namespace company::ui {

class Taleg_s : public QDialog {
    Q_OBJECT

  public:
    // kind_text: "SALARII" at start, empty from "APELATOR FIRME" (year folder
    // prefix and the files of a new company). The register is the caller's
    // (WorkContext's): additions land there and in ANALIZA.CFG.
    Taleg_s(CompanyRegister& reg, std::filesystem::path program_folder, std::string kind_text,
            int current_year, common::Operator& op, QWidget* parent = nullptr);

    // The folder chosen (the host folder of the entry), none after "TERMINARE".
    const std::optional<std::filesystem::path>& chosen_folder() const { return chosen_; }
    int chosen_entry() const { return chosen_entry_; }

    QLabel* Label1;  // the maker's name
    QTableWidget* nume_soc;
    QPushButton* Button1;  // "TERMINARE"
    QPushButton* Button2;  // "ADAUGARE CALE "
    QPushButton* Button3;  // "TERMINARE PROGRAM"
    QPushButton* Button4;  // "CREERE SOCIETATE NOUA"

    QFrame* Panel1;  // add an existing folder
    QLabel* Label2;  // "Denumire societate"
    QLabel* Label3;  // "Cale societate "
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* Button5;  // "RENUNTARE"
    QPushButton* Button6;  // "ADAUGARE"

    QFrame* Panel2;        // new company
    QLineEdit* Edit3;      // "AN DE LUCRU"
    QLineEdit* Edit4;      // "NUME SOCIETATE (fara SC si SRL)"
    QLineEdit* Edit5;      // "DIRECTOR DE LUCRU"
    QLineEdit* Edit6;      // "TIP SOCIETATE (SRL,SA)"
    QLineEdit* Edit7;      // "ADRESA"
    QLineEdit* Edit8;      // "JUDET"
    QLineEdit* Edit9;      // "COD FISCAL"
    QLineEdit* Edit10;     // "BANCA"
    QLineEdit* Edit11;     // "CONT BANCAR"
    QLineEdit* Edit12;     // "NUMAR INREG.FISCALA"
    QPushButton* Button7;  // "CREERE SOCIETATE"
    QPushButton* Button8;  // "RENUNTARE"

    // Handlers (public so that tests drive them as the events would).
    void FormActivate();
    void ChooseRow(int row);  // double-click or Enter on a row
    void Button1Click();
    void Button2Click();
    void Button3Click();  // throws common::ApplicationEnd
    void Button4Click();
    void Edit1Exit();
    void Edit2Exit();
    void Edit2Browse();  // F1 or double-click in Edit2
    void Label3Click();  // the file dialog on the current folder, no effect
    void Button5Click();
    void Button6Click();
    void Edit3Exit();
    void Edit4Exit();
    void Edit5Exit();
    void Button7Click();
    void Button8Click();

    const NewCompany& new_company() const { return company_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildCompanyGrid();
    QGridLayout* Panel(QFrame*& panel, int spacing);
    void BuildPathPanel();        // ADAUGARE CALE
    void BuildNewCompanyPanel();  // CREERE SOCIETATE NOUA
    QHBoxLayout* ButtonRow(const std::vector<QPushButton*>& buttons);
    void SetFieldOrder();
    void ConnectControls();
    // After an addition refused because another program changed ANALIZA.CFG:
    // the message, and the register as stored.
    void RegisterChangedElsewhere(const common::ChangedElsewhereError& e);
    void BuildGrid();
    void ShowGrid(bool visible);
    void StoreUpper(QLineEdit* edit, std::string& into);
    std::filesystem::path RegisterFile() const;

    CompanyRegister& reg_;
    std::filesystem::path program_folder_;
    std::string kind_text_;
    int current_year_;
    common::Operator& op_;
    common::ui::FieldConventions* panel1_fields_;
    common::ui::FieldConventions* panel2_fields_;

    std::optional<std::filesystem::path> chosen_;
    int chosen_entry_ = 0;
    bool activated_ = false;
    std::string new_name_;
    std::string new_path_;
    NewCompany company_;
    InstallSettings install_;
};

// The start sequence (and "APELATOR FIRME" with an empty kind): the window
// shown modally; the folder chosen, or none ("TERMINARE"). "TERMINARE
// PROGRAM" ends the application (common::ApplicationEnd).
std::optional<std::filesystem::path> ChooseCompany(CompanyRegister& reg,
                                                   const std::filesystem::path& program_folder,
                                                   std::string_view kind_text, int current_year,
                                                   common::Operator& op, QWidget* parent = nullptr);

}  // namespace company::ui
