#pragma once
// "Coeficienti societate": the coefficients template IMPOZIT.DAT, or a month's
// copy IMPmm.DAT, and the company's activity code (CODCAEN.DAT).

#include <QDialog>
#include <array>
#include <filesystem>
#include <string>

#include "common/operator.h"
#include "common/stale_check.h"
#include "company/tax_table.h"

class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common::ui {
class FieldConventions;
}

namespace company::ui {

class Tcoef_imp : public QDialog {
    Q_OBJECT

  public:
    Tcoef_imp(std::filesystem::path company_folder, int working_month, common::Operator& op,
              QWidget* parent = nullptr);
    ~Tcoef_imp() override;

    // The values of the 11 lines and of the 7 lines after them (from 2018):
    // Value[line][i] (0-based), null past a line's count. The extra lines are
    // empty for a file without them, and written only when one is filled.
    std::array<std::array<QLineEdit*, 5>, kTaxAllLines> Value{};
    // Comments of lines 1 to 9 beside the fields.
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label29 = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // "IMPOZITAR SPECIFIC LUNA CURENTA"
    QLabel* LabelMonth = nullptr;    // "LUNA IMPOZIT"
    QLineEdit* EditMonth = nullptr;
    QPushButton* ButtonRedo = nullptr;     // "REFACERE IMPOZITAR LUNA"
    QPushButton* ButtonInForce = nullptr;  // "VALORI IN VIGOARE"
    QLineEdit* EditCaen = nullptr;         // "COD CAEN"
    QPushButton* Button1 = nullptr;        // "SALVARE"
    QPushButton* Button2 = nullptr;        // "RENUNTARE"
    QLabel* LabelEdited =
        nullptr;  // which coefficients the fields show: the month's or the template

    // The file the fields show and "SALVARE" writes (IMPOZIT.DAT or IMPmm.DAT).
    const std::string& EditedFile() const { return edited_file_; }

    void FormShow();  // loads the edited file into the fields
    void ValueExit(int line, int index);
    void CheckBox1Click();
    void EditMonthExit();
    void ButtonRedoClick();
    // The values in force of the edited month (the working month for the
    // template) into every field; saved only by "SALVARE".
    void ButtonInForceClick();
    void EditCaenExit();
    void Button1Click();  // SALVARE
    void Button2Click();  // RENUNTARE

  private:
    void Build();
    QHBoxLayout* BuildMonthRow();
    QFrame* BuildRates();
    void BuildRateLine(QGridLayout* grid, int line);
    void SetFieldOrder();
    // The coefficients file read again (under the shared company lock) into the fields.
    void LoadFile(const std::string& name);
    void LoadActivityCode();
    void ShowFile(const TaxTableFile& file);
    // What SALVARE writes into the edited file, from the fields.
    common::FileContent TaxFileContent() const;
    void ShowMonthControls(bool visible);
    QLabel* CommentLabel(int line) const;

    std::filesystem::path folder_;
    common::Operator& op_;
    common::ui::FieldConventions* conventions_ = nullptr;
    std::string edited_file_{kTaxTemplateFileName};
    int edited_month_ = 0;  // 0: the template
    int working_year_ = 0;  // the company's, for the caption
    int working_month_ = 1;
    std::array<std::string, kTaxAllLines> comments_;
    std::array<QLabel*, kTaxAllLines> comment_labels_{};
    std::string activity_code_;
    common::EditedFiles files_;
};

}  // namespace company::ui
