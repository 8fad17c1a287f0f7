#include "reports/ui/tadeverinta.h"

#include <QFormLayout>

#include "common/calendar_date.h"
#include "common/encoding.h"
#include "common/errors.h"
#include "common/numeric.h"
#include "common/report_file.h"
#include "payroll/payroll_file.h"

namespace reports::ui {

Tadeverinta::Tadeverinta(company::WorkContext& ctx, common::Operator& op, QWidget* parent)
    : QDialog(parent), ctx_(ctx), op_(op) {
    setWindowTitle("SALARII - ADEVERINTE");
    auto* form = new QFormLayout(this);
    Edit1 = new QLineEdit("-1", this);
    Label2 = new QLabel("TOATE LOCURILE DE PLATA", this);
    request_.previous_year_folder =
        payroll::PreviousYearCompanyFolder(ctx.CompanyFolder, ctx.WorkingDate.year);
    Edit2 = new QLineEdit(QString::fromStdString(request_.previous_year_folder.string()), this);
    Label3 = new QLabel(
        QString::fromStdString("DATA DE LUCRU " + common::FormatDate(ctx.WorkingDate)), this);
    Edit3 = new QLineEdit("-1", this);
    Label5 = new QLabel("TOTI ANGAJATII", this);
    CheckBox1 = new QCheckBox("LISTA DETALIATA CONCEDII", this);
    CheckBox1->setEnabled(false);
    Button1 = new QPushButton("LISTARE ADEVERINTA", this);
    Button4 = new QPushButton("LISTARE CONCEDII MEDICALE", this);
    Button2 = new QPushButton("TERMINARE", this);
    form->addRow("LOC PLATA", Edit1);
    form->addRow("", Label2);
    form->addRow("CALE AN ANTERIOR", Edit2);
    form->addRow(Label3);
    form->addRow("MARCA", Edit3);
    form->addRow("", Label5);
    form->addRow(CheckBox1);
    for (QPushButton* b : {Button1, Button4, Button2}) form->addRow(b);
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
    connect(Edit2, &QLineEdit::editingFinished, this, [this] { Edit2Exit(); });
    connect(Edit3, &QLineEdit::editingFinished, this, [this] { Edit3Exit(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
}

void Tadeverinta::Edit1Exit() {
    request_.place = common::TextToInt(Edit1->text().toStdString());
    const common::NomenEntry* p =
        request_.place >= 0 ? ctx_.PaymentPlaceList.FindByCode(request_.place) : nullptr;
    if (!p) request_.place = -1;
    Label2->setText(p ? QString::fromStdString(common::StoredToUtf8(p->name()))
                      : "TOATE LOCURILE DE PLATA");
    AllEmployees();
}

void Tadeverinta::Edit2Exit() {
    const std::string text = Edit2->text().trimmed().toStdString();
    if (!text.empty()) request_.previous_year_folder = text;
}

void Tadeverinta::Edit3Exit() {
    request_.employee = common::TextToInt(Edit3->text().toStdString());
    const common::NomenEntry* e =
        request_.employee >= 0 ? ctx_.EmployeeList.FindByCode(request_.employee) : nullptr;
    if (!e) {
        AllEmployees();
        return;
    }
    Label5->setText(QString::fromStdString(std::to_string(e->code()) + " " +
                                           common::StoredToUtf8(e->name())));
}

void Tadeverinta::AllEmployees() {
    request_.employee = -1;
    Edit3->setText("-1");
    Label5->setText("TOTI ANGAJATII");
}

void Tadeverinta::Button1Click() {
    try {
        certificate_ = WriteIncomeCertificate(ctx_, op_, request_);
    } catch (const common::FileError& e) {
        op_.ShowMessage(e.what());
    }
    if (!certificate_.files.empty()) common::PrintListing(op_, certificate_.files.front());
    AllEmployees();
}

void Tadeverinta::Button4Click() {
    try {
        medical_ = WriteMedicalLeaveList(ctx_, op_, request_);
    } catch (const common::FileError& e) {
        op_.ShowMessage(e.what());
    }
    if (!medical_.files.empty()) common::PrintListing(op_, medical_.files.front());
    AllEmployees();
}

}  // namespace reports::ui
