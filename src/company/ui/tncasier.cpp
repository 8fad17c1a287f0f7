/*
 * Runs one window in two modes: identifying an operator by code and password, or editing the
 * operator records. The constructor builds both panels, hides one, and creates only the object its
 * mode needs, a login session or the nomenclature. In editing, the handlers that run on leaving a
 * field copy it into the current record, and saving writes that record rather than the fields. In
 * login, an event filter drives the moves between the two fields and runs each field's exit
 * handler, with two guard pointers keeping focus changes made by the code from running a handler
 * twice.
 */
#include "company/ui/tncasier.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errors.h"
#include "common/numeric.h"
#include "common/stale_check.h"
#include "common/ui/field_conventions.h"
#include "common/ui/tshelp.h"
#include "common/ui/window_frame.h"
#include "company/ui/module_registry.h"

namespace company::ui {

namespace {

using common::ui::FromStored;
using common::ui::ToStored;

QLabel* BoldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// Up and Down need no telling apart: the login has two fields, so either key goes to the other
// one.
bool IsMoveKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up ||
           key == Qt::Key_Down;
}

}  // namespace

// session_ exists only in login mode and nomenclature_ only in editing mode; the other stays null.
// The handlers of one panel use their pointer unchecked, so they must not be called in the other
// mode.
Tncasier::Tncasier(company::WorkContext& ctx, common::Operator& op, Mode mode, QWidget* parent)
    : QDialog(parent), ctx_(ctx), op_(op), mode_(mode), current_(company::NoOperator()) {
    common::ui::SetWindowCaption(this, "NOMENCLATOR  OPERATORI");
    setObjectName("Tncasier");
    auto* layout = new QVBoxLayout(this);
    BuildLogin();
    BuildEditing();
    layout->addWidget(PanelLogin);
    layout->addWidget(PanelEdit);
    if (mode_ == Mode::kLogin) {
        session_ = std::make_unique<company::LoginSession>(ctx_);
        PanelEdit->hide();
        setFixedSize(470, 260);
        LoginCode->setFocus();
    } else {
        PanelLogin->hide();
        nomenclature_ = std::make_unique<company::OperatorsNomenclature>(
            company::OperatorsFile(ctx_.CompanyFolder));
        nomenclature_->Reload();
        resize(720, sizeHint().height());
        EditCode->setFocus();
        // Default way of choosing: the lookup window marks entries in the list itself, and one '*'
        // is enough to answer true. The check for an ended application comes before the marks are
        // looked at, so if it throws nothing is deleted.
        choose_codes = [this](common::lnom_ob& list) {
            common::ui::LookupDialog(list, "A", this);
            ThrowIfApplicationEnded();
            for (const auto& e : list) {
                if (e.mark == '*') return true;
            }
            return false;
        };
    }
}

Tncasier::~Tncasier() = default;

bool Tncasier::LoginAccepted() const {
    // session_ is null in editing mode, which answers false.
    return session_ && session_->accepted();
}

void Tncasier::BuildLogin() {
    PanelLogin = new QFrame(this);
    PanelLogin->setObjectName("PanelLogin");
    PanelLogin->setFrameShape(QFrame::StyledPanel);
    auto* box = new QVBoxLayout(PanelLogin);
    box->setContentsMargins(24, 14, 24, 10);
    auto* title = BoldLabel("Identificare operator", PanelLogin);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.2);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    box->addWidget(title);
    box->addSpacing(10);

    auto* form = new QFormLayout;
    form->setFormAlignment(Qt::AlignHCenter | Qt::AlignTop);
    form->setLabelAlignment(Qt::AlignRight);
    LoginCode = new QLineEdit(PanelLogin);
    LoginCode->setObjectName("LoginCode");
    LoginCode->setMaxLength(10);
    LoginCode->setFixedWidth(110);
    LoginPassword = new QLineEdit(PanelLogin);
    LoginPassword->setObjectName("LoginPassword");
    LoginPassword->setEchoMode(QLineEdit::Password);
    LoginPassword->setMaxLength(static_cast<int>(company::OperatorRecord::kPasswordLength));
    LoginPassword->setFixedWidth(220);
    form->addRow("Utilizator", LoginCode);
    form->addRow("Parola", LoginPassword);
    box->addLayout(form);
    box->addSpacing(10);

    Greeting1 = BoldLabel({}, PanelLogin);
    Greeting2 = new QLabel(PanelLogin);
    Greeting1->setAlignment(Qt::AlignCenter);
    Greeting2->setAlignment(Qt::AlignCenter);
    box->addWidget(Greeting1);
    box->addWidget(Greeting2);
    box->addStretch();
    auto* hint = new QLabel("Enter: campul urmator     Esc: iesire din program", PanelLogin);
    hint->setAlignment(Qt::AlignCenter);
    hint->setEnabled(false);
    box->addWidget(hint);

    // The login fields are not given to FieldConventions; eventFilter below handles their keys and
    // focus.
    for (QLineEdit* e : {LoginCode, LoginPassword}) e->installEventFilter(this);
}

void Tncasier::BuildEditing() {
    PanelEdit = new QFrame(this);
    PanelEdit->setObjectName("PanelEdit");
    auto* outer = new QVBoxLayout(PanelEdit);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    auto* fields = new QGroupBox("Operator", PanelEdit);
    auto* form = new QFormLayout(fields);
    // Rows appear in the order of the calls. The length limits what can be typed; EditTextExit
    // cuts the stored text again to the length of the record's field.
    auto make = [&](const char* name, const QString& label, int length) {
        auto* e = new QLineEdit(fields);
        e->setObjectName(name);
        if (length > 0) e->setMaxLength(length);
        form->addRow(label, e);
        return e;
    };
    EditCode = make("EditCode", "Utilizator", 11);
    EditName = make("EditName", "Nume utilizator", 35);
    EditOther = make("EditOther", "Alte date", 14);
    EditAccess = make("EditAccess", "Acces", 35);
    EditAccess2 = make("EditAccess2", "Acces 2 ", 20);
    EditPassword = make("EditPassword", "Parola", 35);
    EditLevel = make("EditLevel", "Nivel", 11);
    EditPassword->setEchoMode(QLineEdit::Password);
    // The stored password is not put into the field, so an empty field stands for no change and
    // the hint says so.
    EditPassword->setPlaceholderText("(nemodificata)");
    EditCode->setAlignment(Qt::AlignRight);
    EditLevel->setAlignment(Qt::AlignRight);
    EditCode->setMaximumWidth(120);
    EditLevel->setMaximumWidth(120);
    top->addWidget(fields, 3);

    PanelLegend = new QGroupBox("Nivel", PanelEdit);
    auto* legend = new QVBoxLayout(PanelLegend);
    for (const char* line :
         {"8 - drept modificare gestiune", "9 - drept modificare casa",
          "10 - drept modificare acte", "20 - drept stergere acte", "50 - administrator"}) {
        legend->addWidget(new QLabel(line, PanelLegend));
    }
    legend->addStretch();
    top->addWidget(PanelLegend, 2);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* text) {
        auto* b = new QPushButton(text, PanelEdit);
        b->setObjectName(name);
        common::ui::SetDialogButton(b);
        buttons->addWidget(b);
        return b;
    };
    ButtonSave = button("ButtonSave", "SALVARE OPERATOR");
    ButtonDelete = button("ButtonDelete", "STERGERE CODURI");
    ButtonList = button("ButtonList", "LISTARE");
    ButtonClear = button("ButtonClear", "RENUNTARE");
    ButtonEnd = button("ButtonEnd", "TERMINARE");
    outer->addLayout(buttons);

    // Each field's callback moves its text into current_ or, for the code, loads another record
    // into it.
    auto* conventions = new common::ui::FieldConventions(this);
    conventions->AddField(EditCode, [this] { EditCodeExit(); });
    for (QLineEdit* e : {EditName, EditOther, EditAccess, EditAccess2, EditPassword}) {
        conventions->AddField(e, [this, e] { EditTextExit(e); });
    }
    conventions->AddField(EditLevel, [this] { EditLevelExit(); });
    conventions->SetSaveButton(ButtonSave);
    // After the conventions' filter, so Esc in the code field is seen first.
    EditCode->installEventFilter(this);
    // textEdited is sent for the user's typing but not for setText or clear, so emptying the field
    // in ShowRecord does not count as a new password.
    connect(EditPassword, &QLineEdit::textEdited, this, [this] { password_edited_ = true; });

    connect(ButtonSave, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(ButtonList, &QPushButton::clicked, this, [this] { ListClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ClearClick(); });
    connect(ButtonEnd, &QPushButton::clicked, this, [this] { accept(); });
}

// ---- login ----

void Tncasier::LoginCodeExit() {
    // The session looks the code up and keeps it as a number; the field then shows that number in
    // place of what was typed. A code that is not found sends the focus back here, so the password
    // is reached only with a known code.
    const auto greeting = session_->LeaveCode(ToStored(LoginCode->text()));
    LoginCode->setText(QString::number(session_->code()));
    Greeting1->setText(FromStored(greeting.line1));
    Greeting2->setText(FromStored(greeting.line2));
    if (greeting.found) {
        LoginPassword->setFocus();
    } else {
        LoginCode->setFocus();
    }
}

void Tncasier::LoginPasswordEnter() {
    // Each visit starts from an empty field, so a second attempt is not appended to the first.
    LoginPassword->clear();
}

void Tncasier::LoginPasswordExit() {
    // Upper-cased just as EditTextExit does before a password is stored. The two conversions must
    // stay alike, or a password set in the editing mode would no longer match at login.
    const std::string typed = common::UpperStored(ToStored(LoginPassword->text()));
    LoginPassword->setText(FromStored(typed));
    if (session_->LeavePassword(typed)) {
        LoginPassword->clear();
        accept();
        return;
    }
    // A refused password starts again from the code. The text left in the password field is
    // emptied when that field is next entered.
    LoginCode->setFocus();
}

// ---- editing ----

void Tncasier::ShowRecord() {
    // Fills the fields from current_ except the password, which stays in the record and is left
    // blank on screen. Clearing the edited flag keeps that blank from being taken for a new
    // password.
    EditCode->setText(common::ui::RightAlignedNumber(current_.Code(), 10));
    common::ui::SetStoredText(EditName, current_.name);
    common::ui::SetStoredText(EditOther, current_.other);
    common::ui::SetStoredText(EditAccess, current_.access);
    common::ui::SetStoredText(EditAccess2, current_.access2);
    EditPassword->clear();
    password_edited_ = false;
    EditLevel->setText(common::ui::RightAlignedNumber(current_.Level(), 10));
}

void Tncasier::EditCodeExit() {
    const int code = common::TextToInt(ToStored(EditCode->text()));
    // The whole record is replaced, so changes to the former one that were not saved are dropped.
    current_ = nomenclature_->Load(code);
    ShowRecord();
}

void Tncasier::EditTextExit(QLineEdit* field) {
    using R = company::OperatorRecord;
    // The field picks the member and its length. The text is upper-cased, cut to that length and
    // put back into the field, so the screen shows what a save would write. A field that is not
    // one of these leaves target null and nothing happens.
    std::string* target = nullptr;
    std::size_t length = 0;
    if (field == EditName) {
        target = &current_.name;
        length = R::kNameLength;
    } else if (field == EditOther) {
        target = &current_.other;
        length = R::kOtherLength;
    } else if (field == EditAccess) {
        target = &current_.access;
        length = R::kAccessLength;
    } else if (field == EditAccess2) {
        target = &current_.access2;
        length = R::kAccess2Length;
    } else if (field == EditPassword) {
        if (!password_edited_) return;  // the stored password stays as it is
        target = &current_.password;
        length = R::kPasswordLength;
    }
    if (!target) return;
    *target = common::UpperStored(ToStored(field->text())).substr(0, length);
    common::ui::SetStoredText(field, *target);
}

void Tncasier::EditLevelExit() {
    // The number is written back to the field, so the operator sees how the typed text was read.
    current_.level = common::TextToInt(ToStored(EditLevel->text()));
    EditLevel->setText(common::ui::RightAlignedNumber(current_.Level(), 10));
}

void Tncasier::SaveClick() {
    try {
        // Saves current_, so text still in a field that was not left yet is not part of it.
        nomenclature_->Save(current_);
    } catch (const common::ChangedElsewhereError& e) {
        op_.ShowMessage(e.what());
        // The refused changes are given up: the stored record replaces them on screen and has to
        // be edited again.
        ReloadRecord();
        return;
    }
    // The record stays current after a save. With the flag down, leaving the empty password field
    // does not touch the password just saved.
    password_edited_ = false;
    EditPassword->clear();
    EditCode->setFocus();
    EditCode->selectAll();
}

void Tncasier::DeleteClick() {
    common::lnom_ob& list = nomenclature_->list();
    // Blanks the marks first, so that entries marked in an earlier round do not join the ones
    // chosen now.
    list.ForEachEntry(' ');
    if (!choose_codes || !choose_codes(list)) return;
    // The question asks whether to give up: OK keeps the operators.
    if (op_.Confirm(company::kDeleteOperatorsQuestion)) {
        list.ForEachEntry(' ');
        return;
    }
    try {
        nomenclature_->DeleteMarked();
    } catch (const common::ChangedElsewhereError& e) {
        op_.ShowMessage(e.what());
        ReloadRecord();
        return;
    }
    // The record on screen may be among those deleted, so the form goes back to the empty record.
    current_ = company::NoOperator();
    ShowRecord();
}

void Tncasier::ReloadRecord() {
    // The list is read again before the record is looked up under the same code; the other way
    // round the record would come from the old list.
    nomenclature_->Reload();
    current_ = nomenclature_->Load(current_.Code());
    ShowRecord();
    password_edited_ = false;
}

void Tncasier::ListClick() {
    const auto listing = company::OperatorsListingFile();
    // The listing has to be written before it is printed, since both calls use the same file.
    nomenclature_->WriteListing(listing);
    company::PrintOperatorsListing(op_, ctx_.CompanyFolder, listing);
}

void Tncasier::ClearClick() {
    current_ = company::NoOperator();
    ShowRecord();
    // ShowRecord has just put the empty record's numbers into these two fields; they are emptied
    // to leave the form blank.
    EditCode->clear();
    EditLevel->clear();
    EditCode->setFocus();
}

// ---- keys and focus ----

void Tncasier::RunExit(QObject* field) {
    // An exit handler moves the focus itself, which raises another FocusOut while it runs. That
    // nested call returns here, so one leave runs one handler. Reset frees the slot even when the
    // handler throws.
    if (exiting_) return;
    exiting_ = field;
    struct Reset {
        QObject*& slot;
        ~Reset() { slot = nullptr; }
    } reset{exiting_};
    if (field == LoginCode) {
        LoginCodeExit();
    } else if (field == LoginPassword) {
        LoginPasswordExit();
    }
}

// Enter in the code field: moving_from_ is set to it, so the FocusOut caused by setFocus is passed
// over in eventFilter. The password field gets its FocusIn and is emptied, and then LoginCodeExit
// runs once and may send the focus back. Without moving_from_ the handler would run from the
// FocusOut and again from here.
void Tncasier::MoveFocus(QWidget* from, QWidget* to) {
    moving_from_ = from;
    to->setFocus(Qt::TabFocusReason);
    moving_from_ = nullptr;
    RunExit(from);
}

bool Tncasier::eventFilter(QObject* watched, QEvent* event) {
    const bool login_field = watched == LoginCode || watched == LoginPassword;
    if (!login_field && watched != EditCode) return QDialog::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // Accepting the override makes Qt deliver Esc as an ordinary key press, which then
            // reaches the lines below, instead of using it for a shortcut.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            // Esc gives up the login, and ends the application from the code field.
            gave_up_ = true;
            if (mode_ == Mode::kEditing) throw common::ApplicationEnd();
            reject();
            return true;
        }
        if (login_field && event->type() == QEvent::KeyPress && IsMoveKey(key->key())) {
            if (watched == LoginCode) {
                MoveFocus(LoginCode, LoginPassword);
            } else {
                MoveFocus(LoginPassword, LoginCode);
            }
            return true;
        }
    }
    // The code field of the editing panel is watched for Esc alone; its focus belongs to the
    // conventions.
    if (!login_field) return QDialog::eventFilter(watched, event);

    switch (event->type()) {
        case QEvent::FocusIn:
        // A click in the password field when it already has the focus brings no FocusIn, so the
        // press empties it as well.
        case QEvent::MouseButtonPress:
            if (watched == LoginPassword) LoginPasswordEnter();
            break;
        case QEvent::FocusOut:
            if (watched != moving_from_ &&
                common::ui::LeavesField(static_cast<QFocusEvent*>(event), this)) {
                RunExit(watched);
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void Tncasier::keyPressEvent(QKeyEvent* event) {
    // Enter must not press a default button; Esc is handled in the fields.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

company::LoginWindow MakeLoginWindow(common::Operator& op, QWidget* parent) {
    // The returned function keeps a reference to op and the bare parent pointer, so both must
    // outlive it.
    return [&op, parent](company::WorkContext& ctx) {
        Tncasier window(ctx, op, Tncasier::Mode::kLogin, parent);
        RunModal(window);
        // Tests the accepted login rather than Esc, so closing the window in another way ends the
        // application too.
        if (!window.LoginAccepted()) throw common::ApplicationEnd();
    };
}

}  // namespace company::ui
