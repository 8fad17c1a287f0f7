#include "shell/ui/torbit_sal.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <string>
#include <vector>

#include "common/company_lock.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "company/company_register.h"
#include "company/ui/module_registry.h"
#include "company/ui/tncasier.h"
#include "mocks/scripted_operator.h"
#include "support/fixture_company.h"
#include "support/ui/keys.h"
#include "support/ui/test_application.h"

namespace fs = std::filesystem;

namespace {

using fixture::App;

// Opened in binary mode so that the CR LF is stored as written on any platform. An empty list
// leaves an empty file, which is how the tests create a STAT07.DAT that merely exists.
void WriteText(const fs::path& file, const std::vector<std::string>& lines) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";
}

class TorbitSalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is built, so this comes before
        // anything else.
        App();
        common::SetInstallationRoot(temp_.path());
        fs::create_directories(common::CommonFolder());
        alfa_ = MakeCompany("ALFA");
    }
    void TearDown() override {
        // The registered factories hold pointers or references to local variables of the test that
        // has just ended. They must leave the registry before another test can open the same pair.
        for (auto pair : registered_) company::ui::UnregisterModuleWindow(pair.first, pair.second);
    }

    // Creates a 2011 company with one default employee and returns its folder. NOMEN.DAT is
    // written last, and its second line gives the year that the start date tests rely on.
    fs::path MakeCompany(const std::string& name) {
        fixture::FixtureCompany company(temp_.path(), 2011, name);
        company.AddEmployee({});
        company.Write();
        WriteText(company.folder() / "NOMEN.DAT", {"SC " + name + " SRL$", "2011"});
        return company.folder();
    }

    // Writes the register in the order given, without creating any folder. ALFA exists from SetUp,
    // while another company needs MakeCompany first if its files are to be read.
    void Register(const std::vector<std::string>& names) {
        company::CompanyRegister reg;
        for (const auto& n : names) {
            // Entries count from 1, so the counter is raised before it is used as the index. Paths
            // are stored relative to the installation root.
            reg.entry(++reg.count) = {n + " SRL", "\\SAL2011\\" + n};
        }
        company::WriteCompanyRegister(company::CompanyRegisterFile(common::CommonFolder()), reg);
    }

    // A window for the pair that counts its openings and closes itself.
    void Plug(int group, int kind, int* opened) {
        // Noted for TearDown, which takes the pair out of the registry again.
        registered_.emplace_back(group, kind);
        company::ui::RegisterModuleWindow(group, kind,
                                          [opened](const company::ui::ModuleRequest& r) {
                                              ++*opened;
                                              auto dialog = std::make_unique<QDialog>(r.parent);
                                              // The zero timer fires as soon as an event loop
                                              // runs, so a window run modally closes by itself.
                                              // With the dialog as its context, the call is
                                              // cancelled if the dialog is destroyed earlier.
                                              QTimer::singleShot(0, dialog.get(), &QDialog::accept);
                                              return dialog;
                                          });
    }

    // The board after a start on ALFA with working date `date`.
    std::unique_ptr<shell::ui::Torbit_sal> Start(const char* date = "15.07.2011") {
        auto w = std::make_unique<shell::ui::Torbit_sal>(ctx_, op_);
        // Stands in for the selection window: it notes which kind was asked for and picks ALFA
        // whatever the register holds. An empty chooser_kinds_ therefore proves that nobody was
        // asked.
        w->choose_company = [this](company::WorkContext& ctx, std::string_view kind) {
            chooser_kinds_.emplace_back(kind);
            ctx.CompanyFolder = alfa_;
        };
        // Called by hand, and after the hook is set, because the start itself may need to choose a
        // company.
        w->FormCreate();
        w->sdata->setText(date);
        // Setting the text does not leave the field. The exit handler is what takes the date over
        // into the context.
        w->sdataExit();
        return w;
    }

    fixture::TempFolder temp_;
    fs::path alfa_;
    company::WorkContext ctx_;
    ScriptedOperator op_;
    std::vector<std::string> chooser_kinds_;
    std::vector<std::pair<int, int>> registered_;
};

TEST_F(TorbitSalTest, SingleCompanyStartsInItsFolderWithoutTheSelectionWindow) {
    Register({"ALFA"});
    auto w = Start();
    EXPECT_TRUE(chooser_kinds_.empty());
    EXPECT_EQ(ctx_.CompanyFolder, alfa_);
    EXPECT_EQ(ctx_.ProgramFolder, common::CommonFolder());
    EXPECT_EQ(ctx_.WorkingYear, 2011);
    EXPECT_EQ(ctx_.EmployeeList.size(), 1u);
    EXPECT_EQ(w->Label2->text(), "\\SAL2011\\ALFA");
    // This company has no operators file, so no login takes place and the label ends after its
    // fixed text.
    EXPECT_EQ(w->Label3->text(), " CASIER ");
    EXPECT_EQ(w->windowTitle(), "SALARII - \\SAL2011\\ALFA");
}

TEST_F(TorbitSalTest, SeveralCompaniesAreChosenInTheSelectionWindow) {
    MakeCompany("BETA");
    // ALFA is registered second, so ending up in its folder shows that the choice was followed and
    // not simply the first entry taken.
    Register({"BETA", "ALFA"});
    auto w = Start();
    EXPECT_EQ(chooser_kinds_, (std::vector<std::string>{"SALARII"}));
    EXPECT_EQ(ctx_.CompanyFolder, alfa_);
    EXPECT_EQ(ctx_.CompanyRegister.count, 2);

    // "APELATOR FIRME": the program folder, then the window, which makes
    // payroll companies here too.
    w->Button[2]->click();
    EXPECT_EQ(chooser_kinds_, (std::vector<std::string>{"SALARII", "SALARII"}));
    // Still one employee after the second choice: the list is read afresh and not added to.
    EXPECT_EQ(ctx_.EmployeeList.size(), 1u);
}

TEST_F(TorbitSalTest, WithoutARegisterTheProgramFolderStays) {
    auto w = Start();
    EXPECT_EQ(ctx_.CompanyFolder, common::CommonFolder());
    EXPECT_TRUE(ctx_.EmployeeList.empty());
    // The missing employee files were reported.
    ASSERT_FALSE(op_.messages.empty());
    // Searching backwards from position 0 can match just at the start, so this compares the
    // beginning of the message and leaves its remainder open.
    EXPECT_EQ(op_.messages.front().rfind(" Lipsa fisier evidenta", 0), 0u);
}

TEST_F(TorbitSalTest, AStartDateReplacesTheClockAndTheCompanyKeepsItsYear) {
    Register({"ALFA"});
    struct Case {
        const char* given;
        const char* shown;
        const char* month;
    } cases[] = {
        {"31.03.2011", "31.03.2011", "3"},
        {"15.06.2009", "15.06.2011", "6"},  // the year is ALFA's (NOMEN.DAT)
        {"29.02.2012", "28.02.2011", "2"},  // and the day fits that year
    };
    // A new board is started for each case on the same context. With one company registered, no
    // selection hook is needed.
    for (const Case& c : cases) {
        shell::ui::Torbit_sal w(ctx_, op_);
        common::CalendarDate date;
        ASSERT_TRUE(common::ParseDate(date, c.given));
        // The date has to be in place before FormCreate, which uses it instead of the clock. For
        // 29.02.2012 the year becomes 2011, which has no 29 February, so the day drops to 28.
        w.start_date = date;
        w.FormCreate();
        EXPECT_EQ(w.sdata->text(), c.shown) << c.given;
        EXPECT_EQ(w.Edit1->text(), c.month) << c.given;
        EXPECT_EQ(ctx_.WorkingYear, 2011);
    }
}

TEST_F(TorbitSalTest, MonthFieldSetsTheMonthsLastDayAndRefusesOtherNumbers) {
    Register({"ALFA"});
    auto w = Start();
    struct Case {
        const char* typed;
        const char* date;
        const char* shown;
    } cases[] = {
        {"7", "31.07.2011", "7"},  {"2", "28.02.2011", "2"},
        {"13", "28.02.2011", "2"},  // refused: the previous month comes back
        {"0", "28.02.2011", "2"},  {" 12", "31.12.2011", "12"},
    };
    // The cases run in sequence on one board. The refused 13 and 0 expect February because the
    // accepted 2 came just before them.
    for (const Case& c : cases) {
        w->Edit1->setText(c.typed);
        w->Edit1Exit();
        EXPECT_EQ(w->sdata->text(), c.date) << c.typed;
        EXPECT_EQ(w->Edit1->text(), c.shown) << c.typed;
    }
    EXPECT_EQ(ctx_.WorkingMonth, 12);
    // Two identical messages, one for 13 and one for 0. The accepted entries, including 12 with a
    // leading blank, add none.
    EXPECT_EQ(op_.messages, (std::vector<std::string>(2, "LUNA TREBUIE SA FIE INTRE 1 SI 12")));

    // The last day follows the year in the date field: February gave the 28th in 2011 and gives
    // the 29th in 2012.
    w->sdata->setText("01.01.2012");
    w->sdataExit();
    w->Edit1->setText("2");
    w->Edit1Exit();
    EXPECT_EQ(w->sdata->text(), "29.02.2012");
}

TEST_F(TorbitSalTest, DateFieldSetsMonthAndYear) {
    Register({"ALFA"});
    // A month of one digit and a year of two are accepted and completed to 15.03.2010. A date
    // typed here also changes the working year, unlike a start date, which keeps the company's
    // year.
    auto w = Start("15.3.10");
    EXPECT_EQ(w->sdata->text(), "15.03.2010");
    EXPECT_EQ(w->Edit1->text(), "3");
    EXPECT_EQ(ctx_.WorkingYear, 2010);
}

TEST_F(TorbitSalTest, EnterInAWorkingFieldLeavesItForTheFirstButtonWhichEnterOpens) {
    Register({"ALFA"});
    int personnel = 0;
    Plug(0, 1, &personnel);
    auto w = Start();
    w->show();
    w->activateWindow();
    w->Edit1->setFocus();
    w->Edit1->setText("5");
    fixture::Key(w->Edit1, Qt::Key_Return);
    EXPECT_EQ(ctx_.WorkingMonth, 5);
    EXPECT_EQ(w->sdata->text(), "31.05.2011");
    // The first Enter applies the month and moves the focus but opens nothing. This must hold
    // before the second Enter is sent, since that one goes to the button itself.
    ASSERT_EQ(w->focusWidget(), w->Button[4]);
    EXPECT_EQ(personnel, 0);
    fixture::Key(w->Button[4], Qt::Key_Return);
    EXPECT_EQ(personnel, 1);
}

TEST_F(TorbitSalTest, AfterAFunctionTheDateIsTheWorkingMonthsLastDay) {
    Register({"ALFA"});
    int personnel = 0;
    Plug(0, 1, &personnel);
    auto w = Start();
    w->show();
    ASSERT_EQ(w->sdata->text(), "15.07.2011");

    w->Button[4]->setFocus();
    w->Button[4]->click();
    EXPECT_EQ(personnel, 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->sdata->text(), "31.07.2011");
    // The board comes back with the month field focused, its text selected.
    EXPECT_EQ(w->focusWidget(), w->Edit1);
    EXPECT_EQ(w->Edit1->selectedText(), "7");

    // A pair without a window resets the date just the same.
    w->sdata->setText("10.07.2011");
    w->sdataExit();
    w->OpenModule(7, 1);
    EXPECT_EQ(w->sdata->text(), "31.07.2011");
}

TEST_F(TorbitSalTest, RefusedFunctionsLeaveTheWorkingFieldsAlone) {
    Register({"ALFA"});
    int payroll = 0;
    Plug(1, 4, &payroll);
    auto w = Start();
    w->Button[14]->click();  // no STAT07.DAT
    EXPECT_EQ(payroll, 0);
    EXPECT_EQ(op_.messages.back(), "Reformati statul din contextul anterior");
    EXPECT_EQ(w->sdata->text(), "15.07.2011");

    // The file is named after working month 07 and is empty: its presence is enough for the
    // function to open, and the date then moves to the month's end.
    WriteText(alfa_ / "STAT07.DAT", {});
    w->Button[14]->click();
    EXPECT_EQ(payroll, 1);
    EXPECT_EQ(w->sdata->text(), "31.07.2011");
}

TEST_F(TorbitSalTest, OperatorsNomenclatureOpensOnlyUnderItsAccessRule) {
    Register({"ALFA"});
    int opened = 0;
    Plug(3, 2, &opened);
    auto w = Start();
    // The rule is set after the start, on the context the board shares, so it must be evaluated
    // when the item is chosen. Level 20 is turned away and level 50 is let in.
    ctx_.OperatorsFilePresent = true;
    ctx_.RestrictOperatorEditing = true;
    ctx_.CurrentOperator.level = 20;
    QAction* item = w->MenuItem("NOMENCLATOR CASIERI");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(w->sdata->text(), "31.07.2011");  // the board still went through its steps
    ctx_.CurrentOperator.level = 50;
    item->trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(TorbitSalTest, CompanyDataRereadsTheSettingsAndNewCompanyOpensItAfterTheQuestions) {
    Register({"ALFA"});
    int company = 0;
    Plug(7, 2, &company);
    auto w = Start();
    // Written after the board has started, so the new name can reach the context only by reading
    // the settings again once the window closes.
    WriteText(alfa_ / "NOMENSAL.DAT", {"SC NOUA SRL"});
    w->Button[5]->click();
    EXPECT_EQ(company, 1);
    EXPECT_EQ(ctx_.CompanySettings.company_name, "SC NOUA SRL");

    // The one scripted answer refuses to continue over the existing employee file. The company
    // window opens all the same, and EVIDE.DAT keeps its content.
    op_.answers = {false};  // "EVIDENTA EXISTA, CONTINUATI? " cancelled
    w->MenuItem("DESCHIDERE SOCIETATE NOUA")->trigger();
    EXPECT_EQ(company, 2);
    EXPECT_GT(common::FileSizeOf(alfa_ / "EVIDE.DAT"), 0);
}

TEST_F(TorbitSalTest, AWindowWorksUnderTheCaptionThatOpenedItAndTheJournalOpensWithoutEmployees) {
    Register({"ALFA"});
    std::vector<std::string> programs;
    for (auto [group, kind] : {std::pair{1, 12}, std::pair{3, 3}, std::pair{7, 3}}) {
        registered_.emplace_back(group, kind);
        company::ui::RegisterModuleWindow(group, kind,
                                          [&programs](const company::ui::ModuleRequest& r) {
                                              // Read while the factory runs, so the caption must
                                              // already be set as the lock holder's program before
                                              // the window is created.
                                              programs.push_back(common::LockHolderProgram());
                                              auto dialog = std::make_unique<QDialog>(r.parent);
                                              QTimer::singleShot(0, dialog.get(), &QDialog::accept);
                                              return dialog;
                                          });
    }
    auto w = Start();
    WriteText(alfa_ / "STAT07.DAT", {});
    w->Button[18]->click();
    w->Button[6]->click();
    ASSERT_NE(w->MenuItem("JURNAL MODIFICARI"), nullptr);
    w->MenuItem("JURNAL MODIFICARI")->trigger();
    EXPECT_EQ(programs, (std::vector<std::string>{"salarii, EVIDENTA TICHETE SI ALTE VALORI",
                                                  "salarii, MODIFICARE COEFICIENTI / IMPOZITAR",
                                                  "salarii, JURNAL MODIFICARI"}));
    // Once the windows have closed, the plain program name is back, so a caption does not stay
    // behind for later work.
    EXPECT_EQ(common::LockHolderProgram(), "salarii");

    // The journal is read in a company without employees too.
    ctx_.EmployeeList.ClearList();
    w->MenuItem("JURNAL MODIFICARI")->trigger();
    EXPECT_EQ(programs.size(), 4u);
}

// Answers the login window when it comes up.
void AnswerLogin(const char* code, const char* password) {
    // Must be called before the step that opens the login, because that step blocks in the
    // window's own event loop. The timer then fires inside that loop and fills in the fields.
    QTimer::singleShot(0, [code, password] {
        auto* w = qobject_cast<company::ui::Tncasier*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->LoginCode->setText(code);
        w->LoginCodeExit();
        w->LoginPassword->setText(password);
        w->LoginPasswordExit();
        // A correct password has already closed the window by now. If it is still showing, the
        // login was refused, and rejecting it lets the blocked call return.
        if (w->isVisible()) w->reject();  // refused: the window is given up
    });
}

TEST_F(TorbitSalTest, OperatorsLogInAtStartAndGivingUpEndsTheApplication) {
    Register({"ALFA"});
    company::OperatorRecord op = company::NoOperator();
    op.code = 4;
    op.name = "POPESCU MARIA";
    op.password = "PAROLA";
    op.level = 50;
    {
        // The inner block ends the record file's life before the board starts and reads the
        // operators from the same file.
        common::RecordFile f(alfa_ / "CASIER.DAT", company::OperatorRecord::kSize,
                             common::RecordFile::Mode::kCreate);
        f.Append(op.Encode());
    }
    // The password is typed in small letters while the record holds capitals, so the login must
    // ignore case.
    AnswerLogin("4", "parola");
    auto w = Start();
    EXPECT_EQ(w->Label3->text(), " CASIER POPESCU MARIA");
    int last = 0;
    ASSERT_TRUE(company::ReadLastOperator(last));
    EXPECT_EQ(last, 4);

    // "OPERATOR": a wrong password and the window closed end the program.
    AnswerLogin("4", "gresit");
    // The handler is called directly rather than through a click, because Qt does not support
    // exceptions passing through its signal handling. This way the exception reaches the check.
    EXPECT_THROW(w->Button1Click(), common::ApplicationEnd);
}

TEST_F(TorbitSalTest, TerminareEndsTheApplication) {
    Register({"ALFA"});
    auto w = Start();
    EXPECT_THROW(w->Button3Click(), common::ApplicationEnd);
}

}  // namespace
