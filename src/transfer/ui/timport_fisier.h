#pragma once
// "IMPORT DIN FISIER": the month's inputs from a spreadsheet file. The clerk
// chooses the file and what it holds; every row is checked at once and the
// preview lists what would change (or the errors, and then OK stays off);
// OK writes it as transfer::ImportTable writes it (all of it, or nothing on any
// error), RENUNTARE writes nothing. Rows of employees the company has already
// are listed after the changes.

#include <QDialog>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/operator.h"
#include "company/work_context.h"
#include "transfer/import.h"
#include "transfer/import_csv.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace common {
class FileError;
}

namespace common::ui {
class FieldConventions;
class RadioGroup;
}  // namespace common::ui

namespace transfer::ui {

class Timport_fisier : public QDialog {
    Q_OBJECT

  public:
    // Preview columns of a change (after the row number).
    static constexpr int kLineColumn = 1;
    static constexpr int kCodeColumn = 2;
    static constexpr int kNameColumn = 3;
    static constexpr int kFieldColumn = 4;
    static constexpr int kBeforeColumn = 5;
    static constexpr int kAfterColumn = 6;
    // ... and of an error.
    static constexpr int kErrorColumnColumn = 2;
    static constexpr int kErrorTextColumn = 3;

    // The import goes into the working month of `ctx` (its WorkingDate).
    Timport_fisier(company::WorkContext& ctx, common::Operator& op, QWidget* parent = nullptr);
    ~Timport_fisier() override;

    QLabel* Label1 = nullptr;                       // the month the file goes into
    QLineEdit* Edit1 = nullptr;                     // FISIER
    QPushButton* Button3 = nullptr;                 // ALEGERE FISIER
    common::ui::RadioGroup* RadioGroup1 = nullptr;  // TIP DATE: the kinds of the import
    QLabel* Label2 = nullptr;                       // the columns the kind takes
    QLabel* Label3 = nullptr;                       // what the preview shows
    QTableWidget* StringGrid1 = nullptr;            // the changes, or the errors
    QPushButton* Button4 = nullptr;                 // VERIFICARE (the file read and checked again)
    QPushButton* Button1 = nullptr;                 // OK
    QPushButton* Button2 = nullptr;                 // RENUNTARE

    void Button3Click();
    void Edit1Exit();
    void RadioGroup1Click(int index);
    void Button4Click();
    void Button1Click();
    void Button2Click();

    // The kind chosen, none before a choice.
    std::optional<ImportKind> ChosenKind() const;
    // The last check's (or, after OK, the import's) report.
    const ImportReport& report() const { return report_; }

  private:
    std::filesystem::path FilePath() const;
    // Reads the file and checks it (nothing written); shows the preview.
    void Preview();
    void ShowChanges();
    void ShowErrors();
    void ShowNothing(const QString& why);
    // A company file that could not be read or written: told, OK off until a new check.
    void FileFailed(const common::FileError& error);

    company::WorkContext& ctx_;
    common::Operator& op_;
    common::ui::FieldConventions* conventions_ = nullptr;
    std::vector<std::string> kinds_;
    CsvTable table_;  // what the preview checked: OK writes this, not a later file
    ImportReport report_;
    bool checked_ = false;
    std::filesystem::path checked_file_;
    ImportKind checked_kind_ = ImportKind::kTimesheet;
    int checked_index_ = 0;
};

}  // namespace transfer::ui
