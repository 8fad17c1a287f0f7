#include "personnel/ui/tfisa_fisc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/calendar_date.h"
#include "common/numeric.h"
#include "common/text_fit.h"
#include "common/ui/field_conventions.h"
#include "common/ui/window_frame.h"
#include "personnel/personnel_register.h"

namespace personnel::ui {

using common::ui::FromStored;
using common::ui::SetStoredText;
using common::ui::StoredText;

namespace {

bool HasDigits(std::string_view text) {
    return text.find_first_of("0123456789") != std::string_view::npos;
}

// A typed date: nullopt for an empty field (the stored date stays).
std::optional<common::CalendarDate> TypedDate(std::string_view text) {
    if (!HasDigits(text)) return std::nullopt;
    common::CalendarDate d;
    common::ParseDate(d, text);
    return d;
}

std::string Upper(QLineEdit* field, std::size_t width) {
    return std::string(common::Cut(common::UpperStored(StoredText(field)), width));
}

bool PackedPartValid(int n) {
    return n >= 0 && n <= 999;
}

}  // namespace

QLineEdit* Tfisa_fisc::AddField(QWidget* box, const char* caption, int max_length) {
    auto* grid = static_cast<QGridLayout*>(box->layout());
    // Two fields a row, in the order Enter walks them.
    const int n = grid->count() / 2;
    auto* edit = new QLineEdit(box);
    edit->setMaxLength(max_length);
    edit->setMinimumWidth(std::min(60 + 7 * max_length, 190));
    grid->addWidget(new QLabel(caption, box), n / 2, (n % 2) * 2);
    grid->addWidget(edit, n / 2, (n % 2) * 2 + 1);
    return edit;
}

Tfisa_fisc::Tfisa_fisc(EmployeeRecord employee, EmployeeIncomeRecord income,
                       int default_leave_days, common::lnom_ob& cor_list, common::Operator& op,
                       CreateCode create_code, QWidget* parent)
    : QDialog(parent),
      employee_(std::move(employee)),
      income_(std::move(income)),
      default_leave_days_(default_leave_days),
      cor_list_(cor_list),
      op_(op),
      create_code_(std::move(create_code)) {
    setObjectName("Tfisa_fisc");
    common::ui::SetWindowCaption(this, "DATE EVIDENTA  FISA FISCALA");
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    Label1 = new QLabel(this);
    Label8 = new QLabel(this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    head->addWidget(Label1);
    head->addSpacing(30);
    head->addWidget(Label8);
    head->addStretch();
    layout->addLayout(head);

    auto box = [&](const char* title) {
        auto* g = new QGroupBox(title, this);
        new QGridLayout(g);
        layout->addWidget(g);
        return g;
    };
    QGroupBox* work = box("CONTRACT SI CARTE DE MUNCA");
    Edit20 = AddField(work, "FUNCTIE", 14);
    Edit21 = AddField(work, "DENUMIIRE FUNCTIE", 20);
    Edit9 = AddField(work, "NR.CONTRACT", 10);
    Edit10 = AddField(work, "DATA CONTRACT", 10);
    Edit11 = AddField(work, "NR.CONTRACT FM", 13);
    Edit12 = AddField(work, "DATA CONTRACT FM", 20);
    Edit18 = AddField(work, "SERIE CM", 20);
    Edit19 = AddField(work, "NUMAR CM", 20);
    Edit8 = AddField(work, "VECHIME", 6);
    Edit2 = AddField(work, "NR.ZILE CO", 6);
    Edit3 = AddField(work, "CO RAMAS AN ANTERIOR", 6);
    Edit32 = AddField(work, "DATA ANGAJARE", 10);
    // The leaving: its box after the hire date, its three fields on a row of their own.
    auto* work_grid = static_cast<QGridLayout*>(work->layout());
    CheckBox2 = new QCheckBox("PLECAT", work);
    work_grid->addWidget(CheckBox2, 5, 4);
    const int leaving_row = 6;
    Edit33 = new QLineEdit(work);
    Edit33->setMaxLength(10);
    work_grid->addWidget(new QLabel("DATA PLECARE", work), leaving_row, 0);
    work_grid->addWidget(Edit33, leaving_row, 1);
    Edit34 = new QLineEdit(work);
    Edit34->setMaxLength(13);
    work_grid->addWidget(new QLabel("DECIZIE LICHIDARE", work), leaving_row, 2);
    work_grid->addWidget(Edit34, leaving_row, 3);
    Edit35 = new QLineEdit(work);
    Edit35->setMaxLength(20);
    work_grid->addWidget(new QLabel("DATA DECIZIE", work), leaving_row, 4);
    work_grid->addWidget(Edit35, leaving_row, 5);

    QGroupBox* address = box("ADRESA");
    Edit22 = AddField(address, "LOCALITATE", 20);
    Edit23 = AddField(address, "JUDET", 20);
    Edit25 = AddField(address, "STRADA", 20);
    Edit26 = AddField(address, "NUMAR", 8);
    Edit24 = AddField(address, "COD POSTAL", 8);
    Edit27 = AddField(address, "BLOC", 8);
    Edit28 = AddField(address, "SCARA", 8);
    Edit29 = AddField(address, "ETAJ", 8);
    Edit30 = AddField(address, "AP.", 8);
    Edit31 = AddField(address, "SECTOR", 8);
    Edit1 = AddField(address, "TELEFON", 20);

    QGroupBox* card = box("ACT DE IDENTITATE");
    Edit40 = AddField(card, "BI SERIA", 2);
    Edit41 = AddField(card, "BI NUMAR", 15);
    Edit42 = AddField(card, "DATA ELIBERARE", 10);
    Edit43 = AddField(card, "POLITIA", 20);

    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton("SALVARE DATE FISA FISCALA", this);
    Button2 = new QPushButton("RENUNTARE", this);
    common::ui::SetDialogButton(Button1);
    common::ui::SetDialogButton(Button2);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    fields_ = new common::ui::FieldConventions(this);
    fields_->AddField(Edit20, [this] { Edit20Exit(); });
    for (QLineEdit* f : {Edit21, Edit9,  Edit10, Edit11, Edit12, Edit18, Edit19, Edit8,
                         Edit2,  Edit3,  Edit32, Edit33, Edit34, Edit35, Edit22, Edit23,
                         Edit25, Edit26, Edit24, Edit27, Edit28, Edit29, Edit30, Edit31,
                         Edit1,  Edit40, Edit41, Edit42, Edit43}) {
        fields_->AddField(f, [this, f] { FieldExit(f); });
    }
    fields_->SetSaveButton(Button1);
    fields_->SetTabTarget(Button2);
    connect(CheckBox2, &QCheckBox::clicked, this, &Tfisa_fisc::CheckBox2Click);
    connect(Button1, &QPushButton::clicked, this, &Tfisa_fisc::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfisa_fisc::Button2Click);
    Show();
    Edit20->setFocus();
}

void Tfisa_fisc::Show() {
    const EmployeeRecord& e = employee_;
    const EmployeeIncomeRecord& i = income_;
    Label1->setText(FromStored(e.surname.str() + " " + e.first_name.str()));
    Label8->setText(FromStored(e.personal_code.str()));
    const LeaveAndSeniority packed =
        SplitLeaveAndSeniority(i.leave_and_seniority, default_leave_days_);
    SetStoredText(Edit20, e.occupation_code.str());
    SetStoredText(Edit21, e.occupation_name.str());
    SetStoredText(Edit9, i.contract_number.str());
    SetStoredText(Edit10, i.contract_date.str());
    SetStoredText(Edit11, i.registered_contract_number.str());
    SetStoredText(Edit12, i.registered_contract_date.str());
    SetStoredText(Edit8, common::RightAligned(packed.seniority_years, 6));
    SetStoredText(Edit2, common::RightAligned(packed.yearly_days, 6));
    SetStoredText(Edit3, common::RightAligned(packed.remaining_days, 6));
    SetStoredText(Edit18, i.work_book_series.str());
    SetStoredText(Edit19, i.work_book_number.str());
    SetStoredText(Edit32, EmployeeDateText(e.hire_date));
    const bool left = e.leave_date.year != kNoLeaveYear;
    CheckBox2->setChecked(left);
    Edit33->setVisible(left);
    SetStoredText(Edit33, left ? EmployeeDateText(e.leave_date) : std::string());
    SetStoredText(Edit34, i.termination_decision.str());
    SetStoredText(Edit35, i.termination_decision_date.str());
    SetStoredText(Edit22, e.address_locality.str());
    SetStoredText(Edit23, e.address_county.str());
    SetStoredText(Edit25, e.address_street.str());
    SetStoredText(Edit26, e.address_number.str());
    SetStoredText(Edit24, e.address_postal_code.str());
    SetStoredText(Edit27, e.address_block.str());
    SetStoredText(Edit28, e.address_staircase.str());
    SetStoredText(Edit29, e.address_floor.str());
    SetStoredText(Edit30, e.address_apartment.str());
    SetStoredText(Edit31, e.address_sector.str());
    SetStoredText(Edit40, i.id_card_series.str());
    SetStoredText(Edit41, i.id_card_number.str());
    SetStoredText(Edit42, i.id_card_issue_date.str());
    SetStoredText(Edit43, i.id_card_issuer.str());
    SetStoredText(Edit1, i.phone.str());
}

void Tfisa_fisc::Edit20Exit() {
    const std::string text = Upper(Edit20, 14);
    if (text.empty()) {
        employee_.occupation_code = text;
        return;
    }
    const common::NomenEntry* found = nullptr;
    if (text[0] >= 'A' && text[0] <= 'Z') {
        for (const common::NomenEntry& e : cor_list_) {
            if (e.name().compare(0, text.size(), text) == 0) {
                found = &e;
                break;
            }
        }
    } else {
        const std::int32_t code = common::TextToInt(text);
        found = cor_list_.FindByCode(code);
        if (!found && code > 0 && op_.Confirm(kCreateCodeQuestion) &&
            create_code_ && create_code_(code, text)) {
            found = cor_list_.FindByCode(code);
        }
        if (!found) {
            // Not in the list and not created: the number, without a name.
            employee_.occupation_code = std::to_string(code);
            employee_.occupation_name = "";
        }
    }
    if (found) {
        employee_.occupation_code = std::to_string(found->code());
        employee_.occupation_name = std::string(common::Cut(found->name(), 20));
    }
    SetStoredText(Edit20, employee_.occupation_code.str());
    SetStoredText(Edit21, employee_.occupation_name.str());
}

void Tfisa_fisc::CheckBox2Click() {
    const bool left = CheckBox2->isChecked();
    Edit33->setVisible(left);
    if (!left) {
        employee_.leave_date = {1, 1, kNoLeaveYear};
        Edit33->clear();
    }
}

void Tfisa_fisc::FieldExit(QLineEdit* f) {
    EmployeeRecord& e = employee_;
    EmployeeIncomeRecord& i = income_;
    auto date_text = [&](auto& field) {
        if (auto d = TypedDate(StoredText(f))) field = common::FormatDate(*d);
        SetStoredText(f, field.str());
    };
    auto employee_date = [&](EmployeeDate& field) {
        if (auto d = TypedDate(StoredText(f))) field = {d->day, d->month, d->year};
        const bool shown = !(&field == &e.leave_date && field.year == kNoLeaveYear);
        SetStoredText(f, shown ? EmployeeDateText(field) : std::string());
    };
    auto number = [&] {
        SetStoredText(f, common::RightAligned(common::TextToInt(StoredText(f)), 6));
    };
    if (f == Edit21) e.occupation_name = Upper(f, 20);
    else if (f == Edit9) i.contract_number = Upper(f, 10);
    else if (f == Edit10) return date_text(i.contract_date);
    else if (f == Edit11) i.registered_contract_number = Upper(f, 13);
    else if (f == Edit12) return date_text(i.registered_contract_date);
    else if (f == Edit8 || f == Edit2 || f == Edit3) return number();
    else if (f == Edit18) i.work_book_series = Upper(f, 20);
    else if (f == Edit19) i.work_book_number = Upper(f, 20);
    else if (f == Edit32) return employee_date(e.hire_date);
    else if (f == Edit33) return employee_date(e.leave_date);
    else if (f == Edit34) i.termination_decision = Upper(f, 13);
    else if (f == Edit35) i.termination_decision_date = Upper(f, 20);
    else if (f == Edit22) e.address_locality = Upper(f, 20);
    else if (f == Edit23) e.address_county = Upper(f, 20);
    else if (f == Edit25) e.address_street = Upper(f, 20);
    else if (f == Edit26) e.address_number = Upper(f, 8);
    else if (f == Edit24) e.address_postal_code = Upper(f, 8);
    else if (f == Edit27) e.address_block = Upper(f, 8);
    else if (f == Edit28) e.address_staircase = Upper(f, 8);
    else if (f == Edit29) e.address_floor = Upper(f, 8);
    else if (f == Edit30) e.address_apartment = Upper(f, 8);
    else if (f == Edit31) e.address_sector = Upper(f, 8);
    else if (f == Edit40) i.id_card_series = Upper(f, 2);
    else if (f == Edit41) i.id_card_number = Upper(f, 15);
    else if (f == Edit42) i.id_card_issue_date = Upper(f, 10);
    else if (f == Edit43) i.id_card_issuer = Upper(f, 20);
    else if (f == Edit1) i.phone = Upper(f, 20);
    else return;
    SetStoredText(f, Upper(f, static_cast<std::size_t>(f->maxLength())));
}

void Tfisa_fisc::Button1Click() {
    // The field with the focus has not been left yet.
    if (auto* f = qobject_cast<QLineEdit*>(focusWidget())) {
        if (f == Edit20) {
            Edit20Exit();
        } else {
            FieldExit(f);
        }
    }
    LeaveAndSeniority packed;
    packed.seniority_years = common::TextToInt(StoredText(Edit8));
    packed.yearly_days = common::TextToInt(StoredText(Edit2));
    packed.remaining_days = common::TextToInt(StoredText(Edit3));
    if (!PackedPartValid(packed.seniority_years) || !PackedPartValid(packed.yearly_days) ||
        !PackedPartValid(packed.remaining_days)) {
        op_.ShowMessage(kLeaveNumbersMessage);
        return;
    }
    if (CheckBox2->isChecked()) {
        const EmployeeDate& d = employee_.leave_date;
        common::CalendarDate check;
        const bool valid =
            d.year != kNoLeaveYear && d.year > 0 && common::ParseDate(check, EmployeeDateText(d));
        if (!valid) {
            op_.ShowMessage(kWrongLeaveDateMessage);
            Edit33->setFocus();
            return;
        }
    }
    income_.leave_and_seniority = PackLeaveAndSeniority(packed);
    saved_ = true;
    accept();
}

void Tfisa_fisc::Button2Click() {
    saved_ = false;
    reject();
}

}  // namespace personnel::ui
