/*
 * Shows the rows of a company's change journal in a sortable grid and writes them to a CSV file.
 * ShowClick turns the filter fields into a journal filter, reads the matching rows under a shared
 * company lock and hands them to the Rows model. A sort proxy stands between that model and the
 * grid, so a row number seen in the grid has to be mapped back before it indexes the rows read.
 * ExportClick works from the rows already in memory, in the grid's order, and does not read the
 * journal again.
 */
#include "company/ui/tjurnal_modificari.h"

#include <QAbstractTableModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <string>
#include <utility>

#include "common/calendar_date.h"
#include "common/company_lock.h"
#include "common/encoding.h"
#include "common/errors.h"
#include "common/numeric.h"
#include "common/safe_write.h"
#include "common/ui/window_frame.h"

namespace company::ui {

namespace fs = std::filesystem;

namespace {

// Columns sorted as numbers: NR, LUNA, INREG., MARCA.
bool NumberColumn(std::size_t c) {
    // These are zero-based positions in common::JournalColumns(); a column inserted there shifts
    // them. The answer decides both the sort key and the right alignment in Rows::data.
    return c == 0 || c == 6 || c == 8 || c == 9;
}

QString Typed(const QLineEdit* field) {
    return field->text().trimmed();
}

// What the columns sort by: numbers as numbers.
constexpr int kSortRole = Qt::UserRole;

}  // namespace

// The rows read, as the grid's model.
class Tjurnal_modificari::Rows : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void Set(std::vector<common::JournalRow> rows) {
        beginResetModel();
        // The swap sits between the two reset calls so that the proxy drops its old row mapping
        // and builds a new one. References given out earlier by Row() end here.
        rows_ = std::move(rows);
        endResetModel();
    }
    // Takes a row of this model, not of the sorted grid, and does not check the range.
    const common::JournalRow& Row(int r) const { return rows_[static_cast<std::size_t>(r)]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A table's cells have no children, so a valid parent must answer 0.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(common::JournalColumns().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const auto c = static_cast<std::size_t>(index.column());
        const std::string text = common::JournalCell(Row(index.row()), c);
        switch (role) {
            case Qt::DisplayRole:
                return QString::fromStdString(text);
            case kSortRole:
                // As numbers 9 comes before 12, where as text "12" would come before "9". An empty
                // cell counts as -1 and so sorts ahead of 0. A cell that is not empty must start
                // with a number, because std::stoll throws otherwise.
                if (NumberColumn(c)) return text.empty() ? -1LL : std::stoll(text);
                return QString::fromStdString(text);
            case Qt::TextAlignmentRole:
                if (NumberColumn(c)) return int(Qt::AlignRight | Qt::AlignVCenter);
                return {};
            default:
                return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return QString::fromStdString(
            common::JournalColumns().at(static_cast<std::size_t>(section)));
    }

  private:
    std::vector<common::JournalRow> rows_;
};

Tjurnal_modificari::Tjurnal_modificari(fs::path company_folder, common::Operator& op,
                                       QWidget* parent)
    : QDialog(parent), folder_(std::move(company_folder)), op_(op) {
    common::ui::SetWindowCaption(this, "JURNAL MODIFICARI");
    resize(1200, 640);

    EditEmployee = new QLineEdit(this);
    EditMonth = new QLineEdit(this);
    EditSince = new QLineEdit(this);
    EditOperator = new QLineEdit(this);
    EditMonth->setPlaceholderText("LL.AAAA");
    EditSince->setPlaceholderText("ZZ.LL.AAAA");
    auto* filters = new QFormLayout;
    filters->addRow("MARCA", EditEmployee);
    filters->addRow("LUNA", EditMonth);
    filters->addRow("DE LA DATA", EditSince);
    filters->addRow("OPERATOR (COD)", EditOperator);

    ButtonShow = new QPushButton("AFISARE", this);
    ButtonExport = new QPushButton("EXPORT CSV", this);
    ButtonEnd = new QPushButton("TERMINARE", this);
    connect(ButtonShow, &QPushButton::clicked, this, [this] { ShowClick(); });
    connect(ButtonExport, &QPushButton::clicked, this, [this] { ExportClick(); });
    connect(ButtonEnd, &QPushButton::clicked, this, &QDialog::accept);
    // Enter in a filter shows what it chooses.
    for (QLineEdit* field : {EditEmployee, EditMonth, EditSince, EditOperator}) {
        connect(field, &QLineEdit::returnPressed, this, [this] { ShowClick(); });
    }

    rows_ = new Rows(this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(rows_);
    sorted_->setSortRole(kSortRole);
    Grid = new QTableView(this);
    Grid->setModel(sorted_);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    // Turning sorting on sorts at once by the header's current section, so the call with column
    // -1, which brings back the order of the source rows, has to come after it.
    Grid->setSortingEnabled(true);
    // Oldest first until a heading is clicked.
    Grid->sortByColumn(-1, Qt::AscendingOrder);

    auto* top = new QHBoxLayout;
    top->addLayout(filters);
    top->addStretch();
    top->addLayout(common::ui::DialogButtonRow({ButtonShow, ButtonExport, ButtonEnd}));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid);

    // First filling, with the filters still empty. It comes last because it uses the fields, the
    // model and the grid made above.
    ShowClick();
}

Tjurnal_modificari::~Tjurnal_modificari() = default;

// An empty field leaves its part of the filter at its default. The first field that does not parse
// is reported and ends the check, so the operator sees one message at a time.
std::optional<common::JournalFilter> Tjurnal_modificari::TypedFilter() {
    common::JournalFilter filter;
    if (const QString code = Typed(EditEmployee); !code.isEmpty()) {
        bool ok = false;
        const qlonglong n = code.toLongLong(&ok);
        if (!ok || n < 0) {
            op_.ShowMessage("MARCA TREBUIE SA FIE UN NUMAR");
            return std::nullopt;
        }
        filter.employee = n;
    }
    if (const QString month = Typed(EditMonth); !month.isEmpty()) {
        common::CalendarDate date;
        // Putting day 01 in front lets the strict date parser check the month: "03.2011" becomes
        // "01.03.2011" and gives month 3, year 2011, while "13.2011" fails.
        if (!common::ParseStrictDate(date, ("01." + month).toStdString())) {
            op_.ShowMessage("LUNA NU ESTE O LUNA. SCRIETI LL.AAAA, DE EXEMPLU 03.2011");
            return std::nullopt;
        }
        filter.month = date.month;
        filter.year = date.year;
    }
    if (const QString since = Typed(EditSince); !since.isEmpty()) {
        common::CalendarDate date;
        if (!common::ParseStrictDate(date, since.toStdString())) {
            op_.ShowMessage(
                "DATA NU ESTE O DATA CALENDARISTICA. SCRIETI ZZ.LL.AAAA, DE EXEMPLU "
                "31.03.2011");
            return std::nullopt;
        }
        filter.since = common::JournalSince(date.day, date.month, date.year);
    }
    if (const QString code = Typed(EditOperator); !code.isEmpty()) {
        filter.operator_code = code.toStdString();
    }
    return filter;
}

bool Tjurnal_modificari::ShowClick() {
    const std::optional<common::JournalFilter> filter = TypedFilter();
    if (!filter) return false;
    try {
        // No writer between the rows read.
        const common::CompanyLock lock(folder_, common::LockKind::kShared, "JURNAL MODIFICARI");
        // Set is reached only after the whole journal was read, so a read error leaves the former
        // rows in the grid. The lock ends with the try block, before the columns are resized.
        rows_->Set(common::ReadJournal(folder_, *filter));
    } catch (const common::FileError& e) {
        op_.ShowMessage(common::Utf8ToStored(e.what()));
        return false;
    }
    Grid->resizeColumnsToContents();
    return true;
}

std::vector<common::JournalRow> Tjurnal_modificari::ShownRows() const {
    std::vector<common::JournalRow> shown;
    shown.reserve(static_cast<std::size_t>(sorted_->rowCount()));
    for (int r = 0; r < sorted_->rowCount(); ++r) {
        // Walks the proxy's rows and maps each to its source row. With source rows 1, 2, 3 sorted
        // descending, proxy row 0 maps to source row 2 and the result starts with 3.
        shown.push_back(rows_->Row(sorted_->mapToSource(sorted_->index(r, 0)).row()));
    }
    return shown;
}

void Tjurnal_modificari::ExportClick() {
    // The dialog starts in the company's folder; given back unchanged it was cancelled.
    const std::string initial = folder_.string();
    const std::string chosen = op_.ChooseFile(initial, "csv");
    if (chosen.empty() || chosen == initial) return;
    fs::path file(chosen);
    // "jurnal" becomes "jurnal.csv"; a name that already has an extension, such as "jurnal.txt",
    // is kept.
    if (file.extension().empty()) file += ".csv";
    try {
        // Filters typed after the last reading have no effect here until the rows are shown again.
        common::WriteFileAtomic(file, common::JournalCsv(ShownRows()));
    } catch (const common::FileError& e) {
        op_.ShowMessage(common::Utf8ToStored(e.what()));
        return;
    }
    op_.ShowMessage("JURNALUL S-A SCRIS IN " + common::Utf8ToStored(file.string()));
}

}  // namespace company::ui
