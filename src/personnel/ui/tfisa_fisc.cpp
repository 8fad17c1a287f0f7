/*
 * Lets the user edit one employee's register data on a private copy held by a RegisterSheet. The
 * constructor builds the widgets, fills them from the sheet and sets the focus. From then on,
 * leaving a register field passes its text to the sheet and shows what the sheet kept. The
 * seniority and leave numbers are only reformatted when left, and reach the sheet together at
 * saving. Saving can be refused, which keeps the window open; the records are read back through
 * employee() and income(), and saved() tells whether they count.
 */
#include "personnel/ui/tfisa_fisc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/numeric.h"
#include "common/ui/field_conventions.h"
#include "common/ui/form_layout.h"
#include "common/ui/window_frame.h"

namespace personnel::ui {

using common::ui::FromStored;
using common::ui::SetStoredText;
using common::ui::StoredText;

using R = RegisterField;

namespace {

// A field of `length` characters, wide enough for them.
common::ui::FieldLook Look(std::size_t length) {
    // A length of 10 gives a width of 60 + 70 = 130. A length of 19 would give 193 and is cut to
    // 190. Only the width is capped, so longer text still fits in the field but scrolls.
    const int n = static_cast<int>(length);
    return {.max_length = n, .min_width = std::min(60 + 7 * n, 190)};
}

}  // namespace

QLineEdit* Tfisa_fisc::AddField(common::ui::FormGrid& form, const char* caption,
                                RegisterField field, bool sized) {
    const std::size_t length = RegisterSheet::Length(field);
    QLineEdit* edit = form.AddField(
        caption,
        sized ? Look(length) : common::ui::FieldLook{.max_length = static_cast<int>(length)});
    // Show and FieldExit work from this map. A field added straight through the form, as Edit20,
    // Edit8, Edit2 and Edit3 are, is not in it and needs its own lines for filling, leaving and
    // saving.
    register_fields_[edit] = field;
    return edit;
}

// The records are taken over by value, so the caller's own stay unchanged. The occupation list and
// the operator are kept by reference and must outlive the window.
Tfisa_fisc::Tfisa_fisc(EmployeeRecord employee, EmployeeIncomeRecord income, int default_leave_days,
                       common::lnom_ob& cor_list, common::Operator& op, CreateCode create_code,
                       QWidget* parent)
    : QDialog(parent),
      sheet_(std::move(employee), std::move(income), default_leave_days),
      cor_list_(cor_list),
      op_(op),
      create_code_(std::move(create_code)) {
    setObjectName("Tfisa_fisc");
    common::ui::SetWindowCaption(this, "DATE EVIDENTA  FISA FISCALA");
    // Build goes first because it creates the widgets and fills register_fields_, both of which
    // Show uses.
    Build();
    Show();
    Edit20->setFocus();
}

void Tfisa_fisc::Build() {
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

    // Two fields a row in each box, in the order Enter walks them.
    auto box = [&](const char* title) {
        auto* g = new QGroupBox(title, this);
        auto* grid = new QGridLayout(g);
        layout->addWidget(g);
        return common::ui::FormGrid(g, grid, 2);
    };
    const common::ui::FieldLook number = Look(RegisterSheet::kLeaveNumberLength);
    common::ui::FormGrid work = box("CONTRACT SI CARTE DE MUNCA");
    Edit20 = work.AddField("FUNCTIE", Look(RegisterSheet::kOccupationCodeLength));
    Edit21 = AddField(work, "DENUMIIRE FUNCTIE", R::kOccupationName);
    Edit9 = AddField(work, "NR.CONTRACT", R::kContractNumber);
    Edit10 = AddField(work, "DATA CONTRACT", R::kContractDate);
    Edit11 = AddField(work, "NR.CONTRACT FM", R::kRegisteredContractNumber);
    Edit12 = AddField(work, "DATA CONTRACT FM", R::kRegisteredContractDate);
    Edit18 = AddField(work, "SERIE CM", R::kWorkBookSeries);
    Edit19 = AddField(work, "NUMAR CM", R::kWorkBookNumber);
    Edit8 = work.AddField("VECHIME", number);
    Edit2 = work.AddField("NR.ZILE CO", number);
    Edit3 = work.AddField("CO RAMAS AN ANTERIOR", number);
    Edit32 = AddField(work, "DATA ANGAJARE", R::kHireDate);
    // The leaving: its box after the hire date (row 5), its three fields on a
    // row of their own.
    QWidget* work_box = work.grid()->parentWidget();
    CheckBox2 = new QCheckBox("PLECAT", work_box);
    // Twelve fields at two a row fill rows 0 to 5, with the hire date as the twelfth, and the
    // leaving fields start on row 6. Adding or removing a field above can shift both numbers.
    work.grid()->addWidget(CheckBox2, 5, 4);
    common::ui::FormGrid leaving(work_box, work.grid(), 3, 6);
    Edit33 = AddField(leaving, "DATA PLECARE", R::kLeaveDate, false);
    Edit34 = AddField(leaving, "DECIZIE LICHIDARE", R::kTerminationDecision, false);
    Edit35 = AddField(leaving, "DATA DECIZIE", R::kTerminationDecisionDate, false);

    common::ui::FormGrid address = box("ADRESA");
    Edit22 = AddField(address, "LOCALITATE", R::kLocality);
    Edit23 = AddField(address, "JUDET", R::kCounty);
    Edit25 = AddField(address, "STRADA", R::kStreet);
    Edit26 = AddField(address, "NUMAR", R::kNumber);
    Edit24 = AddField(address, "COD POSTAL", R::kPostalCode);
    Edit27 = AddField(address, "BLOC", R::kBlock);
    Edit28 = AddField(address, "SCARA", R::kStaircase);
    Edit29 = AddField(address, "ETAJ", R::kFloor);
    Edit30 = AddField(address, "AP.", R::kApartment);
    Edit31 = AddField(address, "SECTOR", R::kSector);
    Edit1 = AddField(address, "TELEFON", R::kPhone);

    common::ui::FormGrid card = box("ACT DE IDENTITATE");
    Edit40 = AddField(card, "BI SERIA", R::kIdCardSeries);
    Edit41 = AddField(card, "BI NUMAR", R::kIdCardNumber);
    Edit42 = AddField(card, "DATA ELIBERARE", R::kIdCardIssueDate);
    Edit43 = AddField(card, "POLITIA", R::kIdCardIssuer);

    Button1 = new QPushButton("SALVARE DATE FISA FISCALA", this);
    Button2 = new QPushButton("RENUNTARE", this);
    layout->addLayout(common::ui::DialogButtonRow({}, {Button1, Button2}));

    fields_ = new common::ui::FieldConventions(this);
    fields_->AddField(Edit20, [this] { Edit20Exit(); });
    // The order repeats the one in which the fields were built, so a field moved in a box should
    // move here too. Edit20 is registered apart because it has its own exit rule.
    for (QLineEdit* f :
         {Edit21, Edit9,  Edit10, Edit11, Edit12, Edit18, Edit19, Edit8,  Edit2,  Edit3,
          Edit32, Edit33, Edit34, Edit35, Edit22, Edit23, Edit25, Edit26, Edit24, Edit27,
          Edit28, Edit29, Edit30, Edit31, Edit1,  Edit40, Edit41, Edit42, Edit43}) {
        fields_->AddField(f, [this, f] { FieldExit(f); });
    }
    fields_->SetSaveButton(Button1);
    fields_->SetTabTarget(Button2);
    // The clicked signal comes from the user's action and not from setChecked, so filling the
    // window in Show does not run the handler and change the sheet.
    connect(CheckBox2, &QCheckBox::clicked, this, &Tfisa_fisc::CheckBox2Click);
    connect(Button1, &QPushButton::clicked, this, &Tfisa_fisc::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfisa_fisc::Button2Click);
}

void Tfisa_fisc::Show() {
    const EmployeeRecord& e = sheet_.employee();
    Label1->setText(FromStored(e.surname.str() + " " + e.first_name.str()));
    Label8->setText(FromStored(e.personal_code.str()));
    const LeaveAndSeniority packed = sheet_.LeaveShown();
    SetStoredText(Edit20, e.occupation_code.str());
    SetStoredText(Edit8, RegisterSheet::LeaveNumberText(packed.seniority_years));
    SetStoredText(Edit2, RegisterSheet::LeaveNumberText(packed.yearly_days));
    SetStoredText(Edit3, RegisterSheet::LeaveNumberText(packed.remaining_days));
    CheckBox2->setChecked(sheet_.Left());
    // Only the leave date is hidden for an employee who has not left; the two decision fields stay
    // visible.
    Edit33->setVisible(sheet_.Left());
    // The map is ordered by pointer, so the filling order is arbitrary. That does no harm, as each
    // text comes from the sheet alone.
    for (const auto& [edit, field] : register_fields_) {
        SetStoredText(edit, sheet_.Text(field));
    }
}

void Tfisa_fisc::Edit20Exit() {
    // When the sheet does not take the code, the typed text and the previous name stay on screen.
    // Otherwise both fields are rewritten, since a new code can bring another name.
    if (!sheet_.SetOccupation(StoredText(Edit20), cor_list_, op_, create_code_)) return;
    SetStoredText(Edit20, sheet_.employee().occupation_code.str());
    SetStoredText(Edit21, sheet_.employee().occupation_name.str());
}

void Tfisa_fisc::CheckBox2Click() {
    const bool left = CheckBox2->isChecked();
    Edit33->setVisible(left);
    sheet_.SetLeft(left);
    // Unticking also empties the hidden field, so ticking again starts from a blank date instead
    // of the old one.
    if (!left) Edit33->clear();
}

void Tfisa_fisc::FieldExit(QLineEdit* f) {
    // These three have no register field; the text is put in its normal form here and Button1Click
    // reads it from the screen.
    if (f == Edit8 || f == Edit2 || f == Edit3) {
        SetStoredText(f, RegisterSheet::LeaveNumberText(StoredText(f)));
        return;
    }
    const auto field = register_fields_.find(f);
    if (field == register_fields_.end()) return;
    sheet_.Set(field->second, StoredText(f));
    SetStoredText(f, sheet_.Text(field->second));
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
    // Read only after the focused field was handled above, so a number still being typed is
    // included in its normalised form.
    LeaveAndSeniority typed;
    typed.seniority_years = common::TextToInt(StoredText(Edit8));
    typed.yearly_days = common::TextToInt(StoredText(Edit2));
    typed.remaining_days = common::TextToInt(StoredText(Edit3));
    const RegisterRefusal refused = sheet_.Finish(typed, CheckBox2->isChecked(), op_);
    // Any refusal leaves the window open with the typed data in place; a refused leave date also
    // gets the focus, ready to be corrected.
    if (refused == RegisterRefusal::kLeaveDate) Edit33->setFocus();
    if (refused != RegisterRefusal::kNone) return;
    saved_ = true;
    accept();
}

// Edits already passed to the sheet are not undone, so employee() still returns them; saved() is
// what tells the caller to ignore them.
void Tfisa_fisc::Button2Click() {
    saved_ = false;
    reject();
}

}  // namespace personnel::ui
