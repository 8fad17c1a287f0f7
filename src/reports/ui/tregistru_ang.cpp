/*
 * Turns two buttons into one register request that differs in a single flag, writes the register
 * and sends its first file to the list printer. When more than one file was written, a message
 * names them before the printing. The last successful result stays available to the caller.
 */
#include "reports/ui/tregistru_ang.h"

#include <QVBoxLayout>

#include "common/calendar_date.h"
#include "common/errors.h"
#include "common/report_file.h"
#include "common/written_files.h"

namespace reports::ui {

Tregistru_ang::Tregistru_ang(company::WorkContext& ctx, common::Operator& op, QWidget* parent)
    : QDialog(parent), ctx_(ctx), op_(op) {
    setWindowTitle("SALARII - REGISTRU GENERAL DE EVIDENTA A SALARIATILOR");
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QString::fromStdString(common::FormatDate(ctx.WorkingDate)), this);
    Button1 = new QPushButton("SITUATIE ANGAJATI", this);
    Button2 = new QPushButton("LISTA FUNCTII ANGAJATI", this);
    CheckBox1 = new QCheckBox("Sallt de pagina pentru fiecare angajat ", this);
    TERMINARE = new QPushButton("TERMINARE", this);
    // The list type is spelled out because labels, buttons and check boxes have different pointer
    // types, from which no common one would be deduced.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label1, Button1, Button2, CheckBox1, TERMINARE}) {
        layout->addWidget(w);
    }
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(TERMINARE, &QPushButton::clicked, this, &QDialog::accept);
}

void Tregistru_ang::Button1Click() {
    Write(false);
}
void Tregistru_ang::Button2Click() {
    Write(true);
}

void Tregistru_ang::Write(bool table) {
    RegisterRequest request;
    request.table = table;
    // Read at the click and passed on for both the cards and the table.
    request.page_per_card = CheckBox1->isChecked();
    try {
        // A file error leaves last_ with the result of the earlier click.
        last_ = WriteEmployeeRegister(ctx_, op_, request);
    } catch (const common::FileError& e) {
        op_.ShowMessage(e.what());
        return;
    }
    if (last_.files.empty()) return;
    // The listing shows itself; its spreadsheet copy is only said.
    if (last_.files.size() > 1) {
        std::vector<common::WrittenFile> written;
        // Every file gets the same employee count. With two files the message names both and only
        // the first is printed; with one file there is no message.
        for (const std::filesystem::path& f : last_.files) {
            written.push_back(
                {f, static_cast<std::size_t>(last_.employees), "ANGAJAT", "ANGAJATI"});
        }
        op_.ShowMessage(common::WrittenFilesMessage(written));
    }
    common::PrintListing(op_, last_.files.front());
}

}  // namespace reports::ui
