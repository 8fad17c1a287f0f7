/*
 * Asks for a company name and a next-year folder, carries the current company into that folder and
 * tells the operator what was written. The constructor fills both fields from
 * DefaultRolloverRequest; the exit handlers normalize them in place, and Button1Click passes their
 * text to RollOverToNewYear. The outcome stays in result_, which the messages here and the caller
 * both read. The context and the operator are held by reference, so they must outlive the dialog.
 */
#include "payroll/ui/tprel_an_nou.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/encoding.h"
#include "common/file_helpers.h"
#include "common/ui/field_conventions.h"
#include "common/ui/window_frame.h"
#include "common/written_files.h"
#include "payroll/payroll_line.h"

namespace payroll::ui {

using common::ui::SetStoredText;
using common::ui::StoredText;

Tprel_an_nou::Tprel_an_nou(const company::WorkContext& ctx, common::Operator& op, QWidget* parent)
    : QDialog(parent), ctx_(ctx), op_(op) {
    setObjectName("Tprel_an_nou");
    common::ui::SetWindowCaption(this, "PRELUARE DATE AN NOU");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit1->setMinimumWidth(250);
    // The year folder first: Enter goes from it to the name, and from the name to the button.
    grid->addWidget(new QLabel("DIRECTOR DE LUCRU SALARII AN NOU", this), 0, 0);
    grid->addWidget(Edit2, 0, 1);
    grid->addWidget(new QLabel("NUME SOCIETATE ", this), 1, 0);
    grid->addWidget(Edit1, 1, 1);
    layout->addLayout(grid);
    Label3 = new QLabel(this);
    Label3->setWordWrap(true);
    layout->addWidget(Label3);
    Button1 = new QPushButton("PRELUARE AN NOU", this);
    Button2 = new QPushButton("TERMINARE PROGRAM", this);
    layout->addLayout(common::ui::DialogButtonRow({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, &Tprel_an_nou::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tprel_an_nou::Button2Click);

    conventions_ = new common::ui::FieldConventions(this);
    conventions_->AddField(Edit1, [this] { Edit1Exit(); });
    conventions_->AddField(Edit2, [this] { Edit2Exit(); });
    conventions_->SetSaveButton(Button1);
    conventions_->SetEscapeTarget(Button2);
    // The company name goes to the button; the year folder back to the name.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Up, Qt::Key_Down}) {
        conventions_->SetKeyTarget(Edit1, key, Button1);
        conventions_->SetKeyTarget(Edit2, key, Edit1);
    }

    // The proposal is written last, once both fields exist; the operator may overwrite either
    // value.
    const RolloverRequest defaults = DefaultRolloverRequest(ctx_);
    SetStoredText(Edit1, defaults.company_name);
    SetStoredText(Edit2, defaults.new_year_folder);
    Edit2->setFocus();
}

void Tprel_an_nou::Edit1Exit() {
    SetStoredText(Edit1, common::UpperStored(StoredText(Edit1)));
}

void Tprel_an_nou::Edit2Exit() {
    SetStoredText(Edit2, common::NormalizeFolder(StoredText(Edit2), 1));
}

void Tprel_an_nou::Button1Click() {
    // Both fields are normalized again here, so the request matches the text on screen even when
    // the button is reached without an exit handler having run.
    Edit1Exit();
    Edit2Exit();
    result_ = RollOverToNewYear(ctx_, {StoredText(Edit1), StoredText(Edit2)}, op_);
    // A stopped roll-over also clears an earlier result. The window stays open for another try if
    // the December file exists, even at 0 bytes; only a negative size closes it.
    if (!result_) {
        // No December payroll: nothing to carry, the window closes.
        if (common::FileSizeOf(ctx_.CompanyFile(payroll::PayrollFileName(12))) < 0) reject();
        return;
    }
    Label3->setText(QString("%1 angajati preluati in %2")
                        .arg(result_->employees)
                        .arg(QString::fromStdString(result_->new_folder.string())));
    // The separator goes before each name except the first, so two files give "A, B".
    std::string names;
    for (const std::filesystem::path& f : result_->files) {
        names += (names.empty() ? "" : ", ") + common::Utf8ToStored(f.filename().string());
    }
    op_.ShowMessage("S-AU PRELUAT " + common::CountOf(result_->employees, "ANGAJAT", "ANGAJATI") +
                    " IN " + common::Utf8ToStored(result_->new_folder.string()) +
                    "\nFISIERE SCRISE: " + names +
                    (result_->december_closed
                         ? "\nLUNA 12/" + std::to_string(ctx_.WorkingDate.year) + " A FOST INCHISA"
                         : std::string()));
}

void Tprel_an_nou::Button2Click() {
    // Closing undoes nothing: after a successful roll-over the dialog still ends as rejected, so
    // callers must look at rollover_result() and not at the dialog code.
    reject();
}

}  // namespace payroll::ui
