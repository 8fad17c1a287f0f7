/*
 * Drives the operator window by filling its fields and calling its handlers, in the login mode and
 * in the editing mode. The fixture gives every test a company folder whose CASIER.DAT holds one
 * operator: code 1, ION, password TAINA, level 50. The window works on the shared context and asks
 * its questions through the scripted operator, so a test sets the answers first and then acts.
 * Setting a field's text runs no check by itself; the matching exit handler has to follow before
 * the result is read. What was saved is judged by reading the file again.
 */
#include "company/ui/tncasier.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>

#include "common/paths.h"
#include "common/record_file.h"
#include "mocks/scripted_operator.h"
#include "support/fixture_company.h"
#include "support/ui/keys.h"
#include "support/ui/test_application.h"

namespace fs = std::filesystem;
using company::OperatorRecord;
using company::ui::Tncasier;

namespace {

using fixture::App;

OperatorRecord Op(int code, const char* name, const char* password, int level) {
    OperatorRecord r = company::NoOperator();
    r.code = code;
    r.name = name;
    r.password = password;
    r.level = level;
    return r;
}

class TncasierTest : public ::testing::Test {
  protected:
    void SetUp() override {
        App();
        common::SetInstallationRoot(temp_.path());
        ctx_.CompanyFolder = temp_.path() / "SAL2011" / "ALFA";
        fs::create_directories(ctx_.CompanyFolder);
        common::RecordFile f(casier(), OperatorRecord::kSize, common::RecordFile::Mode::kCreate);
        f.Append(Op(1, "ION", "TAINA", 50).Encode());
    }
    fs::path casier() const { return ctx_.CompanyFolder / "CASIER.DAT"; }
    // Opens the file anew at each call, so the result is what is on disk and not what a window
    // holds. Records count from 0: operator 1 is record 0 here.
    OperatorRecord Stored(std::size_t n) const {
        common::RecordFile f(casier(), OperatorRecord::kSize, common::RecordFile::Mode::kRead);
        return OperatorRecord::Decode(f.Read(n));
    }

    fixture::TempFolder temp_;
    company::WorkContext ctx_;
    ScriptedOperator op_;
};

TEST_F(TncasierTest, LoginGreetsTheOperatorAndAcceptsThePasswordInAnyCase) {
    Tncasier w(ctx_, op_, Tncasier::Mode::kLogin);
    EXPECT_EQ(w.size(), QSize(470, 260));
    // The window is not shown yet, so isVisible() would be false for every child; isVisibleTo()
    // tells whether the panel would appear with the window.
    EXPECT_FALSE(w.PanelEdit->isVisibleTo(&w));
    EXPECT_EQ(w.LoginPassword->echoMode(), QLineEdit::Password);

    w.LoginCode->setText("7");
    w.LoginCodeExit();
    EXPECT_EQ(w.Greeting1->text(), " Nu existi tu, utilizatorule!!! ");

    // The code is compared as a number: "01" finds operator 1, and the field is rewritten as "1".
    w.LoginCode->setText("01");
    w.LoginCodeExit();
    EXPECT_EQ(w.LoginCode->text(), "1");
    EXPECT_EQ(w.Greeting1->text(), "Buna ziua ION");
    EXPECT_EQ(w.Greeting2->text(), " Ce mai faci?");

    // One letter off the stored TAINA. Leaving the field does not accept the login, and coming
    // back to it clears the text for another try.
    w.LoginPassword->setText("taine");
    w.LoginPasswordExit();
    EXPECT_FALSE(w.LoginAccepted());
    w.LoginPasswordEnter();
    EXPECT_TRUE(w.LoginPassword->text().isEmpty());

    w.LoginPassword->setText("taina");
    w.LoginPasswordExit();
    EXPECT_TRUE(w.LoginAccepted());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Acceptance also hands the operator to the caller through the context.
    EXPECT_EQ(ctx_.CurrentOperator.name, "ION");
}

TEST_F(TncasierTest, EscapeInTheLoginGivesUp) {
    Tncasier w(ctx_, op_, Tncasier::Mode::kLogin);
    fixture::Key(w.LoginCode, Qt::Key_Escape);
    EXPECT_TRUE(w.GaveUp());
    EXPECT_FALSE(w.LoginAccepted());
}

TEST_F(TncasierTest, EditingNeverShowsTheStoredPasswordAndKeepsItUnlessRetyped) {
    Tncasier w(ctx_, op_, Tncasier::Mode::kEditing);
    EXPECT_FALSE(w.PanelLogin->isVisibleTo(&w));
    w.EditCode->setText("1");
    w.EditCodeExit();
    // Numbers are right-aligned to ten characters, so the code and the level compare with their
    // leading spaces.
    EXPECT_EQ(w.EditCode->text(), "         1");
    EXPECT_EQ(w.EditName->text(), "ION");
    EXPECT_TRUE(w.EditPassword->text().isEmpty());
    EXPECT_EQ(w.EditLevel->text(), "        50");

    w.EditName->setText("ion popescu");
    w.EditTextExit(w.EditName);
    EXPECT_EQ(w.EditName->text(), "ION POPESCU");
    // An empty password field must mean "unchanged": taking it as a new password would wipe TAINA
    // when only the name was edited.
    w.EditTextExit(w.EditPassword);  // passed through without typing
    w.SaveClick();
    EXPECT_EQ(Stored(0).name, "ION POPESCU");
    EXPECT_EQ(Stored(0).password, "TAINA");

    // No record has code 2, so the fields come up empty and the save adds a second record, read
    // below as Stored(1).
    w.EditCode->setText("2");
    w.EditCodeExit();
    EXPECT_TRUE(w.EditName->text().isEmpty());
    w.EditName->setText(QString::fromUtf8("ştefănescu ţiţeica"));
    w.EditTextExit(w.EditName);
    EXPECT_EQ(w.EditName->text(), QString::fromUtf8("ŞTEFĂNESCU ŢIŢEICA"));
    w.EditName->setText("maria");
    w.EditTextExit(w.EditName);
    fixture::Type(w.EditPassword, "noua");  // typed: a new password
    w.EditTextExit(w.EditPassword);
    // The number at the start counts and the words after it are dropped: 20 is stored.
    w.EditLevel->setText("20 de puncte");
    w.EditLevelExit();
    w.SaveClick();
    EXPECT_EQ(Stored(1).Code(), 2);
    EXPECT_EQ(Stored(1).name, "MARIA");
    EXPECT_EQ(Stored(1).password, "NOUA");
    EXPECT_EQ(Stored(1).Level(), 20);
}

TEST_F(TncasierTest, DeletingAsksWhetherToGiveUp) {
    Tncasier w(ctx_, op_, Tncasier::Mode::kEditing);
    // Takes the place of the selection list: the '*' mark picks the code, and true confirms the
    // choice.
    w.choose_codes = [](common::lnom_ob& list) {
        list.FindByCode(1)->mark = '*';
        return true;
    };
    // The question asks whether to give up, so the answers read backwards: true keeps the record,
    // false deletes it.
    op_.answers = {true};  // OK: give up
    w.DeleteClick();
    EXPECT_EQ(Stored(0).Code(), 1);
    EXPECT_EQ(op_.confirmations.back(), " Atentie!  Codurile selectete vor fi sterse! Renuntati?");

    op_.answers = {false};  // Cancel: delete
    w.DeleteClick();
    // A deleted record keeps its place in the file with code -1, while the code disappears from
    // the list.
    EXPECT_EQ(Stored(0).Code(), -1);
    EXPECT_EQ(w.Nomenclature().list().FindByCode(1), nullptr);
}

// The operator saves, lists and ends the window with the code field focused:
// the field's focus leaves as the window is destroyed, and no handler may run
// on the window then.
TEST_F(TncasierTest, EndingTheWindowWithAFocusedFieldRunsNoHandler) {
    // On the heap, so that the test chooses the moment of destruction and can still read the file
    // afterwards.
    auto* w = new Tncasier(ctx_, op_, Tncasier::Mode::kEditing);
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    w->EditCode->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->EditCode);
    w->EditCode->setText("2");
    w->EditCodeExit();
    w->EditName->setText("popescu");
    w->EditTextExit(w->EditName);
    w->SaveClick();
    // The save puts the focus back on the code field, which is the state this test needs before
    // the window ends.
    ASSERT_EQ(QApplication::focusWidget(), w->EditCode);
    w->ButtonEnd->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // Under X the window system takes the activation away only later: the
    // closed window still holds the focus when it is destroyed.
    QApplication::setActiveWindow(w);
    w->EditCode->setFocus();
    delete w;
    EXPECT_EQ(Stored(1).name, "POPESCU");
}

}  // namespace
