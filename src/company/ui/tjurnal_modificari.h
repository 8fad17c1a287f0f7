#pragma once
// "JURNAL MODIFICARI": who changed what in the company, read from its journal
// of changes, filtered by employee, month, day and operator, sortable by any
// column and written to a CSV file.

#include <QDialog>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/journal.h"
#include "common/operator.h"

class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace company::ui {

class Tjurnal_modificari : public QDialog {
    Q_OBJECT

  public:
    Tjurnal_modificari(std::filesystem::path company_folder, common::Operator& op,
                       QWidget* parent = nullptr);
    ~Tjurnal_modificari() override;

    QLineEdit* EditEmployee = nullptr;    // "MARCA"
    QLineEdit* EditMonth = nullptr;       // "LUNA (LL.AAAA)"
    QLineEdit* EditSince = nullptr;       // "DE LA DATA (ZZ.LL.AAAA)"
    QLineEdit* EditOperator = nullptr;    // "OPERATOR (COD)"
    QPushButton* ButtonShow = nullptr;    // "AFISARE"
    QPushButton* ButtonExport = nullptr;  // "EXPORT CSV"
    QPushButton* ButtonEnd = nullptr;     // "TERMINARE"
    // One row per changed field, the columns of common::JournalColumns();
    // a click on a heading sorts by it. A view over the rows read (a run of
    // a large company journals tens of thousands of rows).
    QTableView* Grid = nullptr;

    // Reads the journal with the filters typed; a filter that is not valid is
    // said and the grid keeps what it showed. False then.
    bool ShowClick();
    // Asks for a file and writes the rows shown, in the order shown, as CSV.
    void ExportClick();

    // The rows shown, in the grid's order.
    std::vector<common::JournalRow> ShownRows() const;

  private:
    class Rows;

    std::optional<common::JournalFilter> TypedFilter();

    std::filesystem::path folder_;
    common::Operator& op_;
    Rows* rows_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
};

}  // namespace company::ui
