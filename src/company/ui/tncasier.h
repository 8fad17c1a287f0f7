#pragma once
// "NOMENCLATOR  OPERATORI": the login of an operator and, in its editing mode,
// the operators nomenclature of CASIER.DAT.

#include <QDialog>
#include <QPointer>
#include <memory>

#include "common/operator.h"
#include "company/operators.h"
#include "company/work_context.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace company::ui {

class Tncasier : public QDialog {
    Q_OBJECT

  public:
    enum class Mode { kLogin, kEditing };

    Tncasier(company::WorkContext& ctx, common::Operator& op, Mode mode, QWidget* parent = nullptr);
    ~Tncasier() override;

    Mode mode() const { return mode_; }
    // Login mode: an operator was accepted (the window then closes).
    bool LoginAccepted() const;
    // Login mode: Esc was pressed in a field (the application is to end).
    bool GaveUp() const { return gave_up_; }

    // ---- login panel ----
    QFrame* PanelLogin = nullptr;
    QLineEdit* LoginCode = nullptr;      // "Utilizator"
    QLineEdit* LoginPassword = nullptr;  // "Parola", masked
    QLabel* Greeting1 = nullptr;
    QLabel* Greeting2 = nullptr;

    void LoginCodeExit();
    void LoginPasswordEnter();  // entered or clicked: emptied
    void LoginPasswordExit();

    // ---- editing ----
    QFrame* PanelEdit = nullptr;
    QGroupBox* PanelLegend = nullptr;
    QLineEdit* EditCode = nullptr;        // "Utilizator"
    QLineEdit* EditName = nullptr;        // "Nume utilizator"
    QLineEdit* EditOther = nullptr;       // "Alte date"
    QLineEdit* EditAccess = nullptr;      // "Acces"
    QLineEdit* EditAccess2 = nullptr;     // "Acces 2 "
    QLineEdit* EditPassword = nullptr;    // "Parola", masked; never shows the stored one
    QLineEdit* EditLevel = nullptr;       // "Nivel"
    QPushButton* ButtonSave = nullptr;    // "SALVARE OPERATOR"
    QPushButton* ButtonDelete = nullptr;  // "STERGERE CODURI"
    QPushButton* ButtonList = nullptr;    // "LISTARE"
    QPushButton* ButtonClear = nullptr;   // "RENUNTARE"
    QPushButton* ButtonEnd = nullptr;     // "TERMINARE"

    void EditCodeExit();
    void EditTextExit(QLineEdit* field);
    void EditLevelExit();
    void SaveClick();
    void DeleteClick();
    void ListClick();
    void ClearClick();

    // The record being edited and the list of the nomenclature.
    const company::OperatorRecord& Current() const { return current_; }
    company::OperatorsNomenclature& Nomenclature() { return *nomenclature_; }

    // How the codes to delete are chosen: the entries to delete are left
    // marked '*'; false when nothing was chosen. The lookup window unless
    // replaced (tests).
    std::function<bool(common::lnom_ob&)> choose_codes;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildLogin();
    void BuildEditing();
    void ShowRecord();
    // After a save refused because another program changed CASIER.DAT: the
    // list and the record as stored.
    void ReloadRecord();
    void RunExit(QObject* field);
    void MoveFocus(QWidget* from, QWidget* to);

    company::WorkContext& ctx_;
    common::Operator& op_;
    Mode mode_;
    std::unique_ptr<company::LoginSession> session_;
    std::unique_ptr<company::OperatorsNomenclature> nomenclature_;
    company::OperatorRecord current_;
    bool password_edited_ = false;
    bool gave_up_ = false;
    QObject* moving_from_ = nullptr;
    QObject* exiting_ = nullptr;
};

// The login window for shell::Login: Tncasier in login mode, modal. Throws
// common::ApplicationEnd when it closes without an accepted login.
company::LoginWindow MakeLoginWindow(common::Operator& op, QWidget* parent);

}  // namespace company::ui
