#include "fiscal/ui/tdeclar_fiscal.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/encoding.h"
#include "common/report_file.h"
#include "fiscal/declaration_annexes.h"
#include "fiscal/filing_copy.h"
#include "fiscal/monthly_declaration.h"
#include "fiscal/validation_tool.h"

namespace fiscal::ui {

namespace {

QString Text(std::string_view stored) { return QString::fromStdString(common::StoredToUtf8(stored)); }

}  // namespace

Tdeclar_fiscal::Tdeclar_fiscal(company::WorkContext& ctx, common::Operator& op, QWidget* parent)
    : QDialog(parent), ctx_(ctx), op_(op) {
    setWindowTitle("Listare si generare dischete declaratii");
    auto* layout = new QVBoxLayout(this);
    RadioGroup1 = new QGroupBox("Declaratii ", this);
    auto* radios = new QVBoxLayout(RadioGroup1);
    const char* captions[] = {"&CAS", "&Sanatate (6.5% si 7%)", "soma&J", "", "DECLARATIE 112"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = new QRadioButton(captions[i], RadioGroup1);
        radios->addWidget(items[i]);
    }
    items[4]->setChecked(true);
    layout->addWidget(RadioGroup1);
    tool = ReadValidationTool(ctx.CompanyFolder);
    CheckBox2 = new QCheckBox(Text(tool), this);
    layout->addWidget(CheckBox2);
    auto* listings = new QHBoxLayout;
    Button7 = new QPushButton(this);
    Button8 = new QPushButton(this);
    listings->addWidget(Button7);
    listings->addWidget(Button8);
    layout->addLayout(listings);
    Button7->hide();
    Button8->hide();
    panel1 = new QGroupBox("SALVARE", this);
    auto* save = new QHBoxLayout(panel1);
    Edit1 = new QLineEdit(panel1);
    Button1 = new QPushButton("SALVARE", panel1);
    save->addWidget(Edit1);
    save->addWidget(Button1);
    layout->addWidget(panel1);
    panel1->hide();
    auto* buttons = new QHBoxLayout;
    Button3 = new QPushButton("EXECUTA DECLARATIE", this);
    Button4 = new QPushButton("TERMINARE", this);
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    layout->addLayout(buttons);

    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { ListingClick(Button7); });
    connect(Button8, &QPushButton::clicked, this, [this] { ListingClick(Button8); });
    for (QRadioButton* item : items) {
        connect(item, &QRadioButton::clicked, this, [this] {
            Button7->hide();
            Button8->hide();
            panel1->hide();
        });
    }
}

void Tdeclar_fiscal::Button3Click() {
    if (!items[4]->isChecked()) {
        op_.ShowMessage("Declaratiile CAS, sanatate si somaj se fac prin declaratia 112");
        return;
    }
    Button7->hide();
    Button8->hide();
    panel1->hide();
    const auto path = WriteDeclarationFile(ctx_, op_, ctx_.WorkingDate, {});
    if (!path) return;  // told; nothing after a failure
    StartValidationTool(op_, tool, java, *path);
    Button7->setText(QString::fromUtf8(kEmployerAnnexName.data(), kEmployerAnnexName.size()));
    Button8->setText(QString::fromUtf8(kPersonAnnexName.data(), kPersonAnnexName.size()));
    Button7->show();
    Button8->show();
    panel1->show();
}

void Tdeclar_fiscal::ListingClick(QPushButton* button) {
    common::PrintListing(op_, ctx_.CompanyFile(button->text().toStdString()));
}

void Tdeclar_fiscal::Button1Click() {
    const std::string folder = Edit1->text().trimmed().toStdString();
    if (folder.empty()) {
        op_.ShowMessage("Completati folderul in care se salveaza declaratia");
        return;
    }
    const int copied = CopyForFiling(
        op_, DeclarationFilingFiles(ctx_.CompanyFolder, ctx_.CompanySettings, ctx_.WorkingDate),
        folder);
    if (copied > 0) op_.ShowMessage("S-au copiat " + std::to_string(copied) + " fisiere in " + folder);
}

void Tdeclar_fiscal::CheckBox2Click() {
    const std::string chosen = op_.ChooseFile(tool, "JAR");
    if (chosen.empty() || chosen == tool) return;
    tool = chosen;
    SaveValidationTool(ctx_.CompanyFolder, tool);
    CheckBox2->setText(Text(tool));
}

}  // namespace fiscal::ui
