#pragma once
// "CREARE SOCIETATE NOUA": the company master data of the settings file, line by
// line, with the company's health-insurance house (CASE.DAT) and activity code
// (CODCAEN.DAT); opens the coefficients window.

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/operator.h"
#include "common/stale_check.h"
#include "company/company_settings.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace common::ui {
class FieldConventions;
}

namespace company::ui {

class Tsoc_noua : public QDialog {
    Q_OBJECT

  public:
    Tsoc_noua(std::filesystem::path company_folder, int working_month, common::Operator& op,
              QWidget* parent = nullptr);
    ~Tsoc_noua() override;

    // Lines 1..31 of the settings file: EditLine[n - 1] is line n. Line 28 has
    // its three characters in EditType instead (EditLine[27] is null).
    std::array<QLineEdit*, kSettingsHeadLines> EditLine{};
    std::array<QLineEdit*, 3> EditType{};  // "TIP SOC", "TIP CARD ", "TIP RET."
    // The four lists: count field and its grid (one name a row).
    std::array<QLineEdit*, kSettingsListCount> EditCount{};
    std::array<QTableWidget*, kSettingsListCount> StringGrid{};
    QLineEdit* EditPhone = nullptr;       // "TELEFON"
    QLineEdit* EditEmail = nullptr;       // "EMAIL"
    QLineEdit* EditSignatures = nullptr;  // "SEMNATURI"
    QLineEdit* EditCasCounty = nullptr;   // "COD JUDET CAS"
    QLineEdit* EditFax = nullptr;         // "FAX"
    QLineEdit* EditCasa = nullptr;        // "CASA SANATATE"
    QLineEdit* EditCaen = nullptr;        // "COD CAEN"
    QLineEdit* EditBankClient = nullptr;  // "COD CLIENT BANCA": CODOIS of the card file
    QPushButton* Button1 = nullptr;       // "SALVARE"
    QPushButton* Button2 = nullptr;       // "RENUNTARE"
    QPushButton* Button3 = nullptr;       // "MODIFICARE COEFICIENTI"

    // Exit handlers (also run by leaving the field).
    void TextFieldExit(QLineEdit* field);    // upper case
    void NumberFieldExit(QLineEdit* field);  // integer right-aligned in 6
    void CountExit(int list);                // and resizes the list's grid
    void GridChanged(int list);              // the cells become the list's names

    void Button1Click();  // SALVARE
    void Button2Click();  // RENUNTARE
    void Button3Click();  // MODIFICARE COEFICIENTI

    // The names held for each list (may be longer than its count).
    const std::vector<std::string>& Names(int list) const { return names_[list]; }

    // Opens the coefficients window on top; replaced in tests.
    std::function<void()> open_coefficients;

  private:
    void Build();
    QFrame* BuildIdentity();
    QFrame* BuildBanks();
    QFrame* BuildLists();
    QFrame* BuildContact();
    void SetFieldOrder();
    // The files read again (under the shared company lock) into the fields.
    void LoadFields();
    // What SALVARE writes, from the fields: the settings file, CASE.DAT (when
    // a house is given), CODCAEN.DAT and GEST_SAL.CFG.
    std::vector<common::FileContent> Contents() const;
    std::filesystem::path File(std::string_view name) const;
    // The lines of a file as read into the fields.
    std::vector<std::string> ReadLinesOf(std::string_view name) const;
    void ShowGrid(int list, int rows);
    int CountOf(int list) const;

    std::filesystem::path folder_;
    int working_month_;
    common::Operator& op_;
    common::ui::FieldConventions* conventions_ = nullptr;
    std::array<std::vector<std::string>, kSettingsListCount> names_;
    bool filling_grid_ = false;
    common::EditedFiles files_;
    std::string bank_client_read_;  // as GEST_SAL.CFG held it
};

}  // namespace company::ui
