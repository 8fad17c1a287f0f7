/*
 * Asks the operator for one date or an interval and hands the dates back as packed integers. The
 * button, the closing of the window and Esc all end in the same reading of the fields, which
 * either stores right dates and lets the dialog go or shows a message and keeps it open. There is
 * thus no way to cancel, and the modal caller takes the dates without looking at the dialog's
 * result.
 */
#include "common/ui/tfdata.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/date_entry.h"
#include "common/ui/field_conventions.h"
#include "common/ui/window_frame.h"

namespace common::ui {

namespace {

constexpr char kWrongDate[] = "Data eronata";

// The mask is set before the text, so the date is laid into its places. With a mask, text() drops
// the blanks but keeps the dots: an empty field reads as "..".
QLineEdit* DateField(QWidget* parent, std::int32_t packed) {
    auto* edit = new QLineEdit(parent);
    edit->setInputMask("99.99.9999");
    edit->setMaxLength(common::kDateTextLength);
    edit->setFixedWidth(110);
    edit->setText(QString::fromStdString(common::PackedDateText(packed)));
    return edit;
}

}  // namespace

Tfdata::Tfdata(char mode, std::int32_t first, std::int32_t second, common::Operator& op,
               QWidget* parent)
    : QDialog(parent), op_(op), interval_(mode == 'I'), first_(first), second_(second) {
    setObjectName("Tfdata");
    SetWindowCaption(this, "Data lucru");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    Label1 = new QLabel(interval_ ? "Data de inceput (zz.ll.aaa)" : "Data (zz.ll.aaaa)", this);
    MaskEdit1 = DateField(this, first);
    Label2 = new QLabel("Data de sfarsit (zz.ll.aaa)", this);
    MaskEdit2 = DateField(this, second);
    Button1 = new QPushButton("&O.k.", this);
    SetDialogButton(Button1);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(MaskEdit1, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(MaskEdit2, 1, 1);
    layout->addWidget(Button1, 2, 0, 1, 2, Qt::AlignCenter);
    // The second field exists in both modes and is only hidden for a single date, so the key
    // targets below can name it either way.
    Label2->setVisible(interval_);
    MaskEdit2->setVisible(interval_);

    auto* conventions = new FieldConventions(this);
    conventions->AddField(MaskEdit1);
    conventions->AddField(MaskEdit2);
    conventions->SetSaveButton(Button1);
    conventions->SetKeyTarget(MaskEdit1, Qt::Key_Up, Button1);
    conventions->SetKeyTarget(MaskEdit2, Qt::Key_Return, Button1);
    conventions->SetKeyTarget(MaskEdit2, Qt::Key_Down, Button1);
    conventions->SetKeyTarget(MaskEdit2, Qt::Key_Up, MaskEdit1);
    connect(Button1, &QPushButton::clicked, this, &Tfdata::Button1Click);
    MaskEdit1->setFocus();
}

// Stores both dates before checking them, so after a false return the members hold the rejected
// values until the next reading. For a single date second_ is 0, and PackedDateValid must accept 0
// for the dialog to close.
bool Tfdata::ReadFields() {
    first_ = common::PackedDateFromField(MaskEdit1->text().toStdString());
    second_ = interval_ ? common::PackedDateFromField(MaskEdit2->text().toStdString()) : 0;
    if (common::PackedDateValid(first_) && common::PackedDateValid(second_)) return true;
    op_.ShowMessage(kWrongDate);
    return false;
}

void Tfdata::Button1Click() {
    if (ReadFields()) accept();
}

void Tfdata::closeEvent(QCloseEvent* event) {
    // Closing reads the dates as O.k. does; a wrong one keeps the dialog.
    if (ReadFields()) {
        // The base closeEvent is not called, as it would go through reject() and read the fields
        // again. Accepting the event hides the window and so ends exec(); the result is set by
        // hand because accept() is not run.
        event->accept();
        setResult(QDialog::Accepted);
    } else {
        event->ignore();
    }
}

void Tfdata::reject() {
    // Esc belongs to the fields (it goes to O.k.); the window is left only
    // with right dates.
    if (ReadFields()) accept();
}

void AskDates(char mode, std::int32_t& first, std::int32_t& second,
              const common::CalendarDate& working_date, common::Operator& op, QWidget* parent) {
    const common::DatePair start =
        common::DateDialogStart(mode, first, second, working_date.packed);
    Tfdata dialog(mode, start.first, start.second, op, parent);
    CenterWhenOwnerHidden(&dialog);
    dialog.exec();
    // exec() returns only after a successful reading. Outside mode 'I' a second date passed in is
    // overwritten with 0.
    first = dialog.first();
    second = mode == 'I' ? dialog.second() : 0;
}

}  // namespace common::ui
