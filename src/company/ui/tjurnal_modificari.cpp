#include "company/ui/tjurnal_modificari.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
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
    return c == 0 || c == 6 || c == 8 || c == 9;
}

QString Typed(const QLineEdit* field) {
    return field->text().trimmed();
}

}  // namespace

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

    const auto& columns = common::JournalColumns();
    Grid = new QTableWidget(0, static_cast<int>(columns.size()), this);
    QStringList titles;
    for (const std::string& c : columns) titles << QString::fromStdString(c);
    Grid->setHorizontalHeaderLabels(titles);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setSortingEnabled(true);

    auto* top = new QHBoxLayout;
    top->addLayout(filters);
    top->addStretch();
    top->addLayout(common::ui::DialogButtonRow({ButtonShow, ButtonExport, ButtonEnd}));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid);

    rows_ = common::ReadJournal(folder_, {});
    Fill();
}

Tjurnal_modificari::~Tjurnal_modificari() = default;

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
        rows_ = common::ReadJournal(folder_, *filter);
    } catch (const common::FileError& e) {
        op_.ShowMessage(common::Utf8ToStored(e.what()));
        return false;
    }
    Fill();
    return true;
}

void Tjurnal_modificari::Fill() {
    Grid->setSortingEnabled(false);
    Grid->clearContents();
    Grid->setRowCount(static_cast<int>(rows_.size()));
    const std::size_t columns = common::JournalColumns().size();
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem;
            const std::string text = common::JournalCell(rows_[r], c);
            if (NumberColumn(c) && !text.empty()) {
                item->setData(Qt::DisplayRole, QString::fromStdString(text).toLongLong());
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else {
                item->setText(QString::fromStdString(text));
            }
            // The row of rows_ it shows, whatever the order of the grid.
            if (c == 0) item->setData(Qt::UserRole, static_cast<qulonglong>(r));
            Grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    Grid->setSortingEnabled(true);
    Grid->resizeColumnsToContents();
}

std::vector<common::JournalRow> Tjurnal_modificari::ShownRows() const {
    std::vector<common::JournalRow> shown;
    shown.reserve(rows_.size());
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const QTableWidgetItem* item = Grid->item(r, 0);
        if (!item) continue;
        shown.push_back(rows_[item->data(Qt::UserRole).toULongLong()]);
    }
    return shown;
}

void Tjurnal_modificari::ExportClick() {
    // The dialog starts in the company's folder; given back unchanged it was cancelled.
    const std::string initial = folder_.string();
    const std::string chosen = op_.ChooseFile(initial, "csv");
    if (chosen.empty() || chosen == initial) return;
    fs::path file(chosen);
    if (file.extension().empty()) file += ".csv";
    try {
        common::WriteFileAtomic(file, common::JournalCsv(ShownRows()));
    } catch (const common::FileError& e) {
        op_.ShowMessage(common::Utf8ToStored(e.what()));
        return;
    }
    op_.ShowMessage("JURNALUL S-A SCRIS IN " + common::Utf8ToStored(file.string()));
}

}  // namespace company::ui
